// The main menu's background animations, which the extras and options screens run on
// behind their panels: the two idle loops, the swing, the quit ladder's seconds and the
// extras runners. Each step function makes the steps due by the catch-up rule; the draw
// functions add the layers at (0, 0), through a colour table where one is given (none:
// the sprite's own).
#pragma once
#include <array>
#include <cstdint>

#include "frontend/menu_animations_words.h"

// The seven 256-colour runner palettes (5-6-5 as stored, entry 0 the conversion mark,
// converted by the renderer on a 5-5-5 display).
constexpr int32_t runnerPaletteCount = 7;
constexpr int32_t runnerPaletteSize = 256;
using RunnerPalettes = std::array<std::array<uint16_t, runnerPaletteSize>, runnerPaletteCount>;
extern RunnerPalettes runnerPalettes;
// The palette a runner names, its index reduced into 0-6.
uint16_t* RunnerPalette(int32_t index);
// The palettes as stored (tests).
void ResetRunnerPalettes();

// idleCycle: 1-50, then 1 again, every 0x2000 (cap 0x6000).
void StepIdleCycle();
// idleCycle2: 1-80, then 1 again, every 0x1111 (cap 0x6000).
void StepIdleCycle2();
// swingFrame moves by swingDir every 0x199A (cap 0x6000): at 0 it turns up, at 20 it
// stays and turns down, on reaching 10 it reverses with chance 3 in 11; at each of these
// it rests 1 s + RandomMixed (0x60000).
void StepSwing();
// quitSeconds counts whole seconds (quitTime, cap 0x6000) while quitStage is not 0.
void CountQuitSeconds();

// The runners' steps (0xCCC, cap 0x6000) while one runs. A runner at a multiple of 20
// goes out (0); any other moves on by one, and when its new position modulo 20 is 11
// and spawnOther (position the other would start at) agrees, the other runner starts
// there, (position + 10) mod 80, with the palette after this runner's, and does not move
// in that step. Runner A steps first.
void StepRunners(bool (*spawnOther)(int32_t position));

// 1.7.3 frame 0 at depth 10 and frame idleCycle at depth 11, while quitStage is below 7.
void DrawIdleCycle(uint16_t* table);
// 1.7.5 frame 10 at `restDepth` and frame swingFrame one deeper while it is not 10.
void DrawSwing(int32_t restDepth, uint16_t* table);
// 1.7.7 frame idleCycle2 at depth 19.
void DrawIdleCycle2(uint16_t* table);
// 1.7.4 frame quitStage at (quitSeconds, 0), depth 12, while quitStage is not 0.
void DrawQuitLadder();
// 1.7.14 at depth 1, each running runner at its position through its palette.
void DrawRunners();
