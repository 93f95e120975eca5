// Scene 113, the three-sensor door: the panel's combinations (right, two alike, wrong), its
// time-out, the laser shots of the escape, and the leave case.
#include <gtest/gtest.h>

#include "engine/music.h"
#include "items/inventory_objects_words.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"

#include "runtime/scene_runner_words.h"

namespace {

// Builds the key under which a spoken line of scene 113 is recorded, so Said and currentLine can
// be compared against the room's line numbers, as with Line(81) for the two-alike remark.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(113, n);
}

// The value the escape tests put into pendingGameOverLine. With it set, entering 113 starts the
// alarm music and a faster walk, and the open door fires the first shot.
constexpr int32_t escapeLine = 0x100104;
// Zone numbers of the sensors in the panel window ringLockZones. ThePanelsZones checks them
// against the labels RIGHT, MID and LEFT SENSOR.
constexpr int leftSensor = 4, midSensor = 2, rightSensor = 1;

// In 113 before the open panel, the ring lock's order (left, mid, right) cyan, green, blue.
void AtThePanel(BaseRoomsGame& game,
                const std::vector<std::pair<std::string, int32_t>>& words = {}) {
    // The ring lock's targets are set before entering, because entering copies them into
    // leftSensorTarget and its two siblings (checked at 151 and in WhereTheHeroComesIn).
    ringLockTargetLeft = 2;
    ringLockTargetMid = 3;
    ringLockTargetRight = 1;
    // Enters from 114 with any story words preset. The caller's words let a test start with
    // counters such as sensorDoubleRingCount at a chosen value.
    game.EnterScene(113, words, 114);
    game.RunUntilIdle();
    // Arriving at the walk target opens the panel and freezes the inventory. The asserts stop a
    // test at once if that chain no longer holds, rather than letting later clicks miss the panel.
    game.Arrive(5, 0);
    ASSERT_EQ(sensorPanelOpen, 1);
    ASSERT_EQ(inventoryFrozen, 1);
}

// Puts the ring on the cursor, then clicks the sensor's zone at the panel's current place. The
// zone point is offset by sensorPanelX and sensorPanelY, so the click follows a dragged panel.
void RingOn(BaseRoomsGame& game, int32_t ring, int sensor) {
    FirstChapterGame::Hold(ring);
    game.ClickWindowZone(ringLockZones, sensor, sensorPanelX, sensorPanelY);
}

TEST(SensorDoor, TheRightCombinationOpensTheDoor) {
    BaseRoomsGame game;
    // A game over set sixteen seconds ahead (0x100000 units at 0x10000 a second), so the right
    // combination can be seen to move it.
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
    // The combination is judged in the frame after the third ring, so the display and door state
    // are read only after one more frame.
    game.RunFrames(1);
    EXPECT_EQ(sensorDisplayFrame, 33);
    EXPECT_EQ(sensorDoorStep, 1);
    EXPECT_TRUE(game.Played(doorOpenSound));
    // Opening the door pulls the pending game over in to about three seconds from now (0x30000),
    // although it stood sixteen seconds off. Two frames of slack are allowed.
    EXPECT_NEAR(GameTimeDiff(gameOverTime, gameClock), 0x30000, 2 * BaseRoomsGame::frameUnits);
    EXPECT_EQ(movingItem, itemBlueRing) << "the ring flies back";
    EXPECT_EQ(inventoryFrozen, 0);

    // Five seconds later the time-out closes the door again.
    pendingGameOverLine = 0;
    game.ClearRecords();
    const int32_t opened = gameClock;
    game.RunUntil([] { return sensorDoorStep == -1; }, 300, "the time-out");
    // The door closes five seconds (0x50000) after it opened, within two frames either side, since
    // the clock only moves in whole frames.
    EXPECT_GT(GameTimeDiff(gameClock, opened), 0x50000 - 2 * BaseRoomsGame::frameUnits);
    EXPECT_LE(GameTimeDiff(gameClock, opened), 0x50000 + 2 * BaseRoomsGame::frameUnits);
    EXPECT_TRUE(game.Played(doorCloseSound));
    EXPECT_TRUE(game.Played(failureBeepSound));
}

