// Scene 109, the ring-lock room, on the generated data: the red ring's throw (checkpoint 4,
// the panel closed with it), the lock solved while the fight goes on (the alarm, the door,
// the alien hit, the drone, the walk to the door and the demo's end, the drone's death line),
// and the entrances: from 155 under fire, from 108 after a throw fell due, from 110 after the
// fight, the hangar door with the necklace, and the leave case.
#include <gtest/gtest.h>

#include "engine/music.h"
#include "engine/shell_state.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/vent_maze_words.h"
#include "state/save_request.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/lab_test_support.h"

namespace {

const CloseUpWindow ringLockWindow{.open = &ringLockOpen,
                                   .x = &ringLockX,
                                   .y = &ringLockY,
                                   .zoneMap = static_cast<ResourceNumber>(ringLockZones)};

constexpr int32_t blue = 1, cyan = 2, green = 3, red = 4;
constexpr int32_t ringItems[5] = {0, itemBlueRing, itemCyanRing, itemGreenRing, itemRedRing};

class RoomGame : public FirstChapterGame {
public:
    RoomGame() : FirstChapterGame(true, {108, 109}) {}

    // In 109 from 108 (the fight off unless `fight`), standing at the panel with it open, lit,
    // the cover off, the switch off and the order given.
    void AtTheOpenLock(bool fight) {
        HoldVolleys();
        entryPoint = 1;  // through 108's exit to 109
        EnterScene(109, {{"laserFightMode", fight ? 1 : 0}}, 108);
        RunUntilIdle();
        for (int32_t c = blue; c <= green; c++) AddInventoryItem(ringItems[c]);
        Arrive(5, 2);
        ASSERT_EQ(ringLockOpen, 1);
        ringLockLit = 1;
        ringLockCoverOn = 0;
        ringLockSwitchOn = 0;
        ringLockTargetLeft = blue;
        ringLockTargetMid = cyan;
        ringLockTargetRight = green;
    }
    // Three rings into the sensors, left to right, and the frame that evaluates them.
    void Try(int32_t left, int32_t mid, int32_t right) {
        const int zones[3] = {4, 2, 1};
        const int32_t colours[3] = {left, mid, right};
        for (int s = 0; s < 3; s++) {
            Hold(ringItems[colours[s]]);
            ClickWindow(ringLockWindow, zones[s]);
        }
        EmptyHands();
        RunFrames(1);
    }
};

TEST(RingDoorRoom, TheThrowComesThreeSecondsAfterTheFirstTwoMatchAndClosesThePanel) {
    RoomGame game;
    game.AtTheOpenLock(false);
    game.Try(blue, cyan, red);
    ASSERT_EQ(ringLockAttempts, 11);
    const int32_t throwAt = redRingThrowTime;
    const int start = game.frame;
    FirstChapterGame::EmptyHands();
    EraseInventoryEntry(itemRedRing);  // held for the tries only
    game.RunUntil([] { return redRingState == 1; }, 200, "the throw");
    EXPECT_GE(GameTimeDiff(gameClock, throwAt), 0);
    EXPECT_LT(GameTimeDiff(gameClock, throwAt), 2200);
    EXPECT_TRUE(game.Said(LineKeyOf(109, 85), start));
    EXPECT_TRUE(game.Played(static_cast<ResourceNumber>(ringThrowSound), start));
    for (const RecordedSound& s : game.SoundsOf(MakeResourceNumber(109, rtSound, 1), start)) {
        EXPECT_EQ(s.volume, 0);
        EXPECT_EQ(s.pan, -1000);
    }
    ASSERT_FALSE(game.saveLoads.empty());
    EXPECT_EQ(game.saveLoads.back().memorySnapshot, 4);
    EXPECT_EQ(game.saveLoads.back().request, 2);
    EXPECT_EQ(saveLoadRequest, 0);
    // The panel is closed, and stays closed now that he stands in zone 5 again.
    EXPECT_EQ(ringLockOpen, 0);
    EXPECT_EQ(inventoryFrozen, 0);
    EXPECT_TRUE(game.Played(static_cast<ResourceNumber>(closeUpCloseSound), start));
    game.RunFrames(10);
    EXPECT_EQ(ringLockOpen, 0);
    EXPECT_EQ(playerActor.zone, 5);
    EXPECT_TRUE(HasSprite(game.displays.back(), redRingSprite, 1, 0));
    // The ring on the floor is a hotspot now; picking it up.
    game.ClickWhenIdle(8);
    game.RunUntil([] { return redRingState == 2; }, 300, "the red ring picked up");
    EXPECT_EQ(movingItem, itemRedRing);
}

TEST(RingDoorRoom, SolvedUnderFireTheFightEndsAndTheDroneComes) {
    RoomGame game;
    game.AtTheOpenLock(true);
    game.Try(blue, cyan, green);
    const int32_t solvedAt = gameClock;
    EXPECT_EQ(ringLockDisplay, 33);
    EXPECT_EQ(ringDoorStep, 1);
    EXPECT_EQ(laserFightMode, 2);
    EXPECT_EQ(pendingGameOverLine, ringDroneDeathLine);
    EXPECT_NEAR(GameTimeDiff(gameOverTime, solvedAt), 0xA0000, 2200);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_TRUE(switchMusic == static_cast<ResourceNumber>(alarmMusicPiece) ||
                playingMusic == static_cast<ResourceNumber>(alarmMusicPiece));
    EXPECT_TRUE(game.Said(LineKeyOf(109, 2)));

    game.RunUntil([] { return ringDoorFrame == 20; }, 100, "the door open");
    EXPECT_EQ(ringDoorCloseTime, GameTimeAdd(gameOverTime, -0x4000));
    // Two seconds after the opening the fight is over and the alien is hit.
    game.RunUntil([] { return laserFightMode == 0; }, 100, "the end of the fight");
    EXPECT_NEAR(GameTimeDiff(gameClock, solvedAt), 0x20000, 2200);
    EXPECT_EQ(laserAlienState, 0);
    int hitFrames = 0;
    game.RunUntil(
        [&hitFrames] {
            hitFrames += alienHitFrame != 0;
            return droneFrame > 1;
        },
        60, "the drone");
    EXPECT_GE(hitFrames, 14);
    EXPECT_LE(hitFrames, 17);
    EXPECT_TRUE(game.Said(LineKeyOf(109, 21)));
    // At frame 45 the hero is walked to the open door, and there the demo part ends.
    game.RunUntil([] { return droneFrame >= 45; }, 60, "the drone's frame 45");
    EXPECT_EQ(walkAction, 9);
    EXPECT_EQ(playerActor.destX, 122);
    game.RunUntil([] { return demoPartOver == 1; }, 200, "the demo's end");
    game.RunFrames(2);
    EXPECT_EQ(currentLine, 0x10030C);
    // The alarm goes on while it plays.
    playingMusic = static_cast<ResourceNumber>(alarmMusicPiece);
    game.RunFrames(1);
    EXPECT_EQ(queuedMusic.load(), static_cast<ResourceNumber>(alarmMusicPiece));
    // The door closes a quarter second before the drone's death line.
    game.RunUntil([] { return ringDoorStep == -1; }, 400, "the door to close");
    EXPECT_GE(GameTimeDiff(gameClock, GameTimeAdd(gameOverTime, -0x4000)), 0);
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the drone's death line");
    EXPECT_EQ(gameOverLine, ringDroneDeathLine);
    EXPECT_NEAR(GameTimeDiff(gameClock, solvedAt), 0xA0000, 2200);
    EXPECT_TRUE(game.cutscenes.empty());
}

TEST(RingDoorRoom, FromTheHangarUnderFireTheHeroIsShotAtOnce) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {}, 155);
    EXPECT_EQ(gameOverLine, laserDeathLine);
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, laserDeathFilm);
    EXPECT_GE(laserVolleyCount, 2);  // 3-5, less the shot fired at once
    EXPECT_LE(laserVolleyCount, 5);
}

