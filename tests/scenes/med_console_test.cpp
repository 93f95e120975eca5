// Scene 151, the medical console: the window's menu rows and corner button, the unreadable
// page before the broadcast, and the robot that takes the necklace off.
#include <gtest/gtest.h>

#include <utility>

#include "scenes/first/med_console.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// Builds the key of spoken line n of scene 151 through LineKeyOf, so the Said and currentLine
// checks below compare against the same key the scene uses.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(151, n);
}

// Top-left of the console window on screen; the tests add these to window-relative points, so the
// corner button at 151,151 in the window is hovered at 234,159.
constexpr int32_t windowX = 83, windowY = 8;

// The hero at the console with its window open on `page`.
void AtTheConsole(FirstChapterGame& game, int32_t page, int32_t broadcast = 1) {
    // Enters scene 151 from scene 104 with the console on and the given page. broadcast defaults
    // to 1, so only a caller passing 0 gets the unreadable page.
    game.EnterScene(
        151, {{"broadcastSeen", broadcast}, {"medConsoleOn", 1}, {"medConsolePage", page}}, 104);
    game.StandInZone(3);
    // The window fields are set directly rather than through a click, which puts the window at a
    // known place for every test.
    medConsoleWindowOpen = 1;
    medConsoleWindowX = windowX;
    medConsoleWindowY = windowY;
    // One frame lets the scene react to the forced window before ClearRecords wipes what setup
    // played or said, so later Played and Said checks see only what the test causes.
    game.RunFrames(1);
    game.ClearRecords();
}

TEST(MedConsole, MenuRowsLeadToTheirPages) {
    struct Case {
        int32_t page, x, y;  // in the window
        int32_t hotspot, pageAfter;
        bool open;
    };
    // Each case gives the page, a point in the window, the hotspot expected there, the page after
    // the click and whether the window stays open. For example, page 8 at y 65 is one pixel above
    // the first row: hotspot -1, page unchanged, yet the key sound still plays.
    const Case cases[] = {
        {8, 100, 66, 52, 1, true},  {8, 100, 65, -1, 8, true},
        {8, 100, 141, 54, 7, true}, {1, 100, 95, 56, 4, true},
        {2, 100, 125, 60, 6, true}, {8, 151, 151, 51, 8, false},  // EXIT closes the window
        {4, 151, 151, 51, 8, true},                               // MAIN MENU
        {8, 100, 96, 53, 2, true},  {1, 100, 65, 55, 5, true},
        {1, 100, 125, 57, 3, true}, {2, 100, 65, 58, 6, true},
        {2, 100, 95, 59, 6, true},
    };
    // A fresh game per case keeps a page change or a closed window from leaking into the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " at " << c.x << "," << c.y);
        FirstChapterGame game;
        AtTheConsole(game, c.page);
        // Hovering first checks cursorHotspot at the very point the click then uses.
        game.Hover(windowX + c.x, windowY + c.y);
        EXPECT_EQ(cursorHotspot, c.hotspot);
        game.ClickAt(windowX + c.x, windowY + c.y);
        EXPECT_EQ(medConsolePage, c.pageAfter);
        EXPECT_EQ(medConsoleWindowOpen, c.open ? 1 : 0);
        EXPECT_TRUE(game.Played(consoleKeySound));
    }
}

