// Scene 113, the three-sensor door: the panel's combinations (right, two alike, wrong), its
// time-out, the laser shots of the escape, and the leave case.
#include <gtest/gtest.h>

#include "items/inventory_objects_words.h"
#include "runtime/game_tick.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/ring_lock_words.h"
#include "scenes/first/sensor_door_words.h"
#include "tests/scenes/base_rooms_env.h"

#include "runtime/scene_runner_words.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(113, n);
}

constexpr int32_t escapeLine = 0x100104;
constexpr int leftSensor = 4, midSensor = 2, rightSensor = 1;

// In 113 before the open panel, the ring lock's order (left, mid, right) cyan, green, blue.
void AtThePanel(BaseRoomsGame& game,
                const std::vector<std::pair<std::string, int32_t>>& words = {}) {
    ringLockTargetLeft = 2;
    ringLockTargetMid = 3;
    ringLockTargetRight = 1;
    game.EnterScene(113, words, 114);
    game.RunUntilIdle();
    game.Arrive(5, 0);
    ASSERT_EQ(sensorPanelOpen, 1);
    ASSERT_EQ(inventoryFrozen, 1);
}

void RingOn(BaseRoomsGame& game, int32_t ring, int sensor) {
    FirstChapterGame::Hold(ring);
    game.ClickWindowZone(ringLockZones, sensor, sensorPanelX, sensorPanelY);
}

TEST(SensorDoor, TheRightCombinationOpensTheDoor) {
    BaseRoomsGame game;
    pendingGameOverLine = escapeLine;
    gameOverTime = ClockPlus(0x100000);
    AtThePanel(game);
    EXPECT_EQ(leftSensorTarget, 2);
    RingOn(game, itemCyanRing, leftSensor);
    EXPECT_EQ(leftSensorRing, 2);
    EXPECT_TRUE(game.Played(ringPlacedSound));
    EXPECT_EQ(heldItem, itemCyanRing) << "the ring stays on the cursor";
    RingOn(game, itemGreenRing, midSensor);
    RingOn(game, itemBlueRing, rightSensor);
    EXPECT_EQ(rightSensorRing, 1);
    game.RunFrames(1);
    EXPECT_EQ(sensorDisplayFrame, 33);
    EXPECT_EQ(sensorDoorStep, 1);
    EXPECT_TRUE(game.Played(doorOpenSound));
    EXPECT_NEAR(GameTimeDiff(gameOverTime, gameClock), 0x30000, 2 * BaseRoomsGame::frameUnits);
    EXPECT_EQ(movingItem, itemBlueRing) << "the ring flies back";
    EXPECT_EQ(inventoryFrozen, 0);

    // Five seconds later the time-out closes the door again.
    pendingGameOverLine = 0;
    game.ClearRecords();
    game.RunUntil([] { return sensorDoorStep == -1; }, 300, "the time-out");
    EXPECT_TRUE(game.Played(doorCloseSound));
    EXPECT_TRUE(game.Played(failureBeepSound));
}

TEST(SensorDoor, TwoAlikeAndWrongCombinations) {
    {
        BaseRoomsGame game;
        AtThePanel(game, {{"sensorDoubleRingCount", 3}});
        RingOn(game, itemCyanRing, leftSensor);
        RingOn(game, itemCyanRing, midSensor);
        game.RunFrames(1);
        EXPECT_EQ(sensorDisplayFrame, 5);
        EXPECT_TRUE(game.Played(failureBeepSound));
        EXPECT_EQ(sensorDoubleRingCount, 4);
        EXPECT_TRUE(game.Said(Line(81)));
    }
    {
        BaseRoomsGame game;
        AtThePanel(game, {{"sensorDoubleRingCount", 4}});
        RingOn(game, itemCyanRing, leftSensor);
        RingOn(game, itemCyanRing, rightSensor);
        game.RunFrames(1);
        EXPECT_EQ(sensorDisplayFrame, 5);
        EXPECT_FALSE(game.Said(Line(81))) << "every fourth time only";
    }
    {
        BaseRoomsGame game;
        AtThePanel(game, {{"sensorWrongComboCount", 3}});
        RingOn(game, itemBlueRing, leftSensor);
        RingOn(game, itemGreenRing, midSensor);
        RingOn(game, itemCyanRing, rightSensor);
        game.RunFrames(1);
        EXPECT_EQ(sensorDisplayFrame, 31) << "one ring in place";
        EXPECT_EQ(sensorWrongComboCount, 4);
        EXPECT_TRUE(game.Said(Line(82)));
        EXPECT_EQ(sensorDoorStep, 0);
    }
}

TEST(SensorDoor, TheShotsOfTheEscape) {
    BaseRoomsGame game;
    pendingGameOverLine = escapeLine;
    gameOverTime = ClockPlus(0x10000);
    game.EnterScene(113, {{"sensorDoorFrame", 20}}, 114);
    game.RunUntil([] { return sensorRoomFirstShot != 0; }, 100, "the first shot");
    EXPECT_LT(GameTimeDiff(gameOverTime, gameClock), 0x4000 + 2 * BaseRoomsGame::frameUnits);
    game.RunUntil([] { return sensorRoomSecondShot != 0; }, 20, "the second shot");
    EXPECT_EQ(sensorRoomFirstShotFrame, 2);

    // The way through the door waits for both.
    game.StandInZone(3, 3);
    walkAction = 3;
    game.RunFrames(1);
    EXPECT_EQ(nextScene, 113);
    game.RunUntil([] { return nextScene == 112; }, 60, "the way out after the shots");
    EXPECT_EQ(sensorRoomFirstShot, 0);
    EXPECT_EQ(sensorRoomSecondShot, 0);
}

TEST(SensorDoor, TheLeaveCaseClearsThePanel) {
    BaseRoomsGame game;
    AtThePanel(game);
    RingOn(game, itemCyanRing, leftSensor);
    game.RunFrames(1);
    ASSERT_NE(sensorDisplayFrame, 0);
    FirstChapterGame::EmptyHands();
    game.EnterScene(114, {}, 113);
    EXPECT_EQ(sensorDisplayFrame, 0);
    EXPECT_EQ(sensorPanelOpen, 0);
    EXPECT_EQ(leftSensorRing, 0);
    EXPECT_EQ(sensorSequenceStep, 0);
    EXPECT_EQ(inventoryFrozen, 0);
}

TEST(SensorDoor, ThePanelDragsWithinItsBounds) {
    BaseRoomsGame game;
    AtThePanel(game);
    game.Drag(sensorPanelX + 100, sensorPanelY + 150, 639, 479, 10);
    EXPECT_EQ(sensorPanelX, 432);
    EXPECT_EQ(sensorPanelY, 272);
}

}  // namespace
