// The drones' and the maintenance robot's steps on their own: the turns of each heading, the
// pauses, the ducts a new game keeps them to, the robot's four routes, the catch limits and
// the sighting formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "runtime/screen_effects.h"
#include "scenes/first/vent_drones.h"
#include "state/story_state.h"

namespace {

class VentSteps : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        gameClock = 0x100000;
        currentScene = 110;
        gameOverLine = 0;
    }
    void TearDown() override {
        ResetStoryState();
        currentScene = 0;
    }
    static void Place(int32_t drone, int32_t x, int32_t y, int32_t heading) {
        const Drone d = DroneWords(drone);
        *d.x = x;
        *d.y = y;
        *d.heading = heading;
    }
    static void Park(int32_t drone) { Place(drone, 0, 0, 4000); }
};

// One step into each check of the table, for both drones: the heading each gives.
TEST_F(VentSteps, EachTurnOfTheDroneTable) {
    struct Case {
        int32_t heading, x, y;  // before the move
        int32_t fields;         // bit f - 1: field f on
        int32_t turn1, turn2;   // the heading after the step
        int32_t x2, y2;         // where the drone stands
    };
    const Case cases[] = {
        {0, 193, 306, 0, 49, 45, 193, 307},  // into the main corridor
        {0, 193, 459, 0, 14, 14, 193, 460},  // the shaft's foot
        {0, 193, 269, 2, 14, 14, 193, 270},  // field 2 on
        {0, 193, 269, 0, 0, 0, 193, 270},    // field 2 off: on down
        {0, 193, 337, 1, 14, 14, 193, 338},  // field 1 on
        {0, 193, 337, 0, 0, 0, 193, 338},
        {1, 84, 307, 0, 15, 15, 83, 307},    // the corridor's far end
        {1, 194, 307, 0, 50, 46, 193, 307},  // back at the shaft
        {1, 194, 423, 0, 38, 34, 193, 423},
        {1, 172, 224, 0, 15, 15, 171, 224},
        {1, 230, 307, 4, 15, 15, 229, 307},  // field 3
        {1, 230, 307, 0, 1, 1, 229, 307},
        {1, 163, 307, 8, 15, 15, 162, 307},  // field 4
        {1, 163, 307, 0, 1, 1, 162, 307},
        {2, 193, 225, 0, 39, 35, 193, 224},
        {2, 193, 308, 0, 51, 47, 193, 307},
        {2, 193, 424, 0, 39, 35, 193, 423},
        {2, 193, 276, 2, 12, 12, 193, 275},
        {2, 193, 276, 0, 2, 2, 193, 275},
        {2, 193, 344, 1, 12, 12, 193, 343},
        {2, 193, 344, 0, 2, 2, 193, 343},
        {3, 192, 307, 0, 36, 32, 193, 307},
        {3, 285, 307, 0, 25, 21, 286, 307},
        {3, 209, 224, 0, 25, 21, 210, 224},
        {3, 230, 423, 0, 13, 13, 231, 423},
        {3, 223, 307, 4, 13, 13, 224, 307},
        {3, 223, 307, 0, 3, 3, 224, 307},
        {3, 156, 307, 8, 13, 13, 157, 307},
        {3, 156, 307, 0, 3, 3, 157, 307},
    };
    for (const Case& c : cases) {
        for (int32_t drone = 1; drone <= 2; drone++) {
            SCOPED_TRACE(testing::Message() << "drone " << drone << " heading " << c.heading
                                            << " from (" << c.x << "," << c.y << ")");
            forceField1 = c.fields & 1;
            forceField2 = (c.fields >> 1) & 1;
            forceField3 = (c.fields >> 2) & 1;
            forceField4 = (c.fields >> 3) & 1;
            Place(drone, c.x, c.y, c.heading);
            StepDrone(drone);
            const Drone d = DroneWords(drone);
            EXPECT_EQ(*d.heading, drone == 1 ? c.turn1 : c.turn2);
            EXPECT_EQ(*d.x, c.x2);
            EXPECT_EQ(*d.y, c.y2);
        }
    }
}