TEST(MedConsole, TheCornerButtonLiesMoreThan150PixelsIntoTheWindow) {
    struct Case {
        int32_t x, y;  // in the window
        bool corner;
    } cases[] = {{151, 151, true}, {150, 160, false}, {160, 150, false}, {170, 170, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        FirstChapterGame game;
        AtTheConsole(game, 4);
        game.Hover(windowX + c.x, windowY + c.y);
        // On failure cursorHotspot is printed, to show which hotspot took the point instead.
        EXPECT_EQ(cursorHotspot == 51, c.corner) << cursorHotspot;
    }
}

TEST(MedConsole, BeforeTheBroadcastThePageCannotBeRead) {
    FirstChapterGame game;
    AtTheConsole(game, 9, 0);
    game.ClickAt(windowX + 100, windowY + 100);
    EXPECT_EQ(medConsolePage, 9);
    EXPECT_TRUE(game.Said(Line(50)));
    EXPECT_TRUE(game.Drew("can't read")) << "line 50 shows while the window is open";
    EXPECT_FALSE(game.Played(consoleKeySound));
    // Setting broadcastSeen and running one frame is enough for the scene to move from page 9 to
    // page 8 without any click.
    broadcastSeen = 1;
    game.RunFrames(1);
    EXPECT_EQ(medConsolePage, 8);
    // Shut, the window no longer shows the line, though it is still current.
    medConsoleWindowOpen = 0;
    game.RunFrames(1);
    // ASSERT first, so the draw check below cannot pass merely because the line was replaced.
    ASSERT_EQ(currentLine, Line(50));
    EXPECT_FALSE(game.Drew("can't read"));
}

TEST(MedConsole, TheRobotTakesTheNecklaceOff) {
    FirstChapterGame game;
    AtTheConsole(game, 4);
    // The necklace is put in the inventory and counted as fixed, so the robot's run can be seen to
    // clear both.
    AddInventoryItem(itemNecklace);
    fixedInventoryCount = 1;
    // Arriving at the robot (action 0x108, arrival 9) on page 4 starts the robot at step 5, where
    // page 6 starts it at step 1.
    game.Arrive(0x108, 9);
    EXPECT_EQ(medRobotStep, 5);
    EXPECT_TRUE(game.Played(robotStartSound));
    // At most 60 frames for necklaceState to reach 2; at that moment the robot is at frame 30, the
    // necklace has left the inventory and flies from 298,255.
    game.RunUntil([] { return necklaceState == 2; }, 60, "the top of the robot's run");
    EXPECT_EQ(medRobotFrame, 30);
    EXPECT_EQ(fixedInventoryCount, 0);
    EXPECT_LT(FindInventoryItem(itemNecklace), 0);
    EXPECT_EQ(movingItem, itemNecklace);
    EXPECT_EQ(movingItemX, 298);
    EXPECT_EQ(movingItemY, 255);
    EXPECT_TRUE(game.Said(Line(69)));
    EXPECT_TRUE(game.Played(necklaceOffSound));
    // On the way back the robot returns to frame 1 and step 0, and the console falls back to page
    // 8.
    game.RunUntil([] { return medRobotStep == 0; }, 60, "the robot's way back");
    EXPECT_EQ(medRobotFrame, 1);
    EXPECT_EQ(medConsolePage, 8);
}

TEST(MedConsole, TheRobotWaitsForAProgramme) {
    // Pages 3-6 are the programmes; elsewhere, or with the window shut, line 108.
    struct Case {
        int32_t page;
        bool open;
        int32_t step;
    };
    // Only pages 3, 5 and 6 with the window open start the robot (step 1); every other page, and
    // page 6 with the window shut, leaves step 0.
    const Case cases[] = {{8, true, 0},  {8, false, 0}, {7, true, 0}, {2, true, 0}, {1, true, 0},
                          {6, false, 0}, {3, true, 1},  {5, true, 1}, {6, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << (c.open ? " open" : " shut"));
        FirstChapterGame game;
        AtTheConsole(game, c.page);
        medConsoleWindowOpen = c.open ? 1 : 0;
        game.Arrive(0x108, 9);
        EXPECT_EQ(medRobotStep, c.step);
        EXPECT_EQ(game.Said(Line(108)), c.step == 0);
        EXPECT_EQ(game.Played(robotStartSound), c.step != 0);
    }
}

TEST(MedConsole, TheHotspots) {
    FirstChapterGame game;
    // Entered from scene 104 with no saved values, so the console is off and the broadcast unseen.
    game.EnterScene(151, {}, 104);
    // Hotspots 3, 4 and 14 share the values 408, 379, 3 and differ only in action (3, 0x203,
    // 0x103); the SCREEN, CONSOLE and one CABINET are told apart by action alone.
    const HotspotRow rows[] = {
        {1, "", &cursorArrowLeft, 160, 451, 6, 1},
        {2, "CABINET", nullptr, 230, 404, 3, 6},
        {3, "SCREEN", nullptr, 408, 379, 3, 3},
        {4, "CONSOLE", nullptr, 408, 379, 3, 0x203},
        {5, "CHAIR", nullptr, 0, 0, -1, 0, 5},
        {6, "LIGHT", nullptr, 0, 0, -1, 0, 21},
        {7, "VENTILATION GRATE", nullptr, 0, 0, -1, 0, 7},
        {8, "MEDICAL BED", nullptr, 277, 467, 9, 8},
        {9, "MEDICAL ROBOT", nullptr, 304, 466, 9, 0x108},
        {10, "HANGING EQUIPMENT", nullptr, 0, 0, -1, 0, 10},
        {11, "SENSOR", nullptr, 313, 394, 2, 4},
        {12, "DOOR", nullptr, 147, 424, 5, 0x101},
        {13, "CABINET", nullptr, 302, 395, 3, 0x104},
        {14, "CABINET", nullptr, 408, 379, 3, 0x103},
        {15, "MEDICAL BED", nullptr, 448, 437, 9, 7},
        {16, "VENTILATION GRATE", nullptr, 0, 0, -1, 0, 7},
        {20, "CABINET", nullptr, 230, 404, 3, 0x106, 61},  // the samples never handled
    };
    // Each row is checked against the same 380,450 pair.
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 380, 450);
}