TEST(RingDoorRoom, AThrowDueWhileAwayHasHappenedOnReturn) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"ringLockTwoMatchCount", 1}, {"laserFightMode", 0}}, 108);
    EXPECT_EQ(redRingState, 1);
}

TEST(RingDoorRoom, FromTheControlRoomAfterTheFightThePowerIsBack) {
    {
        FirstChapterGame game(true, {109});
        game.EnterScene(109, {{"laserFightMode", 0}, {"labPowerState", 2}}, 110);
        EXPECT_EQ(labPowerState, 3);
        ASSERT_EQ(game.saveLoads.size(), 1u);
        EXPECT_EQ(game.saveLoads[0].memorySnapshot, 2);
        EXPECT_EQ(ringDoorFrame, 20);
    }
    FirstChapterGame during(true, {109});
    during.EnterScene(109, {{"labPowerState", 2}}, 110);
    EXPECT_EQ(labPowerState, 2);
    EXPECT_TRUE(during.saveLoads.empty());
}

TEST(RingDoorRoom, TheHangarDoorOpensOnlyForTheNecklaceAndTheExitWaitsForIt) {
    for (int32_t necklace : {1, 0}) {
        FirstChapterGame game(true, {109});
        game.EnterScene(109, {{"laserFightMode", 0}, {"robotWearsNecklace", necklace}}, 108);
        game.RunUntilIdle();
        game.StandInZone(1);
        walkAction = 0x101;
        game.RunFrames(1);
        EXPECT_EQ(walkAction, 0x101) << necklace;
        EXPECT_LT(hangarDoorFrame, 19);
        game.RunFrames(30);
        if (necklace) {
            EXPECT_EQ(nextScene == 155 || currentScene == 155, true);
        } else {
            EXPECT_EQ(hangarDoorFrame, 1);
            EXPECT_EQ(walkAction, 0x101);
        }
    }
}

