// Scene 322, the book room between the fountain plaza (315) and RITA's tarot room (324): four
// pictures, a radio and GAMBLER at his table, who invites the hero to blackjack (371). The door
// to RITA's room opens by itself while she is at home or nowhere, else it wants a card. After
// the secret chambers are found the RIPPER meets the hero here.
#include <cstdlib>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/wings.h"

#include "runtime/conversation_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 322;
// Game time is fixed point with 0x10000 to the second. So gamblerStep 0x199a is a tenth of a
// second per frame, and FigureSize's 0x888 is about a thirtieth.
constexpr int32_t second = 0x10000;
constexpr float walkReference = 110.681f;
constexpr int32_t bookRoomTheme = 3158, meetingTheme = 3108;
// ripperTopicStep is set to this entry right after RipperMeeting starts the RIPPER's conversation.
constexpr int32_t ripperMeetingEntry = 1050;
// InviteGambler opens GAMBLER's talk at 16 once gamblerBetExplained is set, and at 20 before that.
constexpr int32_t betOfferPosition = 20, betExplainedPosition = 16;
constexpr int32_t gamblerStep = 0x199a;
constexpr ResourceNumber lockSound = MakeResourceNumber(10, rtSound, 22);
// (71, 265) is also the spot where Hotspots sends the hero to the locked door of RITA's room.
constexpr uint16_t walkPoints[] = {325, 265, 71, 265, 520, 268, 385, 314, 399, 347, 307, 336, 0, 0};
ActorPalette palette = MakeActorPalette(28, 36, 14);  // old paper and lamplight

constexpr OwnLine lines[] = {
    {11, "A battlefield.|Somebody here likes war paintings."},
    {12, "Stars.|A long way from home."},
    {13, "A lone ship in space.|I know how it feels."},
    {14, "A starship in the sun.|Beautiful, in a way."},
    {15, "An old radio.|It still works."},
    {21, "The door is locked."},
    {22, "The card does nothing to the lock."},
    {31, "No time for that now!"},
};

// The door's x and y, 62 and 260, are the same values the lock's accept callback uses to pan and
// scale the unlock sound, so the sound comes from the door.
const SlidingDoor ritaDoor{&ritaDoorFrame,
                           &ritaDoorMotion,
                           &ritaDoorTime,
                           324,
                           static_cast<ResourceNumber>(ritaDoorSprite),
                           62,
                           260};
// The plaza door leads to 315 and sits at the right edge, near the 634, 268 exit point that
// Hotspots uses.
const SlidingDoor plazaDoor{&plazaDoorFrame,
                            &plazaDoorMotion,
                            &plazaDoorTime,
                            315,
                            static_cast<ResourceNumber>(bookPlazaDoorSprite),
                            592,
                            265};

constexpr int32_t openingCards[] = {itemPagersCard, itemMarshallsCard, itemPreachersCard};
constexpr int32_t uselessCards[] = {itemPersonalCard, itemGamblersCard, itemTarotCard146};
const CardLock ritaLock{.zone = 10,
                        .accepted = openingCards,
                        .refused = uselessCards,
                        .facing = 3,
                        .lockedLine = 21,
                        .noEffectLine = 22,
                        .accept = [] {
                            // Motion 1 starts the door opening. RitaDoor later sets -1 to close it
                            // once the hero walks away from the fully open door.
                            ritaDoorMotion = 1;
                            PlaySoundEffect(lockSound, VolumeFromScreenY(260), -1,
                                            PanFromScreenX(62), soundOnce);
                        }};

// The door to RITA's room is free while she is at home or nowhere.
bool RitaDoorFree() {
    return ritaCharacter.scene == 324 || ritaCharacter.scene == 0;
}

bool GamblerTalking() {
    // std::abs lets both the positive and the negative value of conversation count as GAMBLER's
    // talk.
    return std::abs(conversation) == gamblerConversationId;
}

// Called only from Enter, when the hero comes from 324 while secretChambersStage is 1. The RIPPER
// is placed at 239, 265 and the hero walks to 200, 265 while the conversation starts. Jake, the
// professor and Rosa are posed, and their next look is put off for 120 s.
void RipperMeeting() {
    SetMusicTheme(meetingTheme);
    InitActor(colonyActor1, 239, 265, 0);
    WalkPlayerTo(200, 265, 0);
    StartConversation(ripperConversationId);
    ripperTopicStep = ripperMeetingEntry;
    sequenceActive = scriptedWalk = conversationSetScriptedWalk = 1;
    rosaCharacter.poseDirection = 3;
    professorCharacter.poseDirection = jakeCharacter.poseDirection = 2;
    for (const ColonyCharacter* c : {&jakeCharacter, &professorCharacter, &rosaCharacter})
        c->nextLookTime = gameSeconds + 120;
}

