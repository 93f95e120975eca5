// The tick's screen aids: the statistics line, the choice panel, the status line,
// the animated cursors, the countdown, the pointer marker, the texts of the
// system lines, the drag help and the help boxes.
#include "runtime/screen_aids.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "platform/window.h"
#include "runtime/colour_tables.h"
#include "runtime/music_themes.h"
#include "tests/runtime/tick_test_env.h"

namespace {

class ScreenAids : public TickTest {
protected:
    void SetUp() override {
        TickTest::SetUp();
        musicTheme = 0;
        playingMusic = queuedMusic = 0;
    }
    static void ClockAt(int32_t units) {
        RestartGameClock(units);
        UpdateGameClock();
    }
    // The markers drawn in this frame.
    static std::vector<const DLREC*> Markers() {
        std::vector<const DLREC*> markers;
        for (int i = 0; i < displayListCount; ++i)
            if (displayList[i].op == opMarker) markers.push_back(&displayList[i]);
        return markers;
    }
    // The countdown's digits drawn in this frame: {frame, x}.
    static std::vector<std::pair<int, int>> Digits() {
        std::vector<std::pair<int, int>> digits;
        for (int i = 0; i < displayListCount; ++i) {
            const DLREC& r = displayList[i];
            if (r.no == static_cast<ResourceNumber>(countdownDigitSprite)) {
                EXPECT_EQ(r.Z, 9912);
                EXPECT_EQ(r.y1, countdownY + 5);
                digits.emplace_back(r.fr, r.x1);
            }
        }
        return digits;
    }
};

TEST_F(ScreenAids, StatisticsLine) {
    ClockAt(1000);
    playTimeBase = 3725;
    leftClickCount = 12;
    rightClickCount = 3;
    musicTheme = 3101;
    playingMusic = MakeResourceNumber(31, rtSound, 10107);
    queuedMusic = MakeResourceNumber(31, rtSound, 10112);
    lastKey = vkF9;
    Frame();
    EXPECT_EQ(statisticsOn, 1);
    EXPECT_TRUE(TextsDrawn().empty());  // from the next frame on
    Frame();
    EXPECT_TRUE(Drew("Time: 1:02:05  Clicks: L12 R3  Theme: 3101 (107->112)"));
    const DLREC* box = BoxDrawn();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->y1, 5);
    EXPECT_EQ((box->x1 + box->x2 + 1) / 2, 320);

    // Shift+Ctrl+E toggles easy mode while the line shows; E alone only is taken.
    lastKey = 'E';
    Frame();
    EXPECT_EQ(easyMode, 0);
    shiftHeld = ctrlHeld = 1;
    lastKey = 'E';
    playingMusic = MakeResourceNumber(31, rtSound, 10107);  // the sound service took them
    queuedMusic = MakeResourceNumber(31, rtSound, 10112);
    Frame();
    EXPECT_EQ(easyMode, 1);
    EXPECT_TRUE(Drew("E Time: 1:02:05  Clicks: L12 R3  Theme: 3101 (107->112)"));

    // F9 again: still drawn in this frame, then gone.
    lastKey = vkF9;
    Frame();
    EXPECT_EQ(statisticsOn, 0);
    EXPECT_FALSE(TextsDrawn().empty());
    Frame();
    EXPECT_TRUE(TextsDrawn().empty());
}

TEST_F(ScreenAids, DemoRecordingNotice) {
    demoState = demoRecording;
    Frame();
    ASSERT_TRUE(Drew("DEMO RECORDING ... (F6=END)"));
    for (int i = 0; i < displayListCount; ++i) {
        if (displayList[i].op == opText) {
            EXPECT_EQ(displayList[i].Z, 30001);
        }
    }
    demoState = 0;
}

