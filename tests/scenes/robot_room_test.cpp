// Room 110 on generated data: the lever and the door, the alarm and its deadly door, the
// narrow escape, the seat at the console, the exits to room 111 and the lights on 5-5-5.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/robot_room.h"
#include "scenes/first/vent_maze_words.h"
#include "tests/scenes/quiet_run.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return (110 << 22) + n;
}

HarnessOptions RoomOptions(bool format555 = false) {
    HarnessOptions o;
    o.scenes = {110, 153, 111, 109, 209};
    o.pixelFormat555 = format555;
    return o;
}

std::vector<RecordedSound> SoundsOf(const SceneHarness& game, ResourceNumber sound) {
    std::vector<RecordedSound> found;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == sound) found.push_back(s);
    return found;
}

// The hero stands where an arrival action's zone is and the action is pending.
void ArriveFor(SceneHarness& game, int32_t x, int32_t y, int32_t facing, int32_t action) {
    PlacePlayer(x, y, facing);
    walkAction = action;
    game.RunFrames(1);
}

// A new game's room: the door closed, the lever up, the robot without the NECKLACE.
class RobotRoom : public ::testing::Test {
protected:
    SceneHarness game{RoomOptions()};
    void SetUp() override {
        game.EnterScene(110, {}, 111);
        game.RunFrames(30);  // the step in
        game.ClearRecords();
    }
    void Pull() {
        ArriveFor(game, 397, 335, 2, 7);
        game.RunUntil([] { return robotRoomPullStep == 0 && robotRoomLeverStep == 0; }, 120,
                      "the pull and the lever to end");
    }
};

TEST_F(RobotRoom, OnePullMovesTheLeverOnce) {
    Pull();
    EXPECT_EQ(robotRoomLeverFrame, 1);
    EXPECT_EQ(robotRoomDoorFrame, 1);
    EXPECT_EQ(robotRoomDoorStep, 0);
    EXPECT_EQ(SoundsOf(game, robotRoomLeverSound).size(), 1u);
    EXPECT_TRUE(SoundsOf(game, doorOpenSound).empty());
    EXPECT_NE(playerActor.state, 0) << "shown again";
    bool drawn = false;
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            drawn |= r.no == static_cast<ResourceNumber>(robotRoomPullSprite) &&
                     r.alphaNo == static_cast<ResourceNumber>(robotRoomPullAlpha);
    EXPECT_TRUE(drawn);

    robotWearsNecklace = 1;  // no alarm for this pull
    game.ClearRecords();
    Pull();
    EXPECT_EQ(robotRoomLeverFrame, 11);
    EXPECT_EQ(SoundsOf(game, robotRoomLeverSound).size(), 1u);
    const auto opens = SoundsOf(game, doorOpenSound);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].pan, 2000);
    EXPECT_GT(robotRoomDoorFrame, 1);
}

TEST_F(RobotRoom, OpeningTheDoorWithoutTheNecklaceIsDeadly) {
    robotRoomDoorStep = 1;
    game.RunUntil([] { return robotRoomDoorFrame == 2; }, 10, "the door's first step");
    auto overlay = [&] {
        for (const DLREC& r : game.displays.back().records)
            if (r.no == static_cast<ResourceNumber>(robotRoomAlarmSprite) && r.Z == 4) return true;
        return false;
    };
    EXPECT_TRUE(overlay());
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return pendingGameOverLine != 0; }, 40, "the deadly door");
    EXPECT_EQ(pendingGameOverLine, 0x100103);
    EXPECT_EQ(robotRoomDoorFrame, 15);
    EXPECT_EQ(gameOverTime, GameTimeAdd(gameClock, 0x6000));
}

TEST_F(RobotRoom, WithTheNecklaceTheDoorIsSafe) {
    robotWearsNecklace = 1;
    robotRoomDoorStep = 1;
    game.RunUntil([] { return robotRoomDoorFrame == 20; }, 40, "the door to open");
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(inputLocked, 0);
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            EXPECT_NE(r.no, static_cast<ResourceNumber>(robotRoomAlarmSprite));
    // Left open, it closes by itself five seconds later.
    const int opened = game.frame;
    game.RunUntil([] { return robotRoomDoorStep == -1; }, 200, "the door to close by itself");
    EXPECT_NEAR(game.frame - opened, 5 * 1000 / 33, 3);
}

