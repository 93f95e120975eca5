// Whole-screen pixel operations for the screen effects, and the restore of the background
// under last frame's drawing. They work on screenPixels (screenPitch x screenHeight) with
// colours in the display's format.
#pragma once
#include <cstdint>

void OrScreen(uint16_t colour);
void FillScreen(uint16_t colour);
void AndScreen(uint16_t mask);
// Level 1-4 divides every channel by 2 to the power of the level; above 4 gives black;
// below 1 changes nothing.
void DarkenScreen(int32_t level);
// Darkening mask of a level 1-4 for the display's format.
uint16_t DarkenMask(int32_t level);

// Copies (x1, y1)-(x2, y2), inclusive, clamped to the screen and widened to whole pixel
// pairs, from backgroundPixels to the screen.
void RestoreBackgroundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Restores the rectangle of every display-list record that drew something.
void EraseDisplayList();
