/*
 * Runs the menu's background animations behind the extras and options screens in the screen's own
 * tints. The table builders run at compile time, and the live copies can be changed and reset. The
 * quit ladder is stepped here on a random beat; once it reaches 7 it is turned down. The runners
 * start by themselves after a wait, and the repeats limit how often one runner starts the other.
 */
#include "frontend/screen_background.h"

#include <algorithm>

#include "engine/game_clock.h"
#include "engine/sound.h"
#include "frontend/extras_screen_words.h"
#include "frontend/front_end_steps.h"
#include "frontend/menu_animations.h"
#include "runtime/random.h"

namespace {

constexpr uint16_t Rgb(int32_t r, int32_t g, int32_t b) {
    // Packs 8-bit channels into 5-6-5; for example, (250, 190, 120) gives 31, 47 and 15.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A table for the generated layers: the shades 1-16 from dark to the light tint, the
// rest the tint at 13 levels. Entry 0 stays 0.
constexpr TintTable MakeTint(int32_t r, int32_t g, int32_t b) {
    TintTable t{};
    constexpr int32_t dark = 16;
    for (int32_t i = 1; i < 256; i++) {
        // Entries 1-16 use part i, and every later entry uses 4 + i % 13, a part from 4 to 16;
        // entry 17 uses part 8.
        const int32_t part = i <= 16 ? i : 4 + i % 13;
        const int32_t parts = 16;
        // Each channel is dark + (c - dark) x part / 16 in integers, so part 16 gives the tint
        // itself.
        t[i] = Rgb(dark + (r - dark) * part / parts, dark + (g - dark) * part / parts,
                   dark + (b - dark) * part / parts);
    }
    return t;
}

constexpr ScreenTints storedExtrasTints{
    MakeTint(250, 190, 120),  // warm amber
    MakeTint(240, 130, 80),   // copper
    MakeTint(250, 215, 150),  // pale gold
};
constexpr ScreenTints storedOptionsTints{
    MakeTint(120, 220, 220),  // teal
    MakeTint(140, 170, 240),  // steel blue
    MakeTint(150, 230, 180),  // sea green
};

constexpr int32_t runnerStep = 0xCCC;
constexpr int32_t ladderBeat = 0x5555, ladderBeatSpread = 0xAAAB;

// The other runner starts while repeats are left.
bool ScreenRunnerSpawn(int32_t) {
    // The position is ignored, and each start of the other runner uses one repeat.
    if (extrasRunnerRepeats <= 0) return false;
    --extrasRunnerRepeats;
    return true;
}

}  // namespace

ScreenTints extrasTints = storedExtrasTints;
ScreenTints optionsTints = storedOptionsTints;

void ResetScreenTints() {
    extrasTints = storedExtrasTints;
    optionsTints = storedOptionsTints;
}

void StepScreenQuitLadder() {
    if (quitStage == 0) return;
    CountQuitSeconds();
    // At 7 or above the ladder is held at 7 and starts counting seconds again from 0, and it turns
    // down.
    if (quitStage >= 7) {
        quitStage = 7;
        quitSeconds = 0;
        quitTime = GameTimeAdd(gameClock, kGameClockUnitsPerSecond);
        quitDir = -1;
    }
    if (!TimeHasCome(quitNext)) return;
    quitNext = GameTimeAdd(gameClock, ladderBeat + RandomMixed(ladderBeatSpread));
    // The stage moves one step and stays within 0-7, so once it falls to 0 the early return stops
    // it.
    quitStage = std::clamp(quitStage + (quitDir > 0 ? 1 : -1), 0, 7);
    quitAlt = WrapIndex(quitAlt, 2) ^ 1;
    // Each step sounds one of two sounds in turn, quieter at higher stages (-1400 at stage 7).
    PlaySoundEffect(quitFallSoundBase + quitAlt, -200 * quitStage, 0, -3000, 0);
}

void StepScreenRunners() {
    // A runner starts only when neither runner is running.
    const bool wasRunning = extrasRunnerA != 0 || extrasRunnerB != 0;
    if (!wasRunning && TimeHasCome(extrasRunnerTime)) {
        int32_t& runner = Random(2) != 0 ? extrasRunnerA : extrasRunnerB;
        // A runner starts at position 1, 21, 41 or 61.
        runner = Random(4) * 20 + 1;
        extrasRunnerTime = GameTimeAdd(gameClock, runnerStep);
    }
    StepRunners(ScreenRunnerSpawn);
}

void RunScreenBackground(ScreenTints& tints, bool runners) {
    StepIdleCycle();
    DrawIdleCycle(tints.idle.data());
    StepScreenQuitLadder();
    DrawQuitLadder();
    StepSwing();
    DrawSwing(9899, tints.swing.data());
    StepIdleCycle2();
    DrawIdleCycle2(tints.idle2.data());
    if (!runners) return;
    // The state before the step is kept, so the code below can tell that the last runner went out
    // in this frame.
    const bool wasRunning = extrasRunnerA != 0 || extrasRunnerB != 0;
    StepScreenRunners();
    DrawRunners();
    // The last runner gone out: the next start waits.
    if (wasRunning && extrasRunnerA == 0 && extrasRunnerB == 0) {
        // Only then are the next start's wait and the repeats set, so the repeats count anew for
        // each run.
        extrasRunnerTime = GameTimeAdd(gameClock, kGameClockUnitsPerSecond + RandomMixed(0x40000));
        extrasRunnerRepeats = Random(2) + 1;
    }
}
