/*
 * Runs the ship's sliding doors. Each SlidingDoor points at state words for its frame, direction
 * and step time. Each frame RunSlidingDoor steps the frame by the direction on a game-time beat,
 * blocks the door's walk zone while it is shut, closes it once its doorway is empty, and draws it.
 * Below a set frame its hotspot walks the player up and DoorOpenAction opens its close-up, which
 * reports into the direction word unless the door names its own; from that frame on the hotspot
 * leaves for the room behind. EnterSlidingDoor seeds an entry value that the first step resolves.
 */
#include "scenes/late/ship_door.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/fog_room_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_closeups.h"
#include "scenes/late/ship_corridor_words.h"
#include "scenes/late/ship_elevator_words.h"

#include "runtime/scene_runner_words.h"

namespace {

// Door sprites sit in their own scene's group 7, while the two door sounds come from scene 104 and
// are shared by every door.
constexpr ResourceNumber Sprite(uint32_t scene, uint32_t n) {
    return MakeResourceNumber(scene, 7, n);
}
constexpr ResourceNumber openingSound = MakeResourceNumber(104, 8, 1);
constexpr ResourceNumber closingSound = MakeResourceNumber(104, 8, 2);

constexpr int32_t doorStep = step20th;
constexpr int32_t doorCatchUp = 0x6660;  // 0.4 s
// A step time below freshTime is treated as unset and re-based to the clock. That covers the 2
// written by EnterSlidingDoor and the 0 left by a shut door.
constexpr int32_t freshTime = 10;
constexpr int32_t entryValues = 1000;  // a frame above it is an entry value
constexpr int32_t openHold = oneSecond;
// From this frame on, DoorHotspot treats the door as open and offers the exit instead of the
// walk-up.
constexpr int32_t hotspotOpenFrame = 13;
// DoorOpenAction opens a close-up only while the door's frame is below this value.
constexpr int32_t closeUpFrame = 2;

}  // namespace

// Each door's frame, direction and time live in words of its own. These constants hold only the
// fixed data read by StepDoor, WatchDoorway and the hotspot and close-up helpers.
const SlidingDoor hibernationDoor{&hibernationDoorFrame,
                                  &hibernationDoorDir,
                                  &hibernationDoorTime,
                                  5011,
                                  {3, 4},
                                  3,
                                  334,
                                  244,
                                  Sprite(501, 1),
                                  512,
                                  DoorCloseUp::callPanel,
                                  261,
                                  107,
                                  4};
const SlidingDoor cargoDoor{
    &cargoDoorFrame, &cargoDoorDir, &cargoDoorTime,        50213, {4, 6}, 4, 461, 223,
    Sprite(502, 1),  513,           DoorCloseUp::cardSlot, 500,   120,    6};
const SlidingDoor deckCockpitDoor{&deckCockpitDoorFrame,
                                  &deckCockpitDoorDir,
                                  &deckCockpitDoorTime,
                                  5031,
                                  {4, 5},
                                  5,
                                  342,
                                  266,
                                  Sprite(503, 1),
                                  504,
                                  DoorCloseUp::cardSlot,
                                  413,
                                  145,
                                  4};
const SlidingDoor deckLifeSupportDoor{&deckLifeSupportDoorFrame,
                                      &deckLifeSupportDoorDir,
                                      &deckLifeSupportDoorTime,
                                      50307,
                                      {1, 8},
                                      1,
                                      223,
                                      294,
                                      Sprite(503, 2),
                                      507,
                                      DoorCloseUp::cardSlot,
                                      88,
                                      146,
                                      8};
const SlidingDoor deckElevatorDoor{&deckElevatorDoorFrame,
                                   &deckElevatorDoorDir,
                                   &deckElevatorDoorTime,
                                   5033,
                                   {3, 7},
                                   3,
                                   288,
                                   267,
                                   Sprite(503, 3),
                                   512,
                                   DoorCloseUp::callPanel,
                                   211,
                                   116,
                                   7};
