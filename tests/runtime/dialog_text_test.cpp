// Dialogue choices, speech subtitles and text panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/text_panel.h"
#include "tests/runtime/conversation_test_env.h"

namespace {

using DialogChoices = ConversationTest;
using SpeechSubtitles = ConversationTest;
using TextPanel = ConversationTest;

// Font 200: glyphs 10 wide plus a letter gap of 1, lines 20 high, line gap 2.
constexpr int32_t letter = 11;

// Traced bottom-up: AB at 478-20=458, a gap of 10 above it, the three-line choice 3*20+2*2=64 high
// at 448-64=384, another gap, ABCDE at 374-20=354, and ABC straight above it at 334, since two
// one-line choices have no gap between them; all sit at x 6.
TEST_F(DialogChoices, OneLineChoicesStackUpFromRow478AndAreCentredInTheirWidestLine) {
    AddDialogChoice(10, "ABC");
    AddDialogChoice(20, "ABCDE");
    AddDialogChoice(30, "A|*BCD|XYZ");  // three lines, the second left-aligned
    AddDialogChoice(40, "AB");
    DrawDialogChoices();
    // From the last up: 40 at 458, the three-line choice (64 high) with the choice
    // gap 10 below and above it, then 20 and 10.
    const int32_t ys[] = {334, 354, 384, 458};
    const int32_t heights[] = {20, 20, 64, 20};
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialogChoices[i].x, 6);
        EXPECT_EQ(dialogChoices[i].y, ys[i]);
        EXPECT_EQ(dialogChoices[i].height, heights[i]);
    }
    // The marked line's width counts its asterisk, though BCD is drawn without it.
    EXPECT_EQ(dialogChoices[2].width, 4 * letter);  // "*BCD" is the widest
    const std::vector<DrawnText> texts = Texts(dialogChoiceDepth);
    ASSERT_EQ(texts.size(), 6u);
    struct Line {
        std::string text;
        int32_t x, y;
    };
    // Drawn from the last choice up; within a choice line by line.
    const Line expected[] = {
        {"AB", 6, 458},    {"A", 6 + (4 * letter - letter) / 2, 384},
        {"BCD", 6, 406},   {"XYZ", 6 + (4 * letter - 3 * letter) / 2, 428},
        {"ABCDE", 6, 354}, {"ABC", 6, 334},
    };
    // Worked: A is centred at 6+(44-11)/2=22, XYZ at 6+(44-33)/2=11, and BCD stays left at 6; the
    // lines step 22 down from 384.
    for (size_t i = 0; i < texts.size(); i++) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].x, expected[i].x);
        EXPECT_EQ(texts[i].y, expected[i].y);
        // No cursorHotspot is set, so every choice uses the white ramp.
        EXPECT_EQ(texts[i].colours, whiteTextRamp);
    }
}

TEST_F(DialogChoices, ThreeOneLineChoicesAndATwoLineChoiceAboveAOneLineOne) {
    AddDialogChoice(10, "A");
    AddDialogChoice(20, "B");
    AddDialogChoice(30, "C");
    DrawDialogChoices();
    // Three one-line choices touch: 418, 438 and 458, each 20 apart with no gap.
    EXPECT_EQ(dialogChoices[0].y, 418);
    EXPECT_EQ(dialogChoices[1].y, 438);
    EXPECT_EQ(dialogChoices[2].y, 458);

    NewFrame();
    // Resetting the count starts a fresh menu for the next adds.
    dialogChoiceCount = 0;
    AddDialogChoice(10, "AB|CD");
    AddDialogChoice(20, "E");
    DrawDialogChoices();
    // The two-line choice is 20+2+20=42 high and sits the gap of 10 above E: 458-10-42=406.
    EXPECT_EQ(dialogChoices[0].y, 406);
    EXPECT_EQ(dialogChoices[0].height, 42);
    EXPECT_EQ(dialogChoices[1].y, 458);
}