// On entry from 315 or 324, the theme in force is stored in bookRoomReturnTheme, which LeaveBy
// restores. During a countdown or an alarm that theme simply keeps playing; otherwise the room's
// own theme replaces it. A return from the table at 371 leaves the music alone.
void Enter(int32_t) {
    SetWalkArea(-231.088f, 54.791f, 230.92f, -147.128f, 237.311f, 38.683f, 64.0f, walkPoints,
                palette.data());
    minFigureHeight = 95;
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 315 || currentScene == 324) {
        if (countdownEnd != 0 || colonyAlarm != 0) {
            bookRoomReturnTheme = musicTheme;
        } else {
            bookRoomReturnTheme = PickThemeFromGroup(musicTheme);
            SetMusicTheme(bookRoomTheme);
        }
    }
    switch (currentScene) {
        case 315:
            PlacePlayerThenWalk(634, 268, 6, 563, 268, 6);
            break;
        case 324:
            PlacePlayer(66, 260, 9);
            if (secretChambersStage == 1) RipperMeeting();
            break;
        case 371:
            // This is the seat spot InviteGambler walks the hero to. Returning from the table also
            // releases the sequence and input locks that the game held.
            PlacePlayer(181, 329, 4);
            sequenceActive = inputLocked = 0;
            break;
        default:
            break;
    }
    // Both doors are seeded after the hero is placed. RitaDoor skips its checks until the seed has
    // been stepped.
    SeedSlidingDoor(ritaDoor);
    SeedSlidingDoor(plazaDoor);
    // GAMBLER always restarts at rest on frame 1, like GamblerRests, with his first gesture 2-4 s
    // away.
    gamblerFrame = 1;
    gamblerFrameStep = 1;
    gamblerFrameTime = NextDeadline(2 * second, 2 * second);
}

// Figures by the far wall and the window seem larger: the walk reference and its step.
void FigureSize() {
    // The base speed holds near the front. Worked example: at y 290 and x 300 the speed is 110.681
    // × 2.5 ≈ 276.7. At y 268, or at any x past 510, it is × 1.4 ≈ 155.0. At y 310 or lower it
    // stays 110.681.
    playerActor.walkSpeed = walkReference;
    playerActor.frameStep = 0x888;
    if (playerActor.y <= 268.0f || playerActor.x > 510.0f)
        playerActor.walkSpeed = walkReference * 1.4f;
    else if (playerActor.y < 310.0f)
        playerActor.walkSpeed = walkReference * 2.5f;
}

void RitaDoor() {
    StepSlidingDoor(ritaDoor);
    DrawSlidingDoor(ritaDoor);
    if (ritaDoorFrame > doorOpen) return;  // the seed, not stepped yet
    const bool free = RitaDoorFree();
    // The lock light shows only while the door is shut and RITA is away from 324 and is not
    // nowhere.
    if (ritaDoorFrame <= doorShut && !free) AddSprite(1, ritaDoorLockLight, 1, 0, 0);
    const bool atDoor = PlayerInAnyZone({1, 10});
    // While the door is free, standing in zone 1 or zone 10 opens it with no card. Leaving both
    // zones closes a fully open, idle door, whether a card opened it or not.
    if (free && atDoor && ritaDoorFrame < doorOpen) ritaDoorMotion = 1;
    if (!atDoor && ritaDoorFrame == doorOpen && ritaDoorMotion == 0) ritaDoorMotion = -1;
    // She does not walk in on the hero standing at her door.
    if (free && playerActor.x < 160.0f && playerActor.y < 270.0f &&
        ritaCharacter.nextMoveTime < gameSeconds + 5)
        ritaCharacter.nextMoveTime = gameSeconds + 5;
}

void PlazaDoor() {
    StepSlidingDoor(plazaDoor);
    DrawSlidingDoor(plazaDoor);
    // The RIPPER, colonyActor1, in zone 3 or zone 4 triggers the plaza door just as the hero does.
    const bool ripperThere =
        colonyActor1.state != 0 && (colonyActor1.zone == 3 || colonyActor1.zone == 4);
    TriggerSlidingDoor(plazaDoor, PlayerInAnyZone({3, 4}) || ripperThere);
}

// A rest: forward from the frame, the next gesture 2-4 s later.
bool GamblerRests(int32_t frame) {
    // Returns false, the value StepGambler gives at each pause, so callers can return its result
    // directly.
    gamblerFrame = frame;
    gamblerFrameStep = 1;
    gamblerFrameTime = NextDeadline(2 * second, 2 * second);
    return false;
}

