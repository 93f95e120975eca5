// What the vent views hold beyond their exits: the melted grate of the entry, the stuck and
// metal grates, the look-down views, the broken robot's arm (228, 229), the grate down to
// room 103 (243) and the maintenance robot hovering at its station (260-262).
#include <array>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "scenes/first/chapter.h"
#include "scenes/first/vent_maze.h"
#include "scenes/first/vent_objects_words.h"

namespace {

// ---- Single-click features.

constexpr OwnLine meltedGrateLines[] = {
    {3, "The grate has melted into the frame.|Whatever burned it meant business."},
};
constexpr OwnLine entryViewLines[] = {
    {1, "Air ducts. Narrow, dark, and full of|things that hum. Lovely."},
    {3, "The grate has melted into the frame.|Whatever burned it meant business."},
};
// The invisible wall's hooks carry neither a draw function nor a zone function, only this line
// table.
constexpr OwnLine invisibleWallLines[] = {
    {1, "Something stops me. A wall I can't see."},
};
constexpr OwnLine stuckGrateLines[] = {
    {10, "It won't budge."},
};
// The drone remark also uses number 10, but its hooks carry no zone function.
constexpr OwnLine droneRemarkLines[] = {
    {10, "That drone is looking for me."},
};
constexpr OwnLine metalGrateLines[] = {
    {1, "It won't budge."},
};

// Handles only hotspot 3 and returns false for any other, so the caller can try other handlers.
// Returning true means the hotspot was claimed, whether or not a click came.
bool MeltedGrateZone(int32_t hotspot) {
    if (hotspot != 3) return false;
    ShowLabel("MELTED GRATE");
    if (leftClick) {
        // The click is cleared before the line is said, so nothing else that reads leftClick later
        // in the same frame acts on it again.
        leftClick = 0;
        SayLineOrDefaultReply(3);
    }
    return true;
}

// A grate that only rattles: its label, and on a click (consumed) the line and the rattle.
bool RattleGrate(const char* label, void (*say)(int32_t), int32_t line) {
    ShowLabel(label);
    if (leftClick) {
        leftClick = 0;
        say(line);
        StartEcho(grateRattleSound, 0, 0);
    }
    // This always returns true, so each caller's && yields true exactly when its hotspot number
    // matched.
    return true;
}

bool StuckGrateZone(int32_t hotspot) {
    // Claims hotspot 10 only. It speaks through SayLineOrDefaultReply, while the metal grate below
    // speaks through SayLine.
    return hotspot == 10 && RattleGrate("VENTILATION GRATE", SayLineOrDefaultReply, 10);
}

bool MetalGrateZone(int32_t hotspot) {
    return hotspot == 8 && RattleGrate("METAL GRATE", SayLine, 1);
}

// The look-down views ignore their zone map: the lower band is the way back.
void LookDown() {
    // Only the cursor height chooses the hotspot. For example, y 450 gives hotspot 1, and y 400
    // gives 0 because the test is strict.
    cursorHotspot = cursorY > 400 ? 1 : 0;
}

// ---- The broken robot's arm (views 228 and 229).

constexpr int32_t armFrames = 20;     // 0-19, then a second pass
constexpr int32_t armStep = 0x888;    // 30 a second
constexpr int32_t armHeldFrame = 20;  // the arm with its tool cut off

// In the side view the arm is drawn only after robotArmState leaves 0, that is, once the tool has
// been cut off.
void DrawArmFromBehind() {
    if (robotArmState != 0) AddSprite(0, robotArmSprite228, 1, 0, 0);
}

// robotArmState is 0 while the tool is attached, 2 once the blade cut it, and 1 once it is in
// hand. robotArmWiggle is 1 for the first shake pass, 2 for the second and 0 at rest.
void AnimateArm() {
    if (robotArmState != 0) {
        AddSprite(0, robotArmSprite, armHeldFrame, 0, 0);
    } else if (robotArmWiggle != 0) {
        StepFrames(robotArmTimer, armStep, false, [] {
            // Each step raises the frame. At 20, a wiggle of 1 becomes 2 and the frame restarts at
            // 0 for a second pass. After that pass the wiggle ends with frame -1. A new wiggle
            // starting from -1 therefore steps first to frame 0.
            if (++Stepped(robotArmFrame) < armFrames) return true;
            if (robotArmWiggle >= 2) {
                robotArmWiggle = 0;
                robotArmFrame = -1;
                return false;
            }
            robotArmWiggle = 2;
            robotArmFrame = 0;
            return true;
        });
        // Frame -1, left when a wiggle ends, draws no arm sprite.
        if (robotArmFrame >= 0) AddSprite(0, robotArmSprite, robotArmFrame, 0, 0);
    }
    // The cut-off tool flies to the hand once nothing else is held or flying.
    if (robotArmState == 2 && HandsFree() && FindInventoryItem(itemRobotHand) < 0) {
        PickUpItemFrom(itemRobotHand, 114, 222);
        robotArmState = 1;
        SayLineOrDefaultReply(21);
    }
}

bool RobotArmZone(int32_t hotspot) {
    switch (hotspot) {
        case 1:
        case 3:
            ShowLabel("ROBOT ARM");
            SayLineOnClick(3);
            return true;
        case 2:
            // With the tool gone there is nothing left to grab, so the zone is dropped by setting
            // cursorHotspot to -1 and no label is shown.
            if (robotArmState != 0) {
                cursorHotspot = -1;
                return true;
            }
            ShowLabel("ROBOT HAND");
            if (!leftClick) return true;
            leftClick = 0;
            if (Holding(itemBlade)) {
                robotArmState = 2;
                ReturnHeldItem();
                StartEcho(toolCutSound, 0, -2000);
            } else {
                robotArmWiggle = 1;
                SayLineOrDefaultReply(22);
                StartEcho(armShakeSound, 0, -1000);
            }
            return true;
        case 4:
            if (robotArmState != 0) {
                ShowLabel("CRIPLED ARM");
                if (leftClick) SayLineOrDefaultReply(4);
            } else {
                ShowLabel("ROBO ARM");
                SayLineOnClick(3);
            }
            return true;
        case 5:
            ShowLabel("MAINTENANCE ROBOT");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(5);
            }
            return true;
        default:
            return false;
    }
}

