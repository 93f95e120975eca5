// The whole first chapter on the generated data, in three runs (both demo stops end play):
// A, a new easy game to the opened ring-lock door of 109; B, from the robot control room after
// the fight to the solved tile puzzle; C, on from there after the broadcast: the escape through
// the vents to the container in the hangar, films 4, 10 and 11 and the disc-2 prompt into the
// colony.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/main_loop.h"
#include "engine/utilities.h"
#include "engine/winmain.h"
#include "frontend/setup_screen.h"
#include "items/memorizer_texts.h"
#include "items/memorizer_words.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/scene_registry.h"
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
    ExpectTheDronesLineDue(opened);
    game.RunUntil([] { return currentScene == 1; }, 400, "the main menu");
    run.Keep();
    EXPECT_EQ(run.Checkpoints(), (std::vector<int32_t>{1, 4}));
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

// The robot control room after the fight: the hero in from 109 with the rings, the lens and
// the first rooms' items; the lock opened under fire (the drone's death 10 s away, the alarm
// playing).
void AfterTheFight(FirstChapterGame& game) {
    for (int32_t item :
         {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun, itemBlade,
          itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing, itemGlowingLens})
        AddInventoryItem(item);
    pendingGameOverLine = 0x100102;
    gameOverTime = ClockPlus(0x90000);
    musicTheme = 98;
    game.EnterScene(110,
                    {{"laserFightMode", 0},
                     {"necklaceState", 1},
                     {"labPowerState", 3},
                     {"lensOut", 1},
                     {"analyzerSelector", -1},
                     {"ringLockTargetLeft", 2},
                     {"ringLockTargetMid", 3},
                     {"ringLockTargetRight", 1}},
                    109);
}

TEST(ChapterWalkthrough, B_FromTheRobotRoomToTheSolvedPuzzle) {
    FirstChapterGame game(true, {110, 111, 112, 113, 114, 115, 116, 117, 118});
    AfterTheFight(game);
    RunRecords run{game};
    PlayToTheSolvedPuzzle(game, run);
    EXPECT_EQ(demoPartOver, 1);
    EXPECT_TRUE(HasItem(itemMemorizer));
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

// The aliens' talk in 117, every topic told, and the walk out to 114 with what they handed over.
void TheAliensTalk(FirstChapterGame& game, RunRecords& run) {
    std::vector<int32_t> taken;
    if (!escape_road::TheAliensTalk(
            game, [&] { run.Keep(); }, &taken))
        FAIL() << game.failure;
    EXPECT_EQ(taken, (std::vector<int32_t>{20, 30, 40, 50, 90}));
    for (int32_t item : {itemGun, itemGunLoad, itemSecretSign})
        EXPECT_TRUE(HasItem(item)) << std::hex << item;
    const std::vector<int32_t> checkpoints = run.Checkpoints();
    EXPECT_EQ(std::count(checkpoints.begin(), checkpoints.end(), 3), 1);
}

// From the broadcast film through the escape and films 4, 10 and 11 into the colony; on a
// level-3 install (`installed`: the registry as the set-up writes it) film 11 is on the hard
// disc and no disc is asked for.
void TheEscape(bool installed) {
    std::vector<int32_t> scenes = {1,   5,   8,   101, 103, 102, 104, 105, 109, 110, 111,
                                   112, 113, 114, 115, 116, 117, 118, 151, 153, 155, 301};
    for (const SceneTableRow& row : sceneTable)
        if (row.scene > 200 && row.scene < 300) scenes.push_back(row.scene);
    HarnessOptions options = FirstChapterGame::Options(true, scenes);
    if (installed) {
        options.beforeStart = [](const std::string& root) {
            WriteRegistryString(setupRegistryKey, "C:\\TV-QUIL");
            WriteRegistryString(installTypeKey, "3");
            WriteRegistryString(cd1PathKey, (root + "/").c_str());
            WriteRegistryString(cd2PathKey, (root + "/").c_str());
        };
    }
    FirstChapterGame game(options);
    if (installed) {
        ASSERT_EQ(installType, 3);
    }
    AfterTheFight(game);
    RunRecords run{game};
    PlayToTheSolvedPuzzle(game, run);
    ASSERT_EQ(demoPartOver, 1);

    // From the broadcast film into 117.
    demoPartOver = 0;
    game.RightClickItemBack();
    game.EnterScene(117, {}, 5);
    ASSERT_NO_FATAL_FAILURE(TheAliensTalk(game, run));
    ASSERT_NO_FATAL_FAILURE(EscapeIntoTheVents(game, run));
    ASSERT_NO_FATAL_FAILURE(ThroughTheVentsTo103(game, run));
    ASSERT_NO_FATAL_FAILURE(TheNecklaceOff(game, run));
    ASSERT_NO_FATAL_FAILURE(TheRobotAtItsStation(game, run));
    ASSERT_NO_FATAL_FAILURE(IntoTheContainer(game, run));
    ASSERT_FALSE(run.films.empty());
    EXPECT_EQ(run.films.back(), 4);
    EXPECT_FALSE(HasItem(itemCrystalCone));
    EXPECT_FALSE(HasItem(itemBiocontainer8));
    const std::string keyCode = memorizerTexts.keyCodeField;
    EXPECT_NE(keyCode, initialMemorizerTexts.keyCodeField);
    for (int32_t i = 0; i < localCodeCount; i++)
        EXPECT_NE(keyCode, memorizerTexts.localCodeList[i]) << "local code " << i;

    // Film 4 passes the capture checks into films 10 and 11; without an install the second
    // disc is asked for, and OK (no-disc mode finds it) goes on into the colony.
    bool discAsked = false;
    if (!escape_road::IntoTheColony(
            game, [&] { run.Keep(); }, &discAsked))
        FAIL() << game.failure;
    EXPECT_EQ(discAsked, !installed);
    EXPECT_EQ(currentScene, 301);
    EXPECT_EQ(cutsceneToPlay, 0);
    ASSERT_GE(run.films.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(run.films.end() - 3, run.films.end()),
              (std::vector<int32_t>{4, 10, 11}));
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

TEST(ChapterWalkthrough, C_TheEscape) {
    TheEscape(false);
}

TEST(ChapterWalkthrough, D_TheEscapeOnALevel3InstallAsksForNoDisc) {
    TheEscape(true);
}

}  // namespace