TEST(MedConsole, TheHeroStepsInFromTheMedicalRoom) {
    FirstChapterGame game;
    game.EnterScene(151, {}, 104);
    ExpectSteppedIn(331, 428, 0);
}

TEST(MedConsole, ArrivalsAtTheRoomsThings) {
    FirstChapterGame game;
    game.EnterScene(151, {}, 104);
    // Action 3 (console off) plays nothing, 0x203 plays sound 9 of scene 104 with 10000, and
    // actions 6, 0x103 and 0x104 share sound 7 of scene 104.
    CheckArrivals(game, 151, 3,
                  {
                      {3, 3, 0, 0},  // the console off
                      {0x203, 3, MakeResourceNumber(104, rtSound, 9), 10000},
                      {6, 6, MakeResourceNumber(104, rtSound, 7), 0},
                      {0x103, 6, MakeResourceNumber(104, rtSound, 7), 0},
                      {0x104, 6, MakeResourceNumber(104, rtSound, 7), 0},
                      {7, 8, 0, 0},
                      {8, 8, 0, 0},
                      {4, 41, 0, 0},  // the sensor with nothing in hand
                  });
}

TEST(MedConsole, TheExitsLeadIntoTheMedicalRoomByTheirEntrance) {
    // Both exit actions must lead to scene 104; action 1 sets entryPoint 0 and 0x101 sets 1.
    for (int32_t action : {1, 0x101}) {
        SCOPED_TRACE(action);
        FirstChapterGame game;
        game.EnterScene(151, {}, 104);
        // entryPoint starts at 7, a value neither exit writes, so the check proves the exit itself
        // set it.
        entryPoint = 7;
        game.Arrive(action, 6);
        // The switch may still be pending or already done after arrival, so either nextScene or
        // currentScene is accepted.
        EXPECT_EQ(nextScene == 104 || currentScene == 104, true);
        EXPECT_EQ(entryPoint, action == 1 ? 0 : 1);
    }
}

TEST(MedConsole, TheWindowClosesLeftOfX200) {
    FirstChapterGame game;
    AtTheConsole(game, 8);
    // 201 and 200 keep the window open while 199 closes it, so the bound is strictly below 200;
    // reopening on each pass keeps one closing from hiding the next.
    for (float x : {201.0f, 200.0f, 199.0f}) {
        SCOPED_TRACE(x);
        medConsoleWindowOpen = 1;
        playerActor.x = x;
        game.RunFrames(1);
        EXPECT_EQ(medConsoleWindowOpen, x < 200.0f ? 0 : 1);
    }
}

TEST(MedConsole, APlainProgrammeRunsTheRobotOutAndBackAtSeven) {
    FirstChapterGame game;
    AtTheConsole(game, 6);
    // Page 6 starts the robot at step 1, the plain run.
    game.Arrive(0x108, 9);
    EXPECT_EQ(medRobotStep, 1);
    // When step 1 ends, the robot is at frame 30 and the step turns to -7 for the way back;
    // necklaceState stays 0 since no necklace is carried.
    game.RunUntil([] { return medRobotStep != 1; }, 60, "the top of the robot's run");
    EXPECT_EQ(medRobotFrame, 30);
    EXPECT_EQ(medRobotStep, -7);
    EXPECT_EQ(necklaceState, 0);
}