// The open hangar exit makes checkpoint 2 unless memorySnapshot is already 2; the closed one
// makes none.
TEST(RingDoorRoom, TheOpenHangarExitMakesCheckpointTwoUnlessItIsTheSnapshot) {
    struct Case {
        int32_t doorFrame, snapshot;
        bool checkpoint;
    } cases[] = {{19, 0, true}, {19, 4, true}, {19, 2, false}, {18, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doorFrame);
        SCOPED_TRACE(c.snapshot);
        FirstChapterGame game(true, {109});
        game.EnterScene(109, {{"laserFightMode", 0}, {"robotWearsNecklace", 1}}, 108);
        game.RunUntilIdle();
        game.StandInZone(1);
        hangarDoorFrame = c.doorFrame;
        hangarDoorStep = 0;
        memorySnapshot = c.snapshot;
        game.saveLoads.clear();
        game.ClickHotspot(3);  // the hangar exit while the robot wears the necklace
        bool made = false;
        for (const RecordedSaveLoad& s : game.saveLoads)
            made = made || (s.request == saveLoadSave && s.memorySnapshot == 2);
        EXPECT_EQ(made, c.checkpoint);
    }
}

TEST(RingDoorRoom, LeavingClearsThePanel) {
    RoomGame game;
    game.AtTheOpenLock(false);
    ringLockDisplay = 31;
    ringLockPhase = 3;
    ringLockSocketLeft = blue;
    nextScene = 108;
    game.RunFrames(2);
    ASSERT_EQ(currentScene, 108);
    for (int32_t w : {ringLockDisplay, inventoryFrozen, ringLockLit, ringLockOpen,
                      ringLockSocketLeft, ringLockSocketMid, ringLockSocketRight, ringLockPhase})
        EXPECT_EQ(w, 0);
}