// Three gestures run over frames 1-11, 12-22 and 23-33. Each plays forward and then back. Frames
// 11 and 22 reverse after a 1 s hold. Frame 33 is held for as long as GAMBLER talks; otherwise it
// reverses after 1-2 s. Coming back to 12 or 23, or below 1, he rests and then picks the next
// gesture.
bool StepGambler() {
    if (gamblerFrameStep == 0) return false;
    const int32_t step = gamblerFrameStep > 0 ? 1 : -1;
    gamblerFrame = Stepped(gamblerFrame) + step;
    if (gamblerFrame < 1) {
        const int32_t r = Random(7);
        // Below frame 1, a draw under 3 rests him at 12, a draw of 3-5 rests him at 23, and any
        // higher draw rests him at 1.
        return GamblerRests(r < 3 ? 12 : r < 6 ? 23 : 1);
    }
    if (step > 0 && (gamblerFrame == 11 || gamblerFrame == 22)) {
        gamblerFrameStep = -1;
        gamblerFrameTime = ClockPlus(second);
        return false;
    }
    if (gamblerFrame > 33) {
        gamblerFrame = 33;
        if (GamblerTalking()) return true;  // held while he talks
        gamblerFrameStep = -1;
        gamblerFrameTime = NextDeadline(second, 2 * second);
        return false;
    }
    // Coming back to 12 or 23, a draw under 5 rests him at 1, a draw of 5-9 rests him at the other
    // gesture's start, and any higher draw rests him at the same start.
    if (step < 0 && (gamblerFrame == 12 || gamblerFrame == 23)) {
        const int32_t r = Random(13);
        if (r < 5) return GamblerRests(1);
        if (r < 10) return GamblerRests(gamblerFrame == 12 ? 23 : 12);
        return GamblerRests(gamblerFrame);
    }
    return true;
}

void AnimateGambler() {
    const bool resting = gamblerFrame == 1 || gamblerFrame == 12 || gamblerFrame == 23;
    // Once he is at a rest frame, talk sends him straight into the 23-33 gesture, which then holds
    // at 33. With no conversation and the plaza door not shut, he starts gesture 1 at once. A
    // deadline of gameClock makes the next step due right away.
    if (resting && GamblerTalking()) {
        gamblerFrame = 23;
        gamblerFrameStep = 1;
        gamblerFrameTime = gameClock;
    } else if (resting && conversation == 0 && plazaDoorFrame != doorShut) {
        gamblerFrame = 1;
        gamblerFrameStep = 1;
        gamblerFrameTime = gameClock;
    }
    StepFrames(gamblerFrameTime, gamblerStep, false, StepGambler);
    // Keeps the drawn frame within the seated sprite's 1-33 range whatever the stepping left.
    if (gamblerFrame < 1 || gamblerFrame > 33) gamblerFrame = 1;
    AddSprite(312, gamblerSeatedSprite, gamblerFrame, 0, 0);
}

void InviteGambler() {
    // Only a hotspot number from 0 to 99 can be replaced. The cursor must also be inside the box x
    // 107-140, y 220-263. Hovering there turns the cursor's hotspot into GAMBLER's handle, and a
    // click is needed to start the talk.
    const bool hotspotFree = cursorHotspot >= 0 && cursorHotspot <= 99;
    if (conversation != 0 || !hotspotFree || cursorX < 107 || cursorX > 140 || cursorY < 220 ||
        cursorY > 263)
        return;
    cursorHotspot = gamblerHandle;
    if (!leftClick) return;
    leftClick = 0;
    gamblerCharacter.acquaintanceLevel = 1;
    StartConversation(gamblerConversationId);
    dialoguePosition = gamblerBetExplained != 0 ? betExplainedPosition : betOfferPosition;
    gamblerTopicStep = -1;
    scriptedWalk = conversationSetScriptedWalk = 1;
    // Walks the hero to 181, 329, facing 4, which is the same spot that Enter uses when he comes
    // back from the table.
    WalkActorTo(playerActor, 181, 329, 4);
}

// GAMBLER at his table; true when the hero goes to the card table this frame.
bool Gambler() {
    if (gamblerCharacter.scene != scene) return false;
    // gamblerGameState 1 waits for the talk to end and starts the fade. State 2 waits for
    // fadeInStep to become non-zero. The state then goes back to 0 and the table scene follows.
    // Returning true makes Scene322 skip arrivals and hotspots on that frame.
    if (gamblerGameState == 1 && !GamblerTalking()) {
        gamblerGameState = 2;
        fadeOutStep = -1;
    }
    if (gamblerGameState == 2 && fadeInStep != 0) {
        gamblerGameState = 0;
        nextScene = 371;
        return true;
    }
    InviteGambler();
    AnimateGambler();
    return false;
}

