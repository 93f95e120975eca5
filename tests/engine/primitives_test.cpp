/*
 * Checks the screen primitives against a fixture surface: each test creates a FixtureScreen, calls
 * one drawing routine without passing it the surface, and reads the result back through At,
 * CountNot or the Painted helper. The cases cover clipping at every edge, marker shapes by kind,
 * pair-wise halving of pixels in both 5-6-5 and 5-5-5, rectangle outlines and the test pattern.
 * For the rectangle routines they also check the extent the routine leaves in the surface's
 * record, including when nothing lands on the surface.
 */
#include "engine/primitives.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "tests/support/sprite_fixture.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Collects every pixel equal to colour into a set, so comparisons ignore scan order and count each
// pixel once.
Points Painted(FixtureScreen& s, uint16_t colour) {
    Points p;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.At(x, y) == colour) p.insert({x, y});
        }
    }
    return p;
}

TEST(PrimitivesTest, DrawPixelClipsToTheSurface) {
    FixtureScreen s;
    // The default fixture is 640 by 480. The first four points each sit one step past the right,
    // left, bottom and top edges; the last two are opposite corners.
    const int points[][2] = {{640, 0}, {-1, 5}, {0, 480}, {5, -1}, {639, 479}, {0, 0}};
    for (auto& p : points) DrawPixel(p[0], p[1], 0xFFFF);
    EXPECT_EQ(Painted(s, 0xFFFF), (Points{{639, 479}, {0, 0}}));
}

TEST(PrimitivesTest, MarkerShapes) {
    struct Case {
        int kind;
        size_t pixels;
        std::pair<int, int> in, out;  // relative to the point
    } cases[] = {
        {1, 21, {7, -7}, {2, 2}},
        {2, 5 + 5 * 4 * 3, {-6, -7}, {8, 8}},
        {0, 21, {0, -8}, {3, 0}},
        {9, 21, {-4, 0}, {1, 1}},
    };
    // Kind 1's 21 pixels are the centre plus four diagonal arms of five pixels each, at offsets 3
    // to 7, as the corner case below bears out.
    for (const Case& c : cases) {
        FixtureScreen s(64, 64);
        DrawMarker(30, 30, 0xFFFF, c.kind);
        Points p = Painted(s, 0xFFFF);
        EXPECT_EQ(p.size(), c.pixels) << "kind " << c.kind;
        EXPECT_TRUE(p.count({30, 30})) << "kind " << c.kind;
        EXPECT_TRUE(p.count({30 + c.in.first, 30 + c.in.second})) << "kind " << c.kind;
        EXPECT_FALSE(p.count({30 + c.out.first, 30 + c.out.second})) << "kind " << c.kind;
    }
    // Near the corner only the pixels inside the surface are drawn.
    FixtureScreen s(64, 64);
    // At (2,2) only the down-right arm, at offsets 3 to 7, lands on the surface. The other three
    // arms reach negative coordinates and are dropped, which leaves 6 pixels.
    DrawMarker(2, 2, 0xFFFF, 1);
    EXPECT_EQ(Painted(s, 0xFFFF), (Points{{2, 2}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}));
}

