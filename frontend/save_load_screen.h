// Scene 7, the load/save screen: ten slots a page with their pictures, descriptions, play
// times and save dates; the player pages through slots 0-9999, selects one, types its
// description, loads it, or saves into it by copying the file of the last save.
#pragma once
#include <cstdint>

#include "frontend/save_load_screen_words.h"

// The selected row 0-9 of the page, -1 none.
extern int32_t selectedSlotIndex;
// The row the keyboard starts from: the last selected row, or the row under the cursor
// while nothing is selected (the tick's quick corners point it at a typed slot).
extern int32_t lastSlotIndex;

// Each row's title ("SLOT-%d: " and the slot's state) and save date ("saved on: ...").
constexpr int32_t slotRowCount = 10;
constexpr int32_t slotTextSize = 50;
extern char slotTitleTexts[slotRowCount][slotTextSize];
extern char slotDateTexts[slotRowCount][slotTextSize];

// The enter case of scene 7.
void EnterSaveLoadScreen(int32_t scene);
// The leave case of scene 7: typed descriptions written, the ten pictures freed. 0.
int32_t LeaveSaveLoadScreen(int32_t scene);
// The scene script of scene 7. 0.
int32_t SaveLoadScreen();

// The plain globals back to their values at start (tests).
void ResetSaveLoadScreen();