const SlidingDoor fogRoomDoor{&fogRoomDoorFrame,
                              &fogRoomDoorDir,
                              &fogRoomDoorTime,
                              5061,
                              {1, 3},
                              3,
                              562,
                              322,
                              Sprite(506, 1),
                              514,
                              DoorCloseUp::button,
                              504,
                              184,
                              1};
// With DoorCloseUp::none, DoorOpenAction opens nothing for this door and CloseDoorCloseUps passes
// it over.
const SlidingDoor lifeSupportDoor{&lifeSupportDoorFrame,
                                  &lifeSupportDoorDir,
                                  &lifeSupportDoorTime,
                                  50307,
                                  {4, 5},
                                  4,
                                  305,
                                  270,
                                  Sprite(507, 1),
                                  503,
                                  DoorCloseUp::none,
                                  0,
                                  0,
                                  5};
const SlidingDoor landingElevatorDoor{&landingElevatorDoorFrame,
                                      &landingElevatorDoorDir,
                                      &landingElevatorDoorTime,
                                      5091,
                                      {3, 7},
                                      3,
                                      535,
                                      395,
                                      Sprite(509, 1),
                                      512,
                                      DoorCloseUp::callPanel,
                                      454,
                                      253,
                                      7,
                                      1,
                                      3,
                                      481};
const SlidingDoor landingScannerDoor{&landingScannerDoorFrame,
                                     &landingScannerDoorDir,
                                     &landingScannerDoorTime,
                                     5092,
                                     {1, 4},
                                     1,
                                     464,
                                     250,
                                     Sprite(509, 2),
                                     514,
                                     DoorCloseUp::button,
                                     366,
                                     156,
                                     4};
const SlidingDoor junctionScannerDoor{&junctionScannerDoorFrame,
                                      &junctionScannerDoorDir,
                                      &junctionScannerDoorTime,
                                      5131,
                                      {1, 7},
                                      1,
                                      93,
                                      390,
                                      Sprite(513, 1),
                                      514,
                                      DoorCloseUp::button,
                                      100,
                                      194,
                                      7};
const SlidingDoor junctionCargoDoor{&junctionCargoDoorFrame,
                                    &junctionCargoDoorDir,
                                    &junctionCargoDoorTime,
                                    50213,
                                    {4, 5},
                                    5,
                                    253,
                                    278,
                                    Sprite(513, 2),
                                    502,
                                    DoorCloseUp::button,
                                    329,
                                    155,
                                    4};
const SlidingDoor junctionStorageDoor{&junctionStorageDoorFrame,
                                      &junctionStorageDoorDir,
                                      &junctionStorageDoorTime,
                                      5133,
                                      {3, 8},
                                      3,
                                      363,
                                      318,
                                      Sprite(513, 3),
                                      505,
                                      DoorCloseUp::cardSlot,
                                      424,
                                      168,
                                      8};
const SlidingDoor corridorDoor{&corridorDoorFrame,
                               &corridorDoorDir,
                               &corridorDoorTime,
                               5191,
                               {1, 4},
                               1,
                               459,
                               319,
                               Sprite(519, 1),
                               510,
                               DoorCloseUp::cardSlot,
                               511,
                               138,
                               4,
                               0,
                               0,
                               0,
                               &corridorSlotFlag};

