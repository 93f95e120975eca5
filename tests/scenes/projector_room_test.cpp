// Scenes 112 and 156, the projector room and the capsule report: the deadly left door after
// the broadcast, the narrow escape from the alarm carried in from 113, the switch, and the
// report's panel with its scroll arrows and exit.
#include <gtest/gtest.h>

#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "items/inventory_panel_words.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(112, n);
}

TEST(ProjectorRoom, AfterTheBroadcastTheLeftDoorKills) {
    BaseRoomsGame game;
    game.EnterScene(112, {{"broadcastSeen", 1}}, 111);
    ASSERT_EQ(musicTheme, 1);
    projectorRoomLeftDoorStep = 1;
    game.RunUntil([] { return pendingGameOverLine != 0; }, 60, "the pending death");
    EXPECT_EQ(projectorRoomLeftDoorFrame, 15);
    EXPECT_EQ(pendingGameOverLine, 0x100106);
    EXPECT_EQ(GameTimeDiff(gameOverTime, gameClock), 0x6000);
    game.RunUntil([] { return gameOverLine != 0; }, 60, "the death");
    EXPECT_EQ(gameOverLine, 0x100106);
    EXPECT_EQ(projectorRoomLeftDoorFrame, 19);
}

TEST(ProjectorRoom, BeforeTheBroadcastTheSwitchWorksTheDoor) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    game.RunUntilIdle();
    game.Arrive(0x105, 6);
    game.RunUntil([] { return projectorRoomSwitchLight == 11; }, 100, "the light to go on");
    EXPECT_TRUE(game.Played(switchClickSound));
    EXPECT_TRUE(game.Played(doorOpenSound));
    EXPECT_EQ(projectorRoomLeftDoorStep, 1);
    game.RunUntil([] { return projectorRoomPressStep == 0; }, 100, "the press to end");
    EXPECT_NE(playerActor.state, 0);
    game.RunUntil([] { return projectorRoomLeftDoorFrame == 20; }, 100, "the door to open");
    EXPECT_EQ(projectorRoomLeftDoorStep, 0);
    const int32_t stopped = gameClock;
    // Five seconds after it stopped it closes by itself, silently; the light stays on.
    game.ClearRecords();
    game.RunUntil([] { return projectorRoomLeftDoorStep == -1; }, 300, "the door to close");
    const int32_t waited = GameTimeDiff(gameClock, stopped);
    EXPECT_GT(waited, 0x50000) << "still open until five seconds have passed";
    EXPECT_LE(waited, 0x50000 + BaseRoomsGame::frameUnits) << "closing just after";
    EXPECT_FALSE(game.Played(doorCloseSound));
    EXPECT_EQ(projectorRoomSwitchLight, 11);
    // The next press then only switches the light off.
    game.RunUntil([] { return projectorRoomLeftDoorFrame == 1; }, 100, "the door to shut");
    game.RunUntilIdle();
    game.ClearRecords();
    game.Arrive(0x105, 6);
    game.RunUntil([] { return projectorRoomSwitchLight == 1; }, 100, "the light to go off");
    EXPECT_TRUE(game.Played(switchClickSound));
    EXPECT_FALSE(game.Played(doorOpenSound));
    EXPECT_FALSE(game.Played(doorCloseSound));
    EXPECT_EQ(projectorRoomLeftDoorFrame, 1);
}

// The press acts at its frame: at frame 21 it switches an off light on, at frame 17 an on light
// off, with the switch's click.
TEST(ProjectorRoom, ThePressSwitchesAtItsFrame) {
    struct Case {
        int32_t light;       // the switch light before the press
        int32_t pressFrame;  // the press's frame when the light starts moving
        int32_t lightStep;
    };
    for (const Case& c : {Case{1, 21, 1}, Case{11, 17, -1}}) {
        SCOPED_TRACE(c.light);
        BaseRoomsGame game;
        game.EnterScene(112, {{"projectorRoomSwitchLight", c.light}}, 111);
        game.RunUntilIdle();
        game.ClearRecords();
        game.Arrive(0x105, 6);
        game.RunUntil([] { return projectorRoomSwitchLightStep != 0; }, 100, "the switch");
        EXPECT_EQ(projectorRoomPressFrame, c.pressFrame);
        EXPECT_EQ(projectorRoomPressStep, 1) << "while pressing";
        EXPECT_EQ(projectorRoomSwitchLightStep, c.lightStep);
        EXPECT_TRUE(game.Played(switchClickSound));
    }
}

