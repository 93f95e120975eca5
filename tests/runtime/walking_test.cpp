// Facings, the line test, the path search and the walk movement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/game_clock.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/positional_sound.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "tests/runtime/runtime_test_env.h"
#include "tests/runtime/walk_test_env.h"

namespace {

class WalkingTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        gameClock = 100000;
        walkFailure = -5;
        lastFootstepTime = 0;
        SetFirstWalkArea();
        PlaceStanding(playerActor, 320, 400);
    }
    void TearDown() override {
        walkArea = {};
        playerActor = {};
        for (uint8_t& z : disabledZones) z = 0;
        playerBusy = 0;
        RuntimeTest::TearDown();
    }
    ActorRecord& a = playerActor;
};

TEST(Facings, DirectionOfVector) {
    struct Case {
        int32_t x1, y1, x2, y2, facing;
    } cases[] = {
        {100, 300, 100, 200, 2},  // straight up from the left half leans right
        {100, 300, 100, 400, 9},  {500, 300, 500, 200, 3},  // from the right half it leans left
        {500, 300, 500, 400, 8},  {320, 300, 320, 200, 3}, {319, 300, 319, 200, 2},
        {100, 300, 100, 300, -1}, {100, 300, 200, 300, 0}, {200, 300, 100, 300, 6},
        {100, 300, 200, 200, 1},  // 45 degrees lies on the border of 1
        {100, 300, 200, 301, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionOfVector(c.x1, c.y1, c.x2, c.y2), c.facing)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(Facings, DistanceAndStep) {
    struct Case {
        int32_t a, b, distance, step;
    } cases[] = {
        {0, 11, 1, 11}, {11, 0, 1, 0}, {2, 8, 6, 3},  {8, 2, 6, 7}, {3, 3, 0, 3},
        {5, 12, 5, 5},  {5, -1, 0, 5}, {-1, 4, 0, 0}, {1, 5, 4, 2}, {10, 1, 3, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FacingDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(StepFacingTo(c.a, c.b), c.step) << c.a << " " << c.b;
    }
}

TEST_F(WalkingTest, WalkDirectionOnTheFloor) {
    a.segmentRefX = 320;
    EXPECT_EQ(WalkDirection(a, 320, 400, 322, 398), -1);  // both moves under 3 pixels
    EXPECT_EQ(WalkDirection(a, 320, 400, 420, 400), 0);
    EXPECT_EQ(WalkDirection(a, 320, 400, 220, 400), 6);
    EXPECT_EQ(WalkDirection(a, 320, 400, 318, 300), 3);
    EXPECT_EQ(WalkDirection(a, 320, 400, 325, 460), 9);
    EXPECT_EQ(WalkDirection(a, 320, 400, 315, 460), 8);
}

TEST_F(WalkingTest, LineTestReadsEveryPosition) {
    InstalledWalkMap map(FloorMap({{100, 300, 500, 400}, {300, 340, 304, 344, 5}}));
    EXPECT_EQ(IsLineWalkable(50, 50, 50, 50), 1);  // equal points
    EXPECT_EQ(IsLineWalkable(120, 310, 480, 390), 1);
    EXPECT_EQ(IsLineWalkable(480, 390, 120, 310), 1);
    EXPECT_EQ(IsLineWalkable(120, 310, 120, 400), 0);  // the last row is off the floor
    EXPECT_EQ(IsLineWalkable(120, 310, 120, 399), 1);
    EXPECT_EQ(IsLineWalkable(98, 350, 200, 350), 0);
    disabledZones[5] = 1;  // a switched-off zone reads 0
    EXPECT_EQ(IsLineWalkable(120, 342, 480, 342), 0);
    EXPECT_EQ(IsLineWalkable(302, 310, 302, 390), 0);
    disabledZones[5] = 0;
    EXPECT_EQ(IsLineWalkable(120, 342, 480, 342), 1);
    // Far ends leave the map at its edge.
    EXPECT_EQ(IsLineWalkable(120, 310, INT32_MAX, 310), 0);
}

// An L: a corridor along rows 300-339 and a leg down columns 520-599.
std::vector<uint8_t> LFloor() {
    return FloorMap({{40, 300, 600, 340}, {520, 300, 600, 460}});
}

TEST_F(WalkingTest, StraightLineNeedsNoBend) {
    InstalledWalkMap map(LFloor());
    const uint16_t points[] = {560, 320, 0, 0};
    SetFirstWalkArea(points);
    PlaceStanding(a, 100, 320);
    ASSERT_EQ(FindWalkPath(a, 500.7f, 330.2f), 1);
    EXPECT_EQ(a.waypointX, 500);
    EXPECT_EQ(a.waypointY, 330);
    EXPECT_EQ(a.waypointCount, 0);
}

TEST_F(WalkingTest, TheLTakesOneBend) {
    InstalledWalkMap map(LFloor());
    // The first point lies within 2 pixels of the actor: it is never the first bend.
    const uint16_t points[] = {101, 321, 560, 320, 0, 0};
    SetFirstWalkArea(points);
    PlaceStanding(a, 100, 320);
    ASSERT_EQ(FindWalkPath(a, 560, 440), 1);
    EXPECT_EQ(a.waypointX, 560);
    EXPECT_EQ(a.waypointY, 320);
    ASSERT_EQ(a.waypointCount, 1);
    EXPECT_EQ(a.waypointXs[0], 560);
    EXPECT_EQ(a.waypointYs[0], 440);
}

TEST_F(WalkingTest, RoutesWithSeveralBendsListTheNextPointLast) {
    // A U: down the left leg, along the bottom, up the right leg.
    InstalledWalkMap map(
        FloorMap({{40, 100, 120, 460}, {40, 400, 600, 460}, {520, 100, 600, 460}}));
    const uint16_t points[] = {80, 430, 560, 430, 0, 0};
    SetFirstWalkArea(points);
    PlaceStanding(a, 80, 150);
    ASSERT_EQ(FindWalkPath(a, 560, 150), 1);
    EXPECT_EQ(a.waypointX, 80);
    EXPECT_EQ(a.waypointY, 430);
    ASSERT_EQ(a.waypointCount, 2);
    EXPECT_EQ(a.waypointXs[0], 560);  // the goal
    EXPECT_EQ(a.waypointYs[0], 150);
    EXPECT_EQ(a.waypointXs[1], 560);  // the next point
    EXPECT_EQ(a.waypointYs[1], 430);
}

TEST_F(WalkingTest, OfTwoEqualRoutesTheFirstFoundIsKept) {
    // A floor with a pillar between the actor and the goal, one point above it and one below.
    InstalledWalkMap map(FloorMap({{40, 100, 600, 460}, {280, 260, 360, 340, 0}}));
    const uint16_t above[] = {320, 200, 320, 400, 0, 0};
    const uint16_t below[] = {320, 400, 320, 200, 0, 0};
    struct Case {
        const uint16_t* points;
        int32_t y;
    } cases[] = {{above, 200}, {below, 400}};
    for (const Case& c : cases) {
        SetFirstWalkArea(c.points);
        PlaceStanding(a, 100, 300);
        ASSERT_EQ(FindWalkPath(a, 540, 300), 1);
        EXPECT_EQ(a.waypointX, 320);
        EXPECT_EQ(a.waypointY, c.y);
        EXPECT_EQ(a.waypointCount, 1);
    }
}

TEST_F(WalkingTest, GoalOffTheFloorStopsAMovingActor) {
    InstalledWalkMap map(LFloor());
    const uint16_t points[] = {560, 320, 0, 0};
    SetFirstWalkArea(points);
    PlaceStanding(a, 100, 320);
    a.state = 2;
    a.waypointX = 300;
    a.waypointY = 320;
    a.destX = 300;
    a.destY = 320;
    EXPECT_EQ(StartWalk(a, 300, 420, 5), 1);
    EXPECT_EQ(walkFailure, 12);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.waypointX, 0);
    EXPECT_EQ(a.destX, 0);
    EXPECT_EQ(a.destFacing, -1);
    EXPECT_EQ(a.targetFacing, -1);  // left as it was
}

TEST_F(WalkingTest, NewWalkOutcomes) {
    InstalledWalkMap map(FloorMap({{0, 0, 640, 480}}));
    // A goal within 2 pixels: put on it, no walk.
    PlaceStanding(a, 100.5f, 300.5f);
    EXPECT_EQ(StartWalk(a, 102, 301, 4), 1);
    EXPECT_EQ(walkFailure, 0);
    EXPECT_EQ(a.x, 102.0f);
    EXPECT_EQ(a.y, 301.0f);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.targetFacing, 4);
    // A first segment under two frame steps.
    PlaceStanding(a, 100, 300);
    EXPECT_EQ(StartWalk(a, 103, 300, -1), 1);
    EXPECT_EQ(walkFailure, 13);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.x, 100.0f);
    // A walk from standing turns first.
    EXPECT_EQ(StartWalk(a, 300, 400, -1), 1);
    EXPECT_EQ(walkFailure, 0);
    EXPECT_EQ(a.state, 12);
    EXPECT_EQ(a.frame, 39);
    EXPECT_EQ(a.targetFacing, 9);
    // A moving actor follows its new path at once.
    a.state = 2;
    EXPECT_EQ(StartWalk(a, 300, 200, -1), 1);
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(a.waypointY, 200);
    // An idling actor stands first; an off actor does not walk.
    PlaceStanding(a, 100, 300);
    a.state = 9;
    a.idleState = 1;
    EXPECT_EQ(StartWalk(a, 300, 400, -1), 1);
    EXPECT_EQ(a.state, 12);
    EXPECT_EQ(a.idleState, 0);
    a.state = 0;
    EXPECT_EQ(StartWalk(a, 300, 400, -1), 0);
    EXPECT_EQ(walkFailure, 11);
}

