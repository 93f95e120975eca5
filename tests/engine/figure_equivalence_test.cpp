// The figure resampling against a plain walk of the same rules: one screen row and one
// source row at a time, every piece weighted and added in packed bytes, every screen pixel
// blended on its own. Random figures, rectangles and alpha must give the same screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/draw_state.h"
#include "engine/figure.h"

namespace {

constexpr int kW = 640, kH = 480;

// Widens each channel to 8 bits by shifting it up with zero low bits, so 5-6-5 green 63 becomes
// 252 and red 31 becomes 248.
void ReferenceUnpack(bool f555, uint16_t p, uint32_t* r, uint32_t* g, uint32_t* b) {
    if (f555) {
        *r = ((p >> 10) & 31) << 3;
        *g = ((p >> 5) & 31) << 3;
    } else {
        *r = (p >> 11) << 3;
        *g = ((p >> 5) & 63) << 2;
    }
    *b = (p & 31) << 3;
}

// Drops the low bits again, so green 252 packs back to 63.
uint16_t ReferencePack(bool f555, uint32_t r, uint32_t g, uint32_t b) {
    if (f555) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// The straightforward resampling of a 95x168 buffer onto a 640x480 screen.
void ReferenceStretch(const uint32_t* buffer, uint16_t* screen, bool f555, int32_t x, int32_t y,
                      int32_t width, int32_t height) {
    // Positions and sizes are fixed point with 20 fraction bits. A step that would leave less than
    // sliver (5000/2^20 of a pixel) before a screen boundary is snapped over instead.
    constexpr int32_t one = 1 << 20, w = 95, h = 168;
    constexpr int64_t sliver = 5000;
    if (width <= 0 || height <= 0) return;
    const int32_t first = std::max(0, x >> 20);
    // end lies one column past the last partly covered one. For example, x = 10.5 px and width 95
    // px give (10.5 + 95 + 1) >> 20 = 106, so columns 10-105 are flushed.
    const int32_t end =
        static_cast<int32_t>(std::min<int64_t>(kW, (int64_t{x} + width + one) >> 20));
    if (end - first < 1) return;
    // sx and sy are the screen distance covered by one source pixel. Above 0x33333, a fifth of a
    // pixel, the coarse path keeps one 8-bit sum per channel packed in lo. Below that, each
    // channel gets a 16-bit field: b and r in lo, g and a in hi.
    const int64_t sx = width / w, sy = height / h;
    const bool coarse = sx > 0x33333;
    std::vector<uint32_t> lo(kW), hi(kW);
    // py is the current position, by the next screen row boundary and ty the end of the current
    // source row.
    int64_t py = y, by = ((int64_t{y} >> 20) + 1) << 20, ty = int64_t{y} + sy;
    for (int32_t srcRow = 0; srcRow < h;) {
        const int64_t row = py >> 20;
        if (row >= kH) break;
        const uint32_t* src = buffer + srcRow * w;
        int64_t band;
        bool complete = false;
        // The screen row ends first, so that screen row can be flushed while the same source row
        // carries on into the next one.
        if (by < ty) {
            band = by - py;
            py = by;
            by += one;
            complete = true;
        } else {
            // The source row ends first. If only a sliver of the screen row is left, the position
            // jumps to the boundary and the row is flushed now.
            band = ty - py;
            py = ty;
            ty += sy;
            ++srcRow;
            if (by - py < sliver) {
                py = by;
                by += one;
                complete = true;
            }
        }
        // Rows above the screen still advance the walk but add nothing.
        if (row < 0) continue;
        // The columns follow the same walk as the rows: px is the position, bx the next pixel
        // boundary and tx the end of the source column.
        int64_t px = x, bx = ((int64_t{x} >> 20) + 1) << 20, tx = int64_t{x} + sx;
        for (int32_t c = 0; c < w;) {
            const int64_t col = px >> 20;
            if (col > kW - 1) break;
            const uint32_t p = src[c];
            int64_t piece;
            if (bx < tx) {
                piece = bx - px;
                px = bx;
                bx += one;
            } else {
                piece = tx - px;
                px = tx;
                tx += sx;
                ++c;
                if (bx - px < sliver) {
                    px = bx;
                    bx += one;
                }
            }
            // Columns left of the screen are walked but not added.
            if (col < 0) continue;
            // piece and band are each in 2^-20 pixels, so their product shifted down by 32 is the
            // covered area in 1/256 of a pixel; a whole pixel weighs 256.
            const uint32_t wt = static_cast<uint32_t>((piece * band) >> 32);
            const uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF, a = p >> 24;
            // Each channel's share is shifted down at once and added into its byte; only alpha is
            // rounded.
            if (coarse) {
                lo[col] += (b * wt >> 8) | (g * wt >> 8) << 8 | (r * wt >> 8) << 16 |
                           ((a * wt + 128) >> 8) << 24;
            } else {
                // The fine path keeps the products unshifted and shifts them at the flush.
                lo[col] += b * wt | (r * wt) << 16;
                hi[col] += g * wt | (a * wt) << 16;
            }
        }
        if (!complete) continue;
        uint16_t* out = screen + row * kW;
        // Every column of the span is flushed and cleared, even one that no piece reached.
        for (int32_t col = first; col < end; ++col) {
            uint32_t r, g, b, a;
            if (coarse) {
                b = lo[col] & 0xFF;
                g = (lo[col] >> 8) & 0xFF;
                r = (lo[col] >> 16) & 0xFF;
                a = lo[col] >> 24;
            } else {
                b = (lo[col] & 0xFFFF) >> 8;
                r = (lo[col] >> 16) >> 8;
                // Green and alpha are rounded here, and green is capped at 255.
                g = std::min<uint32_t>(((hi[col] & 0xFFFF) + 128) >> 8, 255);
                a = ((hi[col] >> 16) + 128) >> 8;
            }
            lo[col] = hi[col] = 0;
            // Below 4 the screen pixel stays; from 124 up the figure colour replaces it. In
            // between, k/32 of the background is added to the figure colour: alpha 7 gives k = 32
            // - 2 = 30.
            if (a < 4) continue;
            if (a < 124) {
                const uint32_t k = 32 - ((a + 3) >> 2);
                uint32_t pr, pg, pb;
                ReferenceUnpack(f555, out[col], &pr, &pg, &pb);
                r = std::min<uint32_t>(r + pr * k / 32, 255);
                g = std::min<uint32_t>(g + pg * k / 32, 255);
                b = std::min<uint32_t>(b + pb * k / 32, 255);
            }
            out[col] = ReferencePack(f555, r, g, b);
        }
    }
}

// A figure as the compositing leaves it: transparent margins and holes, colours expanded with
// their low bits set, alpha 0x7F or any alpha byte an alpha frame can write.
void RandomFigure(std::mt19937& random) {
    std::memset(figureBuffer, 0, sizeof figureBuffer);
    // Columns before left (0-29) and from right (66-95) on, and the rows above a top of 0-19, stay
    // transparent.
    const int left = static_cast<int>(random() % 30), right = 95 - static_cast<int>(random() % 30);
    const bool translucent = random() % 2 == 0;
    for (int y = static_cast<int>(random() % 20); y < 168; ++y) {
        for (int x = left; x < right; ++x) {
            if (random() % 9 == 0) continue;
            // Keeps the top 5-6-5 bits of each channel and sets all the bits below them.
            uint32_t colour = (random() & 0x00F8FCF8u) | 0x00070307u;
            uint32_t alpha = 0x7F;
            // This is the byte an alpha frame writes for a value v, (4 * (32 - v) + 3) & 0xFF,
            // here for v from 0 to 207; v = 0 gives 131 and v = 31 gives 7.
            if (translucent && random() % 3 == 0) alpha = (4 * (32 - random() % 208) + 3) & 0xFF;
            figureBuffer[y * 95 + x] = alpha << 24 | colour;
        }
    }
}

// Points the drawing globals at actual for each test and restores the earlier values, the pixel
// format included, afterwards.
class FigureEquivalenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldScreen = screenPixels;
        oldPitch = screenPitch;
        oldHeight = screenHeight;
        old555 = pixelFormat555;
        screenPixels = actual.data();
        screenPitch = kW;
        screenHeight = kH;
    }
    void TearDown() override {
        screenPixels = oldScreen;
        screenPitch = oldPitch;
        screenHeight = oldHeight;
        pixelFormat555 = old555;
    }
    // actual receives StretchFigureToScreen's output and expected receives the reference walk's.
    std::vector<uint16_t> actual = std::vector<uint16_t>(kW * kH);
    std::vector<uint16_t> expected = std::vector<uint16_t>(kW * kH);
    uint16_t* oldScreen = nullptr;
    int32_t oldPitch = 0, oldHeight = 0, old555 = 0;
};

