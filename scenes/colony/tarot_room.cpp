// Scene 324, RITA's tarot room: RITA at her table, the door to the book room (322), the secret
// door to the passage (325), the card table of her readings and a cabinet shut by the colony's
// locker, whose books hide the card slot that opens the secret door for ten seconds.
#include <cstdlib>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/wings.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 324;
// A currentScene equal to this value on entry means the hero is coming back from the film.
constexpr int32_t cutsceneScreen = 5;
constexpr int32_t second = 0x10000;
constexpr int32_t preacherCountdownPhase = 11;
// GatheringSeatsHero checks professorPhase against this range, inclusive at both ends.
constexpr int32_t gatheringFirstPhase = 13, gatheringLastPhase = 16;  // WEBBER's
constexpr int32_t heldFigure = -6;  // a character standing outside the slots
// This is the dialogue position the HACKER conversation starts from after the film.
constexpr int32_t hackerRevealPosition = 2210;
constexpr int32_t filmTheme = 3155, ritaGoneTheme = 3157;
// This is ten times second (0xa0000 = 10 × 0x10000). UseSlot sets the secret door's close deadline
// this far ahead.
constexpr int32_t slotHoldTime = 0xa0000;
// This is the interval between RITA's animation steps, and also the delay AnimateRita uses when
// she switches poses.
constexpr int32_t ritaStep = 0x2aab;
constexpr int32_t quietVolume = -1000;
constexpr uint16_t walkPoints[] = {312, 334, 179, 345, 201, 334, 95, 373,
                                   152, 379, 177, 360, 388, 381, 0,  0};
ActorPalette palette = MakeActorPalette(30, 24, 26);  // RITA's red candlelight

constexpr OwnLine lines[] = {
    {3, "A crystal pyramid and some books.|RITA's tools of the trade."},
    {41, "The Death card.|Let's hope it means change, not the obvious."},
    {42, "The Wheel of Fortune.|It keeps turning."},
    {43, "Some cards."},
    {71, "The cabinet seems to be locked."},
    {72, "Not while she is watching me."},
    {73, "Without a key it's next to impossible."},
    {101, "Where is RITA?|It isn't like her to leave her room."},
    {252, "A great book of tarot."},
    {253, "There is something behind this book!"},
    {254, "Occult books and legends."},
    {2551, "The slot is already active."},
    {2552, "A small slot.|It looks like a card reader."},
    {2553, "The slot doesn't react to this card."},
};

// This is the door to 325, with its sound point at 310, 320.
const SlidingDoor secretDoor{&secretDoorFrame,
                             &secretDoorMotion,
                             &secretDoorTime,
                             325,
                             static_cast<ResourceNumber>(secretDoorSprite),
                             310,
                             320};
// This is the door to the book room (322), with its sound point at 90, 372.
const SlidingDoor tarotDoor{&tarotDoorFrame,
                            &tarotDoorMotion,
                            &tarotDoorTime,
                            322,
                            static_cast<ResourceNumber>(tarotDoorSprite),
                            90,
                            372};
// The secret door is pinned at this frame while secretDoorLeftOpen is set. Hotspots treats this
// frame as open as well.
constexpr int32_t secretDoorHeldOpen = 17;

// The three cards' places: 0 on the table, 1 away.
int32_t* const cardAway[3] = {&tarotCard1Away, &tarotCard2Away, &tarotCard3Away};

constexpr ResourceNumber tableNoiseShort = MakeResourceNumber(371, rtSound, 1);  // 371.8.1-3
constexpr ResourceNumber tableNoiseLong = MakeResourceNumber(371, rtSound, 11);  // .11-16
constexpr ResourceNumber cardLaidSound = MakeResourceNumber(371, rtSound, 21);   // .21-25

// The three cards on the tarot table: their items, their hotspots and shown values.
struct TarotCard {
    int32_t item, hotspot, shown;
};
constexpr TarotCard tarotCards[3] = {
    {itemTarotCard145, 82, 11}, {itemTarotCard146, 81, 12}, {itemTarotCard147, 84, 13}};

