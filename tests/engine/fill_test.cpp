/*
 * Checks the background restore and the whole-screen operations on a FixtureScreen whose pixels
 * start as one value while its background holds another, usually 0x1111 and 0x2222, so restored
 * pixels can be counted. Rectangles are restored widened to pixel pairs and clamped to the screen,
 * and display-list records are restored only when they drew something. Darkening shifts each
 * channel down by the level in either pixel format. The fixture resets the pixel format and the
 * display-list count, so no test leaks them to the next.
 */
#include "engine/fill.h"

#include <gtest/gtest.h>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "tests/support/sprite_fixture.h"

namespace {

class FillTest : public ::testing::Test {
protected:
    void SetUp() override { pixelFormat555 = 0; }
    void TearDown() override {
        pixelFormat555 = 0;
        displayListCount = 0;
    }
};

// Marks the restored area: the screen is 0x1111, the background 0x2222.
std::vector<std::pair<int, int>> RestoredSpan(FixtureScreen& s, int y) {
    std::vector<std::pair<int, int>> spans;
    for (int x = 0; x < s.width; ++x) {
        if (s.At(x, y) != 0x2222) continue;
        // Extends the last span when this column directly follows it, and otherwise starts a new
        // one.
        if (!spans.empty() && spans.back().second == x - 1) {
            spans.back().second = x;
        } else {
            spans.push_back({x, x});
        }
    }
    return spans;
}

TEST_F(FillTest, RestoreBackgroundRectWidensToPixelPairsAndClamps) {
    struct Case {
        // left is rounded down to even and right up to odd, both inclusive: 3..5 restores 2..5 and
        // 3..6 restores 2..7.
        int x1, y1, x2, y2;
        int left, right, top, bottom;  // restored area; left -1 = nothing
    } cases[] = {
        {3, 0, 5, 0, 2, 5, 0, 0},
        {3, 0, 6, 0, 2, 7, 0, 0},
        {-20, -20, 10, 10, 0, 11, 0, 10},
        {700, 0, 800, 10, -1, 0, 0, 0},
        {630, 470, 700, 500, 630, 639, 470, 479},
        {0, 480, 10, 490, -1, 0, 0, 0},
        {5, 5, 2, 5, -1, 0, 0, 0},  // no pair left
    };
    for (const Case& c : cases) {
        FixtureScreen s(640, 480, 0x1111, 0x2222);
        RestoreBackgroundRect(c.x1, c.y1, c.x2, c.y2);
        if (c.left < 0) {
            EXPECT_EQ(s.CountNot(0x1111), 0) << c.x1 << "," << c.y1;
            continue;
        }
        int area = (c.right - c.left + 1) * (c.bottom - c.top + 1);
        EXPECT_EQ(s.CountNot(0x1111), area) << c.x1 << "," << c.y1;
        auto spans = RestoredSpan(s, c.top);
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].first, c.left);
        EXPECT_EQ(spans[0].second, c.right);
        EXPECT_EQ(s.At(c.left, c.bottom), 0x2222);
    }
}

TEST_F(FillTest, EraseDisplayListRestoresDrawnRecordsOnly) {
    FixtureScreen s(640, 480, 0x1111, 0x2222);
    displayListCount = 0;
    AddSprite(5, 1, 0, 100, 100);
    DLREC* drawn = lastDisplayRecord;
    drawn->x2 = 139;
    drawn->y2 = 179;
    AddSprite(6, 1, 0, 300, 300);
    // Marked as not drawn, so its rectangle is not restored.
    lastDisplayRecord->x1 = nothingDrawn;
    lastDisplayRecord->x2 = 400;
    lastDisplayRecord->y2 = 400;
    EraseDisplayList();
    // Columns 100-139 and rows 100-179 inclusive make 40 x 80 pixels.
    EXPECT_EQ(s.CountNot(0x1111), 40 * 80);
    EXPECT_EQ(s.At(100, 100), 0x2222);
    EXPECT_EQ(s.At(139, 179), 0x2222);
    EXPECT_EQ(s.At(140, 179), 0x1111);
}

TEST_F(FillTest, DarkenScreenByLevelAndFormat) {
    // Each channel shifts right by the level: 5-6-5 white at level 2 becomes red 7, green 15, blue
    // 7, which is 0x39E7. Levels 0 and below change nothing.
    struct Case {
        int is555, level;
        uint16_t in, out;
    } cases[] = {
        {0, 1, 0xFFFF, 0x7BEF}, {1, 1, 0xFFFF, 0x3DEF},  {0, 2, 0xFFFF, 0x39E7},
        {1, 2, 0x7FFF, 0x1CE7}, {0, 3, 0xFFFF, 0x18E3},  {1, 3, 0x7FFF, 0x0C63},
        {0, 4, 0xFFFF, 0x0861}, {1, 4, 0x7FFF, 0x0421},  {0, 5, 0xFFFF, 0x0000},
        {0, 0, 0xFFFF, 0xFFFF}, {0, -3, 0x1234, 0x1234}, {0, 1, 0xF800, 0x7800},
    };
    for (const Case& c : cases) {
        FixtureScreen s(8, 2, c.in);
        pixelFormat555 = c.is555;
        DarkenScreen(c.level);
        EXPECT_EQ(s.CountNot(c.out), 0) << "level " << c.level << " 555 " << c.is555;
    }
}

TEST_F(FillTest, WholeScreenOperations) {
    FixtureScreen s(6, 2, 0x0F0F);
    // 0x0F0F | 0x00F0 = 0x0FFF, and then 0x0FFF & 0xFFDF = 0x0FDF.
    OrScreen(0x00F0);
    EXPECT_EQ(s.CountNot(0x0FFF), 0);
    AndScreen(0xFFDF);
    EXPECT_EQ(s.CountNot(0x0FDF), 0);
    FillScreen(0x1234);
    EXPECT_EQ(s.CountNot(0x1234), 0);
}

}  // namespace
