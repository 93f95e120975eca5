// Scene 352, the second chamber: a bed and a two-door cabinet behind the colony's locker, which
// answers only to the hero who owns the SKETCH; the right-hand door holds the OTHER HALF.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/second_chamber_words.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber rightDoorSprite = MakeResourceNumber(352, rtSprite, 1);
constexpr ResourceNumber leftDoorSprite = MakeResourceNumber(352, rtSprite, 2);
constexpr ResourceNumber lockerTiles = MakeResourceNumber(352, rtSprite, 21);
constexpr int32_t corridor = 350;

// Keys are the numbers SayLine and SayLineOrDefaultReply are called with below; 260 is also the
// locker's refusalLine and the line both SKETCH checks speak.
constexpr OwnLine lines[] = {
    {5, "A bed as spartan as its owner."},
    {41, "I close the cabinet."},
    {42, "Well, well!|The other half!"},
    {260, "Without the key it's next to impossible."},
};

bool DoneWithoutSketch() {
    if (HasItem(itemSketch)) return false;
    SayLine(260);
    return true;
}

// Used as the locker's slideStarted. Without the SKETCH it counts slides in lockerNoKeyCount and
// speaks the refusal only on every fourth one. For example, counts 4, 8 and 12 speak and counts 1
// to 3 stay quiet.
void SlideWithoutSketch() {
    if (HasItem(itemSketch)) return;
    if (++Stepped(lockerNoKeyCount) % 4 == 0) SayLine(260);
}

// Used as the locker's opened callback. It starts each door opening only when that door is still
// at frame 0 or 1. A door already further along keeps its current motion.
void CabinetOpened() {
    if (secondChamberLeftFrame < 2) secondChamberLeftMotion = 1;
    if (secondChamberRightFrame < 2) secondChamberRightMotion = 1;
}

// This is the locker configuration that RunLockerCloseUp gets every frame. Its words point at this
// scene's own state, so the shared locker code keeps separate progress for this cabinet. keyItem
// and the three callbacks tie it to the SKETCH.
const Locker cabinetLocker{
    .cells = secondChamberLockerCells,
    .words = {&secondChamberLockerOpen, &secondChamberLockerSetUp,
              &secondChamberLockerScrambleSlidesLeft, &secondChamberLockerAnimationTime,
              &secondChamberLockerRotatingCell, &secondChamberLockerRotationFrame,
              &secondChamberLockerSlidingCell, &secondChamberLockerHoleX, &secondChamberLockerHoleY,
              &secondChamberLockerPanelX, &secondChamberLockerPanelY,
              &secondChamberLockerLastRandomClick},
    .combination = 5,
    .base = 50,
    .tileSprite = lockerTiles,
    .litEntry = 10,
    .closeZone = 0,
    .keyItem = itemSketch,
    .refusalLine = 260,
    .opened = CabinetOpened,
    .doneAnswer = DoneWithoutSketch,
    .slideStarted = SlideWithoutSketch,
};

// On entry the saved music theme returns, the hero's state is cleared and gamblersCardKnown is
// set.
void EnterScene352(int32_t) {
    SetMusicTheme(savedMusicTheme);
    playerActor.state = 0;
    gamblersCardKnown = 1;
}

// Clearing the flag on the way out keeps the locker close-up from still being open on the next
// visit.
int32_t LeaveScene352(int32_t) {
    secondChamberLockerOpen = 0;
    return 0;
}

// This only raises the flag. It is the first entry of cabinetLocker.words, which RunLockerCloseUp
// is handed each frame.
void OpenLocker() {
    secondChamberLockerOpen = 1;
}

// An open door: the find once, then the door closes.
void OpenDoorClicked(int32_t& motion, bool holdsTheHalf) {
    // Only the right door (holdsTheHalf) yields the OTHER HALF, and only while otherHalfTaken is
    // 0. Every other click on an open door closes that door by setting its motion to -1.
    if (holdsTheHalf && otherHalfTaken == 0) {
        SayLine(42);
        TakeItemInHand(itemOtherHalf);
        // Setting this after taking the item makes a second click on the right door fall through
        // to closing it.
        otherHalfTaken = 1;
    } else {
        SayLine(41);
        motion = -1;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            cursorShape = cursorArrowDown;
            if (leftClick) {
                leftClick = 0;
                // This is a plain scene switch. LeaveScene352 then resets the locker flag.
                nextScene = corridor;
            }
            break;
        case 2:
        // Both cabinet halves share one branch. Hotspot 4 is the right door and hotspot 2 the
        // left.
        case 4: {
            ShowLabel("CABINET");
            if (!leftClick) break;
            leftClick = 0;
            const bool right = cursorHotspot == 4;
            const int32_t frame = right ? secondChamberRightFrame : secondChamberLeftFrame;
            // Past frame 10 a door counts as open, and the click finds the half or closes the
            // door. At frame 10 or below the click opens the locker instead. For example, a shut
            // door at frame 0 opens the locker.
            if (frame > 10) {
                // The motion is passed by reference so that OpenDoorClicked can set that door
                // closing.
                OpenDoorClicked(right ? secondChamberRightMotion : secondChamberLeftMotion, right);
            } else {
                OpenLocker();
            }
            break;
        }
        case 10:
            ShowLabel("CABINET LOCK");
            if (leftClick) {
                leftClick = 0;
                OpenLocker();
            }
            break;
        case 5:
            ShowLabel("BED");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(5);
            }
            break;
        case 19:
            ShowLabel("VENTILATION GRATE");
            // The grate shows its label but does nothing with the click except clear it.
            if (leftClick) leftClick = 0;
            break;
        case 6:
        case 8:
            // Zeroing the hotspot keeps zones 6 and 8 from showing anything in this scene.
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

// Each frame runs in this order: both doors advance, the locker close-up runs, hotspots read the
// click, and the scene's lines are drawn last. The function always returns 0.
int32_t Scene352() {
    StepCabinetDoor(secondChamberRightFrame, secondChamberRightMotion, secondChamberRightTime,
                    rightDoorSprite);
    StepCabinetDoor(secondChamberLeftFrame, secondChamberLeftMotion, secondChamberLeftTime,
                    leftDoorSprite);
    RunLockerCloseUp(cabinetLocker);
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterSecondChamberScene(SceneRegistry& registry) {
    // This binds scene 352 to its enter, per-frame and leave handlers.
    RegisterScene(registry, 352, EnterScene352, Scene352, LeaveScene352);
}
