// Pixels, markers and rectangles: the drawing routines of display-list ops 1, 2, 5 and 6.
#pragma once
#include <cstdint>

// Writes the pixel when 0 <= x < screenPitch and 0 <= y < screenHeight.
void PutPixelClipped(uint16_t* surface, int32_t x, int32_t y, uint16_t colour);
void DrawPixel(int32_t x, int32_t y, uint16_t colour);
// Kind 1: thin diagonal cross; 2: small plus and thick diagonal cross; else upright cross.
void DrawMarker(int32_t x, int32_t y, uint16_t colour, int32_t kind);
// With shade 1 halves every channel of the rectangle, clipped to clipRect and widened to
// pixel pairs; writes what it covered into renderingRecord (right edge exclusive).
void FillScreenRect(int32_t shade, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// One-pixel outline of the rectangle clipped to clipRect; the clipped rectangle goes into
// renderingRecord (x1 = -10000 when it lies wholly outside).
void ApplyRectEffect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
// Pixel (x, y) of the top-left 256 x 256 gets colour y * 256 + x.
void DrawTestPattern();
