// Figure rectangles from the depth scale and the cursor test on them.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/figure_rects.h"
#include "runtime/walk_area.h"
#include "tests/runtime/runtime_test_env.h"
#include "tests/runtime/walk_test_env.h"

namespace {

class FigureRects : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        SetFirstWalkArea();
        PlaceStanding(playerActor, 100, 300);
    }
    void TearDown() override {
        walkArea = {};
        playerActor = {};
        RuntimeTest::TearDown();
    }
};

void ExpectRect(const FigureRect& r, int32_t left, int32_t top, int32_t width, int32_t height) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

TEST_F(FigureRects, FullAndTallFigures) {
    ExpectRect(GetFigureRect(320, 400), 256, 189, 127, 225);
    ExpectRect(GetTallFigureRect(320, 400), 247, 162, 144, 254);
    // Under the minimum the figure is 5 high and 95 x 5 / 168 wide.
    ExpectRect(GetFigureRect(320, 241), 318, 236, 2, 5);
}

TEST_F(FigureRects, DependsOnNoActorStateOrSize) {
    FigureRect before = GetFigureRect(320, 400);
    for (ActorRecord* a : actorRecords) {
        a->state = 2;
        a->heightFactor = 0.5f;
        a->x = 17;
    }
    playerActor.frameWidth = 95;  // the player's frame constants stay
    FigureRect after = GetFigureRect(320, 400);
    ExpectRect(after, before.left, before.top, before.width, before.height);
}

TEST_F(FigureRects, CursorOnTheBody) {
    // The rectangle 256, 189, 127 x 225 less margins of 25 and 11.
    struct Case {
        int32_t x, y, on;
    } cases[] = {
        {281, 300, 1}, {357, 300, 1}, {280, 300, 0}, {358, 300, 0},
        {320, 200, 1}, {320, 402, 1}, {320, 199, 0}, {320, 403, 0},
    };
    for (const Case& c : cases) {
        cursorX = c.x;
        cursorY = c.y;
        EXPECT_EQ(IsCursorOnFigure(320, 400), c.on) << c.x << "," << c.y;
    }
    // A tiny figure has no margins: its whole rectangle counts.
    cursorX = 318;
    cursorY = 236;
    EXPECT_EQ(IsCursorOnFigure(320, 241), 1);
    cursorX = 320;
    EXPECT_EQ(IsCursorOnFigure(320, 241), 0);
}

TEST_F(FigureRects, InfiniteScaleGivesADefinedRectangle) {
    SetWalkArea(100, 50, 100, 50, 100, 50, 225, nullptr, nullptr);
    FigureRect r = GetFigureRect(320, 400);
    EXPECT_GE(r.height, 5);
    cursorX = 320;
    cursorY = 400;
    int32_t on = IsCursorOnFigure(320, 400);
    EXPECT_TRUE(on == 0 || on == 1);
    playerActor.frameHeight = 0;  // a zero frame: the scale is infinite
    SetFirstWalkArea();
    r = GetFigureRect(320, 400);
    EXPECT_EQ(r.height, 225);
    EXPECT_EQ(r.width, INT32_MAX);
    EXPECT_EQ(r.left, INT32_MIN);
    EXPECT_EQ(r.top, INT32_MIN);
    EXPECT_EQ(IsCursorOnFigure(320, 400), 0);  // no overflow in the sums
}

}  // namespace