TEST_F(ScreenAids, ChoicePanel) {
    currentScene = nextScene = 312;
    choicePanelScene = 312;
    choicePanelX = 214;
    choicePanelY = 25;
    MouseAt(300, 40);  // over the panel's left half
    Frame();
    EXPECT_EQ(choicePanelTarget, 3);  // the cursor over the hidden panel shows its tab
    for (int i = 0; i < 10; ++i) Frame(70);
    EXPECT_EQ(choicePanelFrame, 3);
    leftClick = 1;
    Frame(70);
    EXPECT_EQ(choicePanelTarget, 7);  // a click opens it
    EXPECT_EQ(leftClick, 0);
    for (int i = 0; i < 10; ++i) Frame(70);
    EXPECT_EQ(choicePanelFrame, 7);
    const DLREC* panel = SpriteAt(9901, choicePanelSprite);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fr, 7);
    EXPECT_EQ(panel->x1, 214);
    EXPECT_EQ(panel->y1, 25);
    EXPECT_EQ(panel->extra, choicePanelColonyColours.data());  // above scene 300
    const DLREC* lit = SpriteAt(9902, choicePanelSprite);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->fr, 8);

    // The left button is the answer: -scene, and the next frame hides the panel.
    leftClick = 1;
    displayListCount = 0;
    GameTick();
    EXPECT_EQ(choicePanelScene, -312);
    EXPECT_EQ(choicePanelFrame, 0);
    EXPECT_EQ(leftClick, 0);
    Frame();
    EXPECT_EQ(choicePanelScene, 0);
    EXPECT_EQ(choicePanelTarget, 0);
    EXPECT_EQ(SpriteAt(9901, choicePanelSprite), nullptr);
}

TEST_F(ScreenAids, ChoicePanelRightButtonAndOutside) {
    currentScene = nextScene = 118;
    choicePanelScene = -2;  // open again
    MouseAt(400, 40);       // the right half
    Frame();
    EXPECT_EQ(choicePanelScene, 118);
    EXPECT_EQ(choicePanelTarget, 3);
    EXPECT_EQ(choicePanelFrame, 6);  // shown open, it took its first step towards the tab
    EXPECT_EQ(SpriteAt(9901, choicePanelSprite)->extra, nullptr);  // no table below scene 300

    choicePanelFrame = choicePanelTarget = 7;
    Frame();
    EXPECT_EQ(SpriteAt(9902, choicePanelSprite)->fr, 9);
    leftClick = 1;
    Frame();
    EXPECT_EQ(choicePanelTarget, 3);  // closes to its tab
    EXPECT_EQ(choicePanelScene, 118);

    // Outside, a click sends an open panel back to its tab and is not used up.
    choicePanelFrame = choicePanelTarget = 7;
    MouseAt(320, 300);
    leftClick = 1;
    displayListCount = 0;
    GameTick();
    EXPECT_EQ(choicePanelTarget, 3);
    EXPECT_EQ(leftClick, 1);
    leftClick = 0;
}

TEST_F(ScreenAids, StatusLineClampAndDrag) {
    EXPECT_EQ(statusLineY, 458);
    Frame();
    EXPECT_EQ(statusLineY, 455);  // a new game's line is clamped

    // A drag that starts on the line moves it by the cursor's rows.
    showStatusAndIcon = 1;
    dragState = 1;
    MouseAt(300, 460);
    Frame();
    EXPECT_EQ(openPanel, 102);
    EXPECT_EQ(cursorHotspot, 102);
    EXPECT_EQ(pressY, 460);
    MouseAt(300, 400);
    Frame();
    EXPECT_EQ(statusLineY, 395);
    EXPECT_TRUE(Drew("Now, you can move the status line"));
    MouseAt(300, -100);
    Frame();
    EXPECT_EQ(statusLineY, 0);
    dragState = 0;
    Frame();
    EXPECT_EQ(openPanel, 0);
}

TEST_F(ScreenAids, AnimatedCursorFrames) {
    cursorShape = cursorArrowDown;
    lastTickHotspot = cursorHotspot = 0;

    // The frames run up and down, one step each 1873 units.
    animatedCursorFrames[0] = animatedCursorDirections[0] = 0;
    animatedCursorTimes[0] = GameTimeAdd(gameClock, 2900);  // the first step in the second frame
    std::vector<int32_t> frames;
    for (int i = 0; i < 25; ++i) {
        Frame(29);
        frames.push_back(SpriteAt(10254, cursorArrowDown)->fr);
    }
    const std::vector<int32_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9,
                                           8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1,  2};
    EXPECT_EQ(frames, expected);

    // The vent exit runs 0 .. 39 and starts again.
    cursorShape = cursorVentExit;
    animatedCursorFrames[4] = 39;
    animatedCursorTimes[4] = GameTimeAdd(gameClock, 1000);
    Frame(34);
    EXPECT_EQ(SpriteAt(10254, cursorVentExit)->fr, 0);

    // A damaged save's frame steps from within the cursor's frames: the arrows' 0-10, the vent
    // exit's 0-39.
    struct Saved {
        int32_t cursor, shape, frame, direction, drawn;
    };
    for (const Saved& c :
         {Saved{0, cursorArrowDown, INT32_MAX, 0, 10}, Saved{0, cursorArrowDown, INT32_MIN, -1, 0},
          Saved{0, cursorArrowDown, INT32_MIN, INT32_MIN, 0},
          Saved{4, cursorVentExit, INT32_MAX, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.direction);
        cursorShape = c.shape;
        animatedCursorFrames[c.cursor] = c.frame;
        animatedCursorDirections[c.cursor] = c.direction;
        animatedCursorTimes[c.cursor] = GameTimeAdd(gameClock, 1000);
        Frame(34);
        EXPECT_EQ(SpriteAt(10254, c.shape)->fr, c.drawn);
    }
}

