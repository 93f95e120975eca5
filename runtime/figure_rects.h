// Screen rectangles of standing full-size figures, from the walk area's depth
// scale and the player record's frame constants, and the hit test on them. For
// characters that are not actors (the colony characters) and for scripts that
// click or speak over an actor.
#pragma once
#include <cstdint>

struct FigureRect {
    int32_t left, top, width, height;
};

// A full-size figure with its feet at (x, y); at least minFigureHeight high.
FigureRect GetFigureRect(int32_t x, int32_t y);
// The same for a character 1.132 times the full size.
FigureRect GetTallFigureRect(int32_t x, int32_t y);
// 1 when the cursor is on the body of the figure at (x, y): the rectangle less a
// fifth of its width on each side (when wider than 10) and a twentieth of its
// height at top and bottom (when higher than 20).
int32_t IsCursorOnFigure(int32_t x, int32_t y);
