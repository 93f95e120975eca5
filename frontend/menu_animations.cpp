/*
 * Steps and draws the looping scenery that RunMenuAnimations puts on the main menu: two idle
 * cycles, a resting swing, the quit ladder's seconds and a pair of recoloured extras runners. Each
 * Step function drains its timer through FrontEndStepDue, making one frame change per due step,
 * and each Draw function turns the resulting globals into sprites, so a frame's steps must run
 * before its draws. The runners' colour tables are built at compile time and copied into
 * runnerPalettes. RunnerPalette hands them out, and ResetRunnerPalettes restores them.
 */
#include "frontend/menu_animations.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "frontend/front_end_steps.h"
#include "runtime/random.h"

namespace {

constexpr uint16_t Rgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Blends from a dark grey of 20 toward the colour by part/parts before packing. For example, 255
// at part 8 of 16 gives 20 + 235*8/16 = 137.
constexpr uint16_t Mix(int32_t r, int32_t g, int32_t b, int32_t part, int32_t parts) {
    constexpr int32_t dark = 20;
    return Rgb(dark + (r - dark) * part / parts, dark + (g - dark) * part / parts,
               dark + (b - dark) * part / parts);
}

// Each palette: a light ramp on 1-16 (the pictures' shades) and one hue on the rest.
constexpr RunnerPalettes MakePalettes() {
    constexpr int32_t hues[runnerPaletteCount][3] = {
        {230, 90, 60},  {240, 200, 70},  {110, 210, 90},  {70, 200, 210},
        {90, 120, 240}, {190, 100, 230}, {235, 235, 235},
    };
    RunnerPalettes p{};
    for (int32_t k = 0; k < runnerPaletteCount; k++) {
        const int32_t* h = hues[k];
        for (int32_t i = 1; i <= 16; i++) p[k][i] = Mix(255, 255, 255, i, 16);
        // Entry i gets 4+i%13 sixteenths of the hue, so entry 17 is at half, 25 is at full
        // strength and 26 drops back to a quarter. Entry 0 stays 0.
        for (int32_t i = 17; i < runnerPaletteSize; i++)
            p[k][i] = Mix(h[0], h[1], h[2], 4 + i % 13, 16);
    }
    return p;
}
constexpr RunnerPalettes storedPalettes = MakePalettes();

constexpr int32_t idleStep = 0x2000, idle2Step = 0x1111, swingStep = 0x199A, runnerStep = 0xCCC;
constexpr int32_t loopCap = 0x6000;

// A rest of 1 s + 0-6 s after a turn of the swing.
void RestSwing() {
    swingTime = GameTimeAdd(gameClock, 0x10000 + RandomMixed(0x60000));
}

// One runner's step; true when it started the other one.
bool StepRunner(int32_t& runner, int32_t palette, int32_t& other, int32_t& otherPalette,
                bool (*spawnOther)(int32_t)) {
    // Each runner plays one 20-frame quarter of the 80 frames. Runner A starts at 1, and stepping
    // to 11 offers position 21 to spawnOther, which starts B there on the next palette. A stops on
    // its step after 20. In the same way, B at 31 starts A at 41, and 71 wraps to 1.
    if (runner == 0) return false;
    // A position from a damaged save past the 80 frames goes out too.
    if (runner % 20 == 0 || runner > 80) {
        runner = 0;
        return false;
    }
    ++runner;
    if (runner % 20 != 11) return false;
    const int32_t position = (runner + 10) % 80;
    if (!spawnOther(position)) return false;
    other = position;
    otherPalette = WrapIndex(WrapIndex(palette, runnerPaletteCount) + 1, runnerPaletteCount);
    return true;
}

}  // namespace

RunnerPalettes runnerPalettes = storedPalettes;

uint16_t* RunnerPalette(int32_t index) {
    return runnerPalettes[WrapIndex(index, runnerPaletteCount)].data();
}

void ResetRunnerPalettes() {
    runnerPalettes = storedPalettes;
}

void StepIdleCycle() {
    while (FrontEndStepDue(idleCycleTime, idleStep, loopCap))
        idleCycle = idleCycle >= 50 ? 1 : idleCycle + 1;
}

void StepIdleCycle2() {
    while (FrontEndStepDue(idleCycle2Time, idle2Step, loopCap))
        idleCycle2 = idleCycle2 >= 80 ? 1 : idleCycle2 + 1;
}

// Frames run 0-20, with 10 as the rest. Reaching 0 or 20 turns the swing, and reaching 10 turns it
// when Random(11) answers below 3. Each of these stops sets a new rest and drops the steps still
// due, while the frames in between keep stepping.
void StepSwing() {
    while (FrontEndStepDue(swingTime, swingStep, loopCap)) {
        // Words from a damaged save move it by one step in their direction.
        swingFrame = std::clamp(swingFrame, 0, 20) + (swingDir > 0) - (swingDir < 0);
        if (swingFrame <= 0) {
            swingFrame = 0;
            swingDir = 1;
        } else if (swingFrame >= 20) {
            swingFrame = 20;
            swingDir = -1;
        } else if (swingFrame == 10) {
            if (Random(11) < 3) swingDir = -swingDir;
        } else {
            continue;
        }
        RestSwing();
        break;
    }
}

void CountQuitSeconds() {
    if (quitStage == 0) return;
    while (FrontEndStepDue(quitTime, kGameClockUnitsPerSecond, loopCap))
        if (quitSeconds < 640) ++quitSeconds;  // past the screen's width nothing moves
}

void StepRunners(bool (*spawnOther)(int32_t position)) {
    while ((extrasRunnerA != 0 || extrasRunnerB != 0) &&
           FrontEndStepDue(extrasRunnerTime, runnerStep, loopCap)) {
        // When A's step starts B, B waits for the next due step; otherwise B steps in the same
        // tick.
        if (!StepRunner(extrasRunnerA, extrasPaletteA, extrasRunnerB, extrasPaletteB, spawnOther))
            StepRunner(extrasRunnerB, extrasPaletteB, extrasRunnerA, extrasPaletteA, spawnOther);
    }
}

void DrawIdleCycle(uint16_t* table) {
    if (quitStage >= 7) return;
    AddSprite(10, idleCycleSprite, 0, 0, 0, table);
    AddSprite(11, idleCycleSprite, idleCycle, 0, 0, table);
}

void DrawSwing(int32_t restDepth, uint16_t* table) {
    AddSprite(restDepth, swingSprite, 10, 0, 0, table);
    if (swingFrame != 10) AddSprite(restDepth + 1, swingSprite, swingFrame, 0, 0, table);
}

void DrawIdleCycle2(uint16_t* table) {
    AddSprite(19, idleCycle2Sprite, idleCycle2, 0, 0, table);
}

void DrawQuitLadder() {
    if (quitStage != 0) AddSprite(12, quitLadderSprite, quitStage, quitSeconds, 0);
}

void DrawRunners() {
    if (extrasRunnerA != 0)
        AddSprite(1, extrasRunnerSprite, extrasRunnerA, 0, 0, RunnerPalette(extrasPaletteA));
    if (extrasRunnerB != 0)
        AddSprite(1, extrasRunnerSprite, extrasRunnerB, 0, 0, RunnerPalette(extrasPaletteB));
}
