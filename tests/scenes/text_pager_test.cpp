// Scene 6, the text pager, on the generated data with text lists of the test's own: what
// it puts aside and restores, scrolling by keys and buttons (a held button repeating),
// speakers' colours and tags, the lit button, and a line longer than a row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "frontend/screen_ramps.h"
#include "frontend/text_pager.h"
#include "items/inventory_panel_words.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/scene_runner_words.h"
#include "runtime/text_colours.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/support/font_fixture.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

using namespace screen_test;

std::vector<FixtureTextLine> NumberedLines(int count) {
    std::vector<FixtureTextLine> lines;
    for (int i = 0; i < count; i++) lines.push_back({.text = "LINE " + std::to_string(i)});
    return lines;
}

// The pager's text list replaced; its script wrapped to record each frame's first line.
std::vector<std::pair<int32_t, int32_t>> firstLines;  // gameClock, pagerFirstLine
// buttonDownTime as the wrapped script saw it on the first frame after firstLines was cleared. The
// hold test measures the first repeat from it.
int32_t buttonDownAtFirstFrame = 0;
// A harness with scene 6 alone: its real entry, with its script wrapped, and resource 6's text
// list 1 replaced by the given lines. Each call clears firstLines. The lines are captured by value
// because the editData lambda runs after this function returns.
HarnessOptions PagerWith(const std::vector<FixtureTextLine>& lines) {
    firstLines.clear();
    return {.scenes = {6},
            .registerScenes =
                [](SceneRegistry& r) {
                    RegisterScene(r, 6, EnterTextPager, [] {
                        // Only the first frame after a clear records the press time, so later
                        // frames of a hold do not overwrite it.
                        if (firstLines.empty()) buttonDownAtFirstFrame = buttonDownTime;
                        TextPagerScreen();
                        // Recorded after TextPagerScreen, so each pair holds the first line that
                        // frame ended with.
                        firstLines.push_back({gameClock, pagerFirstLine});
                        return 0;
                    });
                },
            .editData =
                [lines](GreyboxSet& set) {
                    set.Replace(MakeResourceNumber(6, rtTextList, 1), BuildTextListResource(lines));
                }};
}

// Text records at depth 10101 beginning with LINE: the pager's rows, without speaker tags or other
// text.
std::vector<std::string> RowTexts(const RecordedDisplay& d) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < d.records.size(); i++)
        if (d.records[i].Z == 10101 && d.texts[i].rfind("LINE", 0) == 0) rows.push_back(d.texts[i]);
    return rows;
}

// The point of a button zone in layout 2 of scene 6. A failed lookup fails the test and gives (-1,
// -1).
Point Button(const SceneHarness& game, int zone) {
    Point p{-1, -1};
    EXPECT_TRUE(game.LayoutPoint(6, 2, zone, &p.x, &p.y)) << zone;
    return p;
}

// Entry moves the player state, conversation and inventory flag into the pager's saved values and
// zeroes them. It also closes the inventory panel and sets sequenceActive. Of 45 lines, rows show
// the first 20. The back button (zone 12) restores the saved values, clears sequenceActive and
// sets nextScene to the return scene 3.
TEST(TextPager, PutsThePlayerConversationAndInventoryAsideAndBackRestoresThem) {
    SceneHarness game(PagerWith(NumberedLines(45)));
    playerActor.state = 1;
    conversation = 77;
    inventoryEnabled = 2;
    inventoryPanelState = 3;
    sequenceActive = 0;
    game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
    EXPECT_EQ(pagerReturnScene, 3);
    EXPECT_EQ(pagerLineCount, 45);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(pagerSavedPlayerState, 1);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(pagerSavedConversation, 77);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(pagerSavedInventory, 2);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(sequenceActive, 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; i++) expected.push_back("LINE " + std::to_string(i));
    EXPECT_EQ(RowTexts(game.displays.back()), expected);

    const Point back = Button(game, 12);
    playerActor.idleTime = GameTimeAdd(gameClock, 0x100000);  // standing, not idling yet
    game.ClickAt(back.x, back.y);
    EXPECT_EQ(nextScene, 3);
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(conversation, 77);
    EXPECT_EQ(inventoryEnabled, 2);
    EXPECT_EQ(sequenceActive, 0);
    // Cleared after the checks so the restored conversation does not carry into later tests.
    conversation = 0;
    EXPECT_TRUE(game.fatalErrors.empty()) << game.fatalErrors[0].text;
}

