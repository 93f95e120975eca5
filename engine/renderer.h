// The display-list renderer: draws the list into the locked back buffer in list order, in two
// passes a frame (the scene below depth 30000 before the screen effects, the overlay after),
// and writes back into each record what it drew, for the next frame's erase step.
#pragma once
#include <cstdint>

extern int32_t secondPassStart;  // first record of depth 30000 or more, found by pass 0

// Pass 0 draws from the first record up to the first of depth 30000 or more; any other pass
// draws from secondPassStart to the end. screenPixels must be valid.
void RenderDisplayList(int32_t pass);
