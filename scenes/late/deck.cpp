// Scene 503: the deck of level D, with the doors to the cockpit, to the life-support room and
// of the elevator, and the way down to the junction. The crew's sequences: the first meeting,
// the order to hibernate, the alarm call, the change of posts, the caught hero and the
// elevator's arrival from level C.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/lower_rooms.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"

#include "items/conversation_trees_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Sprite resources of scene 503 come from group 7; n picks the picture, as Sprite(50) and
// Sprite(4) do in Scene503.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(503, 7, n);
}
// The ambience is this scene's own sound. The alarm and the chime are taken from scene 500's sound
// group 8.
constexpr ResourceNumber ambience = MakeResourceNumber(503, 8, 1);
constexpr ResourceNumber alarmSound = MakeResourceNumber(500, 8, 1);
constexpr ResourceNumber chimeSound = MakeResourceNumber(500, 8, 12);

// These are the values of activeCharacter. The first-meeting steps and EnterScene503 compare
// against them.
constexpr int32_t walker = 0, bloom = 1;
// These set the depth and the font of the alarm text that step 201 draws.
constexpr int32_t announcementDepth = 10256;
constexpr int32_t announcementFont = 200;
// All four partner flags are set, so HandlePartnerHotspot applies every behaviour in this room.
constexpr int32_t allPartnerBehaviours =
    partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick;

// Three x,y points follow, closed by a 0,0 pair. It is the same end mark that noWalkPoints holds
// on its own.
constexpr uint16_t walkPoints[] = {313, 266, 296, 296, 339, 274, 0, 0};

// Each frame walks this list in the same order. EnterScene503 enters each door, Scene503 runs each
// door, and CloseDoorCloseUps receives the whole list.
constexpr const SlidingDoor* doors[] = {&deckCockpitDoor, &deckLifeSupportDoor, &deckElevatorDoor};

// The test is >= 0, so a step scheduled by Next fires on the very frame the clock reaches
// deckSequenceTime.
bool Due() {
    return GameTimeDiff(gameClock, deckSequenceTime) >= 0;
}
// Next schedules `step` to run `units` of game time from now. The step's case then waits on Due()
// before acting.
void Next(int32_t step, int32_t units) {
    deckSequenceTime = GameTimeAdd(gameClock, units);
    deckSequence = step;
}
// The first-meeting steps 1 to 4 time themselves in whole game seconds, separately from
// deckSequenceTime.
bool SecondsDue() {
    return gameSeconds >= deckSecondsDeadline;
}
// Steps 4 and 5 call this on every frame they wait. The life-support door's deadline keeps moving
// ahead of the clock until the crew member has come through.
void HoldLifeSupportDoorOpen(int32_t units) {
    deckLifeSupportDoorTime = GameTimeAdd(gameClock, units);
}

