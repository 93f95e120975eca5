// The sprite records of the display list (ops 0x20-0x3F): placement, minimum depth, crops,
// and the route by frame kind and operation to the frame drawers, the figure compositor and
// the stretch surfaces.
#pragma once
#include <cstdint>

// Draws displayList[index] (renderingRecord). False ends the pass.
bool DrawSpriteRecord(int32_t index);

// Restores the background through a mask frame over every earlier record of depth 10 or more
// that overlaps displayList[index], which holds the placed mask.
struct SpriteFrame;
void RestoreForeground(const SpriteFrame& mask, int32_t index);
