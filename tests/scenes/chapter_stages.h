// Stages of the first chapter played through, shared by the walk-throughs: each plays on from
// where the one before it ends.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "items/inventory_panel_words.h"
#include "runtime/music_themes.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/robot_room_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/lab_test_support.h"

// What a long run keeps of its frames between stages: the most records a frame held, the saves
// and the fatal errors.
struct RunRecords {
    FirstChapterGame& game;
    size_t mostRecords = 0;
    std::vector<RecordedSaveLoad> saves;
    std::vector<RecordedError> errors;
    void Keep() {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        saves.insert(saves.end(), game.saveLoads.begin(), game.saveLoads.end());
        errors.insert(errors.end(), game.fatalErrors.begin(), game.fatalErrors.end());
        game.ClearRecords();
    }
    std::vector<int32_t> Checkpoints() const {
        std::vector<int32_t> numbers;
        for (const RecordedSaveLoad& s : saves) numbers.push_back(s.memorySnapshot);
        return numbers;
    }
};

namespace chapter_stages {

inline const CloseUpWindow caseWindow{.open = &wakeRoomCaseOpen,
                                      .x = &wakeRoomCaseX,
                                      .y = &wakeRoomCaseY,
                                      .zoneMap = static_cast<ResourceNumber>(wakeRoomCaseZones)};
inline const CloseUpWindow alienWindow{.open = &wakeRoomAlienWindowOpen,
                                       .x = &wakeRoomAlienWindowX,
                                       .y = &wakeRoomAlienWindowY,
                                       .zoneMap = static_cast<ResourceNumber>(wakeRoomAlienZones)};
inline const CloseUpWindow corpseWindow{
    .open = &corpseRoomCorpseOpen,
    .x = &corpseRoomCorpseX,
    .y = &corpseRoomCorpseY,
    .zoneMap = static_cast<ResourceNumber>(corpseRoomCorpseZones)};
inline const CloseUpWindow touchScreen{
    .open = &medRoomControlsOpen,
    .x = &medRoomControlsX,
    .y = &medRoomControlsY,
    .zoneMap = static_cast<ResourceNumber>(medRoomControlsZones)};
inline const CloseUpWindow shotAlienWindow{
    .open = &bodiesCorridorWindowOpen,
    .x = &bodiesCorridorWindowX,
    .y = &bodiesCorridorWindowY,
    .zoneMap = static_cast<ResourceNumber>(bodiesCorridorWindowZones)};
inline const CloseUpWindow ringLockWindow{.open = &ringLockOpen,
                                          .x = &ringLockX,
                                          .y = &ringLockY,
                                          .zoneMap = static_cast<ResourceNumber>(ringLockZones)};

inline constexpr int32_t ringItems[5] = {0, itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing};

}  // namespace chapter_stages

