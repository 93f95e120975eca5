// The ship's passages: the junction of level D (513), the landing of level E (509), the
// corridor to the room nobody asks for (519) and the fog room beyond the scanner (506). Mostly
// doors and ways; the landing's crewman at the elevator and the fog room's endings.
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
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/walk_area.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/fog_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/lower_rooms.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_corridor_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"

#include "items/conversation_trees_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

// The deck palette is shared by the junction, the landing and the corridor, which all pass it to
// SetWalkArea; the fog room uses its own.
ActorPalette deckPalette = MakeActorPalette(22, 42, 24);
ActorPalette fogRoomPalette = MakeActorPalette(20, 44, 30);

namespace {

// Type 7 is the sprite type, as in the manifests; every scene below takes its fixed overlays from
// sprite 50 of its own number.
constexpr ResourceNumber Sprite(uint32_t scene, uint32_t n) {
    return MakeResourceNumber(scene, 7, n);
}
// The landing's loop is also the corridor's ambience, so 509 and 519 hand it to each other rather
// than ending it.
constexpr ResourceNumber deckLoop = MakeResourceNumber(503, 8, 1);
constexpr ResourceNumber landingLoop = MakeResourceNumber(509, 8, 1);
constexpr ResourceNumber fogLoop = MakeResourceNumber(506, 8, 1);
// FogRandomSound plays this sound or the next one, by adding Random(2) to it.
constexpr ResourceNumber firstFogSound = MakeResourceNumber(506, 8, 11);

// EnterScene513 compares this with activeCharacter: the deck hand-off after the cargo bay starts
// only when this character is the one being played.
constexpr int32_t walker = 0;
constexpr int32_t allPartnerBehaviours =
    partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick;

// True from the moment the clock reaches `time`, because the difference counts as passed when it
// is zero.
bool Passed(int32_t time) {
    return GameTimeDiff(gameClock, time) >= 0;
}

// ---- 513, the junction.

constexpr uint16_t junctionPoints[] = {215, 388, 302, 318, 263, 286, 0, 0};
// Each frame of 513 runs these doors in this order, then CloseDoorCloseUps over the same list.
constexpr const SlidingDoor* junctionDoors[] = {&junctionScannerDoor, &junctionCargoDoor,
                                                &junctionStorageDoor};

// The action numbers are the ones JunctionHotspots hands to DoorHotspot and ExitHotspot. For
// example, the cargo door's open action is 4 and its exit action is 5. Action 6 is the down arrow
// to the deck, which clears walkAction here because no door function handles it.
void JunctionWalkActions() {
    switch (ArrivedAction()) {
        case 1:
            DoorExitAction(junctionScannerDoor);
            break;
        case 3:
            DoorExitAction(junctionStorageDoor);
            break;
        case 5:
            DoorExitAction(junctionCargoDoor);
            break;
        case 6:
            walkAction = 0;
            nextScene = 503;
            break;
        case 4:
            DoorOpenAction(junctionCargoDoor);
            break;
        case 7:
            DoorOpenAction(junctionScannerDoor);
            break;
        case 8:
            DoorOpenAction(junctionStorageDoor);
            break;
        default:
            break;
    }
}

void JunctionHotspots() {
    switch (cursorHotspot) {
        case 1:
            // Cargo door: the front spot is 259,277 facing 3 with open action 4, and the doorway
            // is 256,266 with exit action 5. EnterScene513 places a player coming from 502 on this
            // same front spot.
            DoorHotspot(junctionCargoDoor, {"DOOR", cursorArrowUp, 259, 277, 3, 4, 256, 266, 3, 5});
            break;
        case 2:
            DoorHotspot(junctionStorageDoor,
                        {"DOOR", cursorArrowRight, 326, 318, 0, 8, 403, 318, 0, 3});
            break;
        case 3:
            DoorHotspot(junctionScannerDoor,
                        {"DOOR", cursorArrowLeft, 174, 387, 6, 7, 27, 387, 6, 1});
            break;
        case 4:
            // Down arrow at 288,422 with action 6. EnterScene513 places a player arriving from 503
            // on this spot.
            ExitHotspot(cursorArrowDown, 288, 422, 9, 6);
            break;
        default:
            break;
    }
}

// ---- 509, the landing.

constexpr uint16_t landingPoints[] = {281, 294, 419, 407, 0, 0};
constexpr const SlidingDoor* landingDoors[] = {&landingElevatorDoor, &landingScannerDoor};

// True when the script ends its frame here.
bool LandingSequence() {
    // State 101 runs every frame. It forces the scanner door's frame and direction to 0, so that
    // door stays shut, and after landingSequenceTime it sends the crewman to the elevator door's
    // front spot. This runs before RunSlidingDoor in Scene509, so the door is shut when it is
    // drawn.
    if (landingSequence == 101) {
        SpeakAsShipActor1("This door won't open!");
        landingScannerDoorDir = landingScannerDoorFrame = 0;
        if (Passed(landingSequenceTime)) {
            WalkActorTo(shipActor1, 484, 402, 0);
            landingSequence = 102;
        }
    } else if (landingSequence == 102) {
        SpeakAsShipActor1("The Quil! The Quil!");
        // State 102 waits, frame after frame, until the crewman reaches walk zone 7.
        if (shipActor1.zone != 7) return false;
        landingSequence = 0;
        if (implantPlace < 1) {
            inputLocked = 0;
            // The vitrifax room is entered as from the scanner door: the landing's own leave
            // case runs first, so its loop ends here.
            nextScene = 511;
            LeaveScene(509);
            currentScene = 514;
            // Returning true makes Scene509 stop at once, so nothing of 509 runs after its own
            // leave case has already been called.
            return true;
        }
        // With an implant in place, the player goes to the cargo bay instead, and cargoTrapStep
        // 110 is set for that room.
        nextScene = 502;
        cargoTrapStep = 110;
    }
    return false;
}

// Actions 1 and 4 belong to the scanner door, 3 and 7 to the elevator door, and 6 is the up arrow
// to the corridor.
void LandingWalkActions() {
    switch (ArrivedAction()) {
        case 1:
            DoorExitAction(landingScannerDoor);
            break;
        case 3:
            DoorExitAction(landingElevatorDoor);
            break;
        case 6:
            walkAction = 0;
            nextScene = 519;
            break;
        case 4:
            DoorOpenAction(landingScannerDoor);
            break;
        case 7:
            DoorOpenAction(landingElevatorDoor);
            break;
        default:
            break;
    }
}

void LandingHotspots() {
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowUp, 237, 287, 3, 6);
            break;
        case 2:
            DoorHotspot(landingScannerDoor,
                        {"DOOR", cursorArrowRight, 344, 294, 0, 4, 457, 293, 0, 1});
            break;
        case 4:
            // 484,402 is also the spot the crewman walks to in state 101, and where a player
            // arriving from the cabin stops.
            DoorHotspot(landingElevatorDoor,
                        {"ELEVATOR", cursorArrowRight, 484, 402, 0, 7, 626, 391, 0, 3});
            break;
        default:
            break;
    }
}

