// Scene 108, the laser-fight door, on the generated data: the entrances with
// checkpoint 1, the walking speed and the fight's music, the beams the scene
// draws and frees, the exposed zones, and the corridor with the power out or
// the fight over.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/vent_maze_words.h"
#include "state/save_request.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/lab_test_support.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

// The music words as 108's enter case left them (the sound service takes them
// later).
ResourceNumber switchAtEntry = 0;
int32_t themeAtEntry = 0, pieceIndexAtEntry = 0, frameStepAtEntry = 0, requestAtEntry = -1;

HarnessOptions RecordingEntry() {
    return {.scenes = {108}, .registerScenes = [](SceneRegistry& r) {
                RegisterScene(
                    r, 108,
                    [](int32_t scene) {
                        EnterLaserDoor(scene);
                        switchAtEntry = switchMusic;
                        themeAtEntry = musicTheme;
                        pieceIndexAtEntry = themePieceIndex;
                        frameStepAtEntry = playerActor.frameStep;
                        requestAtEntry = saveLoadRequest;
                    },
                    Scene108);
            }};
}

TEST(LaserDoor, FromALaboratoryACheckpointTheFastWalkAndTheFightMusic) {
    for (int32_t from : {105, 107}) {
        SceneHarness game(RecordingEntry());
        game.EnterScene(108, {}, from);
        SCOPED_TRACE(from);
        ASSERT_EQ(game.saveLoads.size(), 1u);
        EXPECT_EQ(game.saveLoads[0].request, 2);
        EXPECT_EQ(game.saveLoads[0].memorySnapshot, 1);
        EXPECT_EQ(requestAtEntry, 0);
        EXPECT_EQ(laserDoorVisited, 1);
        EXPECT_EQ(frameStepAtEntry, 1248);
        const int32_t r = static_cast<int32_t>(switchAtEntry) - laserFightMusicPiece;
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 2);
        EXPECT_EQ(pieceIndexAtEntry, r + 1);
        EXPECT_EQ(themeAtEntry, 8);
        EXPECT_EQ(laserDoorFrame, from == 105 ? 20 : 1);
    }
}

TEST(LaserDoor, FightMusicOnlyWhenNotAlreadyPlayingAndNotWithTheNecklace) {
    {
        SceneHarness game(RecordingEntry());
        musicTheme = 8;
        switchMusic = 0;
        game.EnterScene(108, {}, 109);
        EXPECT_EQ(switchAtEntry, 0u);
        EXPECT_TRUE(game.saveLoads.empty());
    }
    {
        SceneHarness game(RecordingEntry());
        game.EnterScene(108, {{"robotWearsNecklace", 1}}, 109);
        EXPECT_EQ(themeAtEntry, 1);
        EXPECT_EQ(switchAtEntry, 0u);
    }
}

TEST(LaserDoor, BeamsAreDrawnAndFreed) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {{"laserAlienState", 0}, {"laserVolleyTime", 0x7FFFFFF}}, 109);
    laserVolleyTime = GameTimeAdd(gameClock, 0x1000000);
    laserAlienShotFrame[0] = 1;
    laserVolleyFrame[1] = 28;
    laserVolleyFrame[2] = 30;
    game.RunFrames(1);
    EXPECT_TRUE(HasSprite(game.displays.back(), corridorBeamSprite, 0, 140));
    EXPECT_TRUE(HasSprite(game.displays.back(), corridorBeamSprite, 28, 150));
    EXPECT_TRUE(HasSprite(game.displays.back(), corridorBeamSprite, 30, 481));
    // Freed at 6 (alien shots), and at 29 and 40 (volleys).
    game.RunUntil([] { return laserAlienShotFrame[0] == 0; }, 20, "the alien shot to end");
    game.RunUntil([] { return laserVolleyFrame[2] == 0; }, 30, "the long beam to end");
    EXPECT_EQ(laserVolleyFrame[1], 0);
    for (const auto& [start, freed] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {20, 25}, {25, 29}, {40, 50}, {50, 60}}) {
        laserVolleyFrame[0] = start;
        int32_t last = start;
        game.RunUntil(
            [&last] {
                if (laserVolleyFrame[0] != 0) last = laserVolleyFrame[0];
                return laserVolleyFrame[0] == 0;
            },
            30, "a beam to end");
        EXPECT_EQ(last, freed - 1) << start;
    }
}

TEST(LaserDoor, ExposedZonesBlockSavingWhileTheFightGoesOn) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 109);
    Settle(game);
    for (int32_t zone : {1, 3, 7, 4, 6, 2}) {
        HoldVolleys();
        WalkTo(game, 108, zone);
        const bool exposed = zone == 1 || zone == 3 || zone == 7;
        EXPECT_EQ(sequenceActive, exposed ? 1 : 0) << zone;
    }
}

