/*
 * Whole-screen fills, bitwise masks and darkening, plus restoring rectangles from the background
 * copy for each drawn display record. Every loop uses ScreenSize, so with no screen nothing is
 * touched.
 */
#include "engine/fill.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"

namespace {

int64_t ScreenSize() {
    if (screenPixels == nullptr || screenPitch < 1 || screenHeight < 1) return 0;
    return int64_t{screenPitch} * screenHeight;
}

}  // namespace

void OrScreen(uint16_t colour) {
    for (int64_t i = 0, n = ScreenSize(); i < n; ++i) screenPixels[i] |= colour;
}

void FillScreen(uint16_t colour) {
    for (int64_t i = 0, n = ScreenSize(); i < n; ++i) screenPixels[i] = colour;
}

void AndScreen(uint16_t mask) {
    for (int64_t i = 0, n = ScreenSize(); i < n; ++i) screenPixels[i] &= mask;
}

uint16_t DarkenMask(int32_t level) {
    // Shifting right by the level moves each channel's low bits into the next channel's top bits.
    // The mask clears those top bits, so each channel is simply divided by 2 to the level.
    static const uint16_t masks565[4] = {0x7BEF, 0x39E7, 0x18E3, 0x0861};
    static const uint16_t masks555[4] = {0x3DEF, 0x1CE7, 0x0C63, 0x0421};
    // Levels outside 1 to 4 return 0.
    if (level < 1 || level > 4) return 0;
    return (pixelFormat555 ? masks555 : masks565)[level - 1];
}

void DarkenScreen(int32_t level) {
    if (level < 1) return;
    // Above level 4 the screen is filled black.
    if (level > 4) {
        FillScreen(0);
        return;
    }
    uint16_t mask = DarkenMask(level);
    for (int64_t i = 0, n = ScreenSize(); i < n; ++i) {
        screenPixels[i] = static_cast<uint16_t>((screenPixels[i] >> level) & mask);
    }
}

void RestoreBackgroundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (ScreenSize() == 0 || backgroundPixels == nullptr) return;
    if (x1 >= screenPitch || y1 >= screenHeight || x2 < 0 || y2 < 0) return;
    // x1 is rounded down to an even column and end is rounded up past x2, so x1 = 3 and x2 = 6
    // copy columns 2 to 7. The background is indexed exactly like the screen.
    x1 = std::max(x1, 0) & ~1;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, screenHeight - 1);
    int32_t end = std::min((std::min(x2, screenPitch - 1) + 2) & ~1, screenPitch);
    if (end <= x1) return;
    for (int32_t y = y1; y <= y2; ++y) {
        int64_t at = int64_t{y} * screenPitch + x1;
        memcpy(screenPixels + at, backgroundPixels + at, (end - x1) * sizeof(uint16_t));
    }
}

void EraseDisplayList() {
    int32_t count = std::clamp<int32_t>(displayListCount, 0, maxDisplayRecords);
    for (int32_t i = 0; i < count; ++i) {
        const DLREC& r = displayList[i];
        // Only records whose x1 is above nothingDrawn are restored.
        if (r.x1 > nothingDrawn) RestoreBackgroundRect(r.x1, r.y1, r.x2, r.y2);
    }
}
