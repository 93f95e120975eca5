// Lines and text boxes: the text box's size, anchor, clamp, styles and reading
// time; the line routines with their keys, default-reply gate, click rules and
// placement; the help box and the rotation of remarks.
#include "runtime/lines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick_words.h"
#include "runtime/screen_aids_words.h"
#include "tests/runtime/items_test_env.h"

namespace {

// Scene 303 is current and the cursor is at (200, 100); the cursor anchor and the line keys below
// are built from these.
class Lines : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        currentScene = nextScene = 303;
        cursorX = 200;
        cursorY = 100;
    }
    struct Box {
        int32_t x, y, w, h;
    };
    // The shaded rectangle of the box drawn last.
    static Box BoxDrawn() {
        for (int i = 0; i < displayListCount; ++i) {
            const DLREC& r = displayList[i];
            if (r.op == opFilledRect) return {r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
        }
        ADD_FAILURE() << "no box";
        return {};
    }
};

// An x of 10000 + n centres the box on n, and a y of 20000 + n puts its bottom at n. Two lines
// make a box 180 + 20 = 200 wide and 2 × 20 + 20 = 60 high, so it spans 220..419 and 180..239;
// each line starts 10 pixels inside the box, and the lines are 20 apart.
TEST_F(Lines, TextBoxOfTwoLines) {
    ShowTextBox(10320, 20240, "AAAAAAAAAAAAAAAAAA|BBBB");  // 180 and 40 pixels wide
    ASSERT_EQ(displayListCount, 3);
    const DLREC& box = displayList[0];
    EXPECT_EQ(box.op, opFilledRect);
    EXPECT_EQ(box.Z, 10250);
    EXPECT_EQ(box.mode, 1);  // half brightness
    EXPECT_EQ(box.x1, 220);
    EXPECT_EQ(box.y1, 180);
    EXPECT_EQ(box.x2, 419);
    EXPECT_EQ(box.y2, 239);
    struct Line {
        int16_t y;
        const char* text;
    } lines[] = {{190, "AAAAAAAAAAAAAAAAAA"}, {210, "BBBB"}};
    for (int i = 0; i < 2; ++i) {
        const DLREC& r = displayList[1 + i];
        EXPECT_EQ(r.op, opTextInBox);
        EXPECT_EQ(r.Z, 10251);
        EXPECT_EQ(r.x1, 230);
        EXPECT_EQ(r.y1, lines[i].y);
        EXPECT_EQ(r.width, 180);
        EXPECT_EQ(r.fr, 206);
        EXPECT_EQ(r.extra, whiteTextRamp);
        EXPECT_STREQ(r.text, lines[i].text);
    }
}