TEST(LaserDoor, WithThePowerOutTheDoorLeadsToTheDarkLaboratory) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {{"labPowerState", 2}, {"brokenDoorStep", 1}, {"brokenDoorFrame", 15}},
                    109);
    Settle(game);
    game.ClickHotspot(1);
    game.RunUntil([] { return currentScene == 107; }, 200, "the dark laboratory");
}

TEST(LaserDoor, AfterTheFightTheUpArrowCarriesTheHangarClickInto109) {
    SceneHarness game({.scenes = {108, 109}});
    game.EnterScene(108, {{"laserFightMode", 0}}, 109);
    Settle(game);
    for (int zone : {3, 19}) {
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(108, 2, zone, &x, &y));
        game.Hover(x, y);
        EXPECT_EQ(cursorHotspot, 0) << zone;
    }
    game.ClickHotspot(4);
    EXPECT_EQ(arrivalHotspot, 11);
    game.RunUntil([] { return currentScene == 109; }, 200, "scene 109");
    EXPECT_EQ(game.sceneChanges.back().to, 109);
}

TEST(LaserDoor, TheHotspots) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    const HotspotRow rows[] = {
        {1, "DOOR", nullptr, 485, 365, 0, 4},         {2, "", &cursorArrowLeft, 232, 364, -1, 1},
        {3, "ALIEN", nullptr, 0, 0, -1, 0, 31},       {4, "", &cursorArrowUp, 0, 0, -1, 0, 3},
        {19, "", &cursorArrowRight, 232, 364, -1, 1},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 425, 375);
    EXPECT_EQ(arrivalHotspot, 17) << "the right arrow's click carried into 109";
    // The open door leads back to the laboratory; the hero stands where it stays
    // open.
    laserDoorFrame = 20;
    CheckHotspotRow(game, {1, "", &cursorArrowRight, 504, 359, 0, 6}, 485, 365);
    // With the power out the broken door is always the way out.
    laserDoorFrame = 1;
    labPowerState = 2;
    CheckHotspotRow(game, {1, "", &cursorArrowRight, 504, 359, 0, 6}, 425, 375);
    // The fight over: no alien, no right arrow.
    labPowerState = 0;
    laserFightMode = 0;
    CheckHotspotRow(game, {3, "", nullptr, -1, -1}, 425, 375);
    CheckHotspotRow(game, {19, "", nullptr, -1, -1}, 425, 375);
}

TEST(LaserDoor, TheEntrances) {
    struct Case {
        int32_t from, entry, x, y, facing;
    };
    const Case cases[] = {{105, 0, 504, 359, 6}, {107, 0, 504, 359, 6}, {109, 0, 232, 364, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SceneHarness game({.scenes = {108}});
        entryPoint = c.entry;
        game.EnterScene(108, {}, c.from);
        ExpectSteppedIn(c.x, c.y, c.facing);
        EXPECT_EQ(laserDoorFrame, c.from == 105 ? 20 : 1);
    }
    // From 109 through its exit: placed, then the walk up to the door.
    SceneHarness game({.scenes = {108}});
    entryPoint = 1;
    game.EnterScene(108, {}, 109);
    EXPECT_EQ(walkAction, 4);
    game.RunFrames(2);
    EXPECT_EQ(playerActor.destX, 485);
    EXPECT_EQ(playerActor.destY, 365);
    EXPECT_EQ(playerActor.destFacing, 0);
}

TEST(LaserDoor, TheDoorsSounds) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 105);
    HoldVolleys();
    game.RunUntilIdle();
    // The card door closes behind the hero once he is out of zones 4 and 6.
    StandAt(game, 425, 375);
    EXPECT_EQ(laserDoorStep, -1);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 2), 0, 0);
    // The broken door slams at the top of its swing.
    labPowerState = 2;
    brokenDoorFrame = 19;
    brokenDoorStep = 1;
    laserDoorTimer = GameTimeAdd(gameClock, 1);
    game.ClearRecords();
    game.RunFrames(1);
    EXPECT_EQ(brokenDoorStep, -1);
    ExpectPlayedOnce(game, MakeResourceNumber(107, rtSound, 1), -1000, 10000);
}

TEST(LaserDoor, TheBrokenDoorPausesAtFifteenBeforeSwingingUp) {
    // Falling below 16, the broken door turns (step +1) and waits 0x7000 before
    // the next step.
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {{"labPowerState", 2}}, 109);
    HoldVolleys();
    brokenDoorFrame = 16;
    brokenDoorStep = -1;
    laserDoorTimer = GameTimeAdd(gameClock, 1);
    game.RunFrames(1);
    EXPECT_EQ(brokenDoorFrame, 15);
    EXPECT_EQ(brokenDoorStep, 1);
    EXPECT_EQ(laserDoorTimer, GameTimeAdd(gameClock, 0x7000));
    EXPECT_TRUE(HasSprite(game.displays.back(), laserDoorSprite, 15, 10));
    // At 17 going down it only steps on.
    brokenDoorFrame = 17;
    brokenDoorStep = -1;
    laserDoorTimer = GameTimeAdd(gameClock, 1);
    game.RunFrames(1);
    EXPECT_EQ(brokenDoorFrame, 16);
    EXPECT_EQ(brokenDoorStep, -1);
}