TEST_F(ScreenAids, Countdown) {
    gameSeconds = 1000;
    struct Case {
        int32_t seconds;
        std::vector<std::pair<int, int>> digits;
    } cases[] = {
        {185, {{3, 44}, {0, 74}, {5, 91}}},
        {600, {{1, 27}, {0, 44}, {0, 74}, {0, 91}}},
        {5999, {{9, 27}, {9, 44}, {5, 74}, {9, 91}}},
        {6000, {{9, 27}, {0, 44}, {0, 74}, {0, 91}}},  // tens of minutes stop at 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        countdownEnd = gameSeconds + c.seconds;
        Frame();
        EXPECT_EQ(Digits(), c.digits);
        EXPECT_NE(SpriteAt(9910, countdownFrameSprite), nullptr);
        EXPECT_NE(SpriteAt(9911, countdownFrameSprite), nullptr);
    }
    // Nothing outside game scenes.
    currentScene = nextScene = 7;
    Frame();
    EXPECT_TRUE(Digits().empty());
}

TEST_F(ScreenAids, CountdownTicks) {
    gameSeconds = 1000;
    countdownEnd = 1150;
    inputActivity = 0;
    Frame();
    EXPECT_EQ(ChannelOf(tickSound), nullptr);  // 150 seconds: no tick yet
    EXPECT_EQ(countdownLastShown, 150);
    gameSeconds = 1001;
    Frame();
    const SoundChannel* tick = ChannelOf(tickSound);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->volume, 0);
    EXPECT_EQ(tick->pan, -10000);  // the countdown at x 20 is far left
    const int32_t ticked = tick->startTime;
    Frame(100);
    EXPECT_EQ(ChannelOf(tickSound)->startTime, ticked);  // once per value

    gameSeconds = 1120;  // 30 left: still the tick
    Frame();
    EXPECT_EQ(ChannelOf(urgentTickSound), nullptr);
    gameSeconds = 1121;
    Frame();
    EXPECT_NE(ChannelOf(urgentTickSound), nullptr);

    gameSeconds = 1151;  // run out: 0 is shown this last time
    Frame();
    EXPECT_EQ(countdownEnd, 0);
    EXPECT_EQ(Digits(), (std::vector<std::pair<int, int>>{{0, 44}, {0, 74}, {0, 91}}));
}

TEST_F(ScreenAids, PointerMarker) {
    MouseAt(200, 100);
    pointerMarkerFrame = 1;
    pointerMarkerTime = 0;  // restarts: a step at once, the next 0.1 s later
    Frame();
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(pointerMarkerFrame, 2);
    EXPECT_EQ(Markers()[0]->colour, 0x630C);
    EXPECT_EQ(Markers()[0]->mode, 0);
    EXPECT_EQ(Markers()[0]->Z, 10255);
    EXPECT_EQ(Markers()[0]->x1, 200);
    Frame(90);
    EXPECT_EQ(pointerMarkerFrame, 2);
    Frame(20);  // ten steps a second
    EXPECT_EQ(pointerMarkerFrame, 3);
    EXPECT_EQ(Markers()[0]->colour, 0x8410);
    for (int i = 0; i < 5; ++i) Frame(100);
    EXPECT_EQ(pointerMarkerFrame, 8);
    Frame(100);
    EXPECT_EQ(pointerMarkerFrame, 1);  // 8 wraps to 1
    pointerMarkerFrame = 2;
    pointerMarkerTime = GameTimeAdd(gameClock, 60000);  // no step in the frames below

    // Over a hotspot (a script's, set after the tick's own steps) it pulses yellow.
    static int32_t hotspotOfScript = 0;
    sceneScript = [] {
        cursorHotspot = hotspotOfScript;
        return 0;
    };
    for (int32_t hotspot : {7, 105, -1}) {
        SCOPED_TRACE(hotspot);
        hotspotOfScript = hotspot;
        Frame();
        const bool yellow = hotspot == 7;
        EXPECT_EQ(Markers()[0]->colour, yellow ? 0x6300 : 0x630C);
        EXPECT_EQ(Markers()[0]->mode, yellow ? 2 : 0);
    }
    sceneScript = nullptr;

    // Input locked: no marker; a running one starts again at step 1.
    inputLocked = 1;
    pointerMarkerFrame = 5;
    Frame();
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(pointerMarkerFrame, 1);
    EXPECT_EQ(pointerMarkerTime, 0);
    inputLocked = 0;
}