TEST_F(FigureEquivalenceTest, RandomRectanglesMatchThePlainWalk) {
    // A fixed seed makes each failing case reproducible from the logged numbers.
    std::mt19937 random(20240611);
    // Sizes in pixels: shrunk below the fine limit, shrunk, about the box, enlarged.
    const double sizes[][2] = {{8, 14},   {18, 30},   {40, 70},   {80.3, 142.1},
                               {95, 168}, {120, 200}, {190, 336}, {300, 470}};
    int mismatches = 0, cases = 0;
    for (int round = 0; round < 12; ++round) {
        RandomFigure(random);
        for (const auto& size : sizes) {
            for (int f555 = 0; f555 < 2; ++f555) {
                pixelFormat555 = f555;
                // scale runs from 0.8 to 1.199, so each size is tried a little smaller or larger.
                const double scale = 0.8 + (random() % 400) / 1000.0;
                const int32_t width = static_cast<int32_t>(size[0] * scale * 1048576);
                const int32_t height = static_cast<int32_t>(size[1] * scale * 1048576);
                // Whole-pixel positions too, and positions hanging over every edge.
                int32_t x = static_cast<int32_t>(random() % (760 << 20)) - (120 << 20);
                int32_t y = static_cast<int32_t>(random() % (560 << 20)) - (80 << 20);
                if (random() % 4 == 0) {
                    // Clearing the 20 fraction bits puts the rectangle on whole pixels.
                    x &= ~((1 << 20) - 1);
                    y &= ~((1 << 20) - 1);
                }
                // Both screens start as the same uneven pattern, so blended pixels show whether
                // the background shares agree.
                for (int i = 0; i < kW * kH; ++i) {
                    actual[i] = expected[i] = static_cast<uint16_t>(i * 40503u >> 3);
                }
                StretchFigureToScreen(95, 168, x, y, width, height);
                ReferenceStretch(figureBuffer, expected.data(), f555 != 0, x, y, width, height);
                ++cases;
                if (actual != expected) {
                    ++mismatches;
                    ADD_FAILURE() << "x " << x << " y " << y << " width " << width << " height "
                                  << height << (f555 ? " 5-5-5" : " 5-6-5");
                }
                // Stops after four failures to keep the log short.
                if (mismatches > 3) return;
            }
        }
    }
    // 12 rounds of 8 sizes and 2 formats make 192 cases.
    EXPECT_EQ(mismatches, 0) << "of " << cases;
}