TEST(PrimitivesTest, FillScreenRectHalvesPixelPairsAndRecordsThem) {
    struct Case {
        int is555, shade, x1, y1, x2, y2;
        int rx1, ry1, rx2, ry2;  // record afterwards
        uint16_t halved;
    } cases[] = {
        {0, 1, 3, 10, 6, 12, 2, 10, 8, 12, 0x7BEF},     {1, 1, 3, 10, 6, 12, 2, 10, 8, 12, 0x3DEF},
        {0, 0, 3, 10, 6, 12, 2, 10, 8, 12, 0xFFFF},     {0, 1, -5, -5, 1, 0, 0, 0, 2, 0, 0x7BEF},
        {0, 1, 60, 10, 70, 10, 60, 10, 64, 10, 0x7BEF},
    };
    for (const Case& c : cases) {
        FixtureScreen s(64, 32, 0xFFFF);
        // The format flag is set only around the call and put back to 0, so the next case and
        // later tests draw as 5-6-5.
        pixelFormat555 = c.is555;
        FillScreenRect(c.shade, c.x1, c.y1, c.x2, c.y2);
        pixelFormat555 = 0;
        EXPECT_EQ(s.record.x1, c.rx1);
        EXPECT_EQ(s.record.y1, c.ry1);
        EXPECT_EQ(s.record.x2, c.rx2);
        EXPECT_EQ(s.record.y2, c.ry2);
        // Columns widen to whole pixel pairs: x 3..6 becomes pixels 2..7, and the record keeps x2
        // as 8, one past the last pixel. Rows are inclusive, so the first case changes 6 × 3 = 18
        // pixels. Shade 0 changes none but still sets the record. The fourth case is cut to (0,0),
        // with x2 1 rounded up to 2; the fifth is cut at the 64-wide edge.
        int changed = c.halved == 0xFFFF ? 0 : (c.rx2 - c.rx1) * (c.ry2 - c.ry1 + 1);
        EXPECT_EQ(s.CountNot(0xFFFF), changed) << c.x1;
        if (changed) {
            // Halving white halves each channel on its own: 31,63,31 becomes 15,31,15 = 0x7BEF in
            // 5-6-5, and 31,31,31 becomes 15,15,15 = 0x3DEF in 5-5-5.
            EXPECT_EQ(s.At(c.rx1, c.ry1), c.halved);
            EXPECT_EQ(s.At(c.rx2 - 1, c.ry2), c.halved);
        }
    }
    // Wholly outside: nothing, record unchanged.
    FixtureScreen s(64, 32, 0xFFFF);
    // The sentinel 77 shows that a rectangle starting at the surface's right edge leaves the
    // record untouched.
    s.record.x1 = 77;
    FillScreenRect(1, 64, 0, 80, 10);
    EXPECT_EQ(s.record.x1, 77);
    EXPECT_EQ(s.CountNot(0xFFFF), 0);
}

TEST(PrimitivesTest, ApplyRectEffectOutlines) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
        int rx1, rx2;
    } cases[] = {
        {20, 10, 10, 10, {}, 10, 20},
        {2, 2, 4, 4, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}, 2, 4},
        {-3, 1, 1, 2, {{0, 1}, {1, 1}, {0, 2}, {1, 2}}, 0, 1},
    };
    // The first case gives its corners reversed. Its outline collapses to row 10 from x 10 to 20,
    // and the record comes out ordered as 10..20.
    for (int x = 10; x <= 20; ++x) cases[0].expected.insert({x, 10});
    for (const Case& c : cases) {
        FixtureScreen s(32, 16);
        // In the third case the left side at x -3 falls off the surface. With only two rows both
        // are edges, so all four remaining pixels are painted.
        ApplyRectEffect(c.x1, c.y1, c.x2, c.y2, 0x001F);
        EXPECT_EQ(Painted(s, 0x001F), c.expected) << c.x1;
        EXPECT_EQ(s.record.x1, c.rx1);
        EXPECT_EQ(s.record.x2, c.rx2);
    }
    FixtureScreen s(32, 16);
    ApplyRectEffect(40, 0, 50, 5, 0x001F);
    EXPECT_EQ(s.CountNot(0), 0);
    // Unlike FillScreenRect, a rectangle wholly off the surface still stamps the record, with
    // nothingDrawn.
    EXPECT_EQ(s.record.x1, nothingDrawn);
}

TEST(PrimitivesTest, TestPatternCoversTheTopLeftSquare) {
    FixtureScreen s(300, 260, 0xAAAA);
    DrawTestPattern();
    // Inside the 256-square each pixel holds y × 256 + x, so (3,2) holds 515. From column or row
    // 256 on, the 0xAAAA fill is kept.
    EXPECT_EQ(s.At(0, 0), 0);
    EXPECT_EQ(s.At(255, 255), 0xFFFF);
    EXPECT_EQ(s.At(3, 2), 2 * 256 + 3);
    EXPECT_EQ(s.At(256, 0), 0xAAAA);
    EXPECT_EQ(s.At(0, 256), 0xAAAA);
}

}  // namespace