// The alarm carried in from 113 takes effect a quarter second before 113's door would close;
// shutting the left door in time calls it off.
TEST(ProjectorRoom, TheNarrowEscape) {
    BaseRoomsGame game;
    pendingGameOverLine = 0x100104;
    gameOverTime = ClockPlus(0x90000);
    sensorDoorCloseTime = ClockPlus(0x80000);
    const int32_t closeTime = sensorDoorCloseTime;
    game.EnterScene(112, {{"broadcastSeen", 1}, {"projectorRoomSwitchLight", 11}}, 113);
    EXPECT_EQ(pendingGameOverLine, 0x100105);
    EXPECT_EQ(gameOverTime, GameTimeAdd(closeTime, -0x4000));
    EXPECT_EQ(projectorRoomLeftDoorFrame, 20);

    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(112, 2, 7, &x, &y));
    game.Hover(x, y);
    EXPECT_EQ(cursorHotspot, 0) << "no way back through the door while the alarm runs";

    game.RunUntilIdle();
    game.Arrive(0x105, 6);
    game.RunUntil([] { return pendingGameOverLine == 0; }, 100, "the escape");
    EXPECT_LT(projectorRoomLeftDoorFrame, 8);
    EXPECT_EQ(projectorRoomSwitchLight < 11 || projectorRoomSwitchLightStep == -1, true);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(currentLine, Line(101));
    EXPECT_EQ(sequenceActive, 0);
    const int32_t escaped = gameClock;
    game.RunUntil([] { return musicTheme == 1; }, 200, "the music to come back");
    EXPECT_GE(GameTimeDiff(gameClock, escaped), 0x30000);
    EXPECT_EQ(gameOverLine, 0);
}

// The narrow escape: a pending 0x100105 or 0x100106 is called off only while the left door is
// closing (step -1) below frame 8.
TEST(ProjectorRoom, TheEscapeNeedsTheDoorClosingBelowFrame8) {
    struct Case {
        int32_t line, frame, step;
        bool escapes;
    };
    const Case cases[] = {
        {0x100105, 8, -1, false}, {0x100105, 7, -1, true}, {0x100106, 7, -1, true},
        {0x100105, 7, 0, false},  {0x100105, 2, 1, false}, {0x100104, 7, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " at frame " + std::to_string(c.frame));
        BaseRoomsGame game;
        game.EnterScene(112, {}, 111);
        pendingGameOverLine = c.line;
        gameOverTime = ClockPlus(0x100000);
        projectorRoomLeftDoorFrame = c.frame;
        projectorRoomLeftDoorStep = c.step;
        projectorRoomLeftDoorTimer = ClockPlus(0x100000);  // the door holds its frame
        projectorRoomLeftDoorCloseTime = ClockPlus(0x100000);
        currentLine = 0;
        game.RunFrames(1);
        EXPECT_EQ(pendingGameOverLine, c.escapes ? 0 : c.line);
        EXPECT_EQ(currentLine, c.escapes ? Line(101) : 0);
        if (c.escapes) {  // theme 1 comes back three seconds later
            const int32_t ahead = GameTimeDiff(projectorRoomMusicTime, gameClock);
            EXPECT_GT(ahead, 0x30000 - 2 * BaseRoomsGame::frameUnits);
            EXPECT_LE(ahead, 0x30000);
        }
    }
}