void LeaveBy(int32_t toScene) {
    nextScene = toScene;
    // Restores the theme that Enter saved on arrival from 315 or 324.
    SetMusicTheme(bookRoomReturnTheme);
}

void Arrival() {
    // A non-zero result means the card lock has handled this frame's arrival or gesture.
    if (ArriveAtCardLock(ritaLock) != 0 || RunCardLockGesture(ritaLock) != 0) return;
    const int32_t action = ArrivedAction();
    // Actions 9, 0x108, 0x208 and 7 are the four pictures, 0x206 is the radio, and 3 is the shut
    // plaza door. Each of these, and both exits, clears walkAction. Any other action, such as 10,
    // returns with walkAction untouched.
    switch (action) {
        case 1:
            LeaveBy(324);
            break;
        case 4:
            if (colonyAlarm != 0)
                SayLine(31);
            else
                LeaveBy(315);
            break;
        case 9:
            SayLineOrDefaultReply(11);
            break;
        case 0x108:
            SayLineOrDefaultReply(12);
            break;
        case 0x208:
            SayLineOrDefaultReply(13);
            break;
        case 7:
            SayLineOrDefaultReply(14);
            break;
        case 0x206:
            SayLineOrDefaultReply(15);
            break;
        case 3:
            break;
        default:
            return;
    }
    walkAction = 0;
}

// At the locked door: while RITA's door is free there is nothing to unlock.
void RitaDoorFreeArrival() {
    // Action 10 is the walk to the lock that Hotspots sets while RITA's door is shut. This runs
    // before Arrival, so when the door is free the card lock never sees that arrival and RitaDoor
    // opens the door instead.
    if (walkAction == 10 && PlayerInZone(10) && RitaDoorFree()) walkAction = 0;
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            // When the door is open, the hotspot becomes an exit whose arrival is action 4. When
            // it is shut, the hero walks up to it with action 3, which Arrival only clears.
            if (SlidingDoorOpen(plazaDoor)) {
                ExitHotspot(cursorArrowRight, 634, 268, 0, 4);
            } else {
                ShowLabel("DOOR");
                WalkToAction(563, 268, 0, 3);
            }
            break;
        case 2:
            if (SlidingDoorOpen(ritaDoor)) {
                ExitHotspot(cursorArrowUp, 66, 260, 3, 1);
            } else {
                ShowLabel("DOOR");
                WalkToAction(71, 265, 3, 10);
            }
            break;
        case 3:
            cursorHotspot = 0;
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(448, 212);
            }
            break;
        case 4:
            cursorHotspot = 0;
            WalkToAction(507, 351, 11, 0);
            break;
        case 7:
            cursorHotspot = 0;
            WalkToAction(126, 329, 4, 0);
            break;
        case 8:
            cursorHotspot = 0;
            WalkToAction(182, 375, 8, 0);
            break;
        case 10:
            cursorHotspot = 0;
            WalkToAction(181, 329, 3, 0);
            break;
        case 11:
            ShowLabel("PICTURE");
            WalkToAction(184, 265, 2, 9);
            break;
        case 12:
            ShowLabel("PICTURE");
            // Pictures 12 and 13 share a walk spot and facing, and differ only in the high byte of
            // the action: 0x108 against 0x208.
            WalkToAction(240, 265, 2, 0x108);
            break;
        case 13:
            ShowLabel("PICTURE");
            WalkToAction(240, 265, 2, 0x208);
            break;
        case 14:
            ShowLabel("PICTURE");
            WalkToAction(286, 265, 2, 7);
            break;
        case 15:
            ShowLabel("RADIO");
            WalkToAction(507, 351, 0, 0x206);
            break;
        case 5:
            // Hotspot 5 is set to -1, while 3, 4, 6, 7, 8 and 10 are set to 0. InviteGambler
            // replaces only values from 0 to 99.
            cursorHotspot = -1;
            break;
        case 6:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

int32_t Scene322() {
    // Doors and GAMBLER are updated before arrivals and hotspots. On the frame that switches to
    // the table, Gambler returns early and no click is handled.
    FigureSize();
    AddSprite(480, bookRoomForeground, 1, 0, 0);
    AddSprite(276, bookRoomForeground, 2, 0, 0);
    AddSprite(276, bookRoomForeground, 3, 0, 0);
    RitaDoor();
    PlazaDoor();
    if (Gambler()) return 0;
    RitaDoorFreeArrival();
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterBookRoom(SceneRegistry& registry) {
    RegisterScene(registry, scene, Enter, Scene322);
    // Links each door's motion word to the colony door between this scene and the neighbour named.
    RegisterColonyDoor(ColonyDoor(scene, 315), &plazaDoorMotion);
    RegisterColonyDoor(ColonyDoor(scene, 324), &ritaDoorMotion);
}