TEST_F(DialogChoices, TheChoiceUnderTheCursorIsYellow) {
    AddDialogChoice(10, "A");
    AddDialogChoice(20, "B");
    // 1020 matches choice 20 here, which comes first in the texts because drawing runs from the
    // last choice up.
    cursorHotspot = 1020;
    DrawDialogChoices();
    const std::vector<DrawnText> texts = Texts(dialogChoiceDepth);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "B");
    EXPECT_EQ(texts[0].colours, yellowTextRamp);
    EXPECT_EQ(texts[1].colours, whiteTextRamp);
}

TEST_F(DialogChoices, AnEleventhChoiceAndIdZeroAreIgnoredAndAWaitEmptiesTheMenu) {
    // Ids of zero or below are dropped before the limit counts, so the ten ids 10 to 100 fill it
    // and 110 is lost.
    AddDialogChoice(0, "none");
    AddDialogChoice(-5, "none");
    for (int32_t i = 1; i <= 11; i++) AddDialogChoice(i * 10, "A");
    EXPECT_EQ(dialogChoiceCount, 10);
    EXPECT_EQ(dialogChoices[9].id, 100u);

    // While a wait is on, adding, drawing and hit-testing each empty the menu; drawing then draws
    // nothing and hit-testing returns -1.
    dialogWaiting = 1;
    AddDialogChoice(120, "A");
    EXPECT_EQ(dialogChoiceCount, 0);
    dialogChoiceCount = 3;
    DrawDialogChoices();
    EXPECT_EQ(dialogChoiceCount, 0);
    EXPECT_TRUE(Texts(dialogChoiceDepth).empty());
    dialogChoiceCount = 3;
    EXPECT_EQ(HitTestDialogChoices(), -1);
    EXPECT_EQ(dialogChoiceCount, 0);
}

TEST_F(DialogChoices, ALoneChoiceIsHitTwentyRowsAboveAndBelow) {
    AddDialogChoice(10, "ABCD");  // at (6, 458), 44 x 20
    DrawDialogChoices();
    struct Case {
        int32_t x, y, hit;
    } lone[] = {
        {6, 438, 10}, {49, 497, 10}, {6, 437, -1}, {50, 458, -1}, {5, 458, -1},
    };
    // The lone choice spans x 6 to 49 and rows 458 to 477, but it answers from 20 rows above (438)
    // to 20 rows below (497); x 5 and 50 miss.
    for (const Case& c : lone) {
        cursorX = c.x;
        cursorY = c.y;
        EXPECT_EQ(HitTestDialogChoices(), c.hit) << c.x << "," << c.y;
    }

    dialogChoiceCount = 0;
    AddDialogChoice(10, "ABCD");
    AddDialogChoice(20, "ABCD");  // 10 at 438, 20 at 458
    DrawDialogChoices();
    // With two choices, each answers only its own 20 rows: 437 and 478 miss, so the wider band
    // belongs to a lone choice.
    Case two[] = {{6, 437, -1}, {6, 438, 10}, {6, 457, 10},
                  {6, 458, 20}, {6, 477, 20}, {6, 478, -1}};
    for (const Case& c : two) {
        cursorX = c.x;
        cursorY = c.y;
        EXPECT_EQ(HitTestDialogChoices(), c.hit) << c.x << "," << c.y;
    }
}

TEST_F(DialogChoices, APressRemembersTheChoicesText) {
    const char* text = "ABCD";
    AddDialogChoice(10, text);
    DrawDialogChoices();
    cursorX = 10;
    cursorY = 460;
    // Hovering alone returns the id but records no text.
    EXPECT_EQ(HitTestDialogChoices(), 10);
    EXPECT_EQ(chosenChoiceText, nullptr);
    leftButtonHeld = 1;
    EXPECT_EQ(HitTestDialogChoices(), 10);
    // A held button records the very pointer passed to AddDialogChoice, so the text is not copied.
    EXPECT_EQ(chosenChoiceText, text);
    chosenChoiceText = nullptr;
    leftButtonHeld = 0;
    leftClick = 1;
    // A click records it the same way.
    EXPECT_EQ(HitTestDialogChoices(), 10);
    EXPECT_EQ(chosenChoiceText, text);
}