TEST_F(FigureEquivalenceTest, WholePixelFiguresOfTheirOwnSizeMatchThePlainWalk) {
    std::mt19937 random(7);
    int mismatches = 0;
    for (int round = 0; round < 40 && mismatches < 4; ++round) {
        if (round % 8 == 0) RandomFigure(random);
        pixelFormat555 = round % 2;
        // Over every edge too; a width a little over 95 pixels still steps one pixel a column.
        const int32_t x = (static_cast<int32_t>(random() % 800) - 120) << 20;
        const int32_t y = (static_cast<int32_t>(random() % 700) - 200) << 20;
        // Integer division still gives one pixel per column: ((95 << 20) + 94) / 95 = 1 << 20, and
        // the same holds for the height over 168.
        const int32_t width = (95 << 20) + static_cast<int32_t>(random() % 95);
        const int32_t height = (168 << 20) + static_cast<int32_t>(random() % 168);
        for (int i = 0; i < kW * kH; ++i) {
            actual[i] = expected[i] = static_cast<uint16_t>(i * 40503u >> 3);
        }
        StretchFigureToScreen(95, 168, x, y, width, height);
        ReferenceStretch(figureBuffer, expected.data(), round % 2 != 0, x, y, width, height);
        if (actual != expected) {
            ++mismatches;
            ADD_FAILURE() << "x " << (x >> 20) << " y " << (y >> 20);
        }
    }
}

}  // namespace