// The numbers match the SayLine calls above: 3 and 4 for the arm, 5 for the robot, 21 when the
// tool flies to hand and 22 after a failed pull.
constexpr OwnLine robotArmLines[] = {
    {3, "Its arm still grips some kind of tool."},
    {4, "Torn clean off. Not by me, I hope."},
    {5, "This robot won't fix anything again."},
    {21, "Got it. A handy little thing."},
    {22, "The arm is hanging by a thread,|but the tool won't come loose."},
};

// ---- The grate down to room 103 (view 243).

void DrawScrews() {
    // A flag of 0 means the screw is still in, so its sprite is drawn: frame 1 for the right screw
    // and frame 2 for the left.
    if (ventGrateScrewRight == 0) AddSprite(0, grateScrewSprite, 1, 0, 0);
    if (ventGrateScrewLeft == 0) AddSprite(0, grateScrewSprite, 2, 0, 0);
}

// A screw: only while it is in; the ROBOT HAND takes it out.
void Screw(int32_t& out, int32_t pan) {
    // A screw that is already out sets cursorHotspot to 0, so it can no longer be pointed at.
    if (out != 0) {
        cursorHotspot = 0;
        return;
    }
    ShowLabel("SCREW");
    if (!leftClick) return;
    // Only the robot hand can remove a screw. The pan passed in places the sound left (-10000) or
    // right (10000).
    if (Holding(itemRobotHand)) {
        out = 1;
        SayLine(0);
        StartEcho(screwOutSound, 0, pan);
    } else {
        SayLine(2);
    }
}

bool GrateTo103Zone(int32_t hotspot) {
    switch (hotspot) {
        case 1:
            ShowLabel("VENTILATION GRATE");
            if (!leftClick) return true;
            if (Holding(itemGun)) {
                SayLine(13);
            } else {
                StartEcho(grateRattleSound, 0, 0);
                SayLineOrDefaultReply(ventGrateScrewLeft || ventGrateScrewRight ? 11 : 12);
            }
            return true;
        case 2:
            Screw(ventGrateScrewLeft, -10000);
            return true;
        case 3:
            Screw(ventGrateScrewRight, 10000);
            return true;
        case 4:
        case 5:
            if (backgroundIndex != 1) return false;  // the table's turn to 244
            // Zones 4 and 5 become a turn cursor that leaves for scene 103 with ventGrateExit 2.
            // The handles leave with ventGrateExit 1.
            cursorShape = VentCursorSprite(vcTurn);
            if (leftClick) {
                nextScene = 103;
                ventGrateExit = 2;
            }
            return true;
        case 6:
        case 7:
            ShowLabel("HANDLE");
            if (!leftClick) return true;
            // Random(4) is added to handlePullSound to vary the pull sound. Handle 6 pans left and
            // handle 7 pans right.
            StartEcho(handlePullSound + Random(4), 0, hotspot == 6 ? -2000 : 2000);
            if (ventGrateScrewLeft && ventGrateScrewRight) {
                nextScene = 103;
                ventGrateExit = 1;
            } else {
                SayLineOrDefaultReply(72);
            }
            return true;
        default:
            return false;
    }
}

