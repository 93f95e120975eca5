// The menu of dialogue choices at the bottom left of the screen: the blocks add
// choices every frame, the conversation pass lays them out and draws them, and
// the game tick hit-tests the layout in the next frame.
#pragma once
#include <cstdint>

constexpr int32_t maxDialogChoices = 10;
constexpr int32_t dialogChoiceDepth = 10102;
constexpr int32_t dialogChoiceFont = 200;

struct DialogChoice {
    uint32_t id;       // 1 or more; 7010 shows an object
    const char* text;  // '|' separates lines; a line starting with '*' is left-aligned
    int32_t x, y;      // top-left corner, set by DrawDialogChoices (0 until laid out)
    int32_t width, height;
};

// The texts are the callers' (string literals in the conversations): they must
// live until the next frame's hit test, and chosenChoiceText as long as the
// question is shown.
extern DialogChoice dialogChoices[maxDialogChoices];
extern int32_t dialogChoiceCount;
extern const char* chosenChoiceText;  // the choice last pressed, or the show-item question

// Appends {id, text}; while dialogWaiting is set the menu is emptied instead. An
// eleventh choice and an id below 1 are ignored.
void AddDialogChoice(int32_t id, const char* text);
// Lays the choices out from the last one up, the last one's bottom at row 478,
// and draws their lines above row 50; the choice under the cursor (cursorHotspot
// 1000 + its id) in yellowTextRamp. While dialogWaiting is set: empties the menu.
void DrawDialogChoices();
// The id of the first choice whose laid-out box holds the cursor (a lone choice's
// box reaches 20 rows further up and down), or -1. With the left button held or
// clicked it also remembers that choice's text in chosenChoiceText.
int32_t HitTestDialogChoices();