// True when the script ends its frame here.
bool RunSequence() {
    // Step groups: 1 to 6 are the first meeting, 80 to 86 the order to hibernate, 91 the caught
    // hero, 200 to 201 the alarm call, 230 to 235 the change of posts, and 300 the elevator's
    // arrival. Other scenes or EnterScene503 set the first step of each group.
    switch (deckSequence) {
        case 1:
            // Step 1 locks input and waits three seconds. Step 2 then starts opening the
            // life-support door.
            deckSecondsDeadline = gameSeconds + 3;
            inputLocked = 1;
            deckSequence = 2;
            break;
        case 2:
            if (!SecondsDue()) break;
            deckLifeSupportDoorDir = 1;
            deckSequence = 3;
            break;
        case 3:
            // The pause starts only once the door animation has passed frame 18.
            if (deckLifeSupportDoorFrame <= 18) break;
            deckSecondsDeadline = gameSeconds + 1;
            deckSequence = 4;
            break;
        case 4:
            HoldLifeSupportDoorOpen(oneSecond);
            if (!SecondsDue()) break;
            // Crew member 2 appears at 184,298. That is the point the life-support door's hotspot
            // uses for walking through it.
            InitActor(shipActor2, 184, 298, 11);
            deckSequence = 5;
            break;
        case 5:
            HoldLifeSupportDoorOpen(oneSecond / 2);
            // The call returns 0 while the walk to 270,296 is still going, so this step repeats
            // every frame until arrival.
            if (WalkActorUntilArrived(shipActor2, 270, 296, 10) == 0) break;
            StartConversation(shipCrewConversationId);
            // Bloom starts the conversation at 400 + 10 and also gets sequenceActive cleared;
            // walker starts at 400.
            dialoguePosition = activeCharacter == bloom ? 410 : 400;
            inputLocked = 0;
            // EnterScene503 reads this count. Once it is nonzero, bloom no longer gets the meeting
            // again.
            deckConversationCount++;
            if (activeCharacter == bloom) sequenceActive = 0;
            // Step 6 has no case of its own. Scene503 checks it to take crew member 2 away once
            // the player heads to another scene.
            deckSequence = 6;
            break;
        case 80:
            if (!Due()) break;
            // Step 80 is set on entry from 513 in shipPhase 1. It runs half a second after entry.
            TurnActorTo(shipActor1, 9);
            Next(81, oneSecond);
            break;
        case 81:
            // The line is requested on every frame of this step, for the whole one-second wait,
            // not only the first frame.
            SpeakAsShipActor1("What took you so long?");
            if (!Due()) break;
            WalkActorTo(shipActor1, 303, 266, 5);
            Next(82, oneSecond / 2);
            break;
        case 82:
            if (!Due()) break;
            // This requests the elevator to level D (503) with 0x65, the value the cabin names
            // elevatorRequested. Step 83 then waits for elevatorState to read 0 again.
            elevatorTarget = 503;
            elevatorState = 0x65;
            deckSequence = 83;
            break;
        case 83:
            if (elevatorState != 0) break;
            // The one-and-a-half-second deadline for step 84 starts on the same frame as the
            // player's walk to 313,286.
            Next(84, 3 * oneSecond / 2);
            WalkActorTo(playerActor, 313, 286, 5);
            break;
        case 84:
            SpeakAsShipActor1("Hurry up, the others are asleep already.");
            if (!Due()) break;
            // Step 85 waits for the fade-out to finish, then sends the elevator to 501 while the
            // screen is dark. Step 86 shows the caption for as long as fadeHoldTime is nonzero.
            StartFadeOutInHold(oneSecond / 2, 5 * oneSecond);
            deckSequence = 85;
            break;
        case 85:
            if (fadeOutStep != 0) break;
            elevatorTarget = 501;
            elevatorState = 0x65;
            deckSequence = 86;
            break;
        case 86:
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(10320, 10240, "WALKER goes up to the hibernation room.");
                break;
            }
            deckSequence = 0;
            // The story moves on to scene 501, whose hibernation sequence resumes at step 70.
            nextScene = 501;
            hibernationSequence = 70;
            break;
        case 91:
            SpeakAsShipActor1("Hey! You there!");
            if (!Due()) break;
            // Returning true makes Scene503 end its frame here. No sprites, doors or hotspots are
            // run once the cutscene starts.
            gameOverLine = 0x10012d;
            PlayCutscene(903);
            return true;
        case 200:
            // EnterScene503 sets step 200's deadline to the current clock. The step therefore
            // waits only for the fade-in, then plays the alarm and allows three seconds for the
            // announcement.
            if (fadeInStep != 0) break;
            Next(201, 3 * oneSecond);
            PlayOnce(alarmSound, 0);
            break;
        case 201:
            // The text is added on each frame of the three-second wait, the same way the room's
            // sprites are added every frame.
            AddText(announcementDepth, 10320, 25, "ATTENTION! ATTENTION!", announcementFont,
                    yellowTextRamp);
            if (!Due()) break;
            // After the announcement, play moves to scene 507 with its hibernation call at step
            // 210.
            nextScene = 507;
            hibernationCallStep = 210;
            deckSequence = 0;
            break;
        // Change of posts: after half a second the life-support door opens. Crew member 2 then
        // walks in, speaks, and heads for the elevator. Crew member 1 answers.
        case 230:
            if (!Due()) break;
            Next(231, oneSecond / 2);
            deckLifeSupportDoorDir = 1;
            break;
        case 231:
            if (!Due()) break;
            InitActor(shipActor2, 184, 298, 11);
            WalkActorTo(shipActor2, 270, 296, 2);
            Next(232, oneSecond);
            break;
        case 232:
            // Step 232 is a plain wait. It gives one second for the walk, then schedules 2.5
            // seconds for step 233's line.
            if (Due()) Next(233, 5 * oneSecond / 2);
            break;
        case 233:
            SpeakAsShipActor2("I'm going up to watch over the sleepers.");
            if (!Due()) break;
            Next(234, 3 * oneSecond / 2);
            WalkActorTo(shipActor2, 303, 266, 5);
            break;
        case 234:
            SpeakAsShipActor1("I'll stay here for a while.");
            if (Due()) Next(235, 3 * oneSecond / 2);
            break;
        case 235:
            if (!Due()) break;
            // The player is sent to 502 while the elevator goes to 501. Step 240 of cargoTrapStep
            // takes over there, and crew member 2 is cleared from this scene.
            nextScene = 502;
            elevatorTarget = 501;
            elevatorState = 0x65;
            cargoTrapStep = 240;
            shipActor2.state = 0;
            deckSequence = 0;
            break;
        case 300:
            // EnterScene503 sets this step's deadline one second ahead. When it comes, the
            // elevator door opens and the chime plays, panned from screen x 288.
            if (!Due()) break;
            deckSequence = 0;
            deckElevatorDoorDir = 1;
            nextSoundPanTarget = 2000;
            PlayOnce(chimeSound, PanFromScreenX(288));
            break;
        default:
            break;
    }
    // Any step without a case reaches this line, so the rest of Scene503's frame runs. That
    // includes 0, 6 and the waits of the other groups.
    return false;
}