TEST_F(DialogChoices, LinesInTheTopFiftyRowsAreDroppedButTheChoiceStillReacts) {
    const char* tall = "A|B|C|D|E";  // 108 high
    for (int32_t i = 1; i <= 4; i++) AddDialogChoice(i * 10, tall);
    DrawDialogChoices();
    // 370, 252, 134, then 16: its lines at 16 and 38 are dropped, 60 on are drawn.
    EXPECT_EQ(dialogChoices[0].y, 16);
    std::vector<int32_t> firstChoiceRows;
    for (const DrawnText& t : Texts(dialogChoiceDepth))
        if (t.y < 120) firstChoiceRows.push_back(t.y);
    EXPECT_EQ(firstChoiceRows, (std::vector<int32_t>{60, 82, 104}));
    cursorX = 8;
    cursorY = 20;
    // Row 20 lies on a dropped line, yet it still hits choice 10.
    EXPECT_EQ(HitTestDialogChoices(), 10);
}

TEST_F(DialogChoices, AChoiceWithoutALineIsNotLaidOut) {
    AddDialogChoice(10, "A");
    AddDialogChoice(20, "");
    DrawDialogChoices();
    // The empty choice takes no height, so A keeps the bottom place at 458.
    EXPECT_EQ(dialogChoices[0].y, 458);
    EXPECT_EQ(dialogChoices[1].height, 0);
    cursorX = 6;
    cursorY = 0;
    // Its zero-height box reacts to no row.
    EXPECT_EQ(HitTestDialogChoices(), -1);
}

// A text of n characters: words of nine letters and a space, so no
// punctuation, and wrapping never has to cut a word.
std::string Words(size_t n) {
    std::string text;
    while (text.size() < n) text += text.size() % 10 == 9 ? ' ' : 'A' + text.size() % 10;
    return text;
}

TEST_F(SpeechSubtitles, LayoutWidthsByLength) {
    // These four lengths pin the widths the paging tests rely on; 45 characters get less width
    // than 40, so the width does not simply rise with length.
    EXPECT_EQ(SubtitleLayoutWidth(40), 420);
    EXPECT_EQ(SubtitleLayoutWidth(45), 235);
    EXPECT_EQ(SubtitleLayoutWidth(90), 306);
    EXPECT_EQ(SubtitleLayoutWidth(180), 364);
}

TEST_F(SpeechSubtitles, ALongTextWithoutBreaksIsCutAtItsMiddleAndAClickTurnsThePage) {
    // No punctuation, space or hyphen after position 10.
    const std::string text = "ABC DEF-GH" + std::string(171, 'K');
    ASSERT_EQ(text.size(), 181u);
    dialogStepCounter = 20;
    dialogChoiceCount = 2;
    // 181 characters is at most 330, so the cut is at half, 90; nothing breaks after position 10,
    // so the page ends there.
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(shownTextLength, 90);
    // More pages follow, so the step counter is set to subtitlePagesPending, the menu is emptied
    // and both speakers are cleared.
    EXPECT_EQ(dialogStepCounter, subtitlePagesPending);
    EXPECT_EQ(dialogChoiceCount, 0);
    EXPECT_EQ(lineSpeaker, noSpeaker);
    EXPECT_EQ(subtitleSpeaker, noSpeaker);
    ASSERT_FALSE(Texts(subtitleDepth).empty());
    EXPECT_EQ(Texts(subtitleDepth)[0].text.substr(0, 3), "ABC");

    // The clock must move before a click can turn a page; the same-frame test below shows why.
    AdvanceClock(1);
    NewFrame();
    leftClick = 1;
    dialogStepCounter = 20;
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(leftClick, 0);
    // The second page holds the remaining 181-90=91 characters; being the last page, it leaves the
    // step counter at 20.
    EXPECT_EQ(shownTextLength, 91);
    EXPECT_EQ(dialogStepCounter, 20);  // the last page
    EXPECT_EQ(Texts(subtitleDepth)[0].text.substr(0, 2), "KK");

    AdvanceClock(1);
    NewFrame();
    leftClick = 1;  // the last page keeps its clicks
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(shownTextLength, 91);
}