TEST(ProjectorRoom, ThroughTheOpenDoorThePendingDeathTakesEffect) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    pendingGameOverLine = 0x100105;
    gameOverTime = ClockPlus(0x100000);
    game.Arrive(6, 5);
    EXPECT_EQ(gameOverLine, 0x100105);
    EXPECT_EQ(nextScene, 113);
}

TEST(ProjectorRoom, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {2, "", nullptr, -1, -1},
        {3, "", nullptr, -1, -1},
        {5, "", nullptr, -1, -1},
        {9, "", nullptr, -1, -1},
        {4, "LARGE SCREEN", nullptr, 327, 345, 2, 0x207},
        {6, "DOOR", nullptr, 494, 358, 0, 1},
        {7, "DOOR", nullptr, 87, 385, 5, 5},
        {8, "GLASS", nullptr, 0, 0, -1, 0, 6},
        {10, "PROJECTOR", nullptr, 0, 0, -1, 0, 10},
        {11, "SWITCH", nullptr, 73, 395, 6, 0x105},
        {15, "CONSOLE", nullptr, 368, 345, 2, 0x107},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 250, 390);

    // The open doors are exits; the right one stays open while the hero stands in zone 1.
    projectorRoomRightDoorFrame = 20;
    CheckHotspotRow(game, {6, "", &cursorArrowRight, 505, 353, 0, 3}, 494, 358);
    projectorRoomLeftDoorFrame = 20;
    projectorRoomLeftDoorCloseTime = ClockPlus(0x100000);
    CheckHotspotRow(game, {7, "", &cursorArrowLeft, 74, 379, 5, 6}, 250, 390);
    projectorRoomLeftDoorFrame = 19;
    CheckHotspotRow(game, {7, "DOOR", nullptr, 87, 385, 5, 5}, 250, 390);
    projectorRoomLeftDoorFrame = 1;
    broadcastSeen = 1;
    CheckHotspotRow(game, {8, "GLASS", nullptr, 0, 0, -1, 0, 61}, 250, 390);
}

TEST(ProjectorRoom, WhereTheHeroComesIn) {
    {
        BaseRoomsGame game;
        game.EnterScene(112, {{"projectorRoomLeftDoorFrame", 9}}, 111);
        ExpectSteppedIn(505, 353, 6);
        EXPECT_EQ(projectorRoomRightDoorFrame, 20);
        EXPECT_EQ(projectorRoomLeftDoorFrame, 1);
        EXPECT_EQ(musicTheme, 1);
        EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f);
    }
    {
        BaseRoomsGame game;
        sensorDoorCloseTime = ClockPlus(0x40000);
        game.EnterScene(112, {{"projectorRoomRightDoorFrame", 9}}, 113);
        ExpectSteppedIn(74, 379, 11);
        EXPECT_EQ(projectorRoomLeftDoorFrame, 20);
        EXPECT_EQ(projectorRoomRightDoorFrame, 1);
        EXPECT_EQ(projectorRoomLeftDoorCloseTime, sensorDoorCloseTime);
        EXPECT_EQ(pendingGameOverLine, 0) << "nothing pending, nothing carried";
    }
    {
        BaseRoomsGame game;
        pendingGameOverLine = 0x100104;
        gameOverTime = ClockPlus(0x100000);
        musicTheme = 98;
        game.EnterScene(112, {}, 113);
        EXPECT_EQ(musicTheme, 98) << "the alarm goes on";
        EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f) << "the hero runs";
    }
    {
        BaseRoomsGame game;
        game.EnterScene(156, {}, 112);
        ASSERT_EQ(playerActor.state, 0);
        game.EnterScene(112, {}, 156);
        EXPECT_NE(playerActor.state, 0) << "back from the report";
    }
}