// In the vents the next echo comes 7.5 to 17.5 s after one, the next fading sound 15 to 24 s
// after one: over many draws the deadlines fill those ranges and never leave them.
TEST_F(VentSteps, TheVentSoundsDeadlines) {
    currentScene = 209;
    maintenanceRobotRoute = 101;
    Park(1);
    Park(2);
    int32_t echoLow = INT32_MAX, echoHigh = INT32_MIN, fadeLow = INT32_MAX, fadeHigh = INT32_MIN;
    for (int32_t i = 0; i < 300; i++) {
        gameClock = 0x100000 + i * 0x13579;
        ventEchoTime = GameTimeAdd(gameClock, -1);
        ventAmbienceTime = GameTimeAdd(gameClock, 0x100000);
        BaseChapterTick();
        const int32_t echo = GameTimeDiff(ventEchoTime, gameClock);
        echoLow = std::min(echoLow, echo);
        echoHigh = std::max(echoHigh, echo);
        ventEchoTime = GameTimeAdd(gameClock, 0x100000);
        ventAmbienceTime = GameTimeAdd(gameClock, -1);
        BaseChapterTick();
        const int32_t fade = GameTimeDiff(ventAmbienceTime, gameClock);
        fadeLow = std::min(fadeLow, fade);
        fadeHigh = std::max(fadeHigh, fade);
    }
    EXPECT_GE(echoLow, 0x78000);
    EXPECT_LT(echoLow, 0x78000 + 0x10000);
    EXPECT_LT(echoHigh, 0x78000 + 0xA0000);
    EXPECT_GE(echoHigh, 0x78000 + 0xA0000 - 0x10000);
    EXPECT_GE(fadeLow, 0xF0000);
    EXPECT_LT(fadeLow, 0xF0000 + 0x10000);
    EXPECT_LT(fadeHigh, 0xF0000 + 0x90000);
    EXPECT_GE(fadeHigh, 0xF0000 + 0x90000 - 0x10000);
    // The first echo after a load sets the first fading sound four seconds later.
    ventEchoTime = ventAmbienceTime = 0;
    BaseChapterTick();
    EXPECT_EQ(ventAmbienceTime, GameTimeAdd(gameClock, 0x40000));
    // The base rooms hear none of it.
    currentScene = 199;
    ventEchoTime = ventAmbienceTime = 0;
    BaseChapterTick();
    EXPECT_EQ(ventEchoTime, 0);
    EXPECT_EQ(ventAmbienceTime, 0);
}

TEST_F(VentSteps, PausesCountDownBeforeTheDroneMoves) {
    Place(1, 193, 307, 49);  // twelve steps, then x - 1
    for (int32_t i = 0; i < 12; i++) {
        StepDrone(1);
        EXPECT_EQ(drone1X, 193) << "step " << i;
    }
    EXPECT_EQ(drone1Heading, 1);
    StepDrone(1);
    EXPECT_EQ(drone1X, 192);
    // A stray heading from a save moves nothing.
    Place(2, 193, 300, -3);
    StepDrone(2);
    EXPECT_EQ(drone2Y, 300);
    EXPECT_EQ(drone2Heading, -3);
}

// With every field on the drones keep to their ends of the shaft; the main corridor stays empty.
TEST_F(VentSteps, ANewGameKeepsTheDronesApart) {
    std::set<std::pair<int32_t, int32_t>> seen1, seen2;
    for (int32_t i = 0; i < 10000; i++) {
        StepDrone(1);
        StepDrone(2);
        seen1.insert({drone1X, drone1Y});
        seen2.insert({drone2X, drone2Y});
    }
    for (auto [x, y] : seen1) {
        const bool shaft = x == 193 && y >= 224 && y <= 270;
        const bool top = y == 224 && x >= 171 && x <= 210;
        EXPECT_TRUE(shaft || top) << "drone 1 at (" << x << "," << y << ")";
    }
    for (auto [x, y] : seen2) {
        const bool shaft = x == 193 && y >= 343 && y <= 460;
        const bool bottom = y == 423 && x >= 193 && x <= 231;
        EXPECT_TRUE(shaft || bottom) << "drone 2 at (" << x << "," << y << ")";
    }
    EXPECT_TRUE(seen1.count({171, 224}) && seen1.count({210, 224}) && seen1.count({193, 270}));
    EXPECT_TRUE(seen2.count({193, 343}) && seen2.count({193, 460}) && seen2.count({231, 423}));
}

