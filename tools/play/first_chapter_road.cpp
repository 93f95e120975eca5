#include "tools/play/first_chapter_road.h"

#include <cstdio>
#include <string>

#include "engine/game_clock.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/laser_fight_words.h"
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

namespace chapter_stages {

const CloseUpWindow caseWindow{.open = &wakeRoomCaseOpen,
                               .x = &wakeRoomCaseX,
                               .y = &wakeRoomCaseY,
                               .zoneMap = static_cast<ResourceNumber>(wakeRoomCaseZones)};
const CloseUpWindow alienWindow{.open = &wakeRoomAlienWindowOpen,
                                .x = &wakeRoomAlienWindowX,
                                .y = &wakeRoomAlienWindowY,
                                .zoneMap = static_cast<ResourceNumber>(wakeRoomAlienZones)};
const CloseUpWindow corpseWindow{.open = &corpseRoomCorpseOpen,
                                 .x = &corpseRoomCorpseX,
                                 .y = &corpseRoomCorpseY,
                                 .zoneMap = static_cast<ResourceNumber>(corpseRoomCorpseZones)};
const CloseUpWindow touchScreen{.open = &medRoomControlsOpen,
                                .x = &medRoomControlsX,
                                .y = &medRoomControlsY,
                                .zoneMap = static_cast<ResourceNumber>(medRoomControlsZones)};
const CloseUpWindow shotAlienWindow{
    .open = &bodiesCorridorWindowOpen,
    .x = &bodiesCorridorWindowX,
    .y = &bodiesCorridorWindowY,
    .zoneMap = static_cast<ResourceNumber>(bodiesCorridorWindowZones)};
const CloseUpWindow ringLockWindow{.open = &ringLockOpen,
                                   .x = &ringLockX,
                                   .y = &ringLockY,
                                   .zoneMap = static_cast<ResourceNumber>(ringLockZones)};
const int32_t ringItems[5] = {0, itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing};

}  // namespace chapter_stages