TEST(SensorDoor, TwoAlikeAndWrongCombinations) {
    {
        BaseRoomsGame game;
        // The counter starts at 3 and becomes 4 with this pair, and the remark is said. The next
        // block starts at 4, goes to 5 and stays silent.
        AtThePanel(game, {{"sensorDoubleRingCount", 3}});
        RingOn(game, itemCyanRing, leftSensor);
        // Two alike fail at once: the error display 5 and the beep come without a third ring.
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
    // The game over is one second ahead and the door enters already open at frame 20, which starts
    // the shots without any click.
    gameOverTime = ClockPlus(0x10000);
    game.EnterScene(113, {{"sensorDoorFrame", 20}}, 114);
    game.RunUntil([] { return sensorRoomFirstShot != 0; }, 100, "the first shot");
    // When the first shot shows, under a quarter second (0x4000 units, plus two frames) is left
    // before the game over.
    EXPECT_LT(GameTimeDiff(gameOverTime, gameClock), 0x4000 + 2 * BaseRoomsGame::frameUnits);
    game.RunUntil([] { return sensorRoomSecondShot != 0; }, 20, "the second shot");
    // The second shot starts while the first is at frame 2.
    EXPECT_EQ(sensorRoomFirstShotFrame, 2);

    // The way through the door waits for both.
    game.StandInZone(3, 3);
    // Walk action 3 on zone 3 is the way up to 112. The scene change is held at 113 until both
    // shots have ended and cleared their flags.
    walkAction = 3;
    game.RunFrames(1);
    EXPECT_EQ(nextScene, 113);
    game.RunUntil([] { return nextScene == 112; }, 60, "the way out after the shots");
    EXPECT_EQ(sensorRoomFirstShot, 0);
    EXPECT_EQ(sensorRoomSecondShot, 0);
}

// The first shot steps its frames every 0xCCD units; above frame 6 it ends.
TEST(SensorDoor, TheFirstShotStepsEvery0xCCD) {
    BaseRoomsGame game;
    game.EnterScene(113, {}, 112);
    game.RunFrames(1);
    // The shot is started by hand with its timer at the current clock, so its whole run of frames
    // is timed from here.
    sensorRoomFirstShot = 1;
    sensorRoomFirstShotFrame = 0;
    sensorRoomFirstShotTimer = gameClock;
    const int32_t start = gameClock;
    game.RunUntil([] { return sensorRoomFirstShot == 0; }, 60, "the shot to end");
    const int32_t took = GameTimeDiff(gameClock, start);
    // The bounds allow six to seven steps of 0xCCD plus one frame of slack, since frames only
    // advance when a whole frame of clock has passed.
    EXPECT_GE(took, 6 * 0xCCD);
    EXPECT_LE(took, 7 * 0xCCD + BaseRoomsGame::frameUnits);
}

TEST(SensorDoor, TheLeaveCaseClearsThePanel) {
    BaseRoomsGame game;
    AtThePanel(game);
    RingOn(game, itemCyanRing, leftSensor);
    game.RunFrames(1);
    ASSERT_NE(sensorDisplayFrame, 0);
    // The ring is taken off the cursor before leaving, so the check sees only what 113's leave
    // case resets.
    FirstChapterGame::EmptyHands();
    // Entering 114 from 113 runs 113's leave case, which empties the sensors, the display, the
    // sequence and the open panel, and unfreezes the inventory.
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
    // The grab point is (164, 214) on a panel at (64, 64). Dropping it at (639, 479) would move
    // the panel to (539, 329), but it stops at (432, 272).
    game.Drag(sensorPanelX + 100, sensorPanelY + 150, 639, 479, 10);
    EXPECT_EQ(sensorPanelX, 432);
    EXPECT_EQ(sensorPanelY, 272);
}

TEST(SensorDoor, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(113, {}, 114);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {1, "PANEL", nullptr, 284, 398, 0, 5},
        {2, "DOOR", nullptr, 275, 401, 3, 0},
        {3, "", &cursorArrowDown, 310, 461, 9, 4},
        {4, "STONE WALL", nullptr, 0, 0, -1, 0, 4},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 360, 430);
    // From zone 4 the way down only turns him.
    int x = 0, y = 0;
    // Finds a point inside walk zone 4 to stand on, so the click on the way down is made from
    // there.
    game.WalkZonePoint(4, &x, &y);
    CheckHotspotRow(game, {3, "", &cursorArrowDown, 0, 0, -1, 4}, x, y);
    EXPECT_EQ(playerActor.targetFacing, 9);
    // The open door is the way up; with a game over pending the first shot is fired at once.
    sensorDoorFrame = 20;
    sensorDoorCloseTime = ClockPlus(0x100000);
    // With no game over pending, the way up through the open door fires nothing.
    CheckHotspotRow(game, {2, "", &cursorArrowUp, 272, 396, 3, 3}, 360, 430);
    EXPECT_EQ(sensorRoomFirstShot, 0);
    pendingGameOverLine = escapeLine;
    gameOverTime = ClockPlus(0x100000);
    CheckHotspotRow(game, {2, "", &cursorArrowUp, 272, 396, 3, 3}, 360, 430);
    EXPECT_EQ(sensorRoomFirstShot, 1);
}

