// Scene 317, SLASH's lamp room: his table and chair, a lamp, the way back to the orange plaza
// (316) and the sliding door to MARSHALL's office (318), which only a hidden button under the
// table opens. While SLASH is at home he sits here and the door and his place lead to him.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/wings.h"

#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 317;
// Clock units per second as used with ClockPlus, so 2 * second is two seconds.
constexpr int32_t second = 0x10000;
// The RIPPER states this room tests for his placement and for keeping the office door open.
constexpr int32_t ripperWaitsAtPlaza = 31701, ripperKeepsDoorOpen = 31702,
                  ripperComesFromOffice = 31710, ripperFollows = 31730, ripperHoldsDoor = 31732;
constexpr uint16_t walkPoints[] = {183, 329, 214, 337, 381, 331, 0, 0};
ActorPalette palette = MakeActorPalette(31, 44, 12);  // the lamp's yellow

constexpr OwnLine lines[] = {
    {8, "A bulky table.|Not much room to sit at it."},
    {20, "That lamp is irritating.|It hurts my eyes."},
};

const SlidingDoor officeDoor{&lampRoomDoorFrame,
                             &lampRoomDoorMotion,
                             &lampRoomDoorTime,
                             318,
                             static_cast<ResourceNumber>(lampRoomDoorSprite),
                             420,
                             323};

const CloseUpWindow tableCloseUp{.open = &tableCloseUpOpen,
                                 .x = &tableCloseUpX,
                                 .y = &tableCloseUpY,
                                 .width = 250,
                                 .height = 150,
                                 .base = 50,
                                 .picture = static_cast<ResourceNumber>(tableCloseUpPicture),
                                 .zoneMap = static_cast<ResourceNumber>(tableCloseUpZones),
                                 .maxX = 382,
                                 .maxY = 322};

// True while SLASH's scene is 317. The freezer chamber's countdown puts him here, and its step 10
// moves him to 316.
bool SlashAtHome() {
    return slashCharacter.scene == scene;
}

// Coming from 316 the player walks in from the left, and from 318 from the right. The RIPPER is
// placed only in the states that go with that doorway. The door is seeded, and the button hold and
// mumble timers are reset on every entry.
void Enter(int32_t) {
    SetWalkArea(-450.444f, 44.002f, -89.216f, -97.525f, -88.045f, 40.969f, 68.0f, walkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 316) {
        PlacePlayerThenWalk(121, 329, 11, 203, 331, 11);
        if (ripperState == ripperFollows) InitActor(colonyActor1, 200, 329, 11);
        if (ripperState == ripperWaitsAtPlaza) InitActor(colonyActor1, 172, 329, 11);
    } else if (currentScene == 318) {
        PlacePlayerThenWalk(474, 329, 6, 391, 331, 6);
        if (ripperState == ripperComesFromOffice) InitActor(colonyActor1, 420, 329, 6);
    }
    SeedSlidingDoor(officeDoor);
    lampRoomDoorHeld = 0;
    slashMumbleTime = 0;
    slashLastMumble = 0;
}

// The door closes behind the player unless the button or the RIPPER holds it; nothing here
// opens it. Its doorway (zone 4) is walkable only while it is not shut.
void OfficeDoor() {
    StepSlidingDoor(officeDoor);
    DrawSlidingDoor(officeDoor);
    if (lampRoomDoorFrame > doorOpen) return;  // the seed, not stepped yet
    const bool shut = lampRoomDoorFrame <= doorShut;
    disabledZones[4] = shut ? 1 : 0;
    // The door starts closing only when it is open and still, the player is in neither zone 3 nor
    // zone 4, the button is not holding it, and the RIPPER is not in a door-holding state.
    if (!shut && lampRoomDoorMotion == 0 && !PlayerInAnyZone({3, 4}) && lampRoomDoorHeld == 0 &&
        ripperState != ripperKeepsDoorOpen && ripperState != ripperHoldsDoor)
        lampRoomDoorMotion = -1;
}

// SLASH is drawn at depth 9899 with his fidget frame above him. While he fidgets he mumbles a clip
// other than the last one, each time after the previous clip's length.
void Slash() {
    if (!SlashAtHome()) return;
    AddSprite(9899, slashSprite, 0, 0, 0);
    if (slashFidgetMotion != 0) {
        if (DeadlinePassed(slashMumbleTime)) {
            const int32_t k = RandomOtherThan(9, slashLastMumble);
            PlaySoundEffect(static_cast<ResourceNumber>(slashMumbleSound + k), 0, -1, -2000,
                            soundOnce);
            slashLastMumble = k;
            slashMumbleTime = ClockPlus(lastSoundDuration > 0 ? lastSoundDuration : 0);
        }
        StepFrames(slashFidgetTime, 0x3333, true, [] {
            slashFidgetFrame += slashFidgetMotion > 0 ? 1 : -1;
            if (slashFidgetFrame > 5) {
                slashFidgetFrame = 5;
                slashFidgetMotion = -1;
            } else if (slashFidgetFrame < 1) {
                slashFidgetFrame = slashFidgetMotion = 0;
                // The extra wait is the clock masked to at most 0xbb00, which is under one second.
                // For example, the next fidget starts between 2 and just under 3 seconds later.
                slashFidgetTime = ClockPlus(2 * second + ((gameClock << 8) & 0xbb00));
                return false;
            }
            return true;
        });
    } else if (DeadlinePassed(slashFidgetTime)) {
        slashFidgetMotion = 1;
    }
    // Guards against an out-of-range stored frame before drawing.
    if (slashFidgetFrame < 0 || slashFidgetFrame > 5) slashFidgetFrame = 0;
    if (slashFidgetFrame != 0) AddSprite(9900, slashSprite, slashFidgetFrame, 0, 0);
}