TEST_F(ScreenAids, PointerMarkerStepsFromASaveStayInTheTables) {
    struct Case {
        int32_t restored, drawnColour, next;
    } cases[] = {{50, 0x630C, 1}, {-3, 0x630C, 1}, {9, 0x630C, 1}, {8, 0x630C, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored);
        pointerMarkerFrame = c.restored;
        pointerMarkerTime = GameTimeAdd(gameClock, 5000);  // the next step a little later
        Frame();
        ASSERT_EQ(Markers().size(), 1u);
        EXPECT_EQ(Markers()[0]->colour, c.drawnColour);
        Frame(101);
        EXPECT_EQ(pointerMarkerFrame, c.next);
    }
}

TEST_F(ScreenAids, MarkerColoursAreConvertedOnce) {
    RegisterScreenAidColours();
    ConvertColourTablesTo555();
    EXPECT_EQ(pointerMarkerColours[1], ((0x4208 >> 1) & 0x7FE0) | (0x4208 & 0x1F));
    EXPECT_EQ(hotspotMarkerColours[5], ((0xC600 >> 1) & 0x7FE0) | (0xC600 & 0x1F));
    ResetColourTables();
}

TEST_F(ScreenAids, SystemLineTexts) {
    struct Case {
        int32_t key;
        const char* firstLine;
    } cases[] = {
        {0x100201, "No use."},
        {0x100207, "I can't do that."},
        {0x10030C, "Sorry, the current demo part is over."},
        {0x100501, "* DONE - opens locker (if correct combination)"},
        {0x110001, "NO STATUS LINE - NO INTERACTIVE ZONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        currentLine = c.key;
        lineX = 10300;
        lineY = 200;
        Frame();
        EXPECT_TRUE(Drew(c.firstLine));
    }
    EXPECT_EQ(std::string(SystemLineText(0x100501)).find('|'), 46u);
    // No text: the load's line and item descriptions, which the inventory draws.
    for (int32_t key : {0x100307, 0x70000 + 10105, 0x100101}) {
        currentLine = key;
        Frame();
        EXPECT_EQ(BoxDrawn(), nullptr) << key;
    }
    // A scene's own line is its script's to draw.
    currentLine = (120 << 22) + 1;
    Frame();
    EXPECT_EQ(BoxDrawn(), nullptr);
    EXPECT_EQ(SystemLineText((120 << 22) + 1), nullptr);
}

TEST_F(ScreenAids, DragHelp) {
    dragState = 1;
    dragHintTime = GameTimeAdd(gameClock, 65536);
    Frame();
    EXPECT_EQ(cursorHotspot, 100);
    EXPECT_FALSE(Drew("TO DRAG'N'DROP USER INTERFACE ELEMENTS:"));
    Frame(1000);
    EXPECT_TRUE(Drew("TO DRAG'N'DROP USER INTERFACE ELEMENTS:"));
    EXPECT_EQ(dragHintTime, 0);
    Frame();  // for the rest of the drag
    EXPECT_TRUE(Drew("TO DRAG'N'DROP USER INTERFACE ELEMENTS:"));
    dragState = 0;
}

TEST_F(ScreenAids, F1CyclesTheHelpPages) {
    const char* titles[] = {"HOT KEYS HELP - PRESS F1 FOR MORE!",
                            "QUICK SAVE GAME - PRESS F1 FOR MORE!",
                            "QUICK LOAD GAME - PRESS F1 FOR CLOSE"};
    currentLine = 0x100201;
    helpRequest = 1;
    Frame();
    EXPECT_EQ(helpPage, 1);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(helpRequest, 0);
    Frame();
    EXPECT_TRUE(Drew(titles[0]));
    for (int page = 2; page <= 3; ++page) {
        helpRequest = 1;
        Frame();
        EXPECT_EQ(helpPage, page);
        EXPECT_TRUE(Drew(titles[page - 1]));
    }
    helpRequest = 1;
    Frame();
    EXPECT_EQ(helpPage, 0);
    EXPECT_EQ(lastHelpPage, 0);
    EXPECT_EQ(BoxDrawn(), nullptr);

    // A click closes it at once; the panel's help button does not.
    helpPage = 2;
    cursorHotspot = 103;
    static int32_t* hotspot = &cursorHotspot;
    sceneScript = [] {
        *hotspot = 103;
        return 0;
    };
    inventoryPanelElement = 14;
    runtimeHooks.runInventoryAndGadgets = [] { inventoryPanelElement = 14; };
    leftClick = 1;
    Frame();
    EXPECT_EQ(helpPage, 2);
    runtimeHooks.runInventoryAndGadgets = [] {};
    rawRightDown = 1;
    Frame();
    EXPECT_EQ(helpPage, 0);
    rawRightDown = 0;
    sceneScript = nullptr;

    // Page 91, the held object's help, which the inventory chooses.
    helpPage = 91;
    Frame();
    EXPECT_TRUE(Drew("You hold an object, ready to use."));

    // F1 over a damaged save's page closes the help.
    for (int32_t page : {INT32_MAX, 91}) {
        helpPage = page;
        helpRequest = 1;
        Frame();
        EXPECT_EQ(helpPage, 0) << page;
    }
}

// The five animated cursors: where each is drawn from the mouse's most recent position (not
// the latched one) and within what ranges.
TEST_F(ScreenAids, EachAnimatedCursorsPlaceAndRange) {
    lastTickHotspot = cursorHotspot = 0;
    cursorX = 100;  // latched apart from every place below
    cursorY = 100;
    struct Case {
        int32_t sprite;  // index of 0.7.n
        int32_t dx, dy, maxX, maxY;
    };
    for (const Case& c :
         {Case{1031, 15, 42, 610, 430}, Case{1032, 9, 15, 590, 450}, Case{1033, 42, 15, 590, 450},
          Case{1034, 14, 7, 610, 430}, Case{1035, 35, 22, 570, 435}}) {
        SCOPED_TRACE(c.sprite);
        const ResourceNumber sprite = static_cast<ResourceNumber>((7 << 16) | c.sprite);
        cursorShape = static_cast<int32_t>(sprite);
        struct Place {
            int32_t mouseX, mouseY, x, y;
        };
        for (const Place& p : {Place{300, 200, 300 - c.dx, 200 - c.dy},
                               Place{639, 479, c.maxX, c.maxY}, Place{2, 3, 0, 0}}) {
            rawMouseX = p.mouseX;
            rawMouseY = p.mouseY;
            Frame();
            const DLREC* cursor = SpriteAt(10254, sprite);
            ASSERT_NE(cursor, nullptr);
            EXPECT_EQ(cursor->x1, p.x);
            EXPECT_EQ(cursor->y1, p.y);
            EXPECT_EQ(cursor->alphaNo, sprite + 10);
            EXPECT_EQ(cursor->extra, nullptr);
            EXPECT_TRUE(Markers().empty());  // the tick's own cursor has no marker
        }
    }
}

// Both marker pulses, step by step: grey, and yellow over a hotspot.
TEST_F(ScreenAids, MarkerColoursOfEachStep) {
    MouseAt(200, 100);
    const uint16_t grey[9] = {0, 0x4208, 0x630C, 0x8410, 0xA514, 0xC618, 0xA514, 0x8410, 0x630C};
    const uint16_t yellow[9] = {0, 0x4200, 0x6300, 0x8400, 0xA500, 0xC600, 0xA500, 0x8400, 0x6300};
    static int32_t hotspotOfScript = 0;
    sceneScript = [] {
        cursorHotspot = hotspotOfScript;
        return 0;
    };
    for (int32_t step = 1; step <= 8; step++) {
        for (int32_t hotspot : {0, 7}) {
            SCOPED_TRACE(testing::Message() << step << " " << hotspot);
            hotspotOfScript = hotspot;
            pointerMarkerFrame = step;
            pointerMarkerTime = GameTimeAdd(gameClock, 60000);  // no step
            Frame();
            ASSERT_EQ(Markers().size(), 1u);
            EXPECT_EQ(Markers()[0]->colour, hotspot ? yellow[step] : grey[step]);
        }
    }
    sceneScript = nullptr;
}

}  // namespace