TEST(ProjectorRoom, Arrivals) {
    struct Case {
        int32_t action;
        int32_t leftDoor;
        int32_t line;       // said, 0 none
        int32_t nextScene;  // requested, 112 none
    };
    const Case cases[] = {
        {3, 1, 0, 111}, {5, 1, 1, 112}, {5, 2, 0, 112}, {0x207, 1, 7, 112}, {0x107, 1, 0, 156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        BaseRoomsGame game;
        game.EnterScene(112, {}, 111);
        game.RunUntilIdle();
        projectorRoomLeftDoorFrame = c.leftDoor;
        projectorRoomLeftDoorCloseTime = ClockPlus(0x100000);
        game.Arrive(c.action, 4);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.line));
        EXPECT_EQ(nextScene, c.nextScene);
    }
}

// Action 1 waits at the shut right door until it is fully open, then walks on with action 3.
TEST(ProjectorRoom, AtTheRightDoorTheHeroWaitsForIt) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 113);
    game.RunUntilIdle();
    game.Arrive(1, 0);
    EXPECT_EQ(walkAction, 1);
    EXPECT_EQ(projectorRoomRightDoorStep, 1) << "the door opens for him";
    game.RunUntil([] { return projectorRoomRightDoorFrame == 19; }, 100, "the door nearly open");
    EXPECT_EQ(walkAction, 1);
    game.RunUntil([] { return walkAction == 3; }, 5, "the walk on");
    EXPECT_EQ(projectorRoomRightDoorFrame, 20);
    EXPECT_EQ(playerActor.destX, 505);
    EXPECT_EQ(playerActor.destY, 353);
    EXPECT_EQ(playerActor.destFacing, 0);
}

// The projector's cycle: steps 0x199A apart but for the pauses after these counters.
TEST(ProjectorRoom, TheProjectorsSchedule) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    CheckMachineSchedule(game,
                         {&projectorFrame, &projectorTimer,
                          static_cast<ResourceNumber>(projectorSprite), 113, 0x199A},
                         [](int32_t after) {
                             int32_t delay = 0;  // 0: the previous time + 0x199A
                             if (after == 24 || after == 95) delay = 0x30000;
                             if (after == 93 || after == 94 || after == 108) delay = 0x8000;
                             return delay;
                         });
}

TEST(ProjectorRoom, Ambience) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    CheckAmbientGroup(game, {&projectorRoomSoundTime, static_cast<ResourceNumber>(machineSound), 2,
                             -1000, 10000, 0xF0000, 0x7F000});
}

// ---- 156.

// The report's text records of the last frame: depth, and the rows they lie on.
std::vector<DLREC> ReportTexts(const BaseRoomsGame& game) {
    std::vector<DLREC> texts;
    for (const DLREC& r : game.displays.back().records)
        if (r.op == opText) texts.push_back(r);
    return texts;
}

TEST(CapsuleReport, ThePanelAndItsScrolling) {
    BaseRoomsGame game;
    game.EnterScene(156, {{"capsuleReportLine", 1000}}, 112);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(playerActor.state, 0);
    game.RunFrames(1);
    const int32_t last = capsuleReportLine;
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 1000) << "the first line stays in the text";
    const std::vector<DLREC> texts = ReportTexts(game);
    ASSERT_FALSE(texts.empty());
    for (const DLREC& r : texts) {
        EXPECT_EQ(r.Z, 10);
        EXPECT_GE(r.x1, 10);
        EXPECT_GE(r.y1, 320);
        EXPECT_LT(r.y1, 470);
        EXPECT_EQ(r.fr, 202);
    }

    game.ClickAt(620, 320);
    EXPECT_EQ(capsuleReportLine, last - 1);
    EXPECT_FALSE(game.SpritesDrawn(scrollArrowsSprite).empty());
    game.HoldLeft(620, 320, 12);
    // Held: after 0.2 s, a line every 0.1 s.
    const int32_t scrolled = last - 1 - capsuleReportLine;
    EXPECT_GE(scrolled, 2);
    EXPECT_LE(scrolled, 4);

    capsuleReportLine = -5;
    game.RunFrames(1);
    EXPECT_EQ(capsuleReportLine, 0);
    game.ClickAt(620, 440);
    EXPECT_EQ(capsuleReportLine, 1);

    game.ClickAt(600, 461);
    EXPECT_EQ(currentScene, 156);
    game.Hover(599, 460);
    EXPECT_EQ(cursorShape, 0);
    game.ClickAt(599, 460);
    EXPECT_EQ(inventoryEnabled, 0) << "the exit lies below y 460";
    game.Hover(599, 461);
    EXPECT_EQ(cursorShape, cursorArrowDown);
    game.ClickAt(599, 461);
    EXPECT_EQ(inventoryEnabled, 1);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 112);
    EXPECT_NE(playerActor.state, 0);
}