TEST_F(VentSteps, TheDroneClockStepsTwelveTimesASecondAndCatchesUpAFew) {
    droneStepTimer = 0;  // as after a load: one step at once
    Place(1, 193, 300, 0);
    Park(2);
    StepDrones();
    EXPECT_EQ(drone1Y, 301);
    gameClock += 0x1556;
    StepDrones();
    EXPECT_EQ(drone1Y, 302);
    gameClock += 10 * 65536;  // a long pause restarts from the clock: one step
    StepDrones();
    EXPECT_EQ(drone1Y, 303);
}

// A fly-by steps its frames every 0x5B0 units; past frame 60 the slot lets go of the view
// and holds a new fly-by back clock + 0x10000 + ((clock << 6) AND 0xB000), slot 2 with
// (clock << 8) AND 0xB000.
TEST_F(VentSteps, TheFlyByStepsEvery0x5B0AndHoldsItsSlotBack) {
    gameClock = 0x1002C0;  // (clock << 6) AND 0xB000 = 0xB000, (clock << 8) AND 0xB000 = 0x8000
    currentScene = 212;
    droneSighting1Scene = 212;
    droneSighting1Frame = 1;
    droneSighting1Timer = gameClock - 5 * 0x5B0 - 1;  // six steps due
    displayListCount = 0;
    VentMazeTick();
    EXPECT_EQ(droneSighting1Frame, 7);
    EXPECT_EQ(droneSighting1Timer, 0x1002C0 + 0x5B0 - 1);

    EXPECT_EQ(droneSighting1Scene, 212);
    droneSighting1Frame = 60;
    droneSighting1Timer = gameClock - 1;
    droneSighting2Scene = 212;
    droneSighting2Frame = 60;
    droneSighting2Timer = gameClock - 1;
    VentMazeTick();
    EXPECT_EQ(droneSighting1Frame, 0);
    EXPECT_EQ(droneSighting1Scene, 0);
    EXPECT_EQ(droneSighting1Timer, 0x1002C0 + 0x10000 + 0xB000);
    EXPECT_EQ(droneSighting2Frame, 0);
    EXPECT_EQ(droneSighting2Scene, 0);
    EXPECT_EQ(droneSighting2Timer, 0x1002C0 + 0x10000 + 0x8000);
    displayListCount = 0;
}

// The robot from its new-game place, with the drones far from the station.
class RobotRoutes : public VentSteps {
protected:
    void SetUp() override {
        VentSteps::SetUp();
        drone1Y = drone2Y = 400;
    }
};

// The tick steps the robot seven times a second: one step every 0x2492 units, the first at
// once after a load.
TEST_F(RobotRoutes, TheRobotClockStepsSevenTimesASecond) {
    maintenanceRobotRoute = 1;
    maintenanceRobotX = 100;  // on its way right along y 374
    maintenanceRobotY = 374;
    maintenanceRobotHeading = 0;
    maintenanceRobotStepTimer = 0;
    BaseChapterTick();
    EXPECT_EQ(maintenanceRobotX, 101);
    EXPECT_EQ(maintenanceRobotStepTimer, 0x100000 + 0x2492);
    gameClock += 0x2492;
    BaseChapterTick();
    EXPECT_EQ(maintenanceRobotX, 101) << "not before 0x2492 units have passed";
    gameClock += 1;
    BaseChapterTick();
    EXPECT_EQ(maintenanceRobotX, 102);
    EXPECT_EQ(maintenanceRobotStepTimer, 0x100000 + 2 * 0x2492);
}

TEST_F(RobotRoutes, RouteThreeHoldsAtTheStationAndBacksOffForADrone) {
    maintenanceRobotRoute = 3;
    int32_t steps = 0;
    while (!(maintenanceRobotX == 224 && maintenanceRobotY == 205) && steps < 2000) {
        StepMaintenanceRobot();
        steps++;
    }
    ASSERT_LT(steps, 2000) << "the robot never reached its station";
    for (int32_t i = 0; i < 50; i++) {
        StepMaintenanceRobot();
        EXPECT_EQ(maintenanceRobotX, 224);
        EXPECT_EQ(maintenanceRobotY, 205);
    }
    drone1Y = 259;  // a drone near the station
    for (int32_t i = 0; i < 100; i++) StepMaintenanceRobot();
    EXPECT_EQ(maintenanceRobotX, 224);
    EXPECT_EQ(maintenanceRobotY, 225);
    drone1Y = 260;
    for (int32_t i = 0; i < 100; i++) StepMaintenanceRobot();
    EXPECT_EQ(maintenanceRobotY, 205);
    // The hero in view 264 keeps it away too.
    currentScene = 264;
    for (int32_t i = 0; i < 100; i++) StepMaintenanceRobot();
    EXPECT_EQ(maintenanceRobotY, 225);
}

