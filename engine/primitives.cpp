/*
 * Draws into the 16-bit screen buffer: single pixels, cross markers, a halving shade over a
 * rectangle, a rectangle outline and a test pattern. Every write keeps to the screen bounds, and
 * the rectangle routines also keep to clipRect through ScreenClip. The rectangle routines write
 * what they covered into renderingRecord, the display-list record being drawn, and leave it alone
 * when it is null.
 */
#include "engine/primitives.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/draw_state.h"

namespace {

// Coordinates are truncated to 16 bits.
void SetRecordRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (renderingRecord == nullptr) return;
    renderingRecord->x1 = static_cast<int16_t>(x1);
    renderingRecord->y1 = static_cast<int16_t>(y1);
    renderingRecord->x2 = static_cast<int16_t>(x2);
    renderingRecord->y2 = static_cast<int16_t>(y2);
}

void SetNothingDrawn() {
    if (renderingRecord != nullptr) renderingRecord->x1 = nothingDrawn;
}

// The clip rectangle, kept inside the screen.
ClipRect ScreenClip() {
    // Right and bottom are treated here as exclusive, capped at screenPitch and screenHeight.
    ClipRect c = clipRect;
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, screenPitch);
    c.bottom = std::min(c.bottom, screenHeight);
    return c;
}

}  // namespace

void PutPixelClipped(uint16_t* surface, int32_t x, int32_t y, uint16_t colour) {
    if (surface == nullptr || x < 0 || y < 0 || x >= screenPitch || y >= screenHeight) return;
    // The row offset is widened to 64 bits before the multiply.
    surface[int64_t{y} * screenPitch + x] = colour;
}

void DrawPixel(int32_t x, int32_t y, uint16_t colour) {
    PutPixelClipped(screenPixels, x, y, colour);
}

void DrawMarker(int32_t x, int32_t y, uint16_t colour, int32_t kind) {
    auto put = [&](int32_t dx, int32_t dy) {
        PutPixelClipped(screenPixels, x + dx, y + dy, colour);
    };
    put(0, 0);
    // Arms start at distance 3 (kinds 1 and 2) or 4 (other kinds), leaving a gap around the centre
    // pixel.
    if (kind == 1) {
        for (int32_t d = 3; d <= 7; ++d) {
            put(d, d), put(d, -d), put(-d, d), put(-d, -d);
        }
    } else if (kind == 2) {
        put(1, 0), put(-1, 0), put(0, 1), put(0, -1);
        for (int32_t d = 3; d <= 7; ++d) {
            for (int32_t sx = -1; sx <= 1; sx += 2) {
                for (int32_t sy = -1; sy <= 1; sy += 2) {
                    put(sx * d, sy * d);
                    // Neighbours one step in along each axis thicken each diagonal arm.
                    put(sx * (d - 1), sy * d);
                    put(sx * d, sy * (d - 1));
                }
            }
        }
    } else {
        for (int32_t d = 4; d <= 8; ++d) {
            put(d, 0), put(-d, 0), put(0, d), put(0, -d);
        }
    }
}

void FillScreenRect(int32_t shade, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ClipRect c = ScreenClip();
    // A rectangle wholly outside leaves the record untouched.
    if (x1 >= c.right || y1 >= c.bottom || x2 < c.left || y2 < c.top) return;
    // The left edge is rounded down to an even column so that whole pixel pairs are shaded.
    x1 = std::max(x1, c.left) & ~1;
    y1 = std::max(y1, c.top);
    x2 = std::min(x2, c.right - 1);
    y2 = std::min(y2, c.bottom - 1);
    // The exclusive end is rounded up to a pair; e.g. columns 3..5 become 2 up to end 6.
    int32_t end = std::min((x2 + 2) & ~1, screenPitch);
    if (end <= x1) {
        SetNothingDrawn();
        return;
    }
    if (shade == 1 && screenPixels != nullptr) {
        // After the shift, the mask clears the bit each channel would take from the channel above,
        // for the 555 or 565 layout.
        uint16_t mask = pixelFormat555 ? 0x3DEF : 0x7BEF;
        for (int32_t y = y1; y <= y2; ++y) {
            uint16_t* row = screenPixels + int64_t{y} * screenPitch;
            for (int32_t x = x1; x < end; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & mask);
        }
    }
    // The covered area is recorded even when shade is not 1 and no pixel changes.
    SetRecordRect(x1, y1, end, y2);
}

void ApplyRectEffect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    ClipRect c = ScreenClip();
    if (x1 >= c.right || y1 >= c.bottom || x2 < c.left || y2 < c.top || screenPixels == nullptr) {
        SetNothingDrawn();
        return;
    }
    x1 = std::max(x1, c.left);
    y1 = std::max(y1, c.top);
    x2 = std::min(x2, c.right - 1);
    y2 = std::min(y2, c.bottom - 1);
    auto row = [&](int32_t y) { return screenPixels + int64_t{y} * screenPitch; };
    // Top row, side columns of the rows between, then the bottom row only when it differs from the
    // top.
    std::fill(row(y1) + x1, row(y1) + x2 + 1, colour);
    for (int32_t y = y1 + 1; y < y2; ++y) row(y)[x1] = row(y)[x2] = colour;
    if (y2 > y1) std::fill(row(y2) + x1, row(y2) + x2 + 1, colour);
    SetRecordRect(x1, y1, x2, y2);
}

void DrawTestPattern() {
    if (screenPixels == nullptr) return;
    for (int32_t y = 0; y < std::min(256, screenHeight); ++y) {
        for (int32_t x = 0; x < std::min(256, screenPitch); ++x) {
            screenPixels[int64_t{y} * screenPitch + x] = static_cast<uint16_t>(y * 256 + x);
        }
    }
}