constexpr OwnLine grateTo103Lines[] = {
    {2, "I need a tool for these screws."},
    {11, "With a screw out I can see handles|sticking out of the grate."},
    {12, "This grate is built differently|from the others."},
    {13, "The gun needs a charge first."},
    {72, "It moved a little. Something still holds it."},
};

// ---- The maintenance robot at its station (views 260-262).

struct Hover {
    // These point at the view's own frame, step and timer words, so one animation routine can
    // drive three views without their states mixing.
    int32_t* frame;
    int32_t* step;
    int32_t* timer;
    int32_t robot, necklace;
};

// Views 260 and 261 have their own sets. Any other view number falls through to the set of view
// 262.
Hover HoverOf(int32_t view) {
    switch (view) {
        case 260:
            return {&robotHoverFrame260, &robotHoverStep260, &robotHoverTimer260,
                    robotHoverSprite260, robotNecklaceSprite260};
        case 261:
            return {&robotHoverFrame261, &robotHoverStep261, &robotHoverTimer261,
                    robotHoverSprite261, robotNecklaceSprite261};
        default:
            return {&robotHoverFrame262, &robotHoverStep262, &robotHoverTimer262,
                    robotHoverSprite262, robotNecklaceSprite262};
    }
}

void AnimateHoverRobot() {
    if (!RobotAtStation()) return;
    const Hover h = HoverOf(currentScene);
    // The frame bounces by its step. Starting at frame 3 with step 1, it runs 4, 5, 6, turns (6 >
    // 5) and runs 5 down to 1, where it turns again (1 < 2). The frames therefore stay within 1-6.
    StepFrames(*h.timer, 0x1388, true, [&] {
        Stepped(*h.frame) += Stepped(*h.step);
        if (*h.frame > 5) *h.step = -1;
        if (*h.frame < 2) *h.step = 1;
        return true;
    });
    AddSprite(0, h.robot, *h.frame, 0, 0);
    // The necklace is drawn with the robot's frame, so it moves along with the robot.
    if (robotWearsNecklace) AddSprite(5, h.necklace, *h.frame, 0, 0);
}

bool NecklaceRobotZone(int32_t hotspot) {
    if (hotspot != 11) return false;
    ShowLabel("MAINTENANCE ROBOT");
    if (!leftClick) return true;
    if (robotWearsNecklace) {
        // The necklace is taken back only into free hands and only if it is not already carried.
        // Otherwise the click does nothing.
        if (HandsFree() && FindInventoryItem(itemNecklace) < 0) {
            PickUpItemFrom(itemNecklace, 384, 125);
            robotWearsNecklace = 0;
        }
    } else if (Holding(itemNecklace)) {
        cursorShape = 0;
        heldItem = 0;  // the NECKLACE now sits on the robot
        robotWearsNecklace = 1;
        SayLine(11);
        StartEcho(necklaceOnSound, 0, 0);
    } else {
        SayLineOrDefaultReply(12);
    }
    return true;
}

constexpr OwnLine necklaceRobotLines[] = {
    {11, "An old trick: let it carry my signal."},
    {12, "It just hovers there, waiting."},
};

}  // namespace

// Each VentHooks holds a per-frame function, a hotspot handler and the view's own lines, in that
// order. A nullptr leaves that part out.
const VentHooks meltedGrateHooks{nullptr, MeltedGrateZone, meltedGrateLines};
const VentHooks entryViewHooks{nullptr, MeltedGrateZone, entryViewLines};
const VentHooks invisibleWallHooks{nullptr, nullptr, invisibleWallLines};
const VentHooks droneRemarkHooks{nullptr, nullptr, droneRemarkLines};
const VentHooks stuckGrateHooks{nullptr, StuckGrateZone, stuckGrateLines};
const VentHooks metalGrateHooks{nullptr, MetalGrateZone, metalGrateLines};
// The look-down views only remap the cursor each frame. They have no zone handler and no lines.
const VentHooks lookDownHooks{LookDown, nullptr, {}};
const VentHooks robotArmSideHooks{DrawArmFromBehind, nullptr, {}};
const VentHooks robotArmHooks{AnimateArm, RobotArmZone, robotArmLines};
const VentHooks grateTo103Hooks{DrawScrews, GrateTo103Zone, grateTo103Lines};
const VentHooks hoverRobotHooks{AnimateHoverRobot, nullptr, {}};
// Views 260-262 share the hover animation. This set adds the necklace zone 11 and its lines.
const VentHooks necklaceRobotHooks{AnimateHoverRobot, NecklaceRobotZone, necklaceRobotLines};