TEST_F(RobotRoutes, RouteZeroNeverReachesTheStation) {
    bool turnedAt225 = false;
    for (int32_t i = 0; i < 5000; i++) {
        StepMaintenanceRobot();
        ASSERT_FALSE(maintenanceRobotX == 224 && maintenanceRobotY >= 159 &&
                     maintenanceRobotY <= 224)
            << "step " << i;
        turnedAt225 |= maintenanceRobotX == 224 && maintenanceRobotY == 225;
    }
    EXPECT_TRUE(turnedAt225);
}

TEST_F(RobotRoutes, RouteTwoLeavesForGood) {
    maintenanceRobotRoute = 2;
    for (int32_t i = 0; i < 2000 && maintenanceRobotRoute == 2; i++) StepMaintenanceRobot();
    EXPECT_EQ(maintenanceRobotRoute, 101);
    EXPECT_EQ(maintenanceRobotX, 213);
    EXPECT_EQ(maintenanceRobotY, 511);
    // The tick steps no robot of a route 100 or more.
    maintenanceRobotStepTimer = 0;
    BaseChapterTick();
    EXPECT_EQ(maintenanceRobotY, 511);
}

TEST_F(RobotRoutes, RouteOnePatrolsTheLowerDucts) {
    maintenanceRobotRoute = 1;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t i = 0; i < 3000; i++) {
        StepMaintenanceRobot();
        seen.insert({maintenanceRobotX, maintenanceRobotY});
    }
    EXPECT_TRUE(seen.count({213, 515}));
    EXPECT_TRUE(seen.count({89, 515}));
    EXPECT_TRUE(seen.count({89, 275}));
    for (auto [x, y] : seen) EXPECT_GE(y, 275) << "at (" << x << "," << y << ")";
}

