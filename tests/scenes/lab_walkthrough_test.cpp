// The laboratories and the laser-fight corridor played through, going on from the medical
// room with what the first rooms give (and the blue and cyan rings): the lens out of the
// analyzer, the power failure, the corridor and the ring-lock room crossed between volleys,
// the green ring, the lock lit, opened up and tried, the red ring thrown, and the lock
// opened under fire to the demo's end.
#include <gtest/gtest.h>

#include "runtime/screen_effects.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/wake_room_words.h"
#include "state/save_request.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/lab_test_support.h"

namespace {

const CloseUpWindow ringLockWindow{.open = &ringLockOpen,
                                   .x = &ringLockX,
                                   .y = &ringLockY,
                                   .zoneMap = static_cast<ResourceNumber>(ringLockZones)};

constexpr int32_t ringItems[5] = {0, itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing};

// Waits for the running volley (or the next one) to end: the aimed shot has been fired and
// the next comes no sooner than 2.6 s later.
void AfterAVolley(FirstChapterGame& game) {
    game.RunUntil([] { return laserVolleyCount > 0; }, 300, "a volley");
    game.RunUntil([] { return laserVolleyCount == 0; }, 100, "the volley's end");
}

void TryRings(FirstChapterGame& game, const int32_t colours[3]) {
    const int zones[3] = {4, 2, 1};  // 54 left, 52 mid, 51 right
    for (int s = 0; s < 3; s++) {
        FirstChapterGame::Hold(ringItems[colours[s]]);
        game.ClickWindow(ringLockWindow, zones[s]);
    }
    game.RightClickItemBack();
    game.RunFrames(1);
}

TEST(LabWalkthrough, FromTheMedicalRoomToTheDemosEnd) {
    FirstChapterGame game(true, {104, 105, 106, 107, 108, 109});
    for (int32_t item : {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun,
                         itemBlade, itemBlueRing, itemCyanRing})
        AddInventoryItem(item);
    necklaceState = 1;
    game.EnterScene(104, {}, 102);
    size_t mostRecords = 0;
    auto checkFrames = [&] {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        game.ClearRecords();
    };
    std::vector<RecordedSaveLoad> saves;
    auto keepSaves = [&] {
        saves.insert(saves.end(), game.saveLoads.begin(), game.saveLoads.end());
        game.saveLoads.clear();
    };

    // 1. Into the laboratory; the analyzer's run, and the lens.
    game.ClickWhenIdle(9);
    game.RunUntil([] { return currentScene == 105; }, 400, "the laboratory");
    game.ClickWhenIdle(12);
    game.RunUntil([] { return analyzerOpen != 0; }, 300, "the analyzer");
    for (int i = 0; i < 4; i++) game.ClickWindow(analyzerWindow, 5);
    for (int i = 0; i < 3; i++) game.ClickWindow(analyzerWindow, 3);
    ASSERT_EQ(analyzerSelector, 16);
    game.ClickWindow(analyzerWindow, 2);
    game.RunUntil([] { return analyzerTrayFrame == 100; }, 200, "the tray at 100");
    game.ClickWindow(analyzerWindow, 8);
    game.RunUntil([] { return analyzerTrayFrame == 121; }, 200, "the tray at the lens");
    game.ClickWindow(analyzerWindow, 6);
    ASSERT_EQ(heldItem, itemGlowingLens);
    game.RightClickItemBack();
    checkFrames();

    // 2. The power fails; through the dark laboratory into the corridor.
    game.RunUntil([] { return currentScene == 107; }, 600, "the dark laboratory");
    game.ClickWhenIdle(18);
    game.RunUntil([] { return currentScene == 108; }, 300, "the corridor");
    keepSaves();
    checkFrames();

    // 3. Across the corridor and into the ring-lock room between volleys; the green ring.
    game.RunUntilIdle();
    AfterAVolley(game);
    game.ClickHotspot(2);
    game.RunUntil([] { return currentScene == 109; }, 300, "the ring-lock room");
    game.RunUntilIdle();
    AfterAVolley(game);
    game.ClickHotspot(6);
    game.RunUntil([] { return greenRingTaken != 0; }, 300, "the green ring");
    FirstChapterGame::LandFlights();
    game.RunUntilIdle();

    // 4. The lock lit by the lens, the cover pried off, the switch off, a first try.
    FirstChapterGame::Hold(itemGlowingLens);
    game.ClickWhenIdle(1);
    game.RunUntil([] { return ringLockOpen != 0; }, 300, "the panel");
    ASSERT_EQ(ringLockLit, 1);
    FirstChapterGame::LandFlights();
    FirstChapterGame::Hold(itemScrewdriver);
    for (int i = 0; i < 40 && ringLockCoverOn; i++) game.ClickWindow(ringLockWindow, 10);
    ASSERT_EQ(ringLockCoverOn, 0);
    game.RightClickItemBack();
    game.ClickWindow(ringLockWindow, 5);
    ASSERT_EQ(ringLockSwitchOn, 0);
    const int32_t first[3] = {1, 2, 3};
    TryRings(game, first);
    ASSERT_EQ(ringLockDisplay, 31);
    checkFrames();

    // 5. The order read; a try with two right; the red ring thrown and picked up; the order.
    const int32_t order[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    int32_t two[3] = {order[0], order[1], order[2]};
    for (int32_t& c : two)
        if (c == 4) c = 6 - (order[0] + order[1] + order[2] - 4);  // the colour not in the order
    game.RunUntil([] { return ringLockPhase == 5; }, 100, "the blink");
    TryRings(game, two);
    ASSERT_EQ(ringLockDisplay, 32);
    game.RunUntil([] { return redRingState == 1; }, 200, "the throw");
    keepSaves();
    EXPECT_EQ(ringLockOpen, 0);
    game.ClickWhenIdle(8);
    game.RunUntil([] { return redRingState == 2; }, 300, "the red ring");
    FirstChapterGame::LandFlights();
    game.RunUntilIdle();
    game.ClickHotspot(1);
    game.RunUntil([] { return ringLockOpen != 0; }, 300, "the panel again");
    game.RunFrames(1);
    EXPECT_EQ(ringLockLit, 1);  // the lens lights it again
    TryRings(game, order);
    const int32_t opened = gameClock;
    EXPECT_EQ(laserFightMode, 2);
    game.RunUntil([] { return laserFightMode == 0; }, 100, "the fight's end");
    game.RunUntil([] { return demoPartOver != 0; }, 300, "the demo's end");
    game.RunFrames(2);
    EXPECT_EQ(currentLine, 0x10030C);
    EXPECT_TRUE(game.Said(LineKeyOf(109, 21)));
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the drone's line");
    EXPECT_EQ(gameOverLine, ringDroneDeathLine);
    EXPECT_NEAR(GameTimeDiff(gameClock, opened), 0xA0000, 2200);
    EXPECT_TRUE(game.cutscenes.empty());
    keepSaves();
    checkFrames();

    std::vector<int32_t> checkpoints;
    for (const RecordedSaveLoad& s : saves) checkpoints.push_back(s.memorySnapshot);
    EXPECT_EQ(checkpoints, (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(game.fatalErrors.empty());
    EXPECT_LE(mostRecords, 100u);
}

}  // namespace