TEST(MedConsole, TheMedCardSwitchesTheConsole) {
    FirstChapterGame game;
    // Only broadcastSeen is set, so the console starts off and the card must switch it on.
    game.EnterScene(151, {{"broadcastSeen", 1}}, 104);
    AddInventoryItem(itemACard);
    FirstChapterGame::Hold(itemACard);
    game.ClearRecords();
    // Arrival 2 at the sensor (action 4) with the card held; up to 120 frames are given for the
    // console to come on.
    game.Arrive(4, 2);
    game.RunUntil([] { return medConsoleOn == 1; }, 120, "the card's turning point");
    EXPECT_EQ(medConsoleWindowOpen, 1);
    EXPECT_EQ(medConsolePage, 8);
    // Turning on also opens the window at page 8 and plays sound 3 of scene 104 exactly once.
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 3), 0, 1000);
}

TEST(MedConsole, MenuRowsEndsAndGaps) {
    // Row bounds in the window's y, any x: page 8 at 66-80, 96-110, 127-141 (52-54); pages 1
    // and 2 at 65-77, 95-107, 125-137 (55-57, 58-60). Elsewhere the body hides what is behind.
    struct Case {
        int32_t page, y, hotspot;
    };
    // Each row is probed one pixel outside and at both ends; page 3 at y 100 shows a page with no
    // rows at all.
    const Case cases[] = {
        {8, 65, -1},  {8, 66, 52},  {8, 80, 52},  {8, 81, -1},  {8, 95, -1},  {8, 96, 53},
        {8, 110, 53}, {8, 111, -1}, {8, 126, -1}, {8, 127, 54}, {8, 141, 54}, {8, 142, -1},
        {1, 64, -1},  {1, 65, 55},  {1, 77, 55},  {1, 78, -1},  {1, 94, -1},  {1, 95, 56},
        {1, 107, 56}, {1, 108, -1}, {1, 124, -1}, {1, 125, 57}, {1, 137, 57}, {1, 138, -1},
        {2, 65, 58},  {2, 77, 58},  {2, 95, 59},  {2, 107, 59}, {2, 125, 60}, {2, 137, 60},
        {2, 138, -1}, {3, 100, -1},
    };
    FirstChapterGame game;
    // One game serves every case, because hovering only reads medConsolePage, which each case
    // rewrites.
    AtTheConsole(game, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " y " << c.y);
        medConsolePage = c.page;
        // x is held at 20, since the rows span any x.
        game.Hover(windowX + 20, windowY + c.y);
        EXPECT_EQ(cursorHotspot, c.hotspot);
    }
}

// The foreground at 481, the robot at 482, the screen (frame 1 on pages 8 and 9) at 0, the
// window's page at 10110 and its corner button at 10111; the samples in the cabinet at 0,
// frames 1, 2, 4 and 3 for samples 1-4.
TEST(MedConsole, EachSpriteAtItsDepth) {
    FirstChapterGame game;
    AtTheConsole(game, 8);
    // 0xF sets all four sample bits, so all four sample frames are drawn at once.
    medRoomSamples = 0xF;
    game.RunFrames(1);
    ExpectDrawn(game, {{151, 50, 1, 481},
                       {151, 1, medRobotFrame, 482},
                       {151, 2, 1, 0},
                       {151, 3, 8, 10110},
                       {151, 4, 1, 10111},
                       {151, 6, 1, 0},
                       {151, 6, 2, 0},
                       {151, 6, 3, 0},
                       {151, 6, 4, 0}});
    // Page 3 moves the screen to frame 2 and the window's page to frame 3.
    medConsolePage = 3;
    game.RunFrames(1);
    ExpectDrawn(game, {{151, 2, 2, 0}, {151, 3, 3, 10110}});
    // Sample 3 alone is frame 4, sample 4 alone frame 3.
    for (const auto& [bits, frame] : {std::pair{4, 4}, std::pair{8, 3}}) {
        medRoomSamples = bits;
        game.RunFrames(1);
        const auto drawn = game.SpritesDrawn(MakeResourceNumber(151, rtSprite, 6));
        // ASSERT a single draw before drawn[0] is indexed.
        ASSERT_EQ(drawn.size(), 1u) << bits;
        EXPECT_EQ(drawn[0].fr, frame) << bits;
    }
}

// The card at the sensor: gesture 3 facing 2 held 0x2000.
TEST(MedConsole, TheCardsGesture) {
    FirstChapterGame game;
    game.EnterScene(151, {{"broadcastSeen", 1}}, 104);
    AddInventoryItem(itemACard);
    FirstChapterGame::Hold(itemACard);
    // The card is held first, because the gesture at the sensor switches the console on only with
    // it in hand.
    ArriveForGesture(game, {4, 3, 2, 0x2000});
    EXPECT_EQ(medConsoleOn, 1);
}

}  // namespace