// tarotCardShown is this window's open word, so any nonzero value keeps the close-up up. The value
// 1 means the table is open with no card shown.
const CloseUpWindow tarotTable{.open = &tarotCardShown,
                               .x = &tarotCloseUpX,
                               .y = &tarotCloseUpY,
                               .base = 80,
                               .picture = static_cast<ResourceNumber>(tarotCloseUpPicture),
                               .zoneMap = static_cast<ResourceNumber>(tarotCloseUpZones),
                               .maxX = 432,
                               .maxY = 272};

// RITA counts as present only while her character's scene is 324. The locker uses this as its
// watched test.
bool RitaHere() {
    return ritaCharacter.scene == scene;
}

// This is the close-up of the cabinet's books. Its zones start at 70, and BookCloseUp handles 71
// to 75.
const CloseUpWindow bookCloseUp{.open = &bookCloseUpOpen,
                                .x = &bookCloseUpX,
                                .y = &bookCloseUpY,
                                .base = 70,
                                .picture = static_cast<ResourceNumber>(bookCloseUpPicture),
                                .zoneMap = static_cast<ResourceNumber>(bookCloseUpZones),
                                .maxX = 432,
                                .maxY = 272};

const Locker cabinetLocker{
    .cells = cabinetLockerCells,
    .words = {&cabinetLockerOpen, &cabinetLockerSetUp, &cabinetLockerSlidesLeft,
              &cabinetLockerAnimationTime, &cabinetLockerRotatingCell, &cabinetLockerRotationFrame,
              &cabinetLockerSlidingCell, &cabinetLockerHoleX, &cabinetLockerHoleY,
              &cabinetLockerPanelX, &cabinetLockerPanelY, &cabinetLockerLastRandomClick},
    .combination = 8,
    .base = 50,
    .tileSprite = static_cast<ResourceNumber>(cabinetLockerTiles),
    .litEntry = 1,
    .closeZone = 5,
    .keyItem = itemTarotCard147,
    .refusalLine = 73,
    .watched = RitaHere,
    .watchLine = 72,
    .opened = [] {
        // The cabinet starts opening only when it is shut or barely open, at frame 0 or 1.
        if (tarotCabinetFrame < 2) tarotCabinetMotion = 1;
    }};

// Back from the film: HACKER and WEBBER stand in the room, outside the slots, and HACKER talks.
void StandInRoom(const ColonyCharacter& c, int32_t x, int32_t y, int32_t pose) {
    TakeCharacterOff(c);
    PutCharacterInScene(c, scene, 0);
    // The state, position and pose are written after PutCharacterInScene, so they override
    // whatever that call set.
    c.state = heldFigure;
    c.x = x;
    c.y = y;
    c.poseDirection = pose;
    RemoveCharacterFromScene(c.handle, 0);
}

// After the film the hero stands, not seated, at 325, 370, and two characters are held in place.
// The countdown starts 180 game seconds out, stored in both countdownEnd and preacherPhaseTime.
// The HACKER conversation then starts at the reveal position.
void BackFromFilm() {
    SetMusicTheme(filmTheme);
    PlacePlayer(325, 370, 2);
    playerSeated = 0;
    StandInRoom(hackerCharacter, 360, 365, 3);
    StandInRoom(professorCharacter, 288, 356, 1);
    preacherPhase = preacherCountdownPhase;
    countdownEnd = preacherPhaseTime = gameSeconds + 180;
    StartConversation(hackerConversationId);
    dialoguePosition = hackerRevealPosition;
    hackerTopicStep = -1;
}

// Only the gathering (WEBBER's phases 13-16 during the PREACHER's countdown) seats the hero.
bool GatheringSeatsHero() {
    // Both ends are inclusive, so professorPhase 13, 14, 15 or 16 qualifies.
    return preacherPhase == preacherCountdownPhase && professorPhase >= gatheringFirstPhase &&
           professorPhase <= gatheringLastPhase;
}

void SendAway(const ColonyCharacter& c, int32_t destination) {
    // Only characters currently in this room are sent away. Each one leaves after 3 + Random(11)
    // game seconds, so the departures spread out.
    if (c.scene != scene) return;
    c.destination = destination;
    c.nextMoveTime = gameSeconds + 3 + Random(11);
}

