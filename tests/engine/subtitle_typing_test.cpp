// Film subtitles typed into a screen buffer: timing, appending, the line limit, linked
// lines, erasing in black and the layout at every film depth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/cutscene.h"
#include "engine/devices.h"
#include "engine/draw_state.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/subtitle.h"
#include "platform/clock.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/font_fixture.h"

namespace {

constexpr int font = 1;
constexpr int glyphWidth = 4;
const uint16_t white[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                            0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

class Subtitles : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        std::vector<FixtureGlyph> glyphs;
        for (char ch : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            glyphs.push_back({uint8_t(ch), glyphWidth, {}});
        ResourceFixture fixture;
        fixture.Add(MakeResourceNumber(0, rtLocalized, font), BuildFontResource(8, glyphs));
        Install(fixture);
        Screen(0);
    }
    void TearDown() override {
        cutsceneColorMode = 0;
        currentCutscene = nullptr;
        ResourceTest::TearDown();
    }
    // A film record drawing into a screen of the given film depth (0 = the game's 16 bits).
    void Screen(int mode) {
        cutsceneColorMode = mode;
        int bytes = mode == 0 ? 2 : mode == 1 ? 3 : 4;
        film = Cutscene{};
        film.screenPitch = 640 * bytes;
        screen.assign(size_t(film.screenPitch) * 480, 0);
        film.screenPixels = screen.data();
    }
    // Ink anywhere on screen rows [y, y + 8).
    int InkOnRows(int y) const {
        int n = 0;
        for (int r = y; r < y + 8; r++)
            for (int b = 0; b < film.screenPitch; b++)
                n += screen[size_t(r) * film.screenPitch + b] != 0;
        return n;
    }
    void Update(uint32_t afterMs) {
        PlatStepVirtualTicks(afterMs);
        UpdateSubtitles(&film);
    }
    const SubtitleLine& Line(int n) const { return film.subtitles[n - 1]; }

    Cutscene film{};
    std::vector<uint8_t> screen;
};

TEST_F(Subtitles, ThirtyLettersAtTwentyMsTakeAboutSixHundredMs) {
    AddSubtitleLine(&film, 392 * 1280, 1, 20, 4000, 80, 0);
    SetSubtitleText(&film, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", font, white);
    int doneAt = -1;
    UpdateSubtitles(&film);
    for (int t = 10; t <= 800 && doneAt < 0; t += 10) {
        Update(10);
        if (Line(1).state == subtitleShown) doneAt = t;
    }
    EXPECT_EQ(Line(1).typed, 30);
    EXPECT_GE(doneAt, 580);
    EXPECT_LE(doneAt, 620);
    EXPECT_EQ(Line(1).spare, 80);
}

TEST_F(Subtitles, ALateUpdateTypesEveryLetterThatCameDue) {
    AddSubtitleLine(&film, 392 * 1280, 0, 20, 4000, 0, 0);
    SetSubtitleText(&film, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", font, white);
    UpdateSubtitles(&film);
    int before = Line(1).typed;
    Update(200);
    EXPECT_NEAR(Line(1).typed - before, 10, 1);
    EXPECT_EQ(Line(1).nextX, Line(1).typed * 2 * (glyphWidth + 1));
    // No screen: nothing is typed and no letter is lost.
    int typed = Line(1).typed;
    film.screenPixels = nullptr;
    Update(100);
    EXPECT_EQ(Line(1).typed, typed);
    film.screenPixels = screen.data();
    Update(0);
    EXPECT_NEAR(Line(1).typed - typed, 5, 1);
}

// In demo time a line types and goes on the demo clock's 33 ms steps, whatever the host's passes
// take: 30 letters at 20 ms are typed by the 19th update (the 600 ms reached at 627 ms), and a
// hold of 100 ms after that ends in the 23rd (627 + 100 reached at 759).
TEST_F(Subtitles, InDemoTimeLinesFollowTheDemoSteps) {
    for (uint32_t host : {0u, 20u, 80u, 500u}) {
        SCOPED_TRACE(host);
        Screen(0);
        SetDemoClock(true);
        AddSubtitleLine(&film, 392 * 1280, 1, 20, 100, 0, 0);
        SetSubtitleText(&film, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", font, white);
        UpdateSubtitles(&film);
        int typedAt = -1, goneAt = -1;
        for (int update = 1; update <= 40 && goneAt < 0; update++) {
            StepDemoClock(33);
            Update(host);
            if (typedAt < 0 && Line(1).state == subtitleShown) typedAt = update;
            if (Line(1).state == subtitleFree) goneAt = update;
        }
        EXPECT_EQ(typedAt, 19);
        EXPECT_EQ(goneAt, 23);
        ResetDemoClock();
    }
}

TEST_F(Subtitles, PlusAppendsWithoutErasingAndIsNotShown) {
    AddSubtitleLine(&film, 400 * 1280, 0, 10, 4000, 0, 0);
    SetSubtitleText(&film, 1, "AB", font, white);
    UpdateSubtitles(&film);
    Update(100);
    ASSERT_EQ(Line(1).state, subtitleShown);
    int ink = InkOnRows(400);
    ASSERT_GT(ink, 0);
    SetSubtitleText(&film, 1, "+CD", font, white);
    EXPECT_EQ(InkOnRows(400), ink);  // nothing erased
    EXPECT_STREQ(Line(1).text, "ABCD");
    EXPECT_EQ(Line(1).typed, 2);
    Update(100);  // the first letter at once, the next ones at their interval
    Update(100);
    EXPECT_EQ(Line(1).typed, 4);
    EXPECT_EQ(InkOnRows(400), 2 * ink);
    // A new text erases the old one in black first.
    SetSubtitleText(&film, 1, std::string(120, 'Z').c_str(), font, white);
    EXPECT_EQ(InkOnRows(400), 0);
    EXPECT_EQ(Line(1).length, 91);  // cut to 91
    SetSubtitleText(&film, 1, ("+" + std::string(20, 'Y')).c_str(), font, white);
    EXPECT_EQ(Line(1).length, 91);
}

TEST_F(Subtitles, TheEighthLineAndUndeclaredLinesAreIgnored) {
    for (int i = 0; i < 8; i++) AddSubtitleLine(&film, (300 + i * 10) * 1280, 0, 20, 100, 0, 0);
    EXPECT_EQ(film.subtitleCount, 7);
    SetSubtitleText(&film, 8, "A", font, white);
    SetSubtitleText(&film, 0, "A", font, white);
    for (int i = 0; i < 7; i++) EXPECT_EQ(film.subtitles[i].state, subtitleFree);
    // A line declared off the screen keeps its number and draws nothing.
    Screen(0);
    AddSubtitleLine(&film, -5 * 1280, 0, 0, 100, 0, 0);
    AddSubtitleLine(&film, 500 * 1280, 0, 0, 100, 0, 0);
    AddSubtitleLine(&film, 300 * 1280, 0, 0, 100, 0, 0);
    ASSERT_EQ(film.subtitleCount, 3);
    for (int i = 1; i <= 3; i++) SetSubtitleText(&film, i, "AB", font, white);
    UpdateSubtitles(&film);
    EXPECT_EQ(Line(1).typed, 2);
    EXPECT_GT(InkOnRows(300), 0);
    EXPECT_EQ(InkOnRows(0) + InkOnRows(472), 0);
    Cutscene narrow{};
    narrow.screenPitch = 640;
    AddSubtitleLine(&narrow, 0, 0, 20, 100, 0, 0);
    EXPECT_EQ(narrow.subtitleCount, 0);
    AddCutsceneSubtitle(0, 0, 20, 100, 0, 0);  // no film: nothing
}

TEST_F(Subtitles, MutuallyLinkedShownLinesNeverExpireUntilOneGetsANewText) {
    AddSubtitleLine(&film, 392 * 1280, 1, 10, 500, 0, 2);
    AddSubtitleLine(&film, 408 * 1280, 1, 10, 500, 0, 0);
    SetSubtitleText(&film, 2, "DEF", font, white);
    SetSubtitleText(&film, 1, "ABC", font, white);  // empties line 2 at once
    EXPECT_EQ(Line(2).state, subtitleFree);
    SetSubtitleText(&film, 2, "DEF", font, white);
    UpdateSubtitles(&film);
    Update(100);
    ASSERT_EQ(Line(1).state, subtitleShown);
    ASSERT_EQ(Line(2).state, subtitleShown);
    film.subtitles[1].link = 1;  // now each names the other
    for (int i = 0; i < 10; i++) Update(1000);
    EXPECT_EQ(Line(1).state, subtitleShown);
    EXPECT_EQ(Line(2).state, subtitleShown);
    EXPECT_GT(InkOnRows(392), 0);
    EXPECT_GT(InkOnRows(408), 0);
    SetSubtitleText(&film, 2, "GH", font, white);
    EXPECT_EQ(InkOnRows(392), 0);
    Update(100);
    Update(100);
    ASSERT_EQ(Line(2).state, subtitleShown);
    Update(1000);  // line 2's hold is over and line 1 is empty: it goes
    EXPECT_EQ(Line(2).state, subtitleFree);
    EXPECT_EQ(InkOnRows(408), 0);
}

TEST_F(Subtitles, CentredLineSitsOnRow392AtEveryDepth) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Screen(mode);
        AddSubtitleLine(&film, 392 * 1280 + 100, 1, 0, 1000, 0, 0);
        EXPECT_EQ(Line(1).rowOffset, 392 * film.screenPitch);
        SetSubtitleText(&film, 1, "ABCD", font, white);
        int32_t widest = 0, height = 0;
        MeasureTextLines("ABCD", font, &widest, &height);
        EXPECT_EQ(Line(1).x, 2 * ((640 - widest) / 2));
        UpdateSubtitles(&film);
        EXPECT_EQ(Line(1).typed, 4);
        int bytes = film.screenPitch / 640;
        int first = -1;
        for (int x = 0; x < 640 && first < 0; x++)
            if (screen[size_t(392) * film.screenPitch + size_t(x) * bytes] != 0) first = x;
        EXPECT_EQ(first, (640 - widest) / 2);
        EXPECT_EQ(InkOnRows(384), 0);
        uint32_t deep = Line(1).deepColours[0];
        EXPECT_EQ(deep, 0xFFFFFFu);
    }
}

TEST_F(Subtitles, ColoursWidenWithOnesInTheFreedBits) {
    // The colours are in the game's format (pixelFormat555), not the film mode's.
    struct Case {
        int32_t is555;
        uint16_t colours[4];
        uint32_t deep[4];
    } cases[] = {
        {0, {0x0000, 0xF800, 0x07E0, 0x001F}, {0x070307, 0xFF0307, 0x07FF07, 0x0703FF}},
        {1, {0x0000, 0x7C00, 0x03E0, 0x001F}, {0x070707, 0xFF0707, 0x07FF07, 0x0707FF}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.is555);
        Screen(2);
        pixelFormat555 = k.is555;
        uint16_t colours[16] = {};
        std::memcpy(colours, k.colours, sizeof k.colours);
        AddSubtitleLine(&film, 0, 0, 20, 100, 0, 0);
        SetSubtitleText(&film, 1, "A", font, colours);
        for (int i = 0; i < 4; i++) EXPECT_EQ(Line(1).deepColours[i], k.deep[i]) << i;
        pixelFormat555 = 0;
    }
}

TEST_F(Subtitles, LettersPastTheScreenEdgesAreNotDrawn) {
    AddSubtitleLine(&film, 476 * 1280, 0, 0, 100, 0, 0);  // 8 rows high from row 476
    SetSubtitleText(&film, 1, "AAAA", font, white);
    UpdateSubtitles(&film);
    EXPECT_EQ(Line(1).typed, 4);
    for (uint8_t b : screen) ASSERT_EQ(b, 0);
    AddSubtitleLine(&film, 10 * 1280, 0, 0, 100, 0, 0);
    SetSubtitleText(&film, 2, std::string(91, 'A').c_str(), font, white);  // 455 pixels
    SetSubtitleText(&film, 2, ("+" + std::string(91, 'A')).c_str(), font, white);
    UpdateSubtitles(&film);
    EXPECT_EQ(Line(2).typed, 91);
    EXPECT_LE(Line(2).nextX, 2 * 640 + 2 * (glyphWidth + 1));
}

}  // namespace