TEST(LaserDoor, TheOpenDoorStaysOpenWhileTheHeroIsInZoneFourOrSix) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 105);
    HoldVolleys();
    for (const auto& [zone, closes] :
         {std::pair{4, false}, std::pair{6, false}, std::pair{2, true}}) {
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(108, 1, zone, &x, &y)) << zone;
        laserDoorFrame = 20;
        laserDoorStep = 0;
        StandAt(game, x, y);
        ASSERT_EQ(playerActor.zone, zone);
        EXPECT_EQ(laserDoorStep, closes ? -1 : 0) << zone;
    }
}

TEST(LaserDoor, AfterTheSwipeTheHeroWalksThroughToTheLaboratory) {
    // Action 0x104: the walk to (504, 359) facing 0, then action 6 leads on.
    SceneHarness game({.scenes = {108, 105}});
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    Settle(game);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(108, 1, 4, &x, &y));
    StandAt(game, x, y);
    laserDoorFrame = 20;
    walkAction = 0x104;
    game.RunFrames(1);
    EXPECT_EQ(playerActor.destX, 504);
    EXPECT_EQ(playerActor.destY, 359);
    EXPECT_EQ(playerActor.destFacing, 0);
    EXPECT_EQ(walkAction, 6);
    game.RunUntil([] { return currentScene == 105; }, 300, "the laboratory");
}

// A click on the alien turns the hero towards (194, 278): met from just either side of that
// point's x and y, the facing (30-degree sectors counter-clockwise from screen right) tells.
TEST(LaserDoor, TheAlienTurnsTheHeroTowards194And278) {
    struct Case {
        int32_t x, y, facing;
    };
    const Case cases[] = {{300, 279, 5}, {300, 278, 6}, {194, 400, 2}, {195, 400, 3}};
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    Settle(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PlacePlayer(c.x, c.y, 0);
        game.RunFrames(1);
        playerActor.targetFacing = -1;
        game.ClickHotspot(3);
        EXPECT_EQ(playerActor.targetFacing, c.facing);
        EXPECT_EQ(currentLine, (108 << 22) + 31);
    }
}

// The foreground at 415, the door at 10, the waiting alien at 130; with the power out the
// dark corridor at 0.
TEST(LaserDoor, EachSpriteAtItsDepth) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    laserAlienState = 1;
    laserAlienWaitEnd = GameTimeAdd(gameClock, 0x100000);
    laserDoorFrame = 1;
    game.RunFrames(1);
    ExpectDrawn(game, {{108, 50, 1, 415}, {108, 1, 1, 10}, {108, 3, 1, 130}});
    labPowerState = 2;
    brokenDoorFrame = 17;
    brokenDoorStep = 0;
    game.RunFrames(1);
    ExpectDrawn(game, {{108, 5, 1, 0}, {108, 1, 17, 10}});
}

TEST(LaserDoor, ArrivalsAtTheDoorAndTheWayOut) {
    SceneHarness game({.scenes = {108}});
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    Settle(game);
    // The way to 109: entrance 1.
    entryPoint = 0;
    game.Arrive(1);
    EXPECT_EQ(entryPoint, 1);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 109);
    // At the closed door without a card: nothing.
    game.EnterScene(108, {}, 109);
    HoldVolleys();
    Settle(game);
    game.Arrive(4);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(laserDoorStep, 0);
    // With a card: the swipe, gesture 3 facing 2 held 0x2000; the reader and the door's
    // sound at its turning point.
    for (int32_t card : {itemACard, itemCardFromHall}) {
        SCOPED_TRACE(card);
        laserDoorFrame = 1;
        laserDoorStep = 0;
        FirstChapterGame::Hold(card);
        game.ClearRecords();
        ArriveForGesture(game, {4, 3, 2, 0x2000});
        EXPECT_EQ(laserDoorStep, 1);
        ExpectPlayedOnce(game, MakeResourceNumber(101, rtSound, 6), 0, 0);
        ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), 0, 0);
        game.RunUntil([] { return walkAction == 0x104; }, 200, "the gesture's end");
        EXPECT_EQ(playerActor.targetFacing, 0);
        FirstChapterGame::EmptyHands();
        walkAction = 0;
        Settle(game);
    }
}

}  // namespace
