// Scenes 112 and 156, the projector room and the capsule report: the deadly left door after
// the broadcast, the narrow escape from the alarm carried in from 113, the switch, and the
// report's panel with its scroll arrows and exit.
#include <gtest/gtest.h>

#include "items/inventory_panel_words.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "tests/scenes/base_rooms_env.h"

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

TEST(ProjectorRoom, ThroughTheOpenDoorThePendingDeathTakesEffect) {
    BaseRoomsGame game;
    game.EnterScene(112, {}, 111);
    pendingGameOverLine = 0x100105;
    gameOverTime = ClockPlus(0x100000);
    game.Arrive(6, 5);
    EXPECT_EQ(gameOverLine, 0x100105);
    EXPECT_EQ(nextScene, 113);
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
    game.ClickAt(599, 461);
    EXPECT_EQ(inventoryEnabled, 1);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 112);
    EXPECT_NE(playerActor.state, 0);
}

}  // namespace