TEST_F(WalkingTest, WalkPlayerToStartsTheWalk) {
    InstalledWalkMap map(FloorMap({{0, 0, 640, 480}}));
    PlaceStanding(a, 100, 300);
    playerBusy = 1;
    EXPECT_EQ(WalkPlayerTo(300, 400, 2), 0);
    EXPECT_EQ(a.state, 1);
    playerBusy = 0;
    EXPECT_EQ(WalkPlayerTo(300, 400, 2), 1);
    EXPECT_EQ(a.state, 12);
    EXPECT_EQ(a.destFacing, 2);
}

TEST_F(WalkingTest, TheStopPointIsNeverReached) {
    // Even a map that covers the top-left corner: scripts stop walks with (1, 1).
    InstalledWalkMap map(FloorMap({{0, 0, 640, 480}}));
    ASSERT_GT(GetWalkZoneAt(1, 1), 0);
    PlaceStanding(a, 300, 300);
    a.state = 2;
    EXPECT_EQ(StartWalk(a, 1, 1, 7), 1);
    EXPECT_EQ(walkFailure, 12);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.x, 300.0f);
    EXPECT_EQ(a.y, 300.0f);
    EXPECT_EQ(FindWalkPath(a, 1.5f, 1.9f), 0);
    EXPECT_EQ(FindWalkPath(a, 2, 1), 1);
}