TEST(RingDoorRoom, TheHotspots) {
    RoomGame game;
    game.EnterScene(109, {{"laserFightMode", 0}}, 108);
    game.RunUntilIdle();
    // The fight on, the hero below y 405: out of the line of fire.
    laserFightMode = 1;
    HoldVolleys();
    const HotspotRow rows[] = {
        {1, "PANEL", nullptr, 186, 426, 2, 5},
        {9, "PANEL", nullptr, 186, 426, 2, 0x105},  // the lens not in place
        {2, "", &cursorArrowRight, 404, 474, -1, 7},
        {3, "", &cursorArrowUp, 0, 0, -1, 0, 3},
        {11, "", &cursorArrowUp, 0, 0, -1, 0, 3},  // as 3 without the necklace on the robot
        {4, "DOOR", nullptr, 145, 436, 4, 6},
        {5, "ALIEN", nullptr, 0, 0, -1, 0, 31},
        {6, "RING", nullptr, 326, 459, 3, 8},
        {7, "ALIEN BODY", nullptr, 0, 0, -1, 0, 7},
        {8, "", nullptr, -1, -1},  // no red ring on the floor
        {17, "", &cursorArrowRight, 516, 342, 0, 0},
        {19, "", &cursorArrowLeft, 224, 463, -1, 0},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 280, 440);
    redRingState = 1;
    CheckHotspotRow(game, {8, "RING", nullptr, 237, 440, 2, 4}, 280, 440);
    greenRingTaken = 1;
    CheckHotspotRow(game, {6, "ALIEN BODY", nullptr, 326, 459, 3, 8}, 280, 440);
    ringLockLit = 1;
    CheckHotspotRow(game, {9, "GLOWING LENS", nullptr, 186, 426, 2, 0x105}, 280, 440);
    ringDoorFrame = 20;
    ringDoorCloseTime = GameTimeAdd(gameClock, 0x100000);
    CheckHotspotRow(game, {4, "", &cursorArrowLeft, 122, 419, 4, 9}, 280, 440);
    // The necklace on the robot: the up arrow is the hangar's, the alien is gone.
    robotWearsNecklace = 1;
    CheckHotspotRow(game, {3, "", &cursorArrowUp, 533, 280, 2, 0x101}, 280, 440);
    CheckHotspotRow(game, {5, "", nullptr, -1, -1}, 280, 440);
    // The fight over: no right arrow.
    laserFightMode = 0;
    CheckHotspotRow(game, {17, "", nullptr, -1, -1}, 280, 440);
}

TEST(RingDoorRoom, TheDoorsTimesAndSounds) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"laserFightMode", 0}, {"robotWearsNecklace", 1}}, 108);
    game.RunUntilIdle();
    // The hangar door opens for the hero in zone 1, at volume -515.
    game.StandInZone(2);
    game.RunUntil([] { return hangarDoorFrame == 1; }, 60, "the hangar door to close");
    game.ClearRecords();
    game.StandInZone(1);
    game.RunFrames(1);
    EXPECT_EQ(hangarDoorStep, 1);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), -515, 0);
    // The ring door, fully open, closes 5 s later.
    ringDoorFrame = 19;
    ringDoorStep = 1;
    ringDoorTimer = GameTimeAdd(gameClock, 1);
    game.RunFrames(1);
    EXPECT_EQ(ringDoorFrame, 20);
    EXPECT_EQ(ringDoorStep, 0);
    EXPECT_NEAR(GameTimeDiff(ringDoorCloseTime, gameClock), 0x50000, 0x500);
}

TEST(RingDoorRoom, TheDarkPanelAsksForLightAndTheLensLightsIt) {
    RoomGame game;
    game.AtTheOpenLock(false);
    ringLockLit = ringLockLensUsed = 0;
    game.RunFrames(1);
    // Without the lens a click on the dark panel says line 91.
    int start = game.frame;
    game.ClickWindow(ringLockWindow, 4);
    EXPECT_TRUE(game.Said(LineKeyOf(109, 91), start));
    EXPECT_EQ(ringLockLit, 0);
    // With the GLOWING LENS it goes back to the inventory and lights the panel (109.8.20).
    AddInventoryItem(itemGlowingLens);
    game.Hold(itemGlowingLens);
    start = game.frame;
    game.ClickWindow(ringLockWindow, 4);
    EXPECT_EQ(ringLockLit, 1);
    EXPECT_EQ(ringLockLensUsed, 1);
    EXPECT_NE(heldItem, itemGlowingLens);
    EXPECT_TRUE(game.Played(static_cast<ResourceNumber>(panelLitSound), start));
    // Dark again, its close button (zone 8) closes it.
    FirstChapterGame::EmptyHands();
    ringLockLit = ringLockLensUsed = 0;
    game.RunFrames(1);
    game.ClickWindow(ringLockWindow, 8);
    EXPECT_EQ(ringLockOpen, 0);
}