namespace first_road {

using namespace chapter_stages;

namespace {

// Clicks on the cover with the screwdriver: each pries it by a drawn depth of 0-3 and it comes
// off past 9, so twenty clicks leave it on only after a run of draws far below their mean.
constexpr int coverPries = 20;

// The first three-ring try draws the lock's order from the clock of the frame that places the
// third ring (its 2048-unit step, modulo 6). Replayed, that click lands in the same frame or,
// with the clock's phase a little behind the recording's, in the next, one step later. The
// steps pair up (1 and 2, 3 and 4, 5 and 0) on the same two-ring try, so the click waits for a
// frame well inside an odd step: a replay then draws that step or the next.
void WaitForAnOddDraw(GameDriver& game) {
    constexpr uint32_t frameUnits = 2163;  // a 33 ms frame of the clock
    for (int i = 0; i < 30; i++) {
        // The release places the ring (the move and the press each take a frame of their own
        // when every message has one) and the frame after it weighs the try.
        const uint32_t frames = game.OneMessageAFrame() ? 4 : 2;
        const uint32_t at = static_cast<uint32_t>(gameClock) + frames * frameUnits;
        const uint32_t inStep = at & 2047;
        if ((at >> 11) % 6 % 2 == 1 && inStep >= 300 && inStep <= 1600) return;
        game.RunFrames(1);
    }
}

// The step the order was drawn at, from the first try's colours and the order.
int32_t DrawnOrder(const int32_t first[3]) {
    for (int32_t j = 0; j < 6; j++) {
        int32_t order[3];
        DrawRingLockOrder(first[0], first[1], first[2], j, order);
        if (order[0] == ringLockTargetLeft && order[1] == ringLockTargetMid &&
            order[2] == ringLockTargetRight)
            return j;
    }
    return -1;
}

}  // namespace

bool IntoTheMedicalRoom(GameDriver& game, const Milestone& keep) {
    // 1. The screwdriver from the case.
    game.ClickHotspot(10);
    WAIT([] { return wakeRoomCaseOpen != 0; }, 300, "the case to open");
    game.ClickWindow(caseWindow, 2);
    REQUIRE(heldItem == itemScrewdriver, "the screwdriver in hand");
    game.ClickWindow(caseWindow, 4);
    MILESTONE();

    // 2. The alien's pocket cut open, and A CARD out of it.
    game.ClickWhenIdle(2);
    WAIT([] { return wakeRoomAlienWindowOpen != 0; }, 300, "the alien's window");
    game.ClickWindow(alienWindow, 8);
    REQUIRE(wakeRoomPocketState == 1, "the pocket cut open");
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 8);
    REQUIRE(heldItem == itemACard, "A CARD in hand");
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 1);
    MILESTONE();

    // 3. Out to 102 with the necklace active: the card from the corpse, pushed back by the noise.
    game.ClickWhenIdle(14);
    WAIT([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(6);
    WAIT([] { return corpseRoomCorpseOpen != 0; }, 300, "the corpse's window");
    game.ClickWindow(corpseWindow, 1);
    REQUIRE(heldItem == itemCardFromHall, "the corpse's card in hand");
    game.RightClickItemBack();
    WAIT([] { return currentScene == 101; }, 600, "the push back into 101");
    WAIT([] { return necklaceNoiseLevel == 0; }, 600, "the noise to stop");
    MILESTONE();

    // 4. The security card silences the necklace; the gun; the card door to 104.
    game.TakeFromPanel(itemCardFromHall);
    game.ClickWhenIdle(15);
    WAIT([] { return necklaceState == 1 && walkAction == 0; }, 400, "the card gesture");
    game.RightClickItemBack();
    game.ClickWhenIdle(14);
    WAIT([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(12);
    WAIT([] { return corpseRoomGunTaken != 0; }, 300, "the gun");
    game.FlyHome();
    game.TakeFromPanel(itemCardFromHall);
    game.ClickWhenIdle(5);
    WAIT([] { return currentScene == 104; }, 600, "the way into 104");
    MILESTONE();

    // 5. The medical card, the touch screen and a blade.
    game.TakeFromPanel(itemACard);
    game.ClickWhenIdle(6);
    WAIT([] { return medRoomScreenOn != 0 && walkAction == 0; }, 400, "the screen");
    game.RightClickItemBack();
    game.ClickWhenIdle(20);
    WAIT([] { return medRoomControlsOpen != 0; }, 300, "the touch screen");
    for (int zone : {1, 2, 7}) {
        game.ClickWindow(touchScreen, zone);
        WAIT([] { return medRoomArmStep == 0; }, 100, "the arm to stop");
    }
    game.ClickWindow(touchScreen, 9);
    REQUIRE(medRoomControlsOpen == 0, "the touch screen closed");
    game.ClickWhenIdle(3);
    WAIT([] { return medRoomBladeTaken != 0; }, 400, "a blade");
    game.FlyHome();
    game.RunUntilIdle();
    MILESTONE();
    return true;
}

bool FetchTheTwoRings(GameDriver& game, const Milestone& keep) {
    game.TakeFromPanel(itemCardFromHall);
    game.ClickWhenIdle(5);
    WAIT([] { return currentScene == 102; }, 600, "the way back into 102");
    game.RightClickItemBack();
    game.ClickWhenIdle(6);
    WAIT([] { return corpseRoomCorpseOpen != 0; }, 300, "the corpse's window");
    game.TakeFromPanel(itemBlade);
    game.ClickWindow(corpseWindow, 3);
    REQUIRE(heldItem == itemCyanRing, "the CYAN RING in hand");
    game.RightClickItemBack();
    game.ClickWindow(corpseWindow, 4);
    MILESTONE();

    game.ClickWhenIdle(9);
    WAIT([] { return currentScene == 103; }, 400, "the bodies corridor");
    game.ClickWhenIdle(10);
    WAIT([] { return bodiesCorridorWindowOpen != 0; }, 400, "the shot alien's window");
    game.ClickWindow(shotAlienWindow, 3);
    REQUIRE(heldItem == itemBlueRing, "the BLUE RING in hand");
    game.RightClickItemBack();
    game.ClickWindow(shotAlienWindow, 4);
    game.ClickWhenIdle(2);
    WAIT([] { return currentScene == 102; }, 400, "the way up to 102");
    game.TakeFromPanel(itemCardFromHall);
    game.ClickWhenIdle(5);
    WAIT([] { return currentScene == 104; }, 600, "the way into 104");
    game.RightClickItemBack();
    game.RunUntilIdle();
    MILESTONE();
    return true;
}

bool AfterAVolley(GameDriver& game) {
    WAIT([] { return laserVolleyCount > 0; }, 300, "a volley");
    WAIT([] { return laserVolleyCount == 0; }, 100, "the volley's end");
    return true;
}

void TryRings(GameDriver& game, const int32_t colours[3], int32_t* placed, bool drawsTheOrder) {
    const int zones[3] = {4, 2, 1};  // 54 left, 52 mid, 51 right
    for (int s = 0; s < 3; s++) {
        game.TakeFromPanel(ringItems[colours[s]]);
        if (s == 2 && drawsTheOrder) WaitForAnOddDraw(game);
        game.ClickWindow(ringLockWindow, zones[s]);
    }
    if (placed != nullptr) *placed = gameClock;
    game.RightClickItemBack();
    game.RunFrames(1);
}

bool ToTheOpenedLock(GameDriver& game, const Milestone& keep, int32_t& opened) {
    // 1. Into the laboratory; the analyzer's run, and the lens.
    game.ClickWhenIdle(9);
    WAIT([] { return currentScene == 105; }, 400, "the laboratory");
    game.ClickWhenIdle(12);
    WAIT([] { return analyzerOpen != 0; }, 300, "the analyzer");
    for (int i = 0; i < 4; i++) game.ClickWindow(analyzerWindow, 5);
    for (int i = 0; i < 3; i++) game.ClickWindow(analyzerWindow, 3);
    REQUIRE(analyzerSelector == 16, "the analyzer's selector at 16");
    game.ClickWindow(analyzerWindow, 2);
    WAIT([] { return analyzerTrayFrame == 100; }, 200, "the tray at 100");
    game.ClickWindow(analyzerWindow, 8);
    WAIT([] { return analyzerTrayFrame == 121; }, 200, "the tray at the lens");
    game.ClickWindow(analyzerWindow, 6);
    REQUIRE(heldItem == itemGlowingLens, "the lens in hand");
    game.RightClickItemBack();
    MILESTONE();

    // 2. The power fails; through the dark laboratory into the corridor.
    WAIT([] { return currentScene == 107; }, 600, "the dark laboratory");
    game.ClickWhenIdle(18);
    WAIT([] { return currentScene == 108; }, 300, "the corridor");
    MILESTONE();

    // 3. Across the corridor and into the ring-lock room between volleys; the green ring.
    game.RunUntilIdle();
    if (!AfterAVolley(game)) return false;
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 109; }, 300, "the ring-lock room");
    game.RunUntilIdle();
    if (!AfterAVolley(game)) return false;
    game.ClickHotspot(6);
    WAIT([] { return greenRingTaken != 0; }, 300, "the green ring");
    game.FlyHome();
    game.RunUntilIdle();

    // 4. The lock lit by the lens, the cover pried off, the switch off, a first try.
    game.TakeFromPanel(itemGlowingLens);
    game.ClickWhenIdle(1);
    WAIT([] { return ringLockOpen != 0; }, 300, "the panel");
    REQUIRE(ringLockLit == 1, "the lock lit");
    game.FlyHome();
    // Each pry takes a drawn depth: as many as the deepest cover could need, whatever the
    // draws (the clicks after it comes off do nothing).
    game.TakeFromPanel(itemScrewdriver);
    for (int i = 0; i < coverPries; i++) game.ClickWindow(ringLockWindow, 10);
    REQUIRE(ringLockCoverOn == 0, "the cover off");
    game.RightClickItemBack();
    game.ClickWindow(ringLockWindow, 5);
    REQUIRE(ringLockSwitchOn == 0, "the switch off");
    const int32_t first[3] = {1, 2, 3};
    TryRings(game, first, nullptr, true);
    REQUIRE(ringLockDisplay == 31, "the first try's display");
    const int32_t drawn = DrawnOrder(first);
    REQUIRE(drawn % 2 == 1, "the order drawn at an odd step");
    MILESTONE();

    // 5. The order read; a try with two right; the red ring thrown and picked up; the order.
    const int32_t order[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    int32_t two[3] = {order[0], order[1], order[2]};
    for (int32_t& c : two)
        if (c == 4) c = 6 - (order[0] + order[1] + order[2] - 4);  // the colour not in the order
    WAIT([] { return ringLockPhase == 5; }, 100, "the blink");
    TryRings(game, two);
    REQUIRE(ringLockDisplay == 32, "two rings right");
    WAIT([] { return redRingState == 1; }, 200, "the throw");
    MILESTONE();
    REQUIRE(ringLockOpen == 0, "the panel closed by the throw");
    game.ClickWhenIdle(8);
    WAIT([] { return redRingState == 2; }, 300, "the red ring");
    game.FlyHome();
    game.RunUntilIdle();
    game.ClickHotspot(1);
    WAIT([] { return ringLockOpen != 0; }, 300, "the panel again");
    game.RunFrames(1);
    REQUIRE(ringLockLit == 1, "the lens lights the lock again");
    // Replayed a frame late, the first try drew the next order, which shares the two-ring try:
    // that one first (here one ring right), then the order drawn here.
    int32_t next[3];
    DrawRingLockOrder(first[0], first[1], first[2], (drawn + 1) % 6, next);
    TryRings(game, next);
    REQUIRE(ringLockDisplay == 31 && laserFightMode == 1, "the next order's try fails here");
    WAIT([] { return ringLockPhase == 5; }, 100, "the blink after the next order's try");
    TryRings(game, order, &opened);
    REQUIRE(laserFightMode == 2, "the lock opened under fire");
    WAIT([] { return laserFightMode == 0; }, 100, "the fight's end");
    MILESTONE();
    return true;
}

bool TheLeverPulled(GameDriver& game) {
    // 110 -> 111: the lever shuts the door behind the hero; the cover clicked through the glass.
    game.RunUntilIdle();
    game.ClickWhenIdle(5);
    WAIT(
        [] {
            return pendingGameOverLine == 0 && robotRoomLeverFrame == 1 && robotRoomPullStep == 0;
        },
        400, "the lever pulled down and the narrow escape");
    return true;
}

bool FromTheRobotRoomToThePuzzle(GameDriver& game, const Milestone& keep) {
    game.ClickWhenIdle(2);
    WAIT([] { return currentScene == 111; }, 400, "the memorizer room");
    game.RunUntilIdle();
    game.ClickWhenIdle(9);
    WAIT([] { return memorizerCoverFrame == 37; }, 400, "the cover to open");
    game.ClickWhenIdle(14);
    WAIT([] { return movingItem == itemMemorizer; }, 400, "the MEMORIZER");
    game.FlyHome();
    game.RightClickItemBack();
    game.RunUntilIdle();
    MILESTONE();

    // 111 -> 112 -> 113 -> 114: the sliding door, the switch, the left door, the way down.
    game.ClickWhenIdle(5);
    WAIT([] { return currentScene == 112; }, 400, "the projector room");
    game.ClickWhenIdle(11);
    WAIT([] { return projectorRoomLeftDoorFrame == 20; }, 400, "the left door");
    game.ClickWhenIdle(7);
    WAIT([] { return currentScene == 113; }, 400, "the sensor room");
    game.ClickWhenIdle(3);
    WAIT([] { return currentScene == 114; }, 400, "the stone corridor");
    MILESTONE();

    // 114 -> 115 -> 116: the door opens before the hero; the way out of the hall.
    game.ClickWhenIdle(2);
    WAIT([] { return stoneCorridorDoorFrame == 20; }, 400, "the corridor door");
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 115; }, 400, "the sphere hall");
    game.RunUntilIdle();
    int x = 0, y = 0;
    REQUIRE(game.LayoutPoint(115, 1, 11, &x, &y), "the walk point of 115's zone 11");
    game.ClickAt(x, y);  // walking into zone 11 leads on at once
    WAIT([] { return currentScene == 116; }, 300, "the engraving chamber");
    MILESTONE();

    // 116: the morph, the diagram, the held push, the TILES.
    game.ClickWhenIdle(10);
    WAIT([] { return stonePlateState == 2; }, 400, "the morph");
    game.ClickWhenIdle(10);
    WAIT([] { return movingItem == itemStonePlate; }, 400, "the diagram");
    game.FlyHome();
    game.RightClickItemBack();
    game.RunUntilIdle();
    WAIT([] { return plateFrame == 0; }, 400, "the plate to re-form");
    REQUIRE(game.LayoutPoint(116, 2, 10, &x, &y), "the click point of 116's zone 10");
    game.ClickWhenIdle(10);
    WAIT([] { return touchFrame != 0; }, 400, "the hand");
    game.HoldLeft(x, y, 150);
    WAIT([] { return stonePlateState == 3; }, 200, "the plate moved");
    game.ClickWhenIdle(8);
    WAIT([] { return movingItem == itemTiles109; }, 400, "the TILES");
    game.FlyHome();
    game.RightClickItemBack();
    game.ClickWhenIdle(9);
    WAIT([] { return currentScene == 118; }, 400, "the close-up");
    MILESTONE();

    // 118: the plate and the tiles laid; each tile turned and dropped on the centre; the cone.
    game.TakeFromPanel(itemStonePlate);
    game.ClickAt(400, 100);
    REQUIRE(stonePlateLaid == 1, "the plate laid");
    game.ClickAt(10, inventoryIconY + 10);  // the plate hidden: it lies over two tiles
    REQUIRE(stonePlateLaid == 2, "the plate hidden");
    game.TakeFromPanel(itemTiles109);
    game.ClickAt(400, 100);
    REQUIRE(heldItem == itemCrystalCone, "the cone in hand");
    game.RightClickItemBack();
    game.RunFrames(1);
    const int32_t stack[4][3] = {{3, 20, 6}, {1, 0, 4}, {2, 30, 7}, {4, 40, 5}};
    for (const auto& [tile, turn, slot] : stack) {
        const std::string which = "tile " + std::to_string(tile);
        game.ClickAt(tileX[tile], tileY[tile]);
        REQUIRE(activeTile == tile, which + " picked up");
        for (int i = 0; i < 20 && tileTurn[tile] != turn; i++) game.RightClick(450, 240);
        REQUIRE(tileTurn[tile] == turn, which + " turned");
        game.ClickHotspot(slot);
        REQUIRE(activeTile == -1, which + " laid");
    }
    game.TakeFromPanel(itemCrystalCone);
    game.ClickAt(450, 400);
    MILESTONE();
    return true;
}

bool ToTheSolvedPuzzle(GameDriver& game, const Milestone& keep) {
    return TheLeverPulled(game) && FromTheRobotRoomToThePuzzle(game, keep);
}

}  // namespace first_road