// From the new game's first frame in 101 into the medical room with the screwdriver, both
// cards, the gun and a blade; the necklace silenced.
inline void PlayIntoTheMedicalRoom(FirstChapterGame& game, RunRecords& run) {
    using namespace chapter_stages;
    // 1. The screwdriver from the case.
    game.ClickHotspot(10);
    game.RunUntil([] { return wakeRoomCaseOpen != 0; }, 300, "the case to open");
    game.ClickWindow(caseWindow, 2);
    ASSERT_EQ(heldItem, itemScrewdriver);
    game.ClickWindow(caseWindow, 4);
    run.Keep();

    // 2. The alien's pocket cut open, and A CARD out of it.
    game.ClickWhenIdle(2);
    game.RunUntil([] { return wakeRoomAlienWindowOpen != 0; }, 300, "the alien's window");
    game.ClickWindow(alienWindow, 8);
    ASSERT_EQ(wakeRoomPocketState, 1);
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 8);
    ASSERT_EQ(heldItem, itemACard);
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 1);
    run.Keep();

    // 3. Out to 102 with the necklace active: the card from the corpse, pushed back by the noise.
    game.ClickWhenIdle(14);
    game.RunUntil([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(6);
    game.RunUntil([] { return corpseRoomCorpseOpen != 0; }, 300, "the corpse's window");
    game.ClickWindow(corpseWindow, 1);
    ASSERT_EQ(heldItem, itemCardFromHall);
    game.RightClickItemBack();
    game.RunUntil([] { return currentScene == 101; }, 600, "the push back into 101");
    game.RunUntil([] { return necklaceNoiseLevel == 0; }, 600, "the noise to stop");
    run.Keep();

    // 4. The security card silences the necklace; the gun; the card door to 104.
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(15);
    game.RunUntil([] { return necklaceState == 1 && walkAction == 0; }, 400, "the card gesture");
    game.RightClickItemBack();
    game.ClickWhenIdle(14);
    game.RunUntil([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(12);
    game.RunUntil([] { return corpseRoomGunTaken != 0; }, 300, "the gun");
    FirstChapterGame::LandFlights();
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(5);
    game.RunUntil([] { return currentScene == 104; }, 600, "the way into 104");
    run.Keep();

    // 5. The medical card, the touch screen and a blade.
    FirstChapterGame::Hold(itemACard);
    game.ClickWhenIdle(6);
    game.RunUntil([] { return medRoomScreenOn != 0 && walkAction == 0; }, 400, "the screen");
    game.RightClickItemBack();
    game.ClickWhenIdle(20);
    game.RunUntil([] { return medRoomControlsOpen != 0; }, 300, "the touch screen");
    for (int zone : {1, 2, 7}) {
        game.ClickWindow(touchScreen, zone);
        game.RunUntil([] { return medRoomArmStep == 0; }, 100, "the arm to stop");
    }
    game.ClickWindow(touchScreen, 9);
    ASSERT_EQ(medRoomControlsOpen, 0);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return medRoomBladeTaken != 0; }, 400, "a blade");
    FirstChapterGame::LandFlights();
    game.RunUntilIdle();
    run.Keep();
}

// Waits for the running volley (or the next one) to end: the aimed shot has been fired and
// the next comes no sooner than 2.6 s later.
inline void AfterAVolley(FirstChapterGame& game) {
    game.RunUntil([] { return laserVolleyCount > 0; }, 300, "a volley");
    game.RunUntil([] { return laserVolleyCount == 0; }, 100, "the volley's end");
}

inline void TryRings(FirstChapterGame& game, const int32_t colours[3]) {
    using namespace chapter_stages;
    const int zones[3] = {4, 2, 1};  // 54 left, 52 mid, 51 right
    for (int s = 0; s < 3; s++) {
        FirstChapterGame::Hold(ringItems[colours[s]]);
        game.ClickWindow(ringLockWindow, zones[s]);
    }
    game.RightClickItemBack();
    game.RunFrames(1);
}

// From the medical room with the items of 101-104 and the two rings: the lens out of the
// analyzer, the power failure, the corridor and the ring-lock room crossed between volleys,
// the green ring, the lock lit, opened up and tried, the red ring thrown, and the lock opened
// under fire (`opened`: the clock then). Ends when the fight is over (laserFightMode 0).
inline void PlayToTheOpenedLock(FirstChapterGame& game, RunRecords& run, int32_t& opened) {
    using namespace chapter_stages;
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
    run.Keep();

    // 2. The power fails; through the dark laboratory into the corridor.
    game.RunUntil([] { return currentScene == 107; }, 600, "the dark laboratory");
    game.ClickWhenIdle(18);
    game.RunUntil([] { return currentScene == 108; }, 300, "the corridor");
    run.Keep();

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
    run.Keep();

    // 5. The order read; a try with two right; the red ring thrown and picked up; the order.
    const int32_t order[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    int32_t two[3] = {order[0], order[1], order[2]};
    for (int32_t& c : two)
        if (c == 4) c = 6 - (order[0] + order[1] + order[2] - 4);  // the colour not in the order
    game.RunUntil([] { return ringLockPhase == 5; }, 100, "the blink");
    TryRings(game, two);
    ASSERT_EQ(ringLockDisplay, 32);
    game.RunUntil([] { return redRingState == 1; }, 200, "the throw");
    run.Keep();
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
    opened = gameClock;
    EXPECT_EQ(laserFightMode, 2);
    game.RunUntil([] { return laserFightMode == 0; }, 100, "the fight's end");
    run.Keep();
}

// From the medical room (after the blade) back for the two rings the blade and the hand give:
// the CYAN RING cut off the corpse in 102, the BLUE RING from the shot alien in 103; then
// through the card door into the medical room again.
inline void FetchTheTwoRings(FirstChapterGame& game, RunRecords& run) {
    using namespace chapter_stages;
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(5);
    game.RunUntil([] { return currentScene == 102; }, 600, "the way back into 102");
    game.RightClickItemBack();
    game.ClickWhenIdle(6);
    game.RunUntil([] { return corpseRoomCorpseOpen != 0; }, 300, "the corpse's window");
    FirstChapterGame::Hold(itemBlade);
    game.ClickWindow(corpseWindow, 3);
    ASSERT_EQ(heldItem, itemCyanRing);
    game.RightClickItemBack();
    game.ClickWindow(corpseWindow, 4);
    run.Keep();

    game.ClickWhenIdle(9);
    game.RunUntil([] { return currentScene == 103; }, 400, "the bodies corridor");
    game.ClickWhenIdle(10);
    game.RunUntil([] { return bodiesCorridorWindowOpen != 0; }, 400, "the shot alien's window");
    game.ClickWindow(shotAlienWindow, 3);
    ASSERT_EQ(heldItem, itemBlueRing);
    game.RightClickItemBack();
    game.ClickWindow(shotAlienWindow, 4);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return currentScene == 102; }, 400, "the way up to 102");
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(5);
    game.RunUntil([] { return currentScene == 104; }, 600, "the way into 104");
    game.RightClickItemBack();
    game.RunUntilIdle();
    run.Keep();
}