TEST_F(SpeechSubtitles, AboveThreeHundredAndThirtyThePageIsCutAt180ElseAtHalf) {
    // No punctuation, space or hyphen after position 10, so the page ends at the cut.
    struct Case {
        size_t length;
        int32_t firstPage;
    } cases[] = {{181, 90}, {330, 165}, {331, 180}, {400, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text = "ABC DEF-GH" + std::string(c.length - 10, 'K');
        ForgetSubtitleText();
        NewFrame();
        ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
        EXPECT_EQ(shownTextLength, c.firstPage);
    }
}

TEST_F(SpeechSubtitles, ThePageEndsAtTheLastSentenceEndNotFollowedByAnUnbreakableSpace) {
    std::string text = Words(300);
    // 300 is at most 330, so the cut is at 150; the full stop at 120 counts, but the one at 140
    // does not, because the byte after it is the unbreakable space, so the page is 121 long.
    text[120] = '.';
    text[140] = '.';
    text[141] = 4;
    text[145] = ',';
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(shownTextLength, 121);

    // Without sentence ends the nearest clause end counts, then a space.
    ForgetSubtitleText();
    text[120] = 'A';
    text[140] = 'A';
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    // The comma at 145 ends the page: length 146.
    EXPECT_EQ(shownTextLength, 146);
    ForgetSubtitleText();
    text[145] = 'A';
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(shownTextLength, 149);  // the space at 149 ends the page, the next starts after it
    AdvanceClock(1);
    leftClick = 1;
    NewFrame();
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    // The second page runs from 150 to the end: 150 characters.
    EXPECT_EQ(shownTextLength, 150);
    EXPECT_EQ(Page(), text.substr(150));
}

TEST_F(SpeechSubtitles, AVeryLongTextIsPagedAtMost180AtATime) {
    const std::string text = Words(400);
    std::string shown;
    // Worked: the second page starts at 180; its 220 characters are cut at half, at 290, and the
    // space at 289 gives 109, leaving 110.
    std::vector<int32_t> lengths;
    do {
        NewFrame();
        AdvanceClock(1);
        // The first frame shows the first page; each later frame clicks to turn one.
        leftClick = lengths.empty() ? 0 : 1;
        ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
        lengths.push_back(shownTextLength);
        if (!shown.empty()) shown += ' ';
        shown += Page();
    } while (subtitlePageBreak >= 0 && lengths.size() < 10);
    // Cut at 180 (the space at 179 ends the page), then the remaining 220 at their middle.
    EXPECT_EQ(lengths, (std::vector<int32_t>{179, 109, 110}));
    // Each page ends just before a space, so the pages joined by spaces give back the whole text.
    EXPECT_EQ(shown, text);
}

TEST_F(SpeechSubtitles, TheCallersTextIsNeverWrittenAndANewCopyKeepsItsPage) {
    static const char* const literal =
        "This line is longer than a page. It is paged, and each page is wrapped, but the text "
        "the caller passes stays as it was: a string literal sits in memory that cannot be "
        "written at all, so a write into it would stop the game.";
    const std::string before = literal;
    for (int32_t page = 0; page < 3; page++) {
        NewFrame();
        AdvanceClock(1);
        leftClick = 1;
        ShowSpeechSubtitles(10320, 20400, literal, 200, steelTextRamp);
        // The literal sits in read-only memory, so after each page the test checks that it still
        // matches its copy.
        EXPECT_EQ(std::string(literal), before);
    }
    // The same contents in a new buffer each frame is the same text: its page stays.
    ForgetSubtitleText();
    std::vector<std::string> buffers;
    for (int32_t frame = 0; frame < 3; frame++) {
        buffers.push_back(before);
        NewFrame();
        AdvanceClock(1);
        // Only frame 1 clicks; frame 2 still shows the turned page though its buffer is new, so
        // the page follows the contents, not the pointer.
        leftClick = frame == 1 ? 1 : 0;
        ShowSpeechSubtitles(10320, 20400, buffers.back().c_str(), 200, steelTextRamp);
        EXPECT_EQ(buffers.back(), before);
        EXPECT_EQ(subtitlePageStart > 0, frame >= 1) << frame;
    }
    // Another text starts at its first page.
    NewFrame();
    ShowSpeechSubtitles(10320, 20400, "A B", 200, steelTextRamp);
    EXPECT_EQ(Page(), "A B");
    NewFrame();
    // After another text, the same contents start again at page one.
    ShowSpeechSubtitles(10320, 20400, before.c_str(), 200, steelTextRamp);
    EXPECT_EQ(subtitlePageStart, 0);
}

TEST_F(SpeechSubtitles, ASecondCallInTheSameFrameTurnsNoSecondPage) {
    const std::string text = Words(400);
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    AdvanceClock(1);
    leftClick = 1;
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    const int32_t second = subtitlePageStart;
    EXPECT_GT(second, 0);
    // A turn stores the clock plus one as its time.
    EXPECT_EQ(subtitlePageTime, gameClock + 1);
    leftClick = 1;
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(leftClick, 0);  // consumed all the same
    EXPECT_EQ(subtitlePageStart, second);
    subtitlePageTime = gameClock;  // turned one unit ago: not yet
    leftClick = 1;
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(subtitlePageStart, second);
    subtitlePageTime = gameClock - 1;
    leftClick = 1;
    // Only once the stored time is below the clock does a click turn the next page.
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_GT(subtitlePageStart, second);
}

TEST_F(SpeechSubtitles, TheBlockIsAnchoredAndClampedToTheScreen) {
    // Font 206: no letter or line gap; two lines of 20 letters make a 200 x 40 block.
    const char* block = "AAAAAAAAAAAAAAAAAAAA|AAAAAAAAAAAAAAAAAAAA";
    struct Case {
        // Worked from the cases on a 640 by 480 screen: x 10320 centres the block at 320, left
        // 220; y 20400 puts its bottom at 400, top 360; y 10240 centres it at 240, top 220; plain
        // 100, 50 is the top left; left and top clamp to 0 and to 640-200=440 and 480-40=440.
        int32_t x, y, left, top;
    } cases[] = {
        {10000, 20010, 0, 0},     {10320, 20400, 220, 360}, {10320, 10240, 220, 220},
        {100, 50, 100, 50},       {10639, 20479, 440, 439}, {600, 470, 440, 440},
        {10320, 30000, 220, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        NewFrame();
        ShowSpeechSubtitles(c.x, c.y, block, 206, steelTextRamp);
        const std::vector<DrawnText> texts = Texts(subtitleDepth);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].x, c.left);
        EXPECT_EQ(texts[0].y, c.top);
        EXPECT_EQ(texts[1].y, c.top + 20);
        EXPECT_EQ(texts[0].colours, steelTextRamp);
    }
}