// With 45 lines and 20 rows the last first line is 45 - 20 = 25. Page down moves 19, keeping one
// row in view, and stops at 25. Page up from 25 gives 6. With 12 lines, fewer than a page, every
// key leaves the first line at 0.
TEST(TextPager, KeysScrollWithinTheText) {
    {
        SceneHarness game(PagerWith(NumberedLines(45)));
        game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
        game.PressKey(vkEnd);
        EXPECT_EQ(pagerFirstLine, 25);
        std::vector<std::string> rows;
        for (int i = 25; i < 45; i++) rows.push_back("LINE " + std::to_string(i));
        EXPECT_EQ(RowTexts(game.displays.back()), rows);
        for (int k = 0; k < 20; k++) {
            const DLREC* r = TextRecord(game.displays.back(), rows[k]);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->fr, 200);
        }
        game.PressKey(vkHome);
        EXPECT_EQ(pagerFirstLine, 0);
        game.PressKey(vkDown);
        EXPECT_EQ(pagerFirstLine, 1);
        game.PressKey(vkUp);
        game.PressKey(vkUp);
        EXPECT_EQ(pagerFirstLine, 0);
        game.PressKey(vkPageDown);
        EXPECT_EQ(pagerFirstLine, 19);
        // Set by hand so that a plain 19-line move would reach 39. Page down clamps it to 25.
        pagerFirstLine = 20;
        game.PressKey(vkPageDown);
        EXPECT_EQ(pagerFirstLine, 25);
        game.PressKey(vkPageUp);
        EXPECT_EQ(pagerFirstLine, 6);
    }
    {
        SceneHarness game(PagerWith(NumberedLines(12)));
        game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
        for (uint32_t key : {vkPageDown, vkEnd, vkDown, vkPageUp, vkHome, vkUp}) {
            game.PressKey(key);
            EXPECT_EQ(pagerFirstLine, 0) << key;
            EXPECT_EQ(RowTexts(game.displays.back()).size(), 12u);
        }
    }
}