// The door runs from frame 1 (closed) to 20 (open); it is the way up only at 20, and at 19
// still the "DOOR" that a click walks up to without an action.
TEST(SensorDoor, TheDoorIsTheWayUpOnlyAtFrame20) {
    const std::pair<int32_t, HotspotRow> cases[] = {
        {19, {2, "DOOR", nullptr, 275, 401, 3, 0}},
        {20, {2, "", &cursorArrowUp, 272, 396, 3, 3}},
    };
    for (const auto& [frame, row] : cases) {
        SCOPED_TRACE(frame);
        BaseRoomsGame game;
        game.EnterScene(113, {}, 114);
        game.RunUntilIdle();
        // Door frame, step and a far close time are set directly, so the door neither moves nor
        // closes during the check; 314 confirms the click left the frame alone.
        sensorDoorFrame = frame;
        sensorDoorStep = 0;
        sensorDoorCloseTime = ClockPlus(0x100000);
        CheckHotspotRow(game, row, 360, 430);
        EXPECT_EQ(sensorDoorFrame, frame);
    }
}

TEST(SensorDoor, WhereTheHeroComesIn) {
    {
        BaseRoomsGame game;
        // 112's door is to close in three seconds. Entering from 112 with sensorDoorStep 1 takes
        // that time as this door's close time and shows the door open at frame 20.
        projectorRoomLeftDoorCloseTime = ClockPlus(0x30000);
        ringLockTargetLeft = 4;
        ringLockTargetMid = 1;
        ringLockTargetRight = 3;
        game.EnterScene(113, {{"sensorDoorStep", 1}}, 112);
        ExpectSteppedIn(272, 396, 9);
        EXPECT_EQ(sensorDoorFrame, 20);
        EXPECT_EQ(sensorDoorStep, 0);
        EXPECT_EQ(sensorDoorCloseTime, projectorRoomLeftDoorCloseTime);
        EXPECT_EQ(leftSensorTarget, 4);
        EXPECT_EQ(midSensorTarget, 1);
        EXPECT_EQ(rightSensorTarget, 3);
        EXPECT_EQ(musicTheme, 13);
        // The door from 112 closes when 112's close time passes, with its sound.
        const int32_t closeTime = sensorDoorCloseTime;
        // The door closes in the first frame after the copied close time, within one frame, with
        // the closing sound.
        game.RunUntil([] { return sensorDoorStep == -1; }, 200, "the door to close");
        EXPECT_GT(GameTimeDiff(gameClock, closeTime), 0);
        EXPECT_LE(GameTimeDiff(gameClock, closeTime), BaseRoomsGame::frameUnits);
        EXPECT_TRUE(game.Played(doorCloseSound));
    }
    {
        BaseRoomsGame game;
        // Entered from 114 with the door half open: it is shown closed at frame 1 and the hero
        // walks at normal speed.
        game.EnterScene(113, {{"sensorDoorFrame", 9}}, 114);
        ExpectSteppedIn(353, 469, 3);
        EXPECT_EQ(sensorDoorFrame, 1);
        EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f);
    }
    {
        BaseRoomsGame game;
        // An escape under way changes the entry: theme 98, the alarm piece playing in the same
        // frame, and a walk 1.75 times faster.
        pendingGameOverLine = escapeLine;
        gameOverTime = ClockPlus(0x100000);
        game.EnterScene(113, {}, 114);
        EXPECT_EQ(musicTheme, 98);
        EXPECT_EQ(playingMusic, static_cast<ResourceNumber>(alarmMusicPiece)) << "at once";
        EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
    }
}