TEST_F(SpeechSubtitles, LinesAreCentredUnlessMarkedAndFullWidthIsOneShot) {
    ShowSpeechSubtitles(100, 100, "AAAA|*AA|AA", 200, steelTextRamp);
    const std::vector<DrawnText> texts = Texts(subtitleDepth);
    ASSERT_EQ(texts.size(), 3u);
    // AAAA is the widest line, 44 wide, so it sits at 100; the marked AA is drawn without its
    // asterisk at the left edge, and the last AA is centred at 100+(44-22)/2=111.
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[1].text, "AA");
    EXPECT_EQ(texts[1].x, 100);
    EXPECT_EQ(texts[2].x, 100 + letter);
    EXPECT_EQ(texts[2].y, 100 + 2 * 22);

    // 45 characters wrap at 235 pixels, but fit on one line 640 wide.
    const std::string text = Words(45);
    NewFrame();
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_GT(Texts(subtitleDepth).size(), 1u);
    NewFrame();
    // The flag widens only this call and is cleared after it.
    fullWidthSubtitle = 1;
    ShowSpeechSubtitles(10320, 20400, text.c_str(), 200, steelTextRamp);
    EXPECT_EQ(Texts(subtitleDepth).size(), 1u);
    EXPECT_EQ(fullWidthSubtitle, 0);
}