// ---- 519, the corridor.

constexpr uint16_t corridorPoints[] = {362, 320, 0, 0};
// This is a one-door list because CloseDoorCloseUps takes a span.
constexpr const SlidingDoor* corridorDoors[] = {&corridorDoor};

// ---- 506, the fog room.

constexpr uint16_t fogPoints[] = {491, 302, 331, 291, 89,  325, 134, 432, 267,
                                  442, 590, 393, 589, 368, 521, 322, 0,   0};
constexpr const SlidingDoor* fogDoors[] = {&fogRoomDoor};
constexpr int32_t lastFogFrame = 51;

constexpr OwnLine fogLines[] = {
    {1, "Vapour from the cooling system, I suppose."},
};

// The next sound is scheduled 262144 plus RandomMixed(196608) clock units ahead. The pan is chosen
// by a coin toss between 2000 and -2000. EnterScene506 sets the first time with a smaller range.
void FogRandomSound() {
    if (!Passed(fogRoomSoundTime)) return;
    fogRoomSoundTime = GameTimeAdd(gameClock, 262144 + RandomMixed(196608));
    const int32_t pan = Random(2) == 0 ? 2000 : -2000;
    PlayOnce(firstFogSound + static_cast<ResourceNumber>(Random(2)), pan);
}

// States 1 to 4 are the capture after the computer talk. Input is locked, the door opens, the two
// crewmen come in half a second and then a second apart, and two seconds later a game-over line is
// set. States 10 and 11 fade to black, show the stasis text and play cutscene 22.
void FogSequence() {
    switch (fogRoomSequence) {
        case 1:
            // Both sequences wait until the conversation started in EnterScene506 has ended.
            if (conversation != 0) break;
            fogRoomSequence = 2;
            fogRoomSequenceTime = GameTimeAdd(gameClock, oneSecond / 2);
            inputLocked = 1;
            fogRoomDoorDir = 1;
            TurnPlayerTo(11);
            break;
        case 2:
            // The direction is held at 1 in every frame of states 1 to 3, so the door keeps
            // opening until the second crewman is sent in. State 4 stops setting it.
            fogRoomDoorDir = 1;
            if (!Passed(fogRoomSequenceTime)) break;
            InitActor(shipActor1, 578, 322, 6);
            WalkActorTo(shipActor1, 372, 293, -1);
            fogRoomSequence = 3;
            fogRoomSequenceTime = GameTimeAdd(gameClock, oneSecond);
            break;
        case 3:
            fogRoomDoorDir = 1;
            if (!Passed(fogRoomSequenceTime)) break;
            InitActor(shipActor2, 578, 322, 6);
            WalkActorTo(shipActor2, 536, 406, -1);
            fogRoomSequence = 4;
            fogRoomSequenceTime = GameTimeAdd(gameClock, 2 * oneSecond);
            break;
        case 4:
            if (Passed(fogRoomSequenceTime)) gameOverLine = 0x10013a;
            break;
        case 10:
            if (conversation != 0) break;
            fogRoomSequence = 11;
            StartFadeOutInHold(oneSecond / 2, 5 * oneSecond);
            SetMusicTheme(0);
            break;
        case 11:
            // The text box is shown in every frame while the fade holds black. The cutscene starts
            // only once FadeOutOver reports true, and the sequence returns to 0.
            if (FadeHoldingBlack()) {
                textBoxStyle = 1;
                ShowTextBox(10320, 10240,
                            "They free themselves of their last restraint|and enter the "
                            "stasis.|672 ship-hours later the computer wakes them.");
            }
            if (!FadeOutOver()) break;
            PlayCutscene(22);
            fogRoomSequence = 0;
            break;
        default:
            break;
    }
}

void FogHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("FOG");
            // Clearing the click consumes it, so no later handler acts on the same click.
            if (leftClick != 0) {
                leftClick = 0;
                TurnPlayerToPoint(340, 350);
                SayLine(1);
            }
            break;
        case 2:
            ShowLabel("PANEL");
            break;
        case 3:
            // The open action is 1 and the exit action is 3, matching the two cases in Scene506's
            // switch.
            DoorHotspot(fogRoomDoor, {"DOOR", cursorArrowRight, 531, 323, 0, 1, 618, 322, 0, 3});
            break;
        default:
            break;
    }
}

}  // namespace

// ---- 513.

void EnterScene513(int32_t) {
    StartShipAmbience(deckLoop);
    PlaySoundEffect(deckLoop, 0, -1, soundUnchanged, -1);
    SetWalkArea(14791.0f, 1679.53f, -6778.0f, -5659.0f, -6963.56f, 1097.99f, 1850.0f,
                junctionPoints, deckPalette.data());
    // The music is restored from savedMusicTheme in each of these rooms.
    SetMusicTheme(savedMusicTheme);
    // While the enter case runs, currentScene still holds the scene that was left, so this chooses
    // the spot to arrive on.
    switch (currentScene) {
        case 502:
            PlacePlayerSteppingIn(259, 277, 9);
            // In ship phase 1, arriving from the cargo bay as the walker starts sequence 90.
            // Scene513 sends the player on to the deck 1.5 seconds later, with deckSequence 90.
            // Otherwise only the partner's script mark is reset to -1.
            if (shipPhase == 1) {
                if (activeCharacter == walker) {
                    inputLocked = 1;
                    junctionSequence = 90;
                    junctionSequenceTime = GameTimeAdd(gameClock, 3 * oneSecond / 2);
                } else {
                    partnerActor.scriptMark = -1;
                }
            }
            break;
        case 505:
            // The player is placed in a doorway and walks to the matching door's front spot, both
            // taken from that door's DoorSpots.
            PlacePlayerThenWalk(403, 318, 6, 326, 318, 6);
            break;
        case 514:
            PlacePlayerThenWalk(27, 387, 0, 174, 387, 0);
            break;
        case 503:
            PlacePlayerSteppingIn(288, 422, 3);
            break;
        default:
            break;
    }
    // This comes after the placement and still reads the scene that was left, which each door
    // turns into its entry value.
    for (const SlidingDoor* door : junctionDoors) EnterSlidingDoor(*door);
}

int32_t LeaveScene513(int32_t) {
    // Going down to the deck keeps the loop playing, since 503 uses the same deckLoop.
    constexpr int32_t keepers[] = {503};
    RunOutShipAmbience(deckLoop, keepers);
    return 0;
}