// Held on an arrow, the report scrolls a line once the button has been down more than 0x3333
// (0.2 s); the next line then needs 0x199A more (the down time goes back to the clock - 0x199A).
TEST(CapsuleReport, AHeldArrowRepeatsAfterAFifthOfASecond) {
    BaseRoomsGame game;
    game.EnterScene(156, {{"capsuleReportLine", 5}}, 112);
    game.Hover(620, 320);
    struct Case {
        int32_t held;  // the button's time down in the next frame (a frame is 33-34 ms)
        int32_t scrolled;
    };
    for (const Case& c : {Case{0x3333 - 0x100, 0}, Case{0x3333 + 0x100, 1}}) {
        capsuleReportLine = 5;
        pressX = 620;
        pressY = 320;
        rawLeftDown = 1;
        buttonDownTime = GameTimeAdd(gameClock, BaseRoomsGame::frameUnits - c.held);
        game.RunFrames(1);
        EXPECT_EQ(capsuleReportLine, 5 - c.scrolled) << c.held;
        if (c.scrolled) {
            EXPECT_EQ(GameTimeDiff(gameClock, buttonDownTime), 0x199A);
        }
        rawLeftDown = 0;
        game.RunFrames(1);
    }
}

// The right door, the projector (its counter + 1), the switch light, the burned wall (frame 2)
// and the deadly light at 0; the left door at 5; the foreground at 481.
TEST(ProjectorRoom, EachSpriteAtItsDepth) {
    BaseRoomsGame game;
    game.EnterScene(112, {{"broadcastSeen", 1}}, 111);
    game.RunUntilIdle();
    projectorFrame = 11;
    projectorTimer = GameTimeAdd(gameClock, 0x100000);
    projectorRoomSwitchLight = 11;
    projectorRoomLeftDoorFrame = 5;
    projectorRoomLeftDoorStep = 0;
    projectorRoomLeftDoorCloseTime = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{112, 1, projectorRoomRightDoorFrame, 0},
                       {112, 2, 5, 5},
                       {112, 3, 12, 0},
                       {112, 4, 11, 0},
                       {112, 6, 2, 0},
                       {112, 7, 1, 0},
                       {112, 50, 1, 481}});
}

// The right door sounds on the right (pan 10000); the press's click and the left door's on the
// left (pan -10000).
TEST(ProjectorRoom, TheDoorsAndTheSwitchsPans) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    game.RunUntilIdle();
    game.ClearRecords();
    game.StandInZone(5);
    game.RunFrames(1);
    ExpectPlayedOnce(game, MakeResourceNumber(111, rtSound, 3), 0, 10000);
    game.RunUntil([] { return projectorRoomRightDoorFrame <= 1; }, 60, "the door to close");
    game.StandInZone(1);
    game.RunFrames(1);
    ExpectPlayedOnce(game, MakeResourceNumber(111, rtSound, 2), 0, 10000);
    game.ClearRecords();
    game.Arrive(0x105, 6);
    game.RunUntil([] { return projectorRoomSwitchLight == 11; }, 100, "the light to go on");
    ExpectPlayedOnce(game, MakeResourceNumber(110, rtSound, 22), 0, -10000);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), 0, -10000);
}

}  // namespace