TEST_F(WalkingTest, StopCircleEndsTheWalk) {
    InstalledWalkMap map(FloorMap({{0, 0, 640, 480}}));
    PlaceStanding(a, 300, 300);
    a.stopRadius2 = 100;
    a.stopX = 305;
    a.stopY = 305;
    EXPECT_EQ(StartWalk(a, 400, 400, 2), 1);
    EXPECT_EQ(a.stopRadius2, 0);
    EXPECT_EQ(a.targetFacing, 2);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.destX, 0);
}

// A segment straight up the screen from (320, 400) to (320, 300), with the figure
// height set to that segment's walk-plane length: it is one figure height long.
float SegmentLengthOnThePlane() {
    WalkPoint s = UnprojectScreenPoint(320, 400, 320);
    WalkPoint e = UnprojectScreenPoint(320, 300, 320);
    return std::sqrt((e.side - s.side) * (e.side - s.side) +
                     (e.depth - s.depth) * (e.depth - s.depth));
}

TEST_F(WalkingTest, SegmentOfOneFigureHeight) {
    SetFirstWalkArea(nullptr, SegmentLengthOnThePlane());
    PlaceStanding(a, 320, 400);
    ASSERT_EQ(StartWalkSegment(a, 320, 300), 1);
    EXPECT_NEAR(a.segmentLength, 65536.0 * 153 / 110.681, 0.02);
    EXPECT_EQ(a.segmentDuration, 90593);
    EXPECT_EQ(a.segmentStartTime, gameClock);
    EXPECT_EQ(a.segmentStartFrame, 39);
    EXPECT_EQ(a.segmentRefX, 320.0f);
    EXPECT_EQ(a.segmentTargetY, 300.0f);
    EXPECT_EQ(a.reaimTime, gameClock + 19661);
    EXPECT_EQ(a.targetFacing, 3);
    EXPECT_NEAR(a.startSide, 0.0f, 1e-3f);
}