TEST(RingDoorRoom, TheDronesSoundRisesAndAtFrame45TheHeroIsWalkedToTheDoor) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"laserFightMode", 0}}, 108);
    game.RunUntilIdle();
    // Its volume: (frame - 2) x 1000 / 59 - 1000, from -1000 at frame 2 to 0 at frame 61.
    const ResourceNumber drone = MakeResourceNumber(104, rtSound, 12);
    for (const auto& [frame, volume] :
         {std::pair{2, -1000}, std::pair{31, -509}, std::pair{60, -17}, std::pair{61, 0}}) {
        droneFrame = frame;
        droneTimer = GameTimeAdd(gameClock, 0x100000);  // no step this frame
        const int start = game.frame;
        game.RunFrames(1);
        const std::vector<RecordedSound> heard = game.SoundsOf(drone, start);
        ASSERT_EQ(heard.size(), 1u) << frame;
        EXPECT_EQ(heard[0].volume, volume) << frame;
        EXPECT_EQ(heard[0].loop, -1) << frame;
    }
    // Stepping to 44 walks nobody; stepping to 45 walks the hero to (122, 419) facing 4.
    for (const auto& [from, walks] : {std::pair{43, false}, std::pair{44, true}}) {
        walkAction = 0;
        playerActor.destX = playerActor.destY = 0;
        droneFrame = from;
        droneTimer = GameTimeAdd(gameClock, 1);
        game.RunFrames(1);
        SCOPED_TRACE(from);
        EXPECT_EQ(droneFrame, from + 1);
        EXPECT_EQ(walkAction, walks ? 9 : 0);
        EXPECT_EQ(playerActor.destX, walks ? 122 : 0);
        EXPECT_EQ(playerActor.destY, walks ? 419 : 0);
        if (walks) {
            EXPECT_EQ(playerActor.destFacing, 4);
        }
    }
    droneFrame = 0;
}

TEST(RingDoorRoom, AtTheRingDoorACardGetsLineSixAndNothingLineSixteen) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"laserFightMode", 0}}, 108);
    game.RunUntilIdle();
    for (const auto& [item, line] :
         {std::pair{itemACard, 6}, std::pair{itemCardFromHall, 6}, std::pair{0, 16}}) {
        FirstChapterGame::EmptyHands();
        if (item != 0) {
            AddInventoryItem(item);
            game.Hold(item);
        }
        const int start = game.frame;
        game.Arrive(6);
        EXPECT_TRUE(game.Said(LineKeyOf(109, line), start)) << item;
        EXPECT_EQ(walkAction, 0);
    }
}

// While the fight goes on, zones 1, 3, 7, 8 and 10 are exposed and block saving. (Zone 1 lies
// in the open above y 405, where the hero is shot at once.)
TEST(RingDoorRoom, ExposedZonesBlockSavingWhileTheFightGoesOn) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"laserFightMode", 0}}, 108);
    game.RunUntilIdle();
    laserFightMode = 1;
    for (int zone : {3, 7, 8, 10, 2, 4, 5, 6, 9}) {
        SCOPED_TRACE(zone);
        HoldVolleys();
        game.StandInZone(zone);
        game.RunFrames(1);
        ASSERT_EQ(currentScene, 109);
        const bool exposed = zone == 3 || zone == 7 || zone == 8 || zone == 10;
        EXPECT_EQ(sequenceActive, exposed ? 1 : 0);
    }
}