// One step into each check of the robot's table, route by route: the heading (or the
// position, or the route) each gives; a later check wins.
TEST_F(RobotRoutes, EachTurnOfTheRobotTable) {
    struct Case {
        int32_t heading, route;
        bool near;             // the hero in view 264
        int32_t x, y;          // before the move
        int32_t turn, x2, y2;  // after the step
        int32_t route2 = -1;   // -1: unchanged
    };
    const Case cases[] = {
        // Heading 0 (x + 1).
        {0, 0, false, 88, 275, 0, 89, 275},
        {0, 1, false, 88, 275, 3, 89, 275},
        {0, 2, false, 88, 275, 3, 89, 275},
        {0, 3, false, 88, 275, 0, 89, 275},
        {0, 1, false, 212, 374, 3, 213, 374},
        {0, 2, false, 212, 374, 3, 213, 374},
        {0, 0, false, 212, 374, 2, 213, 374},
        {0, 3, false, 212, 374, 2, 213, 374},
        {0, 0, false, 422, 520, 1, 423, 520},
        {0, 0, false, 223, 275, 1, 224, 275},
        {0, 1, false, 223, 275, 2, 224, 275},
        {0, 0, false, 223, 145, 15, 224, 145},
        {0, 3, false, 223, 145, 2, 224, 145},
        {0, 0, false, 99, 374, 2, 100, 374},
        {0, 1, false, 99, 374, 0, 100, 374},
        {0, 1, false, 99, 145, 2, 100, 145},
        {0, 0, false, 99, 145, 0, 100, 145},
        {0, 1, false, 149, 275, 2, 150, 275},
        {0, 2, false, 149, 275, 0, 150, 275},
        // Heading 1 (y - 1).
        {1, 0, false, -20, 146, 0, -20, 145},
        {1, 1, false, -20, 146, 3, -20, 145},
        {1, 3, false, -20, 146, 3, -20, 145},
        {1, 0, false, 213, 375, 14, 213, 374},
        {1, 0, false, 224, 146, 14, 224, 145},
        {1, 3, false, 224, 146, 14, 224, 145},
        {1, 1, false, 224, 146, 3, 224, 145},
        {1, 0, false, 224, 226, 15, 224, 225},
        {1, 3, false, 224, 226, 1, 224, 225},
        {1, 0, true, 224, 211, 3, 224, 210},
        {1, 3, true, 224, 200, 3, 224, 199},
        {1, 3, false, 224, 211, 1, 224, 210},
        {1, 3, true, 224, 199, 1, 224, 198},
        {1, 3, false, 224, 205, 1, 224, 205},
        {1, 0, false, 224, 205, 3, 224, 204},
        {1, 0, false, 423, 248, 15, 423, 247},
        {1, 0, false, 89, 276, 0, 89, 275},
        {1, 3, false, 89, 276, 0, 89, 275},
        {1, 1, false, 89, 276, 3, 89, 275},
        {1, 2, false, 89, 276, 3, 89, 275},
        {1, 2, false, -10, 201, 3, -10, 200},
        {1, 0, false, -10, 201, 1, -10, 200},
        {1, 2, false, 224, 301, 3, 224, 300},
        {1, 0, false, 224, 301, 1, 224, 300},
        // Heading 2 (x - 1).
        {2, 1, false, 90, 275, 3, 89, 275},
        {2, 2, false, 90, 275, 3, 89, 275},
        {2, 3, false, 90, 275, 0, 89, 275},
        {2, 0, false, 90, 275, 2, 89, 275},
        {2, 0, false, -19, 275, 1, -20, 275},
        {2, 1, false, -19, 275, 0, -20, 275},
        {2, 3, false, -19, 275, 0, -20, 275},
        {2, 0, false, -19, 145, 3, -20, 145},
        {2, 0, false, 90, 374, 1, 89, 374},
        {2, 3, false, 90, 374, 1, 89, 374},
        {2, 1, false, 90, 374, 15, 89, 374},
        {2, 2, false, 90, 374, 15, 89, 374},
        {2, 0, false, 90, 520, 1, 89, 520},
        {2, 1, false, 51, 275, 0, 50, 275},
        {2, 0, false, 51, 275, 2, 50, 275},
        {2, 3, false, 151, 275, 0, 150, 275},
        // Heading 3 (y + 1).
        {3, 2, false, 213, 510, 3, 213, 511, 101},
        {3, 2, false, 213, 509, 3, 213, 510},
        {3, 0, false, -20, 274, 0, -20, 275},
        {3, 2, false, -20, 274, 0, -20, 275},
        {3, 1, false, -20, 144, 0, -20, 145},
        {3, 3, true, 224, 225, 3, 224, 225},
        {3, 3, false, 224, 225, 1, 224, 226},
        {3, 0, false, 224, 274, 2, 224, 275},
        {3, 0, false, 224, 157, 13, 224, 158},
        {3, 0, false, 89, 373, 1, 89, 374},
        {3, 3, false, 89, 373, 1, 89, 374},
        {3, 1, false, 89, 373, 0, 89, 374},
        {3, 2, false, 89, 373, 0, 89, 374},
        {3, 0, false, 423, 519, 2, 200, 520},
        {3, 1, false, 213, 514, 1, 213, 515},
        {3, 1, false, 89, 514, 1, 89, 515},
        {3, 1, false, 213, 519, 0, 300, 520},
        {3, 0, false, 89, 299, 1, 89, 300},
        {3, 1, false, 89, 299, 3, 89, 300},
        {3, 3, false, 213, 399, 1, 213, 400},
        {3, 2, false, 213, 399, 3, 213, 400},
        {3, 3, false, 224, 239, 1, 224, 240},
        {3, 0, false, 224, 239, 3, 224, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "heading " << c.heading << " route " << c.route << (c.near ? " near" : "")
                     << " from (" << c.x << "," << c.y << ")");
        currentScene = c.near ? 264 : 110;
        maintenanceRobotRoute = c.route;
        maintenanceRobotX = c.x;
        maintenanceRobotY = c.y;
        maintenanceRobotHeading = c.heading;
        StepMaintenanceRobot();
        EXPECT_EQ(maintenanceRobotHeading, c.turn);
        EXPECT_EQ(maintenanceRobotX, c.x2);
        EXPECT_EQ(maintenanceRobotY, c.y2);
        EXPECT_EQ(maintenanceRobotRoute, c.route2 < 0 ? c.route : c.route2);
    }
}

TEST_F(RobotRoutes, AStrayHeadingMovesNothing) {
    maintenanceRobotHeading = -2;
    StepMaintenanceRobot();
    EXPECT_EQ(maintenanceRobotX, 89);
    EXPECT_EQ(maintenanceRobotY, 374);
}