TEST(TextPager, ButtonsScrollAndAHeldLineButtonRepeats) {
    SceneHarness game(PagerWith(NumberedLines(45)));
    game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
    // Zones 4 to 7 are line up, line down, page up and page down.
    const Point down = Button(game, 5), pageDown = Button(game, 7), pageUp = Button(game, 6);
    game.ClickAt(pageDown.x, pageDown.y);
    EXPECT_EQ(pagerFirstLine, 19);
    game.ClickAt(pageUp.x, pageUp.y);
    EXPECT_EQ(pagerFirstLine, 0);
    game.ClickAt(down.x, down.y);
    EXPECT_EQ(pagerFirstLine, 1);
    const Point up = Button(game, 4);
    game.ClickAt(up.x, up.y);
    EXPECT_EQ(pagerFirstLine, 0);

    // Held 1 s: the first line just after 0.2 s, then one every 0.1 s; one more on release.
    firstLines.clear();
    // A 30-frame hold on the line-down button. firstLines records the first line of every frame,
    // so each move can be timed.
    game.HoldLeft(down.x, down.y, 30);
    const int32_t pressed = buttonDownAtFirstFrame;
    ASSERT_NE(pressed, 0);
    std::vector<int32_t> moves;  // clock of each frame that moved a line
    int32_t line = 0;
    // Each change of first line must be exactly one line on, and the clock of each change is kept.
    for (const auto& [clock, first] : firstLines) {
        if (first == line) continue;
        EXPECT_EQ(first, line + 1);
        line = first;
        moves.push_back(clock);
    }
    ASSERT_GE(moves.size(), 7u);
    // About one frame of 33 ms in clock units: 33 * 65536 / 1000 is about 2162.7.
    const int32_t frame = 2163;
    // 0x3333 is 0.2 s and 0x199A is 0.1 s at 65536 a second. Each move may lag its time by up to
    // one frame.
    EXPECT_GT(GameTimeDiff(moves[0], pressed), 0x3333);
    EXPECT_LE(GameTimeDiff(moves[0], pressed), 0x3333 + frame);
    for (size_t i = 1; i + 1 < moves.size(); i++) {
        EXPECT_GT(GameTimeDiff(moves[i], moves[i - 1]), 0x199A);
        EXPECT_LE(GameTimeDiff(moves[i], moves[i - 1]), 0x199A + frame);
    }
    // The release: one frame after the last repeat's frame or later, one more line.
    EXPECT_EQ(firstLines.back().second, line);
    EXPECT_EQ(moves.back(), firstLines.back().first);
    // A repeat falls on the first frame after its 0.1 s, so repeats come every fourth 33 ms frame.
    // After the first move at about 0.23 s, five repeats fit in the 30 frames, and the release
    // adds one more: seven in all.
    EXPECT_EQ(static_cast<int>(moves.size()), 1 + 5 + 1);
}

// Each style picks a colour ramp. With textLineTagMark set, the speaker's tag is drawn in the same
// ramp at x 5 and the text moves to x 55. Style 9 with the mark, and style 2 without it, show no
// tag.
TEST(TextPager, SpeakersColoursAndTagsAndTheLitButton) {
    std::vector<FixtureTextLine> lines = {
        {.text = "LINE RIPPER", .style = 1 | textLineTagMark},
        {.text = "LINE NINE", .style = 9 | textLineTagMark},
        {.text = "LINE WALKER", .style = 0 | textLineTagMark},
        {.text = "LINE MARSHALL", .style = 2},
        {.text = "LINE BRA", .style = 3 | textLineTagMark},
        {.text = "LINE JES", .style = 4 | textLineTagMark},
        {.text = "LINE DOC", .style = 5 | textLineTagMark},
        {.text = "LINE GREY", .style = 6 | textLineTagMark},
    };
    SceneHarness game(PagerWith(lines));
    game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
    const RecordedDisplay& d = game.displays.back();
    struct Row {
        const char* text;
        const uint16_t* ramp;
        const char* tag;
    };
    const Row rows[] = {
        {"LINE RIPPER", redTextRamp, "RIP:"},   {"LINE NINE", filmWhiteRamp, nullptr},
        {"LINE WALKER", filmWhiteRamp, "WLK:"}, {"LINE MARSHALL", filmRedOrangeRamp, nullptr},
        {"LINE BRA", filmSeaGreenRamp, "BRA:"}, {"LINE JES", filmAmberRamp, "JES:"},
        {"LINE DOC", yellowTextRamp, "DOC:"},   {"LINE GREY", steelTextRamp, "GRY:"},
    };
    int tags = 0;
    for (const Row& r : rows) {
        const DLREC* text = TextRecord(d, r.text);
        ASSERT_NE(text, nullptr) << r.text;
        EXPECT_EQ(text->extra, r.ramp) << r.text;
        EXPECT_EQ(text->Z, 10101);
        if (r.tag == nullptr) continue;
        ++tags;
        const DLREC* tag = TextRecord(d, r.tag);
        ASSERT_NE(tag, nullptr) << r.tag;
        EXPECT_EQ(tag->extra, r.ramp) << r.tag;
        EXPECT_EQ(tag->x1, 5);
        EXPECT_EQ(text->x1, 55);
        EXPECT_EQ(tag->y1, text->y1);
    }
    // Counts every four-character text ending in a colon, so no tag is drawn beyond those the rows
    // expect.
    int tagRecords = 0;
    for (const std::string& t : d.texts) tagRecords += t.size() == 4 && t[3] == ':';
    EXPECT_EQ(tagRecords, tags);

    // The lit button shows one frame after the hover.
    const Point down = Button(game, 5);
    // Hovering sets pagerHighlight at once. The lit sprite, at depth 0, appears only in the next
    // drawn frame, and hovering away at (320, 200) removes it again.
    game.Hover(down.x, down.y);
    EXPECT_EQ(pagerHighlight, 7);
    EXPECT_TRUE(Sprites(game.displays.back(), pagerSprite).empty());
    game.RunFrames(1);
    const DLREC* lit = Sprite(game.displays.back(), pagerSprite, 7);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->Z, 0);
    game.Hover(320, 200);
    game.RunFrames(1);
    EXPECT_TRUE(Sprites(game.displays.back(), pagerSprite).empty());
    EXPECT_TRUE(game.fatalErrors.empty());
}

