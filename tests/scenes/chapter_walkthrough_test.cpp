// The whole first chapter on the generated data, in three runs (both demo stops end play):
// A, a new easy game to the opened ring-lock door of 109; B, from the robot control room after
// the fight to the solved tile puzzle.
#include <gtest/gtest.h>

#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "state/save_request.h"
#include "tests/scenes/chapter_stages.h"

namespace {

constexpr int32_t demoOverLine = 0x10030C;

TEST(ChapterWalkthrough, A_ANewEasyGameToTheRingLockDoor) {
    FirstChapterGame game(true, {1, 101, 102, 103, 104, 105, 106, 107, 108, 109});
    game.NewGame(1);
    ASSERT_EQ(easyMode, 1);
    RunRecords run{game};
    PlayIntoTheMedicalRoom(game, run);
    FetchTheTwoRings(game, run);
    for (int32_t item : {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun,
                         itemBlade, itemBlueRing, itemCyanRing})
        EXPECT_TRUE(HasItem(item)) << std::hex << item;
    int32_t opened = 0;
    PlayToTheOpenedLock(game, run, opened);
    EXPECT_EQ(gameOverLine, 0) << "no aimed shot hit";

    game.RunUntil([] { return demoPartOver != 0; }, 300, "the demo's end");
    EXPECT_EQ(playerActor.destX, 122) << "walked to the opened door";
    EXPECT_EQ(playerActor.destY, 419);
    game.RunFrames(2);
    EXPECT_EQ(currentLine, demoOverLine);
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the drone's line");
    EXPECT_EQ(gameOverLine, 0x100102);
    EXPECT_NEAR(GameTimeDiff(gameClock, opened), 0xA0000, 2200);
    game.RunUntil([] { return currentScene == 1; }, 400, "the main menu");
    run.Keep();
    EXPECT_EQ(run.Checkpoints(), (std::vector<int32_t>{1, 4}));
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

TEST(ChapterWalkthrough, B_FromTheRobotRoomToTheSolvedPuzzle) {
    FirstChapterGame game(true, {110, 111, 112, 113, 114, 115, 116, 117, 118});
    for (int32_t item :
         {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun, itemBlade,
          itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing, itemGlowingLens})
        AddInventoryItem(item);
    // The lock opened under fire: the drone's death 10 s away, the alarm playing.
    pendingGameOverLine = 0x100102;
    gameOverTime = ClockPlus(0x90000);
    musicTheme = 98;
    game.EnterScene(110,
                    {{"laserFightMode", 0},
                     {"necklaceState", 1},
                     {"labPowerState", 3},
                     {"ringLockTargetLeft", 2},
                     {"ringLockTargetMid", 3},
                     {"ringLockTargetRight", 1}},
                    109);
    RunRecords run{game};
    PlayToTheSolvedPuzzle(game, run);
    EXPECT_EQ(demoPartOver, 1);
    EXPECT_TRUE(HasItem(itemMemorizer));
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

}  // namespace
