// Scene 3, the extras screen: a list of films to replay through the cutscene screen, four
// film settings, and page buttons to the options screen and the main menu, with the main
// menu's background animations going on behind its panel.
#pragma once
#include <cstdint>

#include "frontend/extras_screen_words.h"

// A film of the list: its title and the cutscene it plays. Title i (1-18) belongs to bit
// i - 1 of a seen mask; the trailer (0) has none.
struct CutsceneTitle {
    const char* title;
    int32_t cutscene;
};
constexpr int32_t cutsceneTitleCount = 19;
extern const CutsceneTitle cutsceneTitleTable[cutsceneTitleCount];

// The titles listed (indexes into the table), extrasListCount of them.
constexpr int32_t extrasListSize = 33;
extern uint8_t extrasList[extrasListSize];
// The seen mask the list is built from, whatever films were seen: films 15, 1, 17, 18, 19
// and 25.
constexpr int32_t extrasListMask = 0x20C41;

// The enter case of scene 3.
void EnterExtrasScreen(int32_t scene);
// The scene script of scene 3. 0.
int32_t ExtrasScreen();

// The plain globals back to their values at start (tests).
void ResetExtrasScreen();