namespace {

// Every door defined above, in the order ShipDoors hands them out.
const SlidingDoor* const allDoors[] = {
    &hibernationDoor,    &cargoDoor,           &deckCockpitDoor,   &deckLifeSupportDoor,
    &deckElevatorDoor,   &fogRoomDoor,         &lifeSupportDoor,   &landingElevatorDoor,
    &landingScannerDoor, &junctionScannerDoor, &junctionCargoDoor, &junctionStorageDoor,
    &corridorDoor,
};

// Each actor has a single scriptMark, so it carries at most one door's mark at a time. Marked is
// true while either the player or the partner carries this door's mark.
bool Marks(const ActorRecord& actor, const SlidingDoor& door) {
    return actor.scriptMark == door.mark;
}
bool Marked(const SlidingDoor& door) {
    return Marks(playerActor, door) || Marks(partnerActor, door);
}

// Volume follows the door's screen height and pan follows its screen x.
void PlayDoorSound(const SlidingDoor& door, ResourceNumber sound) {
    PlaySoundEffect(sound, VolumeFromScreenY(door.soundY), -1, PanFromScreenX(door.soundX),
                    soundOnce);
}

// An actor between zones (zone 0 or less) keeps whatever mark it has. Otherwise it gets this
// door's mark in either doorway zone and loses any mark anywhere else.
void MarkDoorway(ActorRecord& actor, const SlidingDoor& door) {
    if (actor.zone <= 0) return;
    const bool inDoorway = actor.zone == door.doorway[0] || actor.zone == door.doorway[1];
    actor.scriptMark = inDoorway ? door.mark : 0;
}

// Runs as many steps as game time owes, one per doorStep. A gap larger than doorCatchUp, or an
// unset time, is re-based to the clock, so after a stall the door moves one step instead of
// catching up in a burst.
void StepDoor(const SlidingDoor& door) {
    int32_t& frame = *door.frame;
    int32_t& direction = *door.direction;
    int32_t& time = *door.time;
    Stepped(frame);
    while (direction != 0 && GameTimeDiff(gameClock, time) > 0) {
        if (GameTimeDiff(gameClock, time) > doorCatchUp || time < freshTime) time = gameClock;
        time = GameTimeAdd(time, doorStep);
        // This resolves an entry value from EnterSlidingDoor. Unless it names the room behind this
        // door, or someone stands marked in the doorway, the door snaps shut at once.
        if (frame > entryValues) {
            if (frame != doorEntryBase + door.behind && !Marked(door)) frame = doorShut;
        } else {
            // The opening sound plays on the step that leaves shut, and the closing sound on the
            // step that leaves open.
            if (frame <= doorShut && direction == 1) PlayDoorSound(door, openingSound);
            if (frame >= doorOpen && direction == -1) PlayDoorSound(door, closingSound);
            frame += direction;
        }
        // Reaching shut stops the door and clears its time. Reaching open stops it and sets the
        // time openHold ahead, so the -1 that WatchDoorway writes takes no step until that hold
        // has passed.
        if (frame <= doorShut) {
            direction = 0;
            time = 0;
            frame = doorShut;
            break;
        }
        if (frame >= doorOpen) {
            direction = 0;
            frame = doorOpen;
            time = GameTimeAdd(gameClock, openHold);
            break;
        }
    }
}

// A shut door blocks its walk zone. Once the door is open and still, the doorway is checked; the
// partner counts only when it is in this scene with a nonzero state. With nobody marked, the
// direction turns to -1 and the door closes after its open hold.
void WatchDoorway(const SlidingDoor& door) {
    if (*door.frame <= doorShut) {
        BlockWalkZone(door.blockedZone, true);
        return;
    }
    BlockWalkZone(door.blockedZone, false);
    if (*door.direction != 0) return;
    MarkDoorway(playerActor, door);
    if (partnerActor.scene == currentScene && partnerActor.state != 0)
        MarkDoorway(partnerActor, door);
    if (!Marked(door)) *door.direction = -1;
}

// Maps a close-up kind to its open word. The none kind gives null, but CloseDoorCloseUps only asks
// for the three real kinds.
int32_t* CloseUpOpenWord(DoorCloseUp closeUp) {
    switch (closeUp) {
        case DoorCloseUp::cardSlot:
            return &slotPanelState;
        case DoorCloseUp::button:
            return &buttonPanelOpen;
        case DoorCloseUp::callPanel:
            return &callPanelOpen;
        default:
            return nullptr;
    }
}

}  // namespace