// Each ring registers its own colour: blue 1, cyan 2, green 3, red 4.
TEST(SensorDoor, TheRingsColours) {
    const std::pair<int32_t, int32_t> rings[] = {
        {itemBlueRing, 1}, {itemCyanRing, 2}, {itemGreenRing, 3}, {itemRedRing, 4}};
    for (const auto& [ring, colour] : rings) {
        SCOPED_TRACE(colour);
        BaseRoomsGame game;
        AtThePanel(game);
        RingOn(game, ring, leftSensor);
        EXPECT_EQ(leftSensorRing, colour);
    }
    // Anything else registers nothing.
    BaseRoomsGame game;
    AtThePanel(game);
    // A held item that is not a ring leaves the sensor empty.
    RingOn(game, itemGun, leftSensor);
    EXPECT_EQ(leftSensorRing, 0);
}

TEST(SensorDoor, ThePanelsZones) {
    BaseRoomsGame game;
    AtThePanel(game);
    const std::pair<int, const char*> labels[] = {{rightSensor, "RIGHT SENSOR"},
                                                  {midSensor, "MID SENSOR"},
                                                  {leftSensor, "LEFT SENSOR"},
                                                  {3, "EXIT"},
                                                  {7, "SCREEN"},
                                                  {8, "SCREEN"}};
    for (const auto& [zone, label] : labels) {
        int x = 0, y = 0;
        // Gets a point inside the zone relative to the panel, which is then moved by the panel's
        // own place for the hover.
        ASSERT_TRUE(game.WindowPoint(ringLockZones, zone, &x, &y));
        // The sentence is cleared first, so each label must come from this hover and not from the
        // one before.
        sentenceText.clear();
        game.Hover(sensorPanelX + x, sensorPanelY + y);
        EXPECT_EQ(sentenceText, label) << zone;
    }
    game.ClickWindowZone(ringLockZones, 7, sensorPanelX, sensorPanelY);
    EXPECT_EQ(currentLine, Line(95));
    game.ClickWindowZone(ringLockZones, 8, sensorPanelX, sensorPanelY);
    EXPECT_EQ(currentLine, Line(95)) << "the second screen only has its label";
    broadcastSeen = 1;
    game.ClickWindowZone(ringLockZones, 7, sensorPanelX, sensorPanelY);
    EXPECT_EQ(currentLine, Line(96));
    // EXIT shuts the panel one frame later and gives back the inventory.
    game.ClickWindowZone(ringLockZones, 3, sensorPanelX, sensorPanelY);
    game.RunFrames(1);
    EXPECT_EQ(sensorPanelOpen, 0) << "EXIT closes the panel";
    EXPECT_EQ(inventoryFrozen, 0);
}