int32_t Scene513() {
    // This is checked before anything is drawn, so the hand-off to 503 happens in the first frame
    // after the time passes.
    if (junctionSequence == 90 && Passed(junctionSequenceTime)) {
        nextScene = 503;
        deckSequence = 90;
        junctionSequence = 0;
    }
    AddSprite(402, Sprite(513, 50), 1, 0, 0);
    AddSprite(328, Sprite(513, 50), 2, 0, 0);
    for (const SlidingDoor* door : junctionDoors) RunSlidingDoor(*door);
    CloseDoorCloseUps(junctionDoors);
    JunctionWalkActions();
    HandlePartnerHotspot(allPartnerBehaviours);
    JunctionHotspots();
    return 0;
}

// ---- 509.

void EnterScene509(int32_t) {
    StartShipAmbience(landingLoop);
    PlaySoundEffect(landingLoop, -322, -1, soundUnchanged, -1);
    SetWalkArea(8184.2f, 1112.62f, -3390.0f, -3653.01f, -3494.04f, 851.091f, 1480.0f, landingPoints,
                deckPalette.data());
    SetMusicTheme(savedMusicTheme);
    // The capture entry sets currentScene to 599 before EnterSlidingDoor runs, so the doors take
    // 2000 + 599 rather than the scene that was left. The 2-second timer is the one state 101
    // waits on.
    if (landingSequence == 101) {
        currentScene = 599;
        sequenceActive = 1;
        inputLocked = 1;
        playerActor.state = 0;
        InitActor(shipActor1, 350, 295, 11);
        landingSequenceTime = GameTimeAdd(gameClock, 2 * oneSecond);
    } else if (currentScene == 519) {
        PlacePlayerSteppingIn(237, 287, 9);
    } else if (currentScene == 514) {
        PlacePlayerThenWalk(457, 293, 6, 344, 294, 6);
    } else if (currentScene == 512) {
        PlacePlayerThenWalk(626, 391, 6, 484, 402, 6);
        // In ship phase 5, stepping out of the elevator sets a pending game-over line due in 3
        // seconds and places the crewman, and Scene509 then has him shout every frame.
        if (shipPhase == 5) {
            pendingGameOverLine = 0x100139;
            gameOverTime = GameTimeAdd(gameClock, 3 * oneSecond);
            inputLocked = 1;
            InitActor(shipActor1, 302, 372, 10);
        }
    }
    for (const SlidingDoor* door : landingDoors) EnterSlidingDoor(*door);
}

int32_t LeaveScene509(int32_t) {
    // When going to the corridor the loop is left running, because 519 continues it.
    if (nextScene == 519) return 0;
    RunOutSceneSoundToLevel(landingLoop);
    return 0;
}

int32_t Scene509() {
    // This returns early when LandingSequence has already run this scene's leave case and picked
    // the next room.
    if (LandingSequence()) return 0;
    if (landingSequence == 0 && shipPhase == 5 && shipActor1.state != 0 &&
        shipActor1.scene == currentScene)
        SpeakAsShipActor1("Stop right there!");
    AddSprite(301, Sprite(509, 50), 1, 0, 0);
    AddSprite(481, Sprite(509, 50), 2, 0, 0);
    for (const SlidingDoor* door : landingDoors) RunSlidingDoor(*door);
    if (shipPhase == 10) AddSprite(0, Sprite(509, 3), 1, 0, 0);
    // The frame is 1 when elevatorLevel is 509, else 0.
    AddSprite(0, Sprite(509, 4), elevatorLevel == 509 ? 1 : 0, 0, 0);
    CloseDoorCloseUps(landingDoors);
    LandingWalkActions();
    HandlePartnerHotspot(allPartnerBehaviours);
    LandingHotspots();
    return 0;
}

// ---- 519.

void EnterScene519(int32_t) {
    StartShipAmbience(landingLoop);
    PlaySoundEffect(landingLoop, 0, -1, soundUnchanged, -1);
    SetWalkArea(6167.14f, 1571.49f, -1757.0f, -1936.62f, -1908.96f, 1178.05f, 1480.0f,
                corridorPoints, deckPalette.data());
    SetMusicTheme(savedMusicTheme);
    // 345,267 is the spot the up arrow leads back from, with action 9 to 509.
    if (currentScene == 509)
        PlacePlayerSteppingIn(345, 267, 8);
    else if (currentScene == 510)
        PlacePlayerThenWalk(508, 323, 5, 398, 322, 5);
    EnterSlidingDoor(corridorDoor);
}

int32_t LeaveScene519(int32_t) {
    constexpr int32_t keepers[] = {509};
    RunOutShipAmbience(landingLoop, keepers);
    return 0;
}

