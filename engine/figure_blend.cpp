/*
 * Helpers for 16-bit images: a 1-bit mask cut, and two blends of an image with the screen by an
 * alpha frame. Both blends share one walk over the alpha frame's decoded values. In-place blending
 * reads the screen at the matching offset; the stretched blend reads it at the centre of the
 * screen area where each image pixel will land. Screen reads go through a bounds check, so points
 * off the screen leave the pixel as it is.
 */
#include "engine/figure_blend.h"

#include <algorithm>

#include "engine/draw_state.h"
#include "engine/figure.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/sprite_runs.h"

namespace {

// Calls blend(image pixel, column, row, alpha value) for each value of the alpha frame that
// lands inside the image.
template <class Blend>
void ForEachAlpha(uint16_t* image, int32_t pitchBytes, int32_t rows, ResourceNumber alphaNo,
                  int32_t alphaFrame, Blend&& blend) {
    // Only a frame that CheckD0Frame accepts as alphaDrawn is walked; any other frame, or a null
    // image, changes nothing.
    SpriteFrame f = GetSpriteFrameData(alphaNo, alphaFrame);
    if (image == nullptr || CheckD0Frame(f) != alphaDrawn) return;
    // Columns are bounded by the pitch in pixels, not by the 95-pixel figure width.
    const int32_t pitch = pitchBytes / 2;
    const SpriteFrameHeader* h = f.header;
    // Decoding starts one byte into the frame's pixel data.
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < h->height; ++r) {
        const int32_t row = h->yOffset + r;
        const bool inside = row >= 0 && row < rows;
        // Rows outside the image are still decoded, so the cursor stays in step for the rows
        // below.
        bool more = DecodeD0Row(in, h->width, [&](int32_t c, int32_t a) {
            const int32_t column = h->xOffset + c;
            if (inside && column >= 0 && column < pitch) {
                blend(image[int64_t{row} * pitch + column], column, row, a);
            }
        });
        // A false return from DecodeD0Row means the data ran out, so the rows after it are
        // dropped.
        if (!more) break;
    }
}

uint16_t* ScreenPixelAt(int64_t x, int64_t y) {
    // screenPitch serves as the screen width here; a null screen answers null.
    if (screenPixels == nullptr || x < 0 || y < 0 || x >= screenPitch || y >= screenHeight) {
        return nullptr;
    }
    return screenPixels + y * screenPitch + x;
}

}  // namespace

uint16_t AddScaledColour(uint16_t a, uint16_t b, int32_t amount) {
    // A zero a stays 0, so black or cleared pixels never pick up screen colour.
    if (a == 0 || amount < 0 || amount > 31) return 0;
    const uint32_t redShift = pixelFormat555 ? 10 : 11, greenMax = pixelFormat555 ? 31 : 63;
    // With amount 16, a red of 10 and b red of 20 give 10 + 20 * 16 / 32 = 20; sums are capped at
    // the channel maximum.
    uint32_t r = std::min<uint32_t>((a >> redShift & 31) + (b >> redShift & 31) * amount / 32, 31);
    uint32_t g =
        std::min<uint32_t>((a >> 5 & greenMax) + (b >> 5 & greenMax) * amount / 32, greenMax);
    uint32_t bl = std::min<uint32_t>((a & 31) + (b & 31) * amount / 32, 31);
    return static_cast<uint16_t>(r << redShift | g << 5 | bl);
}

void CutImageByMask(uint16_t* image, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                    int32_t maskFrame) {
    CutByMaskFrame(image, pitchBytes, rows, maskNo, maskFrame);
}

void BlendAlphaFrame(uint16_t* image, int32_t pitchBytes, int32_t rows, ResourceNumber alphaNo,
                     int32_t alphaFrame, int32_t x, int32_t y) {
    ForEachAlpha(image, pitchBytes, rows, alphaNo, alphaFrame,
                 [&](uint16_t& pixel, int32_t column, int32_t row, int32_t a) {
                     if (uint16_t* s = ScreenPixelAt(int64_t{x} + column, int64_t{y} + row)) {
                         pixel = AddScaledColour(pixel, *s, a);
                     }
                 });
}

void BlendAlphaFrameStretched(uint16_t* image, int32_t pitchBytes, int32_t rows,
                              ResourceNumber alphaNo, int32_t alphaFrame, int32_t x, int32_t y,
                              int32_t width, int32_t height) {
    ForEachAlpha(image, pitchBytes, rows, alphaNo, alphaFrame,
                 [&](uint16_t& pixel, int32_t column, int32_t row, int32_t a) {
                     // The sample is the centre of the image pixel's screen area: with width 190,
                     // column 0 maps to x + 0.5 * 190 / 95 = x + 1.
                     int64_t sx = x + static_cast<int64_t>((column + 0.5) * width / figureWidth);
                     int64_t sy = y + static_cast<int64_t>((row + 0.5) * height / figureHeight);
                     if (uint16_t* s = ScreenPixelAt(sx, sy)) pixel = AddScaledColour(pixel, *s, a);
                 });
}