TEST_F(SpeechSubtitles, AnEmptyTextOrAMissingFontDrawsNothing) {
    ShowSpeechSubtitles(10320, 20400, "", 200, steelTextRamp);
    EXPECT_EQ(shownTextLength, 0);
    EXPECT_EQ(lineSpeaker, noSpeaker);
    ShowSpeechSubtitles(10320, 20400, nullptr, 200, steelTextRamp);
    ShowSpeechSubtitles(10320, 20400, "ABC", 201, steelTextRamp);
    // An unloaded font still sets the shown length to 3 but draws nothing, and the null text call
    // draws nothing either.
    EXPECT_EQ(shownTextLength, 3);
    EXPECT_EQ(displayListCount, 0);
}

std::string NumberedLines(int32_t n) {
    std::string text;
    // Lines L1 to Ln joined by bars, one per panel line.
    for (int32_t i = 1; i <= n; i++) text += (i > 1 ? "|L" : "L") + std::to_string(i);
    return text;
}

TEST_F(TextPanel, AFirstLineTooFarDownIsClampedSoThePanelIsFull) {
    const std::string text = NumberedLines(32);
    // Lines 22 apart: 225 rows hold 10 of them.
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 225, 30, 200, whiteTextRamp, 30, text.c_str()), 22);
    const std::vector<DrawnText> texts = Texts(500);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0].text, "L23");
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_EQ(texts[9].text, "L32");
    EXPECT_EQ(texts[9].y, 198);

    NewFrame();
    // A negative first line clamps to 0.
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 225, 30, 200, whiteTextRamp, -3, text.c_str()), 0);
    EXPECT_EQ(Texts(500).front().text, "L1");
    EXPECT_EQ(Texts(500).size(), 10u);

    // A rectangle without room for a line draws nothing and returns the first line clamped.
    NewFrame();
    // 15 rows are less than one line's height of 20.
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 15, 30, 200, whiteTextRamp, 5, text.c_str()), 5);
    EXPECT_EQ(displayListCount, 0);
}

TEST_F(TextPanel, IndentsAndWrappedLines) {
    // Each '>' moves a line 30 right; a wrapped line keeps its paragraph's x.
    const char* text = "AAA|>>AAAAA AAAAA|AAA";
    // After the depth come x 10, top 100, width 140, height 400, indent step 30, font, colours,
    // first line and text.
    EXPECT_EQ(DrawTextPanel(500, 10, 100, 140, 400, 30, 200, whiteTextRamp, 0, text), 0);
    const std::vector<DrawnText> texts = Texts(500);
    ASSERT_EQ(texts.size(), 4u);
    // The >> line moves to 10+2*30=70 and wraps into two AAAAA lines, both at 70; each row is 22
    // below the one before, starting at 100.
    const int32_t xs[] = {10, 70, 70, 10};
    for (size_t i = 0; i < texts.size(); i++) {
        EXPECT_EQ(texts[i].x, xs[i]) << i;
        EXPECT_EQ(texts[i].y, 100 + 22 * static_cast<int32_t>(i));
    }
    EXPECT_EQ(texts[1].text, "AAAAA");
    EXPECT_STREQ(text, "AAA|>>AAAAA AAAAA|AAA");  // wrapped in a copy
}

TEST_F(TextPanel, AMissingFontOrAnEmptyTextDrawsNothingAndGivesZero) {
    // Font 201 is not loaded: no line height to divide by.
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 400, 30, 201, whiteTextRamp, 7, "L1|L2"), 0);
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 400, 30, 200, whiteTextRamp, 7, ""), 0);
    EXPECT_EQ(DrawTextPanel(500, 10, 0, 600, 400, 30, 200, whiteTextRamp, 7, nullptr), 0);
    EXPECT_EQ(displayListCount, 0);
}

}  // namespace