// From the robot control room after the fight (the hero in from 109 with the drone's death
// pending) to the solved tile puzzle: the lever shuts the ring-lock door in time, the MEMORIZER,
// the switch of 112, down through 113 and 114, the sphere hall, the engraving chamber (the morph,
// the diagram, the held push, the TILES) and 118 (the plate laid, the tiles laid, turned and
// stacked, the cone).
inline void PlayToTheSolvedPuzzle(FirstChapterGame& game, RunRecords& run) {
    // 110 -> 111: the lever shuts the door behind the hero; the cover clicked through the glass.
    game.RunUntilIdle();
    game.ClickWhenIdle(5);
    game.RunUntil(
        [] {
            return pendingGameOverLine == 0 && robotRoomLeverFrame == 1 && robotRoomPullStep == 0;
        },
        400, "the lever pulled down and the narrow escape");
    game.ClickWhenIdle(2);
    game.RunUntil([] { return currentScene == 111; }, 400, "the memorizer room");
    game.RunUntilIdle();
    game.ClickWhenIdle(9);
    game.RunUntil([] { return memorizerCoverFrame == 37; }, 400, "the cover to open");
    game.ClickWhenIdle(14);
    game.RunUntil([] { return movingItem == itemMemorizer; }, 400, "the MEMORIZER");
    FirstChapterGame::LandFlights();
    game.RightClickItemBack();
    game.RunUntilIdle();
    run.Keep();

    // 111 -> 112 -> 113 -> 114: the sliding door, the switch, the left door, the way down.
    game.ClickWhenIdle(5);
    game.RunUntil([] { return currentScene == 112; }, 400, "the projector room");
    game.ClickWhenIdle(11);
    game.RunUntil([] { return projectorRoomLeftDoorFrame == 20; }, 400, "the left door");
    game.ClickWhenIdle(7);
    game.RunUntil([] { return currentScene == 113; }, 400, "the sensor room");
    game.ClickWhenIdle(3);
    game.RunUntil([] { return currentScene == 114; }, 400, "the stone corridor");
    run.Keep();

    // 114 -> 115 -> 116: the door opens before the hero; the way out of the hall.
    game.ClickWhenIdle(2);
    game.RunUntil([] { return stoneCorridorDoorFrame == 20; }, 400, "the corridor door");
    game.ClickHotspot(2);
    game.RunUntil([] { return currentScene == 115; }, 400, "the sphere hall");
    game.RunUntilIdle();
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(115, 1, 11, &x, &y));
    game.ClickAt(x, y);  // walking into zone 11 leads on at once
    game.RunUntil([] { return currentScene == 116; }, 300, "the engraving chamber");
    run.Keep();

    // 116: the morph, the diagram, the held push, the TILES.
    game.ClickWhenIdle(10);
    game.RunUntil([] { return stonePlateState == 2; }, 400, "the morph");
    game.ClickWhenIdle(10);
    game.RunUntil([] { return movingItem == itemStonePlate; }, 400, "the diagram");
    FirstChapterGame::LandFlights();
    game.RightClickItemBack();
    game.RunUntilIdle();
    game.RunUntil([] { return plateFrame == 0; }, 400, "the plate to re-form");
    ASSERT_TRUE(game.LayoutPoint(116, 2, 10, &x, &y));
    game.ClickWhenIdle(10);
    game.RunUntil([] { return touchFrame != 0; }, 400, "the hand");
    game.HoldLeft(x, y, 150);
    game.RunUntil([] { return stonePlateState == 3; }, 200, "the plate moved");
    game.ClickWhenIdle(8);
    game.RunUntil([] { return movingItem == itemTiles109; }, 400, "the TILES");
    FirstChapterGame::LandFlights();
    game.RightClickItemBack();
    game.ClickWhenIdle(9);
    game.RunUntil([] { return currentScene == 118; }, 400, "the close-up");
    run.Keep();

    // 118: the plate and the tiles laid; each tile turned and dropped on the centre; the cone.
    FirstChapterGame::Hold(itemStonePlate);
    game.ClickAt(400, 100);
    ASSERT_EQ(stonePlateLaid, 1);
    game.ClickAt(10, inventoryIconY + 10);  // the plate hidden: it lies over two tiles
    ASSERT_EQ(stonePlateLaid, 2);
    FirstChapterGame::Hold(itemTiles109);
    game.ClickAt(400, 100);
    ASSERT_EQ(heldItem, itemCrystalCone);
    game.RightClickItemBack();
    game.RunFrames(1);
    const int32_t stack[4][3] = {{3, 20, 6}, {1, 0, 4}, {2, 30, 7}, {4, 40, 5}};
    for (const auto& [tile, turn, slot] : stack) {
        game.ClickAt(tileX[tile], tileY[tile]);
        ASSERT_EQ(activeTile, tile);
        for (int i = 0; i < 20 && tileTurn[tile] != turn; i++) game.RightClick(450, 240);
        ASSERT_EQ(tileTurn[tile], turn);
        game.ClickHotspot(slot);
        ASSERT_EQ(activeTile, -1);
    }
    FirstChapterGame::Hold(itemCrystalCone);
    game.ClickAt(450, 400);
    run.Keep();
}
