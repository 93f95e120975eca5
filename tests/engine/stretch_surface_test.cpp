// The offscreen stretch surfaces: clearing lock, clipping at the screen edges, colour key,
// and the back buffer locked again afterwards.
#include "engine/stretch_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/renderer_test_env.h"

namespace {

// Fills a locked surface so that pixel (x, y) shows its source column x + 1 (row ignored), or
// its row y + 1 when byRow is set.
void Paint(const StretchSurfaceDesc& d, bool byRow = false) {
    for (int y = 0; y < d.height; ++y) {
        uint16_t* row = d.pixels + y * (d.pitch / 2);
        for (int x = 0; x < d.width; ++x) row[x] = static_cast<uint16_t>(byRow ? y + 1 : x + 1);
    }
}

class StretchSurfaceTest : public ::testing::Test {
protected:
    StretchDisplay display{0xFFFF};
};

TEST_F(StretchSurfaceTest, SmallSurfaceClipsExactlyAtTheEdges) {
    struct Case {
        int x, y, w, h;
        int firstCol, lastCol;        // screen columns drawn
        int firstSource, lastSource;  // source columns seen there
    } cases[] = {
        {-20, 100, 190, 336, 0, 169, 10, 94},  // right edge stays at x + w - 1 = 169
        {600, 100, 95, 168, 600, 639, 0, 39}, {100, 100, 95, 168, 100, 194, 0, 94},
        {-95, 100, 95, 168, -1, -1, 0, 0},  // wholly off the left edge
        {640, 100, 95, 168, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        std::fill(screenPixels, screenPixels + 640 * 480, 0xFFFF);
        StretchSurfaceDesc d;
        ASSERT_EQ(LockSmallStretchSurface(&d), 0);
        Paint(d);
        UnlockSmallStretchSurface();
        ASSERT_EQ(BlitSmallStretchSurface(c.x, c.y, c.w, c.h), 0);
        int first, last;
        display.Span(c.y + 1, 0xFFFF, &first, &last);
        EXPECT_EQ(first, c.firstCol) << c.x;
        EXPECT_EQ(last, c.lastCol) << c.x;
        if (first < 0) continue;
        EXPECT_EQ(display.At(first, c.y + 1), c.firstSource + 1) << c.x;
        EXPECT_EQ(display.At(last, c.y + 1), c.lastSource + 1) << c.x;
    }
}

TEST_F(StretchSurfaceTest, SmallSurfaceDropsTheRowsBelowTheScreen) {
    StretchSurfaceDesc d;
    ASSERT_EQ(LockSmallStretchSurface(&d), 0);
    Paint(d, true);
    UnlockSmallStretchSurface();
    ASSERT_EQ(BlitSmallStretchSurface(0, 400, 95, 168), 0);
    EXPECT_EQ(display.At(0, 399), 0xFFFF);
    EXPECT_EQ(display.At(0, 400), 1);
    EXPECT_EQ(display.At(0, 479), 80);  // source rows 0-79 on screen rows 400-479
}

TEST_F(StretchSurfaceTest, LargeSurfaceIsSqueezedIntoTheVisiblePart) {
    StretchSurfaceDesc d;
    ASSERT_EQ(LockLargeStretchSurface(&d), 0);
    Paint(d);
    UnlockLargeStretchSurface();
    ASSERT_EQ(BlitLargeStretchSurface(-50, 0, 200, 200), 0);
    int first, last;
    display.Span(10, 0xFFFF, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 149);             // the right edge stays at x + w - 1
    EXPECT_EQ(display.At(0, 10), 1);  // the whole surface, from its first column
    EXPECT_GE(display.At(149, 10), 198);
}

TEST_F(StretchSurfaceTest, ZeroIsTransparentAndLockClearsTheSurface) {
    StretchSurfaceDesc d;
    ASSERT_EQ(LockSmallStretchSurface(&d), 0);
    Paint(d);
    UnlockSmallStretchSurface();
    ASSERT_EQ(LockSmallStretchSurface(&d), 0);  // cleared again
    d.pixels[5] = 0x1234;
    UnlockSmallStretchSurface();
    ASSERT_EQ(BlitSmallStretchSurface(10, 10, 95, 168), 0);
    EXPECT_EQ(display.At(15, 10), 0x1234);
    EXPECT_EQ(display.At(14, 10), 0xFFFF);
    EXPECT_EQ(display.At(10, 11), 0xFFFF);
}

TEST_F(StretchSurfaceTest, BackBufferIsLockedAgainAndFailuresAreReported) {
    screenPixels = nullptr;
    ASSERT_EQ(BlitLargeStretchSurface(0, 0, 200, 200), 0);
    EXPECT_EQ(screenPixels, reinterpret_cast<uint16_t*>(backBuffer->pixels));
    EXPECT_EQ(backBuffer->locked, 1);

    smallStretchSurface->failLock = prSurfaceLost;
    StretchSurfaceDesc d;
    EXPECT_EQ(static_cast<PlatResult>(LockSmallStretchSurface(&d)), prSurfaceLost);
    smallStretchSurface->failLock = prOk;

    PlatSetCopyNotSupported(false, true);
    EXPECT_EQ(static_cast<PlatResult>(BlitSmallStretchSurface(0, 0, 95, 168)), prNotSupported);
    EXPECT_EQ(backBuffer->locked, 0);  // a failed blit leaves the back buffer unlocked
    PlatSetCopyNotSupported(false, false);

    backBuffer->failLock = prSurfaceLost;
    EXPECT_EQ(static_cast<PlatResult>(BlitSmallStretchSurface(0, 0, 95, 168)), prSurfaceLost);
    backBuffer->failLock = prOk;
}

}  // namespace