void FromBookRoom() {
    PlacePlayerThenWalk(55, 373, 11, 152, 379, 0);
    SendAway(doctorCharacter, 311);
    SendAway(jessicaCharacter, 315);
    SendAway(hackerCharacter, 301);
    SendAway(professorCharacter, 323);
    // The preacher always leaves after a fixed 3 seconds.
    if (preacherCharacter.scene == scene) {
        preacherCharacter.destination = 313;
        preacherCharacter.nextMoveTime = gameSeconds + 3;
    }
    // When RITA's scene is 0, the hero remarks on it, the music changes and ritaTopicSloppy is
    // set.
    if (ritaCharacter.scene == 0) {
        SayLine(101);
        SetMusicTheme(ritaGoneTheme);
        ritaTopicSloppy = 1;
    }
}

void Enter(int32_t) {
    SetWalkArea(-400.135f, 58.54f, 17.916f, -131.04f, 4.31f, 84.163f, 82.0f, walkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    PlaySoundEffect(static_cast<ResourceNumber>(tarotRoomAmbience), 0, -1, 0, soundLooped);
    tarotNoiseTime = NextDeadline(5 * second, 5 * second);
    tableNoiseCount = 0;
    tableNoiseTime = 0;
    // seated records whether this entry seated the hero, for the save check below.
    bool seated = false;
    // The film return takes precedence over the gathering, which takes precedence over an ordinary
    // arrival from 322 or 325.
    if (currentScene == cutsceneScreen) {
        BackFromFilm();
    } else if (GatheringSeatsHero()) {
        seated = true;
        // Seating the hero clears its zone and state and places the follower at 250, 385.
        playerActor.zone = 0;
        playerActor.state = 0;
        playerSeated = 1;
        SetMusicTheme(ritaGoneTheme);
        InitActor(followerActor, 250, 385, 1);
    } else if (currentScene == 322) {
        FromBookRoom();
    } else if (currentScene == 325) {
        PlacePlayerThenWalk(312, 323, 8, 310, 334, -1);
    }
    if (!seated && playerSeated != 0) {  // a save made seated, loaded after the gathering
        playerSeated = 0;
        // The hero is moved to the standing spot only if its state is 0. playerSeated is cleared
        // either way.
        if (playerActor.state == 0) PlacePlayer(325, 370, 2);
    }
    // Both doors are seeded on every entry.
    SeedSlidingDoor(secretDoor);
    SeedSlidingDoor(tarotDoor);
    // RITA's animation restarts at frame 1, stepping forward, with a random first wait.
    ritaFrame = 1;
    ritaFrameStep = 1;
    ritaFrameTime = NextDeadline(second, 7 * second);
    // While RITA is in the room, the cabinet is forced shut and still, whatever state it had.
    if (RitaHere()) tarotCabinetMotion = tarotCabinetFrame = 0;
}

void Ambience() {
    if (!DeadlinePassed(tarotNoiseTime)) return;
    tarotNoiseTime = NextDeadline(5 * second, 25 * second);
    const ResourceNumber sound = RandomAmbienceNoise();
    // Each noise is panned at random to 2000 or -2000.
    PlaySoundEffect(sound, quietVolume, -1, Random(2) == 0 ? 2000 : -2000, soundOnce);
}

void SecretDoor() {
    // A door left open is pinned at secretDoorHeldOpen with a still picture. Stepping, drawing and
    // the auto-close below are all skipped.
    if (secretDoorLeftOpen != 0) {
        secretDoorFrame = secretDoorHeldOpen;
        secretDoorMotion = 0;
        AddSprite(0, secretDoorOpenPicture, 1, 0, 0);
        return;
    }
    StepSlidingDoor(secretDoor);
    DrawSlidingDoor(secretDoor);
    // The door starts closing only if it is between shut and open, the slot deadline has passed,
    // the hero is out of zones 10 and 11, and no motion is running. Resetting secretDoorCloseTime
    // to 0 also lets UseSlot accept a card again.
    if (secretDoorFrame > doorShut && secretDoorFrame <= doorOpen &&
        DeadlinePassed(secretDoorCloseTime) && !PlayerInAnyZone({10, 11}) &&
        secretDoorMotion == 0) {
        secretDoorCloseTime = 0;
        secretDoorMotion = -1;
    }
}

void TarotDoor() {
    StepSlidingDoor(tarotDoor);
    DrawSlidingDoor(tarotDoor);
    // The door opens while the hero is in zone 1 or 3.
    TriggerSlidingDoor(tarotDoor, PlayerInAnyZone({1, 3}));
}

bool RitaTalking() {
    // conversation is compared by absolute value, so a negative value also counts as talking with
    // RITA.
    return std::abs(conversation) == ritaConversationId;
}

// This sets the resting frame and a new random wait. It always returns false, which every rest
// case in StepRita hands back to StepFrames.
bool RitaRests(int32_t frame) {
    ritaFrame = frame;
    ritaFrameTime = NextDeadline(second, 7 * second);
    return false;
}

// This steps RITA's frames and picks where she pauses. Frames 1 and 7 are idle rests that turn
// forward; 6, 12, 27 and 33 or more turn back; 22 and 28 are talking rests that turn forward. For
// example, stepping back from 13 reaches 12, which is remapped to 1, so she rests at 1 or 7.
bool StepRita() {
    if (ritaFrameStep == 0) return false;
    const int32_t step = ritaFrameStep > 0 ? 1 : -1;
    ritaFrame = Stepped(ritaFrame) + step;
    if (ritaFrame == 12 && step < 0) ritaFrame = 1;  // back from the talking frames
    if (ritaFrame <= 1 || ritaFrame == 7) {
        ritaFrameStep = 1;
        return RitaRests(Random(2) != 0 ? 1 : 7);
    }
    if (ritaFrame == 6 || ritaFrame == 12 || ritaFrame == 27 || ritaFrame >= 33) {
        ritaFrameStep = -1;
        return RitaRests(ritaFrame > 33 ? 33 : ritaFrame);
    }
    if (ritaFrame == 22 || ritaFrame == 28) {
        ritaFrameStep = 1;
        return RitaRests(Random(2) != 0 ? 22 : 28);
    }
    return true;
}

void AnimateRita() {
    const int32_t soon = ClockPlus(ritaStep);
    // While she is talking, an idle RITA (frame 1 or 7) jumps to frame 13 and starts at once. A
    // pending deadline beyond soon, by GameTimeDiff, is brought in to soon.
    if (RitaTalking()) {
        if (ritaFrame == 1 || ritaFrame == 7) {
            ritaFrame = 13;
            ritaFrameStep = 1;
            ritaFrameTime = soon;
        } else if (ritaFrame <= 12 && GameTimeDiff(ritaFrameTime, soon) > 0) {
            ritaFrameTime = soon;
        }
    } else if (ritaFrame == 22 || ritaFrame == 28) {
        ritaFrame = 21;
        ritaFrameStep = -1;
        ritaFrameTime = soon;
    } else if (ritaFrame >= 22 && GameTimeDiff(ritaFrameTime, soon) > 0) {
        ritaFrameTime = soon;
    }
    StepFrames(ritaFrameTime, ritaStep, false, StepRita);
    // Any frame outside 1 to 33 is reset to 1 before drawing.
    if (ritaFrame < 1 || ritaFrame > 33) ritaFrame = 1;
    AddSprite(342, ritaSeatedSprite, ritaFrame, 0, 0);
}

void Rita() {
    if (!RitaHere()) return;
    // RITA's rectangle (x 341–375, y 257–287) takes over the cursor only from an ordinary hotspot,
    // 0 to 99, and only while no conversation runs.
    const bool hotspotFree = cursorHotspot >= 0 && cursorHotspot <= 99;
    if (conversation == 0 && hotspotFree && cursorX >= 341 && cursorX <= 375 && cursorY >= 257 &&
        cursorY <= 287) {
        cursorHotspot = ritaHandle;
        if (leftClick) WalkActorTo(playerActor, 316, 361, 2);  // the click is hers to take
    }
    AnimateRita();
}

void Cabinet() {
    // The cabinet moves one frame per step in the direction of its motion. It stops at 0 (shut) or
    // 15 (open) and clears the motion there. For example, frame 14 opening goes to 15 and stops.
    if (tarotCabinetMotion != 0)
        StepFrames(tarotCabinetTime, 0x1111, false, [] {
            tarotCabinetFrame = Stepped(tarotCabinetFrame) + (tarotCabinetMotion > 0 ? 1 : -1);
            if (tarotCabinetFrame >= 1 && tarotCabinetFrame <= 14) return true;
            tarotCabinetFrame = tarotCabinetFrame < 1 ? 0 : 15;
            tarotCabinetMotion = 0;
            return false;
        });
    // Any out-of-range frame is reset to 0, shut.
    if (tarotCabinetFrame < 0 || tarotCabinetFrame > 15) tarotCabinetFrame = 0;
    AddSprite(345, tarotCabinetSprite, tarotCabinetFrame, 0, 0);
}

void SeatedHero() {
    // While the hero is seated, the hotspot is cleared and the hero's state held at 0 every frame.
    // The seated sprite is drawn in the rectangle GetFigureRect gives for 315, 355.
    if (playerSeated == 0) return;
    cursorHotspot = 0;
    playerActor.state = 0;
    const FigureRect r = GetFigureRect(315, 355);
    AddSpriteEx(355, seatedPlayerSprite, 1, r.left, r.top, r.width, r.height, nullptr, 0, 0, 0, 0);
}

void UseSlot() {
    // A nonzero close time means the slot already holds the door open, so a click only says so. An
    // accepted card sets the close time ten seconds ahead and starts the door opening. Unlike the
    // sensor wall, this slot accepts tarot card 146.
    if (secretDoorCloseTime != 0) {
        SayLine(2551);
    } else if (Holding(itemPreachersCard) || Holding(itemTarotCard146) || Holding(itemPagersCard)) {
        secretDoorCloseTime = ClockPlus(slotHoldTime);
        secretDoorMotion = 1;
        SayLine(0);
    } else if (Holding(itemGamblersCard) || Holding(itemMarshallsCard) ||
               Holding(itemPersonalCard)) {
        SayLine(2553);
    } else {
        SayLineOrDefaultReply(2552);
    }
}

void BookCloseUp() {
    if (bookCloseUpOpen == 0) return;
    UpdateCloseUpWindow(bookCloseUp);
    DrawWindowPicture(bookCloseUp, 1);
    // bookCloseUpState 3 shows the slot as active while the door's close time is set. A moved book
    // drops back to 2 once the slot times out, and state 1 means the book has not been moved.
    if (secretDoorCloseTime != 0)
        bookCloseUpState = 3;
    else if (bookCloseUpState > 1)
        bookCloseUpState = 2;
    if (bookCloseUpState > 1) DrawWindowPart(bookCloseUp, bookCloseUpState);
    // While the book is unmoved, the sensor zone acts as the book that hides it. Once the book has
    // moved, that book zone takes nothing.
    if (cursorHotspot == 75 && bookCloseUpState == 1)
        cursorHotspot = 73;
    else if (cursorHotspot == 73 && bookCloseUpState > 1)
        cursorHotspot = -1;
    const bool click = leftClick != 0;
    switch (cursorHotspot) {
        case 71:
            HandleCloseZone(bookCloseUp, 71, 4);
            break;
        case 72:
            ShowLabel("BOOK");
            if (click) SayLineOrDefaultReply(252);
            break;
        case 73:
            ShowLabel("BOOK");
            if (click) {
                bookCloseUpState = 2;
                SayLineOrDefaultReply(253);
            }
            break;
        case 74:
            ShowLabel("BOOKS");
            if (click) SayLineOrDefaultReply(254);
            break;
        case 75:
            ShowLabel("SENSOR");
            if (click) UseSlot();
            break;
        default:
            break;
    }
    // Clicks on the close-up's zones 70 to 75 are consumed so the room behind does not also react.
    if (cursorHotspot >= 70 && cursorHotspot <= 75) leftClick = 0;
    // Walking out of zone 5 closes the close-up.
    if (!PlayerInZone(5)) CloseWindow(bookCloseUp);
}

// After the first run of three, runs of five to nine short sounds alternate with one or two
// long ones, until RITA's reading or the next entry stops them.
void TableNoise() {
    int32_t& count = tableNoiseCount;
    if (count == 0 || !DeadlinePassed(tableNoiseTime)) return;
    // Below 20, count is the number of short sounds left. At 20 or 21 it counts long sounds. For
    // example, reaching 0 after shorts gives 20 + Random(2): a count of 21 plays two long sounds
    // and 20 plays one, and then 5 + Random(5) shorts follow.
    if (Stepped(count) < 20) {
        PlaySoundEffect(tableNoiseShort + static_cast<ResourceNumber>(Random(3)), 0, -1, 0,
                        soundOnce);
        if (--count <= 0) {
            count = 20 + Random(2);
            tableNoiseTime = NextDeadline(0x13333, 0x4ccc);
        } else {
            tableNoiseTime = NextDeadline(second, 0x3333);
        }
    } else {
        PlaySoundEffect(tableNoiseLong + static_cast<ResourceNumber>(Random(6)), 0, -1, 0,
                        soundOnce);
        if (--count < 20) count = 5 + Random(5);
        tableNoiseTime = NextDeadline(0x13333, 0x4ccc);
    }
}

void CloseTarotTable() {
    if (tarotCardShown > 10 && conversation == 0) SayLine(44);
    tarotCardShown = 0;
}

// Any tarot card dropped on the panel goes to its own place.
void LayCardDown() {
    // This acts only on a click over the open table with no panel open. The first of the three
    // cards that is held goes back to its place and leaves the hand, and the click is consumed.
    if (!leftClick || openPanel != 0 || !CursorOverWindow(tarotTable)) return;
    for (int k = 0; k < 3; k++) {
        if (!Holding(tarotCards[k].item)) continue;
        *cardAway[k] = 0;
        heldItem = cursorShape = 0;
        PlaySoundEffect(cardLaidSound + static_cast<ResourceNumber>(Random(5)), 0, -1, 0,
                        soundOnce);
        leftClick = 0;
        return;
    }
}

void ClickCard(int k) {
    const TarotCard& card = tarotCards[k];
    if (RitaHere()) {
        // With RITA present, a click shows the card, and clicking the shown card again goes back
        // to 1. Without her, the card is taken into the hand and marked away.
        tarotCardShown = tarotCardShown == card.shown ? 1 : card.shown;
    } else {
        *cardAway[k] = 1;
        TakeItemInHand(card.item);
    }
    // The card's item number also serves as the id of the line spoken.
    if (conversation == 0) SayLineId(card.item);
}

void TarotTableCloseUp() {
    if (tarotCardShown == 0) return;
    LayCardDown();
    UpdateCloseUpWindow(tarotTable);
    DrawWindowPicture(tarotTable, 0);
    // Only cards still on the table are drawn, as parts 1 to 3.
    for (int k = 0; k < 3; k++)
        if (*cardAway[k] == 0) DrawWindowPart(tarotTable, k + 1);
    const bool click = leftClick != 0;
    for (int k = 0; k < 3; k++) {
        if (cursorHotspot != tarotCards[k].hotspot) continue;
        // A card that is away has no hotspot.
        if (*cardAway[k] != 0) {
            cursorHotspot = -1;
            break;
        }
        ShowLabel("TAROT CARD");
        if (click) ClickCard(k);
    }
    // Zone 85 closes the table. Zone 86 goes from a shown card back to the plain table.
    if (cursorHotspot == 85) {
        DrawWindowPart(tarotTable, 4);
        if (click) CloseTarotTable();
    } else if (cursorHotspot == 86) {
        cursorHotspot = -1;
        if (click && tarotCardShown > 10) {
            tarotCardShown = 1;
            if (conversation == 0) SayLine(44);
        }
    }
    // A click over the window is consumed only after every zone above has read it.
    if (click && CursorOverWindow(tarotTable)) leftClick = 0;
    // Leaving zone 8 closes the table, except during a conversation.
    if (!PlayerInZone(8) && conversation == 0 && tarotCardShown != 0) CloseTarotTable();
}

bool AllCardsAway() {
    // This is true only when none of the three cards is on the table. The table then shows as CARD
    // PLACE and can only be looked at.
    return *cardAway[0] != 0 && *cardAway[1] != 0 && *cardAway[2] != 0;
}

// Both exits fade the looped room ambience.
void LeaveFor(int32_t toScene) {
    nextScene = toScene;
    FadeOutAmbience(static_cast<ResourceNumber>(tarotRoomAmbience));
}

void Arrival() {
    switch (ArrivedAction()) {
        case 1:
            LeaveFor(322);
            break;
        case 5:
            // At the cabinet, if it is open past frame 10 the book close-up opens; otherwise the
            // locker opens.
            if (tarotCabinetFrame > 10)
                bookCloseUpOpen = 1;
            else
                cabinetLockerOpen = 1;
            break;
        case 8:
            tarotCardShown = 1;
            break;
        case 10:
            // The secret door must still be open past frame 15 when the hero arrives. If it is
            // not, nothing happens, but walkAction is still cleared.
            if (secretDoorFrame > 15) LeaveFor(325);
            break;
        // Action 0x105 from the cabinet door closes the cabinet if it is not already shut.
        case 0x105:
            if (tarotCabinetFrame > 0) tarotCabinetMotion = -1;
            break;
        default:
            // Unknown actions return early and leave walkAction set.
            return;
    }
    walkAction = 0;
}

void ClickCabinet(int32_t facing, int32_t action) {
    // Clicks are ignored while the hero is busy. Otherwise the hero walks to the cabinet front at
    // 450, 377 and the action is stored directly.
    if (!leftClick || IsActorBusy(playerActor)) return;
    leftClick = 0;
    WalkPlayerTo(450, 377, facing);
    walkAction = action;
}

void Hotspots() {
    // Zones 12 and 13 are part of the cabinet and act as zone 7.
    if (cursorHotspot == 12 || cursorHotspot == 13) cursorHotspot = 7;
    switch (cursorHotspot) {
        case 1:
            // Open: fully (the seed above 1000 aside), or held open for good.
            if ((secretDoorFrame > 15 && secretDoorFrame <= doorOpen) ||
                secretDoorFrame == secretDoorHeldOpen)
                ExitHotspot(cursorArrowUp, 312, 334, 2, 10);
            else
                cursorHotspot = 0;
            break;
        case 2:
            if (SlidingDoorOpen(tarotDoor)) {
                ExitHotspot(cursorArrowLeft, 55, 373, 5, 1);
            } else {
                ShowLabel("DOOR");
                WalkToAction(121, 377, 5, 3);
            }
            break;
        case 3:
            ShowLabel("TABLE");
            if (ritaCharacter.acquaintanceLevel == 0 || AllCardsAway()) {
                if (leftClick) {
                    leftClick = 0;
                    SayLine(3);
                    TurnPlayerToPoint(280, 340);
                }
            } else if (leftClick) {
                const bool there = PlayerInZone(8);
                if (WalkToAction(366, 349, 2, 8) && !there) SayLine(43);
            }
            break;
        case 4:
            // The cards take no hotspot until the hero has met RITA.
            if (ritaCharacter.acquaintanceLevel == 0) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel(AllCardsAway() ? "CARD PLACE" : "CARDS");
            WalkToAction(366, 349, 2, 8);
            break;
        case 7:
            ShowLabel("CABINET");
            ClickCabinet(0, 5);
            break;
        case 17:
            // The cabinet door is clickable only once the cabinet has opened past frame 1.
            if (tarotCabinetFrame < 2) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("CABINET DOOR");
            ClickCabinet(2, 0x105);
            break;
        case 5:
        case 10:
        case 14:
        case 19:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

// The book and table close-ups run before Arrival and Hotspots. Because they clear leftClick, a
// click they use never reaches the room hotspots.
int32_t Scene324() {
    Ambience();
    TableNoise();
    AddSprite(344, tarotRoomForeground, 1, 0, 0);
    AddSprite(481, tarotRoomForeground, 2, 0, 0);
    SecretDoor();
    TarotDoor();
    Rita();
    Cabinet();
    SeatedHero();
    BookCloseUp();
    TarotTableCloseUp();
    RunLockerCloseUp(cabinetLocker);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterTarotRoom(SceneRegistry& registry) {
    // No leave handler is registered, because LeaveFor sets the next scene and fades the ambience.
    RegisterScene(registry, scene, Enter, Scene324);
    // This links the 324–322 door to tarotDoorMotion.
    RegisterColonyDoor(ColonyDoor(scene, 322), &tarotDoorMotion);
}