int32_t Scene519() {
    AddSprite(335, Sprite(519, 50), 1, 0, 0);
    RunSlidingDoor(corridorDoor);
    if (shipPhase == 10) AddSprite(0, Sprite(519, 2), 1, 0, 0);
    CloseDoorCloseUps(corridorDoors);
    switch (ArrivedAction()) {
        case 1:
            walkAction = 0;  // the doorway leads nowhere from here
            break;
        case 4:
            DoorOpenAction(corridorDoor);
            break;
        case 9:
            walkAction = 0;
            nextScene = 509;
            break;
        default:
            break;
    }
    HandlePartnerHotspot(allPartnerBehaviours);
    // Hotspot 1 is the way back to the landing with action 9, and hotspot 2 is the door with open
    // action 4 and exit action 1.
    if (cursorHotspot == 1)
        ExitHotspot(cursorArrowUp, 345, 267, 2, 9);
    else if (cursorHotspot == 2)
        DoorHotspot(corridorDoor, {"DOOR", cursorArrowRight, 398, 322, 11, 4, 508, 323, 11, 1});
    return 0;
}

// ---- 506.

void EnterScene506(int32_t) {
    StartShipAmbience(fogLoop);
    // The first fog sound comes 131072 plus RandomMixed(131072) units after entry; after that
    // FogRandomSound uses a longer spacing.
    fogRoomSoundTime = GameTimeAdd(gameClock, 131072 + RandomMixed(131072));
    SetWalkArea(-1436.3f, 228.714f, 474.29f, -510.44f, 474.624f, 226.624f, 185.0f, fogPoints,
                fogRoomPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Only an entry from the scanner passage starts the computer talk and a sequence. Ship phases
    // 10 to 20 inclusive take position 3400 and the stasis ending. Any other phase takes 3200, the
    // capture, and marks a sequence as active.
    if (currentScene == 514) {
        PlacePlayer(618, 322, 6);
        StartConversation(shipComputerConversationId);
        shipComputerTopicStep = 0;
        WalkActorTo(playerActor, 157, 316, 6);
        scriptedWalk = 1;
        if (shipPhase >= 10 && shipPhase <= 20) {
            dialoguePosition = 3400;
            fogRoomSequence = 10;
        } else {
            dialoguePosition = 3200;
            fogRoomSequence = 1;
            sequenceActive = 1;
        }
    }
    EnterSlidingDoor(fogRoomDoor);
}

int32_t LeaveScene506(int32_t) {
    // The fog room ends its own loop with RunOutSceneSound instead of RunOutShipAmbience, so no
    // next scene keeps it.
    RunOutSceneSound(fogLoop);
    return 0;
}

int32_t Scene506() {
    FogRandomSound();
    FogSequence();
    // The first value is 336 while the player is left of x 320, and 306 otherwise.
    AddSprite(playerActor.x < 320 ? 336 : 306, Sprite(506, 50), 1, 0, 0);
    AddSprite(331, Sprite(506, 50), 2, 0, 0);
    AddSprite(380, Sprite(506, 50), 3, 0, 0);
    RunSlidingDoor(fogRoomDoor);
    Stepped(fogFrame);
    // The fog animation cycles with fogFrame and fogTime, bounded by lastFogFrame, at step15th.
    StepCycle(fogFrame, fogTime, step15th, lastFogFrame);
    AddSprite(0, Sprite(506, 2), fogFrame, 0, 0);
    CloseDoorCloseUps(fogDoors);
    switch (ArrivedAction()) {
        case 1:
            DoorOpenAction(fogRoomDoor);
            break;
        case 3:
            DoorExitAction(fogRoomDoor);
            break;
        default:
            break;
    }
    HandlePartnerHotspot(allPartnerBehaviours);
    FogHotspots();
    SpeakOwnLines(fogLines);
    return 0;
}

// ---- Registration.

void RegisterLowerShipRooms(SceneRegistry& registry) {
    // Scenes 505 and 510 are registered without a leave case.
    RegisterScene(registry, 502, EnterScene502, Scene502, LeaveScene502);
    RegisterScene(registry, 503, EnterScene503, Scene503, LeaveScene503);
    RegisterScene(registry, 505, EnterScene505, Scene505);
    RegisterScene(registry, 506, EnterScene506, Scene506, LeaveScene506);
    RegisterScene(registry, 508, EnterScene508, Scene508, LeaveScene508);
    RegisterScene(registry, 509, EnterScene509, Scene509, LeaveScene509);
    RegisterScene(registry, 510, EnterScene510, Scene510);
    RegisterScene(registry, 513, EnterScene513, Scene513, LeaveScene513);
    RegisterScene(registry, 519, EnterScene519, Scene519, LeaveScene519);
}
