// Scene 1, the main menu: the screen the game opens on and every death, ESC and
// back button returns to. Its enter case clears what must not be carried into the
// menu; its script draws the main, credits and new-game pages, runs the buttons'
// hover animations and sounds, fades between pages, shows the narration of the last
// death and turns clicks into scene changes, loads, a new game, the demo or the end
// of the program.
#pragma once
#include <cstdint>

#include "frontend/main_menu_words.h"
#include "runtime/scene_registry.h"

// The resting colour of the line at y 449 (19, 21, 11), registered for the 5-5-5
// conversion with the other single colours.
extern uint16_t menuLineColour;

// The line colours: the resting one and each button's target (red, green, blue 0-31).
struct MenuColour {
    int32_t red, green, blue;
};
constexpr MenuColour menuRestColour{19, 21, 11};

// The enter case of scene 1.
void EnterMainMenu(int32_t scene);
// The scene script of scene 1. 0.
int32_t MainMenuScreen();

// The hover animations of the buttons, the background loops, the credits lights and
// the fixed layer, stepped and drawn in their order (step 13 and 14 of the frame).
void RunMenuAnimations();

// The game-over narration keys and their texts; portraits and new-game help.
struct MenuLineText {
    int32_t key;
    const char* text;
};
constexpr int32_t gameOverNarrationCount = 46;
extern const MenuLineText gameOverNarrations[gameOverNarrationCount];
struct PortraitText {
    int32_t line;  // hotspot and line of scene 1: 51-55, 57
    const char* label;
    const char* quote;
};
constexpr int32_t portraitCount = 6;
extern const PortraitText creditsPortraits[portraitCount];
extern const char* const newGameHelpTexts[3];  // easy, normal, demo

// The plain globals back to their values at start (tests).
void ResetMainMenu();