// Holding the mouse shows the pressed button. A click closes and releases a door that stands open
// past frame 10; otherwise it opens the door and holds it.
void PressButton() {
    if (leftButtonHeld) tableButtonPressed = 1;
    if (!leftClick) return;
    leftClick = 0;
    tableButtonPressed = 0;
    if (lampRoomDoorFrame > 10 && lampRoomDoorFrame <= doorOpen) {
        lampRoomDoorHeld = 0;
        lampRoomDoorMotion = -1;
    } else {
        lampRoomDoorHeld = 1;
        lampRoomDoorMotion = 1;
    }
}

void TableCloseUp() {
    if (tableCloseUpOpen == 0) return;
    UpdateCloseUpWindow(tableCloseUp);
    DrawWindowPicture(tableCloseUp, 0);
    if (tableButtonPressed != 0) {
        DrawWindowPart(tableCloseUp, 1);
        // The pressed picture clears as soon as the button is let go.
        tableButtonPressed = leftButtonHeld ? 1 : 0;
    }
    switch (cursorHotspot) {
        case 51:
            ShowLabel("TABLE");
            break;
        case 52:
            ShowLabel("CHAIR");
            break;
        case 53:
            HandleCloseZone(tableCloseUp, 53, 2, &gesture1Time);
            break;
        case 54:
            ShowLabel("BUTTON");
            PressButton();
            break;
        default:
            break;
    }
    // Walking out of zone 5 closes the table close-up.
    if (!PlayerInZone(5)) CloseWindow(tableCloseUp);
}

void Arrival() {
    // Arrival codes come from this room's ExitHotspot and WalkToAction calls. 0x11, the walk up to
    // the shut door, and the chair do nothing on arrival but end the action.
    switch (ArrivedAction()) {
        case 1:
            nextScene = 316;
            walkAction = 0;
            break;
        case 3:
            nextScene = 318;
            walkAction = 0;
            break;
        case 6:
            SayLine(20);
            walkAction = 0;
            break;
        case 0x105:
            SayLine(8);
            walkAction = 0;
            break;
        case 0x505:  // under the table; the gesture ends the action
            // The close-up opens only when the gesture reports that it has finished.
            if (PlayPlayerGesture1(8, gestureSkipFirstHold | 3 * second)) tableCloseUpOpen = 1;
            break;
        case 0x205:
        case 0x11:
            walkAction = 0;
            break;
        default:
            break;
    }
}

// SLASH's door and place are his: the hotspot becomes his handle and a click walks the player
// up to him, leaving the click for his own handling.
void ToSlash() {
    cursorHotspot = slashHandle;
    // The walk starts only if the player is idle, and the click itself is left in place.
    if (leftClick && !IsActorBusy(playerActor)) WalkActorTo(playerActor, 237, 394, 8);
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            // With SLASH at home the shut door leads to him. Without him the player only walks up
            // to the door.
            if (SlidingDoorOpen(officeDoor)) {
                ExitHotspot(cursorArrowRight, 474, 329, 0, 3);
            } else if (SlashAtHome()) {
                ShowLabel("DOOR");
                ToSlash();
            } else {
                ShowLabel("DOOR");
                WalkToAction(391, 331, 0, 0x11);
            }
            break;
        case 2:
            ExitHotspot(cursorArrowLeft, 121, 329, 5, 1);
            break;
        case 8:
        case 9:
            ShowLabel(cursorHotspot == 8 ? "TABLE" : "CHAIR");
            // With SLASH at home the table and chair just get remarks. Without him both lead under
            // the table to the hidden button.
            if (SlashAtHome())
                WalkToAction(251, 393, 8, cursorHotspot == 8 ? 0x105 : 0x205);
            else
                WalkToAction(237, 394, 7, 0x505);
            break;
        case 19:
            if (SlashAtHome())
                ToSlash();
            else
                WalkToAction(237, 394, 8, 0x505);
            break;
        case 20:
            ShowLabel("LAMP");
            WalkToAction(363, 391, 8, 6);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 10:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

int32_t Scene317() {
    // The foreground is drawn on every frame, before the door and SLASH.
    AddSprite(458, lampRoomForeground, 1, 0, 0);
    OfficeDoor();
    Slash();
    TableCloseUp();
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

// No leave handler is given. The door to 318 is registered with this room's door motion word.
void RegisterLampRoom(SceneRegistry& registry) {
    RegisterScene(registry, scene, Enter, Scene317);
    RegisterColonyDoor(ColonyDoor(scene, 318), &lampRoomDoorMotion);
}