// A combination left unfinished times out eight seconds after the last ring was held to a
// sensor: the error display and its tone.
TEST(SensorDoor, AnUnfinishedCombinationTimesOutAfterEightSeconds) {
    BaseRoomsGame game;
    AtThePanel(game);
    RingOn(game, itemCyanRing, leftSensor);
    const int32_t held = gameClock;
    game.RunFrames(1);
    // The first ring starts the combination's time-out from the moment it was held to the sensor.
    EXPECT_EQ(sensorDisplayFrame, 6) << "one ring in place";
    game.ClearRecords();
    game.RunUntil([] { return sensorDisplayFrame == 5; }, 400, "the time-out");
    const int32_t waited = GameTimeDiff(gameClock, held);
    // The error display comes more than eight seconds (0x80000) after the ring, and at most two
    // frames later.
    EXPECT_GT(waited, 0x80000);
    EXPECT_LE(waited, 0x80000 + 2 * BaseRoomsGame::frameUnits);
    EXPECT_TRUE(game.Played(failureBeepSound));
}

// The door at 0, the shots at 510 (the first with its frame + 11); the panel at (64, 64), its
// body at 10110, its front, the after-broadcast overlay and the sensors' colours at 10111.
TEST(SensorDoor, EachSpriteAtItsDepth) {
    BaseRoomsGame game;
    AtThePanel(game, {{"broadcastSeen", 1}});
    // The sensors, sequence, time and both shots are set by hand, so a single frame draws every
    // part of the room at once.
    leftSensorRing = 2;
    midSensorRing = 3;
    rightSensorRing = 4;
    sensorSequenceStep = 2;
    sensorSequenceTime = ClockPlus(0x100000);
    sensorRoomFirstShot = sensorRoomSecondShot = 1;
    sensorRoomFirstShotFrame = 3;
    sensorRoomSecondShotFrame = 2;
    sensorRoomFirstShotTimer = sensorRoomSecondShotTimer = ClockPlus(0x100000);
    game.RunFrames(1);
    // The first shot at frame 3 is drawn as frame 14 under the frame + 11 rule.
    ExpectDrawn(game, {{113, 1, 1, 0},
                       {113, 3, 14, 510},
                       {113, 2, 2, 510},
                       {109, 91, 2, 10110},
                       {109, 91, 3, 10111},
                       {109, 91, 34, 10111},
                       {109, 91, 19, 10111},
                       {109, 91, 24, 10111},
                       {109, 91, 29, 10111}});
    // Of the panel's sprites, only frame 2, its body, is checked for the panel's place.
    for (const DLREC& d : game.Sprites(MakeResourceNumber(109, rtSprite, 91))) {
        if (d.fr != 2) continue;
        EXPECT_EQ(d.x1, 64);
        EXPECT_EQ(d.y1, 64);
    }
}

// The first shot's sound 105.8.21 and the second's 105.8.20 start on the right (pan 10000);
// each ends with its impact, 105.8.19 and 105.8.18, in the middle.
TEST(SensorDoor, TheShotsSounds) {
    BaseRoomsGame game;
    game.EnterScene(113, {}, 112);
    game.RunFrames(1);
    game.ClearRecords();
    sensorRoomFirstShot = 1;
    // Only the first shot is started; the second follows from it. Waiting for both to end lets all
    // four sounds be recorded.
    game.RunUntil([] { return sensorRoomFirstShot == 0 && sensorRoomSecondShot == 0; }, 60,
                  "both shots to end");
    const struct { int32_t index, pan; } heard[] = {{21, 10000}, {20, 10000}, {19, 0}, {18, 0}};
    for (const auto& h : heard) {
        SCOPED_TRACE(h.index);
        const auto played = game.SoundsOf(MakeResourceNumber(105, rtSound, h.index));
        ASSERT_FALSE(played.empty());
        // Each sound is checked at its first play: volume 0 and the pan given in the table above.
        EXPECT_EQ(played[0].volume, 0);
        EXPECT_EQ(played[0].pan, h.pan);
    }
}

TEST(SensorDoor, TheWaysOut) {
    BaseRoomsGame game;
    game.EnterScene(113, {}, 112);
    game.RunUntilIdle();
    // Zone 3 leads to 112 and zone 4 to 114.
    ExpectWaysOut(game, {{3, 112}, {4, 114}});
}

}  // namespace