// A line longer than a row shows its first 59 characters; nothing is written past the row
// (into the next row, or past the last row, where the sanitizer watches).
TEST(TextPager, ALongLineIsCutToItsRow) {
    // LINE and a space plus 65 letters: 70 characters, more than the 59 a row shows.
    std::string seventy = "LINE ";
    for (int i = 0; i < 65; i++) seventy += static_cast<char>('A' + i % 26);
    std::vector<FixtureTextLine> lines = NumberedLines(21);
    lines[1].text = lines[19].text = seventy;
    SceneHarness game(PagerWith(lines));
    // The rows are filled with '#' first, so a cut that left off its terminator would read on past
    // 59 characters and fail the comparison.
    std::memset(pagerRows, '#', sizeof pagerRows);
    game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
    const std::string shown = seventy.substr(0, 59);
    EXPECT_EQ(std::string(pagerRows[1]), shown);
    EXPECT_EQ(std::string(pagerRows[19]), shown);
    EXPECT_EQ(std::string(pagerRows[2]), "LINE 2") << "the next row is its own";
    EXPECT_NE(TextRecord(game.displays.back(), shown), nullptr);
    EXPECT_EQ(RowTexts(game.displays.back()).size(), 20u);
}

// Each button lights its own frame of the pager's sprite while hovered.
TEST(TextPager, EachButtonLightsItsFrame) {
    SceneHarness game(PagerWith(NumberedLines(45)));
    game.EnterScene(6, {{"pagerFirstLine", 0}}, 3);
    // frames[0] is never read. Hotspot 12, the back button, lights frame 1.
    const int frames[] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};  // by hotspot 1-12
    for (int hotspot = 1; hotspot <= 12; hotspot++) {
        const Point p = Button(game, hotspot);
        game.Hover(p.x, p.y);
        EXPECT_EQ(pagerHighlight, frames[hotspot]) << hotspot;
    }
    game.Hover(320, 200);
}

// The screen's story words, its highlights and its text.
TEST(TextPager, StoryWordsSpriteAndText) {
    // The seven pager values are saved words starting at 0. The sprite and text are constant
    // resource numbers of scene 6.
    ExpectStoryWords({
        {"pagerReturnScene", swSaved, 0},
        {"pagerLineCount", swSaved, 0},
        {"pagerFirstLine", swSaved, 0},
        {"pagerHighlight", swSaved, 0},
        {"pagerSavedPlayerState", swSaved, 0},
        {"pagerSavedConversation", swSaved, 0},
        {"pagerSavedInventory", swSaved, 0},
        {"pagerSprite", swConstant, StoryResourceNumber(6, 7, 1)},
        {"pagerText", swConstant, StoryResourceNumber(6, 10, 1)},
    });
}

}  // namespace