class WalkMovement : public WalkingTest {
protected:
    std::optional<InstalledWalkMap> map;
    void SetUp() override {
        WalkingTest::SetUp();
        map.emplace(FloorMap({{0, 200, 640, 480}}));
        SetFirstWalkArea(nullptr, SegmentLengthOnThePlane());
        PlaceStanding(a, 320, 400);
        ASSERT_EQ(StartWalk(a, 320, 300, 6), 1);
        ASSERT_EQ(walkFailure, 0);
        a.state = 2;
        start = a.segmentStartTime;
    }
    int32_t start = 0;
};

TEST_F(WalkMovement, MovesOnlyWhenTheWalkCycleFrameChanges) {
    float lastY = a.y;
    int32_t lastFrame = a.frame;
    int32_t footfalls = 0;
    for (int32_t t = 0; t < 85000; t += 700) {
        gameClock = start + t;
        lastFootstepTime = 0;
        EXPECT_EQ(StartWalk(a, 0, 0, -1), 1);
        if (a.frame == lastFrame) {
            EXPECT_EQ(a.y, lastY) << t;
        } else {
            EXPECT_LT(a.y, lastY) << t;
            // Frames are 2184.53 units apart: each step here passes at most one.
            int32_t next = lastFrame >= 61 ? 32 : lastFrame + 1;
            EXPECT_EQ(a.frame, next) << t;
            if (a.frame == 38 || a.frame == 53) {
                EXPECT_EQ(lastFootstepTime, gameClock) << t;
                footfalls++;
            } else {
                EXPECT_EQ(lastFootstepTime, 0) << t;
            }
        }
        lastY = a.y;
        lastFrame = a.frame;
    }
    EXPECT_EQ(footfalls, 2);  // frames 53 and 38 in the 38 frames from 39
}

TEST_F(WalkMovement, PositionFollowsTheFractionOfTheSegment) {
    gameClock = start + 45000;
    StartWalk(a, 0, 0, -1);
    float u = 45000.0f / a.segmentLength;
    ScreenPoint expected =
        ProjectWalkPoint(a.startDepth + (a.endDepth - a.startDepth) * u, 0, a.segmentRefX);
    EXPECT_NEAR(a.y, expected.y, 1e-3f);
    EXPECT_NEAR(a.x, 320.0f, 1e-3f);
    EXPECT_EQ(a.lastY, a.y);
}

TEST_F(WalkMovement, HalvingTheSpeedKeepsFractionAndFrame) {
    // 22719 units are 10.4 frames: both truncations of the rescale fall short here.
    gameClock = start + 22719;
    StartWalk(a, 0, 0, -1);
    ASSERT_EQ(a.frame, 49);
    float y = a.y;
    float u = 22719.0f / a.segmentLength;
    a.walkSpeed /= 2;
    lastFootstepTime = 0;
    StartWalk(a, 0, 0, -1);
    EXPECT_EQ(a.frame, 49);
    EXPECT_EQ(a.y, y);
    EXPECT_EQ(lastFootstepTime, 0);  // no jump through the cycle
    EXPECT_EQ(a.segmentSpeed, a.walkSpeed);
    EXPECT_NEAR(a.segmentLength, 2 * 65536.0 * 153 / 110.681, 0.05);
    // From here the segment runs at half the speed.
    gameClock += 4369;  // two frames at the old speed, one at the new
    StartWalk(a, 0, 0, -1);
    EXPECT_EQ(a.frame, 51);
    float v = u + 4369.0f / a.segmentLength;
    ScreenPoint expected =
        ProjectWalkPoint(a.startDepth + (a.endDepth - a.startDepth) * v, 0, a.segmentRefX);
    EXPECT_NEAR(a.y, expected.y, 0.01f);
}