// A view over the file's static table, so it stays valid for the whole run.
std::span<const SlidingDoor* const> ShipDoors() {
    return allDoors;
}

// Seeds a frame above entryValues that names currentScene, a nonzero direction so StepDoor runs,
// and a time below freshTime so the first step re-bases to the clock. A door whose behind value
// matches that scene is not snapped shut.
void EnterSlidingDoor(const SlidingDoor& door) {
    *door.frame = doorEntryBase + currentScene;
    *door.direction = 2;
    *door.time = 2;
}

// The door steps, then is watched, then is drawn, so the sprite shows the frame this tick
// produced. A player standing in nearZone (when it is nonzero) puts the door at nearDepth instead
// of depth.
void RunSlidingDoor(const SlidingDoor& door) {
    StepDoor(door);
    WatchDoorway(door);
    const bool near = door.nearZone != 0 && playerActor.zone == door.nearZone;
    AddSprite(near ? door.nearDepth : door.depth, door.sprite, *door.frame, 0, 0);
}

// Below hotspotOpenFrame the door offers its label and a walk-up that ends in openAction; from
// that frame on, it is an exit hotspot ending in exitAction.
void DoorHotspot(const SlidingDoor& door, const DoorSpots& spots) {
    if (*door.frame < hotspotOpenFrame) {
        ShowLabel(spots.label);
        WalkToAction(spots.frontX, spots.frontY, spots.frontFacing, spots.openAction);
    } else {
        ExitHotspot(spots.cursor, spots.doorwayX, spots.doorwayY, spots.doorwayFacing,
                    spots.exitAction);
    }
}

// walkAction is cleared first so the walk-up fires once. The flag defaults to the door's direction
// word, so a close-up writing 1 there starts the door opening. A door with its own report word has
// the close-up write there instead.
void DoorOpenAction(const SlidingDoor& door) {
    walkAction = 0;
    if (*door.frame >= closeUpFrame) return;
    int32_t* flag = door.report != nullptr ? door.report : door.direction;
    switch (door.closeUp) {
        case DoorCloseUp::cardSlot:
            OpenCardSlot(door.panelX, door.panelY, flag);
            break;
        case DoorCloseUp::button:
            OpenButtonPanel(door.panelX, door.panelY, flag);
            break;
        case DoorCloseUp::callPanel:
            OpenCallPanel(door.panelX, door.panelY, flag);
            break;
        default:
            break;
    }
}

// Clears the action and leaves for the room behind the door.
void DoorExitAction(const SlidingDoor& door) {
    walkAction = 0;
    nextScene = door.behind;
}

// For each close-up kind used by any given door, the open word is cleared unless the player stands
// in front of one of those doors. For example, with one call-panel door whose frontZone is 3, a
// player in zone 5 closes the call panel.
void CloseDoorCloseUps(std::span<const SlidingDoor* const> doors) {
    for (const DoorCloseUp closeUp :
         {DoorCloseUp::cardSlot, DoorCloseUp::button, DoorCloseUp::callPanel}) {
        bool used = false, inFront = false;
        for (const SlidingDoor* door : doors) {
            if (door->closeUp != closeUp) continue;
            used = true;
            if (playerActor.zone == door->frontZone) inFront = true;
        }
        if (used && !inFront) *CloseUpOpenWord(closeUp) = 0;
    }
}

// A loop of 0 plays nothing.
void StartShipAmbience(ResourceNumber loop) {
    if (loop != 0) PlaySoundEffect(loop, 0, -1, 0, soundLooped);
}

// The loop keeps playing when the next scene is one of the keepers; with an empty keepers list it
// always runs out.
void RunOutShipAmbience(ResourceNumber loop, std::span<const int32_t> keepers) {
    if (std::find(keepers.begin(), keepers.end(), nextScene) != keepers.end()) return;
    RunOutSceneSound(loop);
}