TEST(RingDoorRoom, TheEntrances) {
    const EntranceRow rows[] = {
        {108, 0, 504, 359, 6},
        {110, 0, 122, 419, 10, true, 20},
        {155, 0, 533, 280, 8},
    };
    CheckEntrances([] { return FirstChapterGame(true, {109}); }, 109, {{"laserFightMode", 0}}, rows,
                   &ringDoorFrame, [] {});
    // Through 108's exit: placed at (359, 476), then the walk to (241, 463).
    {
        FirstChapterGame game(true, {109});
        entryPoint = 1;
        game.EnterScene(109, {{"laserFightMode", 0}}, 108);
        EXPECT_NEAR(playerActor.x, 359, 2);
        EXPECT_NEAR(playerActor.y, 476, 2);
        game.RunFrames(2);
        EXPECT_EQ(playerActor.destX, 241);
        EXPECT_EQ(playerActor.destY, 463);
    }
    // A click carried from 108: placed at (409, 469) facing 2 (17 is no hotspot after the
    // fight, so the click moves nothing).
    FirstChapterGame game(true, {109});
    arrivalHotspot = 17;
    game.EnterScene(109, {{"laserFightMode", 0}}, 108);
    ExpectPlaced(409, 469, 2);
}

TEST(RingDoorRoom, ArrivalsAtTheRingsAndTheExits) {
    RoomGame game;
    game.EnterScene(109, {{"laserFightMode", 0}, {"redRingState", 1}}, 108);
    game.RunUntilIdle();
    // The green ring on the body: gesture 1 facing 3; the red ring on the floor: facing 2; both
    // held 0x2000, with the ring's line and the pick-up sound at the turning point.
    const struct {
        GestureArrival gesture;
        int32_t line;
        const int32_t* taken;
        int32_t takenValue;
    } rings[] = {{{8, 1, 3, 0x2000}, 8, &greenRingTaken, 1},
                 {{4, 1, 2, 0x2000}, 4, &redRingState, 2}};
    for (const auto& r : rings) {
        FirstChapterGame::EmptyHands();
        game.ClearRecords();
        ArriveForGesture(game, r.gesture);
        EXPECT_EQ(*r.taken, r.takenValue);
        EXPECT_EQ(currentLine, LineKeyOf(109, r.line));
        ExpectPlayedOnce(game, MakeResourceNumber(102, rtSound, 2), 0, 0);
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        FirstChapterGame::LandFlights();
    }
    // The right arrow to 108 by entrance 1; the hangar; the open ring door ends the demo part.
    entryPoint = 0;
    game.Arrive(7);
    EXPECT_EQ(entryPoint, 1);
    EXPECT_EQ(nextScene, 108);
    nextScene = currentScene;
    game.Arrive(1);
    EXPECT_EQ(nextScene, 155);
    nextScene = currentScene;
    demoPartOver = 0;
    game.Arrive(9);
    EXPECT_EQ(demoPartOver, 1);
    EXPECT_EQ(walkAction, 0);
}

// The dark panel, the ring door and the green ring at 0, the foreground at 481, the waiting
// alien at 130; with the necklace on the robot the opening at 0 and the hangar door at 2.
TEST(RingDoorRoom, EachSpriteAtItsDepth) {
    FirstChapterGame game(true, {109});
    game.EnterScene(109, {{"laserFightMode", 0}, {"robotWearsNecklace", 1}, {"redRingState", 1}},
                    108);
    game.RunUntilIdle();
    HoldVolleys();
    laserAlienState = 1;
    laserAlienWaitEnd = GameTimeAdd(gameClock, 0x100000);
    ringDoorFrame = 1;
    hangarDoorFrame = 1;
    hangarDoorStep = 0;
    game.StandInZone(2);
    game.RunFrames(1);
    ExpectDrawn(game, {{109, 90, 1, 0},
                       {109, 50, 1, 481},
                       {109, 1, 1, 0},
                       {109, 3, 1, 130},
                       {109, 8, 1, 0},
                       {109, 5, 2, 0},
                       {109, 10, 1, 0},
                       {109, 11, 1, 2}});
}

}  // namespace