// Points from a damaged save at the ends of the 32-bit range: each step is defined, taken from
// the nearest point within 0x7FFF of the map's origin.
TEST_F(RobotRoutes, ExtremeSavedPointsStepWithoutOverflow) {
    for (int32_t v : {INT32_MIN, INT32_MAX}) {
        const int32_t end = v < 0 ? -0x7FFF : 0x7FFF, past = v < 0 ? -0x8000 : 0x8000;
        maintenanceRobotX = maintenanceRobotY = v;
        maintenanceRobotHeading = v < 0 ? 2 : 0;  // x - 1 at the low end, x + 1 at the high
        StepMaintenanceRobot();
        EXPECT_EQ(maintenanceRobotX, past) << v;
        EXPECT_EQ(maintenanceRobotY, end) << v;
        Place(1, v, v, v < 0 ? 2 : 0);  // y - 1 at the low end, y + 1 at the high
        Place(2, v, v, v < 0 ? 1 : 3);  // x - 1, x + 1
        StepDrone(1);
        StepDrone(2);
        EXPECT_EQ(drone1X, end) << v;
        EXPECT_EQ(drone1Y, past) << v;
        EXPECT_EQ(drone2X, past) << v;
        EXPECT_EQ(drone2Y, end) << v;
    }
}

// The corridor limits and the shaft's strict ends, one drone at a time.
TEST_F(VentSteps, CatchLimits) {
    struct Case {
        CorridorLimit limit;
        bool shaft;
        int32_t fields;  // bit f - 1: field f on
        int32_t x, y;
        bool caught;
    };
    const Case cases[] = {
        {limitA, false, 8, 159, 307, false},    {limitA, false, 8, 160, 307, true},
        {limitA, false, 0, 1, 307, true},       {limitB, false, 12, 226, 307, false},
        {limitB, false, 12, 227, 307, true},    {limitB, false, 8, 160, 307, true},
        {limit260, false, 15, 260, 307, false}, {limit260, false, 15, 261, 307, true},
        {limitA, true, 2, 193, 273, false},     {limitA, true, 2, 193, 274, true},
        {limitA, true, 1, 193, 339, true},      {limitA, true, 1, 193, 340, false},
        {limitA, true, 8, 193, 699, true},      {limitA, true, 9, 193, 339, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " fields " << c.fields << " at ("
                                        << c.x << "," << c.y << ")");
        forceField1 = c.fields & 1;
        forceField2 = (c.fields >> 1) & 1;
        forceField3 = (c.fields >> 2) & 1;
        forceField4 = (c.fields >> 3) & 1;
        Place(1, c.x, c.y, 4000);
        const bool caught = CorridorCatches(1, c.limit) || (c.shaft && ShaftCatches(1));
        EXPECT_EQ(caught, c.caught);
    }
}

// Floating point, the fraction dropped: not integer division before the sum.
TEST_F(VentSteps, SightingValuesDropTheFractionOfTheWholeSum) {
    EXPECT_EQ(SightingValue({303, 3, 67}, 200 - 226), 301);
    EXPECT_EQ(SightingValue({232, 34, 67}, 200 - 226), 218);
    EXPECT_EQ(SightingValue({75, 55, 67}, 200 - 226), 53);
    EXPECT_EQ(SightingValue({317, 3, 67}, 159 - 226), 314);
    EXPECT_EQ(SightingValue({45, 29, 67}, 159 - 226), 16);
    EXPECT_EQ(SightingValue({16, 0, 0}, 12345), 16);
}

}  // namespace