// A y of 10000 + n centres the box on n. Boxes that would leave the screen are moved back to 20
// pixels from its edge: 700 becomes a right edge of 620, a bottom of 530 becomes 460, and sizes
// are limited to 600 × 440.
TEST_F(Lines, TextBoxAnchorsAndClamps) {
    const std::string wide(70, 'A');  // 700 pixels: limited to 600
    std::string tall = "A";
    for (int i = 0; i < 24; ++i) tall += "|A";  // 25 lines of 20: limited to 440
    struct Case {
        int32_t x, y;
        std::string text;
        int32_t style;
        Box box;
    } cases[] = {
        {10000, 100, std::string(18, 'A'), 0, {20, 100, 200, 40}},  // would start at -100
        {600, 100, std::string(8, 'A'), 0, {520, 100, 100, 40}},    // would end at 700
        {10, 10, "AB", 2, {10, 10, 42, 30}},                        // inside 20 of the edge
        {10320, 10240, "AAAA|B|C", 0, {290, 200, 60, 80}},          // centred both ways
        {10320, 20010, "AAAA", 0, {290, 20, 60, 40}},               // bottom above the screen
        {300, 470, "AAAA|B", 0, {300, 400, 60, 60}},                // below the screen
        {10320, 10240, wide, 0, {20, 220, 600, 40}},
        {10320, 10240, tall, 0, {305, 20, 30, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        displayListCount = 0;
        textBoxStyle = c.style;
        ShowTextBox(c.x, c.y, c.text.c_str());
        const Box b = BoxDrawn();
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.w, c.box.w);
        EXPECT_EQ(b.h, c.box.h);
    }
    // The display list is reset for each case, so the count comes from the last one: a single box
    // plus its 25 lines.
    EXPECT_EQ(displayListCount, 26);  // every line is drawn, the box only limited
}

// Style 0 uses font 206 at depths 10250 and 10251; styles 1 and 2 draw at 40251 and 40252, and the
// unknown styles 5 and -1 fall back to style 1. After each draw the style is back at 0.
TEST_F(Lines, TextBoxStyles) {
    struct Case {
        int32_t style, font;
        const uint16_t* colours;
        uint16_t boxDepth, textDepth;
    } cases[] = {
        {0, 206, whiteTextRamp, 10250, 10251},   {1, 207, brightTextRamp, 40251, 40252},
        {2, 200, orangeTextRamp, 40251, 40252},  {5, 207, brightTextRamp, 40251, 40252},
        {-1, 207, brightTextRamp, 40251, 40252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        displayListCount = 0;
        textBoxStyle = c.style;
        ShowTextBox(100, 100, "AB");
        ASSERT_EQ(displayListCount, 2);
        EXPECT_EQ(displayList[0].Z, c.boxDepth);
        EXPECT_EQ(displayList[1].Z, c.textDepth);
        EXPECT_EQ(displayList[1].fr, c.font);
        EXPECT_EQ(displayList[1].extra, c.colours);
        EXPECT_EQ(textBoxStyle, 0);
    }
}

// Whether the boxes are hidden or setup mode is on, nothing is drawn, yet lineJustStarted and the
// style are still reset; no reading time starts, so clickedLine and lineStartTime keep their
// values.
TEST_F(Lines, NoBoxWhileHiddenOrInSetUp) {
    for (int32_t hidden : {0, 1}) {
        setupMode = 1 - hidden;
        textBoxesHidden = hidden;
        currentLine = 0x4BC00005;
        clickedLine = 0;
        lineJustStarted = 1;
        textBoxStyle = 2;
        lineStartTime = 5;
        ShowTextBox(100, 100, "AB");
        EXPECT_EQ(displayListCount, 0);
        EXPECT_EQ(lineJustStarted, 0);
        EXPECT_EQ(textBoxStyle, 0);
        EXPECT_EQ(clickedLine, 0);  // no reading time set
        EXPECT_EQ(lineStartTime, 5);
    }
}

// On the first draw lineStartTime becomes the clock plus (reading seconds − 2) × 65536: 1 s gives
// −65536, and 10 s gives 8 × 65536 = 524288.
TEST_F(Lines, ReadingTimeFromTheFirstDraw) {
    struct Case {
        std::string text;
        int32_t start;  // lineStartTime after the first draw, from the clock
    } cases[] = {
        {"AAAA|BBBB", -65536},                                        // 9 bytes: 1 s
        {std::string(44, 'A') + "|" + std::string(45, 'B'), 524288},  // 90: 10 s
        {"AAAA", -65536},                                             // 4 bytes: at least 1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const int32_t clock = gameClock;
        SayLine(5);
        clickedLine = 0;
        ShowTextBox(lineX, lineY, c.text.c_str());
        EXPECT_EQ(lineStartTime, clock + c.start);
        EXPECT_EQ(clickedLine, currentLine);
        // The clock is moved on before the later draws, so an unchanged lineStartTime shows those
        // draws did not reset it, even with lineJustStarted set again.
        PlatStepVirtualTicks(500);
        ShowTextBox(lineX, lineY, c.text.c_str());  // a second draw changes neither
        lineJustStarted = 1;
        ShowTextBox(lineX, lineY, c.text.c_str());
        EXPECT_NE(gameClock, clock);
        EXPECT_EQ(lineStartTime, clock + c.start);
        EXPECT_EQ(clickedLine, currentLine);
    }

    // An empty text draws nothing and sets no time.
    SayLine(6);
    // Both the empty text and the null pointer return before anything is drawn or timed.
    clickedLine = 0;
    lineStartTime = 7;
    displayListCount = 0;
    ShowTextBox(lineX, lineY, "");
    ShowTextBox(lineX, lineY, nullptr);
    EXPECT_EQ(displayListCount, 0);
    EXPECT_EQ(lineStartTime, 7);
    EXPECT_EQ(clickedLine, 0);
}

// The clock starts about 4096 units after a load, so 1 s of reading takes its start back past 0;
// the start wraps around the clock's circle instead of going negative, and the difference is still
// 65536.
TEST_F(Lines, ReadingTimeOnTheClocksCircle) {
    sessionStartTick = PlatTickCount() - 62;  // about 4096 units: just after a load
    UpdateGameClock();
    SayLine(5);
    ShowTextBox(lineX, lineY, "AAAA");
    EXPECT_EQ(GameTimeDiff(gameClock, lineStartTime), 65536);
    EXPECT_GE(lineStartTime, 0);
}

// A line key is scene × 0x400000 + line: SayLine takes nextScene 304, giving 0x4C000005, while
// SayLineAt takes currentScene 303, giving 0x4BC00005. SayLineId uses its key as given.
TEST_F(Lines, KeysOfTheLineRoutines) {
    nextScene = 304;  // scene 303 asked for 304 in this frame
    SayLine(5);
    EXPECT_EQ(currentLine, 0x4C000005);
    EXPECT_EQ(lineStartTime, gameClock);
    EXPECT_EQ(lineJustStarted, 1);
    lineAtFrameStart = 9;
    SayLineOrDefaultReply(6);
    EXPECT_EQ(currentLine, 0x4C000006);
    EXPECT_EQ(lineAtFrameStart, 0);
    SayLineId(0x100201);
    EXPECT_EQ(currentLine, 0x100201);

    speechPlacement = 99;
    // With -1 for both, the cursor anchor is used: x 10000 + 200 = 10200 and y 100 + 12 = 112.
    // speechPlacement is left at 99.
    SayLineAt(5, -1, -1);  // current scene, cursor anchor, no placement
    EXPECT_EQ(currentLine, 0x4BC00005);
    EXPECT_EQ(lineX, 10200);
    EXPECT_EQ(lineY, 112);
    EXPECT_EQ(speechPlacement, 99);
    SayLineAt(7, 130, 20300);
    EXPECT_EQ(currentLine, 0x4BC00007);
    EXPECT_EQ(lineX, 130);
    EXPECT_EQ(lineY, 20300);
    // An x of 0 is kept, but a negative y falls back to the cursor's 112.
    SayLineAt(7, 0, -5);
    EXPECT_EQ(lineX, 0);
    EXPECT_EQ(lineY, 112);
}

TEST_F(Lines, LineZeroOnlyEndsTheLineShown) {
    for (void (*say)(int32_t) : {SayLine, SayLineOrDefaultReply}) {
        SayLine(5);
        ASSERT_EQ(currentLine, SceneLineKey(303, 5));
        say(0);
        EXPECT_EQ(currentLine, 0);
    }
    SayLine(5);
    SayLineAt(0, -1, -1);
    EXPECT_EQ(currentLine, 0);
    SayLine(5);
    leftClick = 1;
    EXPECT_EQ(SayLineOnClick(0), 1);
    EXPECT_EQ(currentLine, 0);

    // The rest of SayLine stays: it still cancels the default reply.
    noUseCountdown = 3;
    SayLine(0);
    EXPECT_EQ(noUseCountdown, 0);
    EXPECT_EQ(SceneLineKey(303, 0), 0);
}

// SayLine and SayLineId speak and end the default reply; the ...OrDefaultReply routines and
// SayLineAt stay silent while it runs and take the countdown from 3 to 1; SayLineIdOnClick and
// SayLineOnClickDirect speak and leave the countdown at 3.
TEST_F(Lines, DefaultReplyGate) {
    struct Case {
        const char* name;
        void (*say)();
        bool says;
        int32_t countdownAfter;
    } cases[] = {
        {"SayLine", [] { SayLine(5); }, true, 0},
        {"SayLineId", [] { SayLineId(0x100201); }, true, 0},
        {"SayLineOrDefaultReply", [] { SayLineOrDefaultReply(5); }, false, 1},
        {"SayLineIdOrDefaultReply", [] { SayLineIdOrDefaultReply(0x100201); }, false, 1},
        {"SayLineAt", [] { SayLineAt(5, -1, -1); }, false, 1},
        {"SayLineIdOnClick", [] { SayLineIdOnClick(0x100201); }, true, 3},
        {"SayLineOnClickDirect", [] { SayLineOnClickDirect(5); }, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        currentLine = 0x11;
        noUseCountdown = 3;
        leftClick = 1;
        c.say();
        EXPECT_EQ(currentLine != 0x11, c.says);
        EXPECT_EQ(noUseCountdown, c.countdownAfter);
    }
}

// An item on the cursor or no click makes every click routine return 0 and leaves the click in
// place. SayLineOnClick, unlike the two click routines in the gate table, says nothing while the
// default reply runs, but it still takes the click and moves the countdown to 1.
TEST_F(Lines, ClickRules) {
    // No click, or an item on the cursor: nothing, the click stays.
    EXPECT_EQ(SayLineOnClick(5), 0);
    leftClick = 1;
    cursorShape = ItemId(102);
    EXPECT_EQ(SayLineOnClick(5), 0);
    EXPECT_EQ(SayLineIdOnClick(0x100201), 0);
    EXPECT_EQ(SayLineOnClickDirect(5), 0);
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(currentLine, 0);

    cursorShape = 0;
    EXPECT_EQ(SayLineOnClick(5), 1);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(currentLine, 0x4BC00005);

    // With the default reply running the click is still taken, but nothing is said.
    leftClick = 1;
    noUseCountdown = 3;
    EXPECT_EQ(SayLineOnClick(6), 1);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(noUseCountdown, 1);
    EXPECT_EQ(currentLine, 0x4BC00005);
}

// A busy player leaves the click in place. A running default reply or a held item takes the click
// without a line, and only the default reply returns 1; with player state 0 the walk cannot start,
// yet the click is still taken.
TEST_F(Lines, WalkAndSayOnClick) {
    playerActor.state = 1;
    playerActor.x = 300;
    playerActor.y = 400;
    EXPECT_EQ(WalkAndSayOnClick(5, 100, 380, 3), 0);  // no click

    leftClick = 1;
    playerBusy = 1;
    EXPECT_EQ(WalkAndSayOnClick(5, 100, 380, 3), 0);
    EXPECT_EQ(WalkPlayerOnClick(100, 380, 3), 0);
    EXPECT_EQ(leftClick, 1);
    playerBusy = 0;

    noUseCountdown = 3;  // the default reply answers: no walk, no line
    EXPECT_EQ(WalkAndSayOnClick(5, 100, 380, 3), 1);
    EXPECT_EQ(noUseCountdown, 1);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(playerActor.destX, 0);

    noUseCountdown = 0;  // an item held: no line
    leftClick = 1;
    heldItem = cursorShape = ItemId(102);
    EXPECT_EQ(WalkAndSayOnClick(5, 100, 380, 3), 0);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(currentLine, 0);

    leftClick = 1;  // a walk that cannot start: the click is still taken
    playerActor.state = 0;
    heldItem = cursorShape = 0;
    EXPECT_EQ(WalkPlayerOnClick(100, 380, 3), 0);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(WalkAndSayOnClick(5, 100, 380, 3), 0);
}

// Over the player, the x is truncated and centred, 300.6 giving 10300, and the top becomes a
// bottom anchor at 20150. A conversation puts the line at the top centre (10320, 20), while
// placement 1 forces it over the player. An absent player uses the cursor, the default placement
// applies when none is asked for, and each SayLine resets speechPlacement to 0.
TEST_F(Lines, PlacementOverTheSpeaker) {
    playerActor.x = 300.6f;
    playerActor.top = 150.2f;
    struct Case {
        const char* name;
        int32_t placement, conversation, playerState, busy, defaultPlacement;
        int32_t x, y;
    } cases[] = {
        {"conversation", 0, 5, 1, 0, 1, 10320, 20},
        {"over the player", 0, 0, 1, 0, 1, 10300, 20150},
        {"player absent", 0, 0, 0, 0, 1, 10200, 112},
        {"player busy and off", 0, 0, 0, 1, 1, 10300, 20150},
        {"asked over the player", 1, 5, 2, 0, 1, 10300, 20150},
        {"top centre", 99, 0, 1, 0, 1, 10320, 20},
        {"at the cursor", 7, 0, 1, 0, 1, 10200, 112},
        {"by default at the cursor", 0, 0, 1, 0, 3, 10200, 112},
        {"by default top centre", 0, 0, 1, 0, 99, 10320, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        speechPlacement = c.placement;
        conversation = c.conversation;
        playerActor.state = c.playerState;
        playerBusy = c.busy;
        defaultSpeechPlacement = c.defaultPlacement;
        SayLine(5);
        EXPECT_EQ(lineX, c.x);
        EXPECT_EQ(lineY, c.y);
        EXPECT_EQ(speechPlacement, 0);
    }
}

// A new help page resets the anchor to the screen centre (10320, 10240), so the 60 × 60 box lands
// at 290, 210. The call returns 0 with no click, and 1 when a click is waiting.
TEST_F(Lines, HelpBoxCentredForANewPage) {
    helpPage = 3;
    helpBoxX = 17;
    EXPECT_EQ(ShowHelpBox("AAAA|BBBB"), 0);
    EXPECT_EQ(lastHelpPage, 3);
    EXPECT_EQ(helpBoxX, 10320);
    EXPECT_EQ(helpBoxY, 10240);
    Box b = BoxDrawn();
    EXPECT_EQ(b.x, 290);
    EXPECT_EQ(b.y, 210);

    helpBoxX = 10100;  // the same page keeps its anchor
    leftClick = 1;
    displayListCount = 0;
    textBoxStyle = 1;
    EXPECT_EQ(ShowHelpBox("AAAA"), 1);
    EXPECT_EQ(helpBoxX, 10100);
    // The help box is drawn in the style already set, and that style is reset to 0 afterwards.
    EXPECT_EQ(displayList[0].Z, 40251);  // in the current style
    EXPECT_EQ(textBoxStyle, 0);
}

// Below the limit the index steps 0, 1, 2, 3 and the counter follows it. Once the counter reaches
// 4 it stays there and the result equals Random(4), which is why the random state is saved and
// restored before each comparison.
TEST_F(Lines, NextLineIndex) {
    int32_t counter = 0;
    for (int32_t expected : {0, 1, 2, 3}) EXPECT_EQ(NextLineIndex(counter, 4), expected);
    EXPECT_EQ(counter, 4);
    for (int i = 0; i < 6; ++i) {
        const uint16_t state = randomState;
        const int32_t shift = randomShift;
        const int32_t value = NextLineIndex(counter, 4);
        randomState = state;
        randomShift = shift;
        EXPECT_EQ(value, Random(4));
        EXPECT_EQ(counter, 4);
        gameClock += 70000;
    }

    // With only two lines the counter toggles between 1 and 2 and the result alternates 0, 1, 0, 1
    // instead of turning random.
    counter = 0;
    for (auto [value, after] : {std::pair{0, 1}, {1, 2}, {0, 1}, {1, 2}, {0, 1}}) {
        EXPECT_EQ(NextLineIndex(counter, 2), value);
        EXPECT_EQ(counter, after);
    }
}

}  // namespace