void RunWalkActions() {
    // Each action number is the one RunHotspots hands out: 8 and 1 for the life-support door, 7
    // and 3 for the elevator, 4 and 5 for the cockpit, and 6 for the way down.
    switch (ArrivedAction()) {
        case 1:
            DoorExitAction(deckLifeSupportDoor);
            break;
        case 3:
            DoorExitAction(deckElevatorDoor);
            break;
        case 4:
            DoorOpenAction(deckCockpitDoor);
            break;
        case 5:
            DoorExitAction(deckCockpitDoor);
            break;
        case 6:
            // Only action 6 clears walkAction here; the door actions are left entirely to the door
            // helpers.
            walkAction = 0;
            nextScene = 513;
            break;
        case 7:
            DoorOpenAction(deckElevatorDoor);
            break;
        case 8:
            DoorOpenAction(deckLifeSupportDoor);
            break;
        default:
            break;
    }
}

void RunHotspots() {
    // Hotspot 1 is the way down to the junction, 513. Its point, 267,422, is where EnterScene503
    // places a player arriving from 513.
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowDown, 267, 422, 8, 6);
            break;
        case 2:
            DoorHotspot(deckCockpitDoor, {"DOOR", cursorArrowUp, 340, 267, 2, 4, 345, 257, 2, 5});
            break;
        case 3:
            DoorHotspot(deckLifeSupportDoor,
                        {"DOOR", cursorArrowLeft, 270, 296, 5, 8, 184, 298, 5, 1});
            break;
        case 4:
            DoorHotspot(deckElevatorDoor,
                        {"ELEVATOR", cursorArrowLeft, 303, 266, 5, 7, 260, 266, 5, 3});
            break;
        default:
            break;
    }
}

}  // namespace

