// The main menu's background animations as the extras and options screens run them on
// behind their panels: the two idle loops and the swing through the screen's own colour
// tables, the quit ladder falling back to rest, and (extras) the runners starting by
// themselves.
#pragma once
#include <array>
#include <cstdint>

// A screen's three 256-colour tables (5-6-5 as stored, entry 0 the conversion mark,
// converted by the renderer on a 5-5-5 display) for the tinted layers.
using TintTable = std::array<uint16_t, 256>;
struct ScreenTints {
    TintTable idle;   // first idle loop, 1.7.3
    TintTable swing;  // the swing, 1.7.5
    TintTable idle2;  // second idle loop, 1.7.7
};
extern ScreenTints extrasTints;
extern ScreenTints optionsTints;
// The tables as stored (tests).
void ResetScreenTints();

// The quit ladder on these screens: while quitStage is not 0, quitSeconds counts; at 7
// it is held there and turns down; every 1/3 s to 1 s it moves one stage by quitDir with
// 1.8.39 + quitAlt (alternating) at -200 x the new stage, pan -3000; at 0 it rests.
void StepScreenQuitLadder();

// The runners on the extras screen: while both rest, one starts when extrasRunnerTime
// has come (runner A or B at random, at the start of one of the four quarters, with the
// palette it holds); each step may start the other while extrasRunnerRepeats allows;
// when the last one goes out, the next start waits 1-5 s and 1-2 repeats are allowed.
// No sound.
void StepScreenRunners();

// First idle loop, quit ladder, swing (depths 9899 and 9900), second idle loop and, with
// `runners`, the extras runners: stepped and drawn in that order.
void RunScreenBackground(ScreenTints& tints, bool runners);