TEST_F(RobotRoom, NarrowEscape) {
    game.EnterScene(110, {}, 109);
    pendingGameOverLine = 0x100102;
    gameOverTime = GameTimeAdd(gameClock, 0x50000);
    robotRoomDoorFrame = 7;
    robotRoomDoorStep = -1;
    playingMusic = alarmMusicPiece;
    medleyPart = 3;
    previousMedleyPart = 2;
    soundServiceOff = 1;  // the service would take the fade request at once
    Scene110();
    soundServiceOff = 0;
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(musicFadeMs.load(), 1000);
    EXPECT_EQ(currentLine, Line(narrowEscapeLine));
    EXPECT_NEAR(GameTimeDiff(robotRoomMusicTime, gameClock), 0x30000, 64);
    const int start = game.frame;
    game.RunUntil([] { return robotRoomMusicTime == 0; }, 120, "the music to come back");
    EXPECT_NEAR(game.frame - start, 3 * 1000 / 33, 2);
    EXPECT_EQ(musicTheme, 1);
    EXPECT_EQ(medleyPart, 6);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(earlierMedleyPart, 2);
    EXPECT_GE(medleyPiecesLeft, 12);
    EXPECT_LE(medleyPiecesLeft, 18);
    EXPECT_EQ(queuedMusic.load(), 0u);
}

TEST_F(RobotRoom, ARingSeatsTheHeroAtTheConsole) {
    heldItem = cursorShape = itemRedRing;
    ArriveFor(game, 338, 341, 4, 9);
    EXPECT_EQ(keepHeldItem, 1);
    EXPECT_EQ(walkAction, 0);
    game.RunUntil([] { return nextScene == 153; }, 60, "the console scene");
    EXPECT_EQ(heldItem, itemRedRing);
    EXPECT_EQ(keepHeldItem, 0);
    std::vector<int> frames;
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            if (r.no == static_cast<ResourceNumber>(robotRoomSitSprite) &&
                (frames.empty() || frames.back() != r.fr))
                frames.push_back(r.fr);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 12);
    EXPECT_EQ(frames.back(), 30);
}

TEST_F(RobotRoom, AnEmptyHandAtTheConsole) {
    ArriveFor(game, 338, 341, 4, 9);
    EXPECT_EQ(currentLine, Line(9));
    EXPECT_EQ(SoundsOf(game, consoleSound).size(), 1u);
    EXPECT_EQ(robotRoomSitStep, 0);
}

TEST_F(RobotRoom, ThingsOfRoom111AndTheWaysThere) {
    game.ClickHotspot(1);
    EXPECT_EQ(arrivalHotspot, 9);
    EXPECT_EQ(entryPoint, 1);
    EXPECT_EQ(walkAction, 11);
    for (int32_t x : {449, 450}) {
        PlacePlayer(x, 360, 3);
        entryPoint = walkAction = 0;
        game.ClickHotspot(17);
        EXPECT_EQ(walkAction, 11) << x;
        EXPECT_EQ(entryPoint, x < 450 ? 1 : 2) << x;
    }
}

TEST(RobotRoomLights, AmberOnA555Display) {
    SceneHarness game(RoomOptions(true));
    game.EnterScene(110, {}, 111);
    bool amber = false;
    for (const DLREC& r : game.displays.back().records)
        amber |= r.op == opPixel && r.colour == 0x7FAA;
    EXPECT_TRUE(amber);
}

TEST(RobotRoomRuns, ThreeHundredFrames) {
    SceneHarness game(RoomOptions());
    for (int32_t from : {111, 109, 209, 0}) {
        game.EnterScene(110, {}, from);
        game.RunFrames(300);
        ExpectQuietRun(game, std::to_string(from));
    }
}

}  // namespace