namespace {

// The chapter's words as a new game has them, with their classes (and the arrays of 118).
TEST(VentWords, NewGameValuesAndClasses) {
    struct Case {
        const char* name;
        StoryWordClass wordClass;
        int32_t value;
    };
    const Case cases[] = {
        {"drone1X", swSaved, 193},
        {"drone1Y", swSaved, 224},
        {"drone2X", swSaved, 193},
        {"drone2Y", swSaved, 440},
        {"forceField1", swSaved, 1},
        {"forceField4", swSaved, 1},
        {"droneSighting1Frame", swSaved, 0},
        {"droneSighting1Size", swSaved, 0},
        {"droneSighting2Timer", swTransient, 0},
        {"droneStepTimer", swTransient, 0},
        {"droneDeadline", swTransient, 0},
        {"maintenanceRobotX", swSaved, 89},
        {"maintenanceRobotY", swSaved, 374},
        {"maintenanceRobotRoute", swSaved, 0},
        {"maintenanceRobotStepTimer", swTransient, 0},
        {"ventEchoTime", swTransient, 0},
        {"robotWearsNecklace", swSaved, 0},
        {"barrierFrame214", swSaved, 0},
        {"barrierTimer281", swTransient, 0},
        {"robotArmFrame", swSaved, -1},
        {"robotHoverStep260", swSaved, 1},
        {"robotHoverTimer262", swTransient, 0},
        {"ventGrateExit", swSaved, 0},
        {"robotRoomLeverFrame", swSaved, 11},
        {"robotRoomSitFrame", swSaved, 11},
        {"robotRoomDoorTimer", swTransient, 0},
        {"consoleMarkerX", swSaved, 350},
        {"consoleMarkerStep", swSaved, 1},
        {"consoleMessageEnd", swTransient, 0},
        {"ventGrateBurned", swSaved, 0},
        {"memorizerRoomMachineTimer", swTransient, 0},
        {"ringDoorCloseTime", swTransient, 0},
        {"alarmMusicPiece", swConstant, 0x84D58},
        {"flyBySprite", swConstant, StoryResourceNumber(0, 7, 30001)},
        {"itemRobotHand", swConstant, StoryResourceNumber(0, 7, 10115)},
        {"memorizerCoverFrame", swSaved, 0},
        {"memorizerReachTimer", swTransient, 0},
        {"memorizerRoomSoundTime2", swTransient, 0},
        {"projectorRoomSwitchLight", swSaved, 1},
        {"projectorRoomLeftDoorCloseTime", swTransient, 0},
        {"capsuleReportLine", swSaved, 0},
        {"sensorPanelX", swSaved, 64},
        {"sensorPanelY", swSaved, 64},
        {"sensorDoorCloseTime", swTransient, 0},
        {"sensorRoomFirstShotSoundStart", swTransient, 0},
        {"sensorRoomSecondShotFrame", swSaved, 0},
        {"stoneCorridorAlarm", swSaved, 0},
        {"passageLeaveTime", swTransient, 0},
        {"broadcastSeen", swSaved, 0},
        {"hallMusicPiece", swConstant, StoryResourceNumber(0, 8, 11503)},
        {"stonePlateState", swSaved, 1},
        {"floatingStoneFrame", swSaved, 30},
        {"plateFrame", swSaved, -1},
        {"platePushLimit", swSaved, 3},
        {"touchTimer", swTransient, 0},
        {"diagramX", swSaved, 0},
        {"diagramY", swSaved, 154},
        {"activeTile", swSaved, -2},
        {"stonePlateIconTimer", swTransient, 0},
        {"hintTime", swSaved, 0},
        {"landingBayLightStep", swSaved, 1},
        {"containerFrame", swSaved, 0},
        {"securitySphereTimer", swTransient, 0},
        {"sphereDeathStep", swSaved, 0},
        {"aliensConversationId", swConstant, StoryResourceNumber(2, 45, 1)},
        {"aliensTopicStep", swSaved, 0},
        {"inventoryEnabled", swSaved, 1},
        {"inventoryIconX", swSaved, 576},
        {"inventoryIconY", swSaved, 416},
        {"stonePlateIconFrame", swSaved, 1},
        {"gunCharged", swSaved, 0},
        {"itemTiles109", swConstant, StoryResourceNumber(0, 7, 10109)},
        {"itemBiocontainer8", swConstant, StoryResourceNumber(0, 7, 10008)},
    };
    ResetStoryState();
    for (const Case& c : cases) {
        const StoryWord* w = FindStoryWord(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->wordClass, c.wordClass) << c.name;
        EXPECT_EQ(w->value, c.value) << c.name;
        if (w->variable != nullptr) {
            EXPECT_EQ(*w->variable, c.value) << c.name;
        }
    }
    const std::pair<const char*, int32_t> arrays[] = {
        {"tileX", 5}, {"tileY", 5}, {"tileTurn", 5}, {"tileDepth", 5}, {"centreStack", 4}};
    for (const auto& [name, count] : arrays) {
        const StoryWord* w = FindStoryWord(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->wordClass, swSaved) << name;
        EXPECT_EQ(w->count, count) << name;
    }
}

}  // namespace