void EnterScene503(int32_t) {
    // The ambience is then played again with volume -322 and an unchanged pan.
    StartShipAmbience(ambience);
    PlaySoundEffect(ambience, -322, -1, soundUnchanged, -1);
    SetWalkArea(9572.87f, 1492.55f, -2354.0f, -3757.78f, -2574.65f, 928.48f, 1850.0f, walkPoints,
                deckPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Steps set before entry get their timing here. Any other value places the player by the scene
    // they came from.
    switch (deckSequence) {
        case 300:
            deckSequenceTime = GameTimeAdd(gameClock, oneSecond);
            break;
        case 200:
            // A deadline of now makes step 200 wait only for the fade-in.
            deckSequenceTime = gameClock;
            break;
        case 230:
            // Crew member 1 comes from 344,258, next to the cockpit door, and walks to 333,274
            // before step 230's half-second wait ends.
            currentScene = 504;
            InitActor(shipActor1, 344, 258, 8);
            WalkActorTo(shipActor1, 333, 274, 8);
            deckSequenceTime = GameTimeAdd(gameClock, oneSecond / 2);
            break;
        case 90:
            // The caught hero: the player and crew member 2 are removed, crew member 1 walks to
            // the way down, and step 91 takes over with a three-second deadline.
            playerActor.state = 0;
            shipActor2.state = 0;
            deckSequenceTime = GameTimeAdd(gameClock, 3 * oneSecond);
            WalkActorTo(shipActor1, 267, 422, -1);
            deckSequence = 91;
            break;
        default:
            // Each arrival point matches the door the player used: 504 the cockpit, 507 life
            // support, 512 the elevator, 513 the way up.
            if (currentScene == 504) {
                PlacePlayerSteppingIn(340, 267, 8);
            } else if (currentScene == 507) {
                PlacePlayerThenWalk(184, 298, 11, 270, 296, 11);
            } else if (currentScene == 512) {
                PlacePlayerThenWalk(260, 266, 11, 303, 266, 11);
            } else if (currentScene == 513) {
                PlacePlayerSteppingIn(267, 422, 2);
                if (shipPhase == 0) {
                    // In shipPhase 0, walker meets the crew on every arrival from 513. Bloom meets
                    // them only while deckConversationCount is 0.
                    if (activeCharacter == walker || deckConversationCount == 0) deckSequence = 1;
                } else if (shipPhase == 1) {
                    inputLocked = 1;
                    deckSequence = 80;
                    shipActor2.state = 0;
                    deckSequenceTime = GameTimeAdd(gameClock, oneSecond / 2);
                }
            }
            break;
    }
    // With crew member 2 at post 2, it stands at 332,287 and input is locked. A pending game-over
    // line falls due three seconds later, and Scene503 repeats its line every frame.
    if (shipActor2Post == 2) {
        pendingGameOverLine = 0x100138;
        gameOverTime = GameTimeAdd(gameClock, 3 * oneSecond);
        inputLocked = 1;
        InitActor(shipActor2, 332, 287, 4);
    }
    // Doors are entered after the sequence setup above, so every entry path passes through them.
    for (const SlidingDoor* door : doors) EnterSlidingDoor(*door);
}

// Leaving for 513 keeps the ambience as it is. Any other destination runs it out with
// RunOutSceneSoundToLevel. Both paths return 0.
int32_t LeaveScene503(int32_t) {
    if (nextScene == 513) return 0;
    RunOutSceneSoundToLevel(ambience);
    return 0;
}

// Order matters here: a finished sequence can end the frame before anything is drawn. Walk actions
// run before the hotspots, so an arrival is handled before this frame's cursor.
int32_t Scene503() {
    if (shipActor2Post == 2) SpeakAsShipActor2("What are you doing here?!");
    if (RunSequence()) return 0;
    AddSprite(308, Sprite(50), 1, 0, 0);
    AddSprite(274, Sprite(50), 2, 0, 0);
    for (const SlidingDoor* door : doors) RunSlidingDoor(*door);
    // The elevator's sprite shows frame 1 only when elevatorLevel is 503, and frame 0 otherwise.
    AddSprite(275, Sprite(4), elevatorLevel == 503 ? 1 : 0, 0, 0);
    CloseDoorCloseUps(doors);
    RunWalkActions();
    // After the first meeting, crew member 2 is taken out as soon as a scene change is pending.
    // deckSequence stays at 6.
    if (deckSequence == 6 && nextScene != currentScene) {
        shipActor2.state = 0;
        shipActor2.scene = 0;
    }
    HandlePartnerHotspot(allPartnerBehaviours);
    RunHotspots();
    return 0;
}