TEST_F(WalkMovement, AfterThePlannedTimeTheGapHalves) {
    // Half a segment late the planned point lies far past the target: the actor's
    // own position is halved towards the target instead.
    int32_t now = start + a.segmentDuration + a.segmentDuration / 2;
    a.y = 304;
    EXPECT_EQ(StepWalk(a, now), 1);
    EXPECT_NEAR(a.y, 302.0f, 1e-3f);
    for (float expected : {301.0f, 300.5f, 300.25f}) {
        now += 2185;
        StepWalk(a, now);
        EXPECT_NEAR(a.y, expected, 1e-3f);
    }
    // Just past the planned time the planned point is nearer: it is halved instead.
    PlaceStanding(a, 320, 400);
    ASSERT_EQ(StartWalkSegment(a, 320, 300), 1);
    now = a.segmentStartTime + a.segmentDuration + 10;
    a.y = 330;
    StepWalk(a, now);
    float u = static_cast<float>(a.segmentDuration + 10) / a.segmentLength;
    ScreenPoint planned =
        ProjectWalkPoint(a.startDepth + (a.endDepth - a.startDepth) * u, 0, a.segmentRefX);
    EXPECT_NEAR(a.y, (planned.y + 300.0f) / 2, 1e-3f);
}

TEST_F(WalkMovement, WalkEndsOnItsDestination) {
    for (int32_t i = 0; i < 200 && a.state == 2; i++) {
        gameClock += 2000;
        StartWalk(a, 0, 0, -1);
    }
    EXPECT_EQ(a.state, 3);
    EXPECT_NEAR(a.x, 320.0f, 1.0f);
    EXPECT_NEAR(a.y, 300.0f, 1.0f);
    EXPECT_EQ(a.targetFacing, 6);
    EXPECT_EQ(a.waypointX, 0);
    EXPECT_EQ(a.destFacing, -1);
}

TEST_F(WalkMovement, LastPointPutsTheActorOnItsDestination) {
    struct Case {
        float y, finalY;
    } cases[] = {{301.5f, 300.0f}, {300.5f, 300.5f}, {299.0f, 299.0f}};
    for (const Case& c : cases) {
        a.state = 2;
        a.waypointX = a.destX = 320;
        a.waypointY = a.destY = 300;
        a.destFacing = 6;
        a.x = 320;
        a.y = c.y;
        EXPECT_EQ(StartWalk(a, 0, 0, -1), 0);
        EXPECT_EQ(a.y, c.finalY) << c.y;
        EXPECT_EQ(a.targetFacing, 6);
        EXPECT_EQ(a.state, 3);
    }
}

TEST_F(WalkMovement, ContinuationTakesTheNextPoint) {
    a.waypointX = 320;
    a.waypointY = 300;
    a.waypointCount = 1;
    a.waypointXs[0] = 200;
    a.waypointYs[0] = 300;
    a.y = 301;
    EXPECT_EQ(StartWalk(a, 0, 0, -1), 1);
    EXPECT_EQ(a.waypointX, 200);
    EXPECT_EQ(a.waypointCount, 0);
    EXPECT_EQ(a.segmentTargetX, 200.0f);
    EXPECT_EQ(a.state, 2);
}

TEST_F(WalkMovement, LastPointOffTheMapPutsTheActorOnIt) {
    a.waypointX = 320;
    a.waypointY = 200;
    a.destX = a.destY = 0;
    a.y = 198.5f;  // above the floor, within 2 pixels
    EXPECT_EQ(StartWalk(a, 0, 0, -1), 0);
    EXPECT_EQ(a.y, 200.0f);
}

TEST_F(WalkingTest, StraightStepStopsAtTheMapEdge) {
    InstalledWalkMap map(FloorMap({{0, 300, 640, 480}}));
    PlaceStanding(a, 320, 302);
    a.state = 4;
    a.stepsLeft = 1;
    a.segmentRefX = 320;
    WalkPoint w = UnprojectScreenPoint(320, 302, 320);
    a.startDepth = w.depth;
    a.startSide = w.side;
    a.velocityDepth = -0.01f;  // away from the viewer, up the screen
    a.segmentStartFrame = 39;
    a.segmentStartTime = 0;
    EXPECT_EQ(StepWalk(a, gameClock), 39);  // the first step starts the clock
    EXPECT_EQ(a.segmentStartTime, gameClock);
    EXPECT_EQ(StepWalk(a, gameClock + 2185), 40);
    float y = a.y;
    EXPECT_LT(y, 302.0f);
    EXPECT_EQ(StepWalk(a, gameClock + 60000), 0);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.stepsLeft, 0);
    EXPECT_EQ(a.y, y);
}

}  // namespace
