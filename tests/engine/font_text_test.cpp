#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/font_text.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/font_fixture.h"

namespace {

constexpr int plainFont = 7;  // below 200: metrics from the height

// Glyph shades s draw as colour s (entry s - 1 holds s), so a pixel tells the shade drawn.
const uint16_t identityColours[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

class FontTextTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        screen.assign(640 * 480, 0);
        screenPixels = screen.data();
        screenPitch = 640;
        screenHeight = 480;
        clipRect = {0, 0, 640, 480};
        record = DLREC{};
        renderingRecord = &record;
        textHooks = {FixtureFontMetric, nullptr};
        cutsceneColorMode = 0;
    }
    void TearDown() override {
        renderingRecord = nullptr;
        screenPixels = nullptr;
        textHooks = {};
        cutsceneColorMode = 0;
        ResourceTest::TearDown();
    }

    // Installs font `id` (below 200) or resource index `id` with 4-wide solid glyphs.
    void InstallFont(int id, int height, std::vector<FixtureGlyph> glyphs = {}) {
        if (glyphs.empty()) {
            for (char c : std::string("ABVabcd,")) glyphs.push_back({uint8_t(c), 4, {}});
        }
        fixture.Add(MakeResourceNumber(0, rtLocalized, id), BuildFontResource(height, glyphs));
        Install(fixture);
    }

    // Leftmost column at or after `from` on row y that holds ink.
    int FirstInk(int y, int from = 0) const {
        for (int x = from; x < 640; x++) {
            if (screen[y * 640 + x] != 0) return x;
        }
        return -1;
    }
    int InkColumns(int y) const {
        int n = 0;
        for (int x = 0; x < 640; x++) n += screen[y * 640 + x] != 0;
        return n;
    }

    ResourceFixture fixture;
    std::vector<uint16_t> screen;
    DLREC record{};
};

TEST(FoldAccents, MapsAccentedLettersAndLeavesOthers) {
    const struct {
        int in, out;
    } cases[] = {{0xC7, 'C'}, {0xE8, 'e'}, {0xD9, 'U'}, {0xDF, 'B'}, {22, '@'},   {0xBF, 0xBF},
                 {0xC0, 'A'}, {0xC6, 'A'}, {0xD7, 'O'}, {0xDD, 'Y'}, {0xFF, 'y'}, {'q', 'q'}};
    for (const auto& c : cases) EXPECT_EQ(FoldAccents(c.in), c.out) << std::hex << c.in;
}

TEST_F(FontTextTest, DrawFontTextUsesTheUnlimitedGapAndKernsAV) {
    InstallFont(plainFont, 16);
    DrawFontText(100, 50, "AB", plainFont, identityColours);
    EXPECT_EQ(FirstInk(50), 100);
    EXPECT_EQ(FirstInk(50, 104), 107);  // width 4 + gap 16 / 5 = 3
    std::fill(screen.begin(), screen.end(), 0);
    DrawFontText(100, 50, "AV", plainFont, identityColours);
    EXPECT_EQ(FirstInk(50, 104), 105);  // two pixels closer
    EXPECT_EQ(record.x1, 100);
    EXPECT_EQ(record.y1, 50);
    EXPECT_EQ(record.x2, 100 + 4 + 3 - 2 + 4 + 3 - 1);
    EXPECT_EQ(record.y2, 65);
}

TEST_F(FontTextTest, MeasuringUsesGapTwoAndSpaceFive) {
    InstallFont(plainFont, 16);
    int32_t widest = -1, height = -1;
    EXPECT_EQ(MeasureTextLines("A B", plainFont, &widest, &height), 1);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(widest, (4 + 2) + 5 + (4 + 2));
    EXPECT_EQ(lineWidths[1], widest);
}

TEST_F(FontTextTest, MinusTenThousandCentresOnTheScreen) {
    InstallFont(plainFont, 16);
    DrawFontText(-10000, 50, "ABA", plainFont, identityColours);
    // measured: 3 x 4 + one gap (only the middle letter) = 15; x = 320 - 7
    EXPECT_EQ(FirstInk(50), 313);
    EXPECT_EQ(record.x1, 313);
}

TEST_F(FontTextTest, ALineThatWouldReachBelowTheClipDrawsNothing) {
    InstallFont(plainFont, 16);
    DrawFontText(10, 480 - 16 + 1, "A", plainFont, identityColours);
    EXPECT_EQ(record.x1, nothingDrawn);
    EXPECT_EQ(InkColumns(479), 0);
    DrawFontText(10, 480 - 16, "A", plainFont, identityColours);
    EXPECT_EQ(record.x1, 10);
    EXPECT_EQ(InkColumns(479), 4);
}

TEST_F(FontTextTest, GlyphsLeftOfTheClipAdvanceWithoutDrawing) {
    InstallFont(plainFont, 16);
    clipRect = {20, 0, 640, 480};
    DrawFontText(10, 0, "AB", plainFont, identityColours);  // A at 10 is skipped, B at 14
    EXPECT_EQ(record.x1, 20);
    EXPECT_EQ(InkColumns(0), 0);  // B would start left of the clip too
    DrawFontText(16, 0, "AB", plainFont, identityColours);
    EXPECT_EQ(FirstInk(0), 20);  // A skipped (16 < 20), B drawn at 20
}

TEST_F(FontTextTest, TextInBoxCentresUnlessStarred) {
    InstallFont(plainFont, 16);
    DrawFontTextInBox(100, 10, "AB", plainFont, 100, identityColours);
    // measure 2 x (4 + 2) = 12; centred: 100 + (100 - 12) / 2
    EXPECT_EQ(FirstInk(10), 144);
    std::fill(screen.begin(), screen.end(), 0);
    DrawFontTextInBox(100, 10, "*AB", plainFont, 100, identityColours);
    EXPECT_EQ(FirstInk(10), 100);
    EXPECT_EQ(record.x1, 100);
}

// A text box is as wide as MeasureTextLines says its widest line is, and each line is drawn
// centred in it: a line with commas must fit whole, its last glyph drawn. Each character has a
// shade of its own, so a row's shades tell which glyphs were drawn. Fonts: 7 (height 10: gap 2,
// comma extra 0), 205 (the same glyphs; gap 0, comma extra -2) and 200 (gap 1, comma 0).
TEST_F(FontTextTest, LinesWithCommasFitTheBoxTheirMeasureGives) {
    const std::string characters = "abcdeF.,";
    std::vector<FixtureGlyph> glyphs;
    for (size_t i = 0; i < characters.size(); i++) {
        const int width = characters[i] == ',' ? 2 : 4;
        glyphs.push_back(
            {uint8_t(characters[i]), width, std::vector<uint8_t>(width * 10, uint8_t(i + 1))});
    }
    fixture.Add(MakeResourceNumber(0, rtLocalized, 7), BuildFontResource(10, glyphs));
    fixture.Add(MakeResourceNumber(0, rtLocalized, 5), BuildFontResource(10, glyphs));
    Install(fixture);
    const char* const texts[] = {
        "abc,",             // a comma at the line's end
        "ab,cd",            // mid-line
        "a,,b",             // two in a row
        "Fa, bc.",          // the end after a comma
        "abcde,|ab",        // the widest line ends on the comma: the box's edge
        "ab|a,b,c,d,e,",    // the second, widest line holds them all
        "ab, cd,|abcdeF.",  // the widest line without a comma, the other with two
    };
    for (const int font : {7, 205, 200}) {
        for (const char* text : texts) {
            int32_t widest = 0, height = 0;
            const int lines = MeasureTextLines(text, font, &widest, &height);
            std::string rest = text;
            const std::vector<int32_t> measured(lineWidths + 1, lineWidths + 1 + lines);
            for (int line = 0; line < lines; line++) {
                const std::string one = rest.substr(0, rest.find('|'));
                rest = rest.substr(std::min(rest.size(), one.size() + 1));
                std::fill(screen.begin(), screen.end(), 0);
                DrawFontTextInBox(100, 10, one.c_str(), font, widest, identityColours);
                std::string drawn;
                for (int x = 0; x < 640; x++) {
                    const uint16_t shade = screen[10 * 640 + x];
                    if (shade != 0 && drawn.find(characters[shade - 1]) == std::string::npos) {
                        drawn += characters[shade - 1];
                    }
                }
                std::string expected;
                for (char c : one) {
                    if (c != ' ' && expected.find(c) == std::string::npos) expected += c;
                }
                std::sort(drawn.begin(), drawn.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(drawn, expected)
                    << "font " << font << " \"" << text << "\" line " << line;
                // Centred, drawn to its measured end: the widest line to the box's edge.
                const int32_t w = measured[line];
                EXPECT_EQ(record.x2, 100 + (widest - w) / 2 + w - 1)
                    << "font " << font << " \"" << text << "\" line " << line;
            }
        }
    }
}

TEST_F(FontTextTest, MeasureTextLinesCountsLinesAndLeavesOutputsOnNothing) {
    InstallFont(plainFont, 10);  // gap 2, space 3
    int32_t widest = -1, height = -1;
    EXPECT_EQ(MeasureTextLines("ab|c", plainFont, &widest, &height), 2);
    EXPECT_EQ(lineWidths[1], 12);
    EXPECT_EQ(lineWidths[2], 6);
    EXPECT_EQ(widest, 12);
    EXPECT_EQ(height, 10);

    widest = height = -7;
    EXPECT_EQ(MeasureTextLines(nullptr, plainFont, &widest, &height), 0);
    EXPECT_EQ(MeasureTextLines("^", plainFont, &widest, &height), 0);
    EXPECT_EQ(MeasureTextLines("ab", 99, &widest, &height), 0);  // no such font
    EXPECT_EQ(widest, -7);
    EXPECT_EQ(height, -7);
}

TEST_F(FontTextTest, WrapBreaksAtTheSpaceAndRewrapRestoresIt) {
    InstallFont(plainFont, 10);  // gap 2, space 3: "ab" is 12 wide, "ab cd" 27
    char text[] = "ab cd";
    int32_t widest = 0, height = 0;
    EXPECT_EQ(WrapTextLines(text, plainFont, 20, 0, &widest, &height), 2);
    EXPECT_EQ(text[2], 1);
    EXPECT_EQ(lineWidths[1], 12);
    EXPECT_EQ(lineWidths[2], 12);
    EXPECT_EQ(WrapTextLines(text, plainFont, 100, 0, &widest, &height), 1);
    EXPECT_STREQ(text, "ab cd");
    EXPECT_EQ(lineWidths[1], 27);
}

TEST_F(FontTextTest, WrapCutsALongWordAtTheOverflowingCharacterAndIndents) {
    InstallFont(plainFont, 10);
    char word[] = "abcd";
    int32_t widest = 0, height = 0;
    EXPECT_EQ(WrapTextLines(word, plainFont, 13, 0, &widest, &height), 2);
    EXPECT_EQ(word[2], 1);  // c overflowed (6 + 6 + 6 > 13) and became the break
    EXPECT_EQ(lineWidths[1], 18);
    EXPECT_EQ(lineWidths[2], 6);

    char first[] = "ab";  // the very first character already overflows
    EXPECT_EQ(WrapTextLines(first, plainFont, 3, 0, &widest, &height), 1);
    EXPECT_STREQ(first, "ab");

    char indented[] = "a|>>b";
    EXPECT_EQ(WrapTextLines(indented, plainFont, 100, 7, &widest, &height), 2);
    EXPECT_EQ(lineWidths[2], 14 + 6);
}

TEST_F(FontTextTest, MetricTableFontsTakeTheirResourceIndexAndSpacing) {
    // Font 200 lives in resource index 5 with gap 1 and space 5; font 205 has a comma of -2.
    fixture.Add(MakeResourceNumber(0, rtLocalized, 5),
                BuildFontResource(12, {{'a', 4, {}}, {',', 2, {}}}));
    fixture.Add(MakeResourceNumber(0, rtLocalized, 7),
                BuildFontResource(12, {{'a', 4, {}}, {',', 2, {}}}));
    Install(fixture);
    int32_t widest = 0, height = 0;
    EXPECT_EQ(MeasureTextLines("a a", 200, &widest, &height), 1);
    EXPECT_EQ(widest, 5 + 5 + 5);
    EXPECT_EQ(MeasureTextLines("a,", 205, &widest, &height), 1);
    EXPECT_EQ(widest, 4 + (-2 + 2));
}

TEST_F(FontTextTest, GlyphsOutsideTheResourceAreNotDrawn) {
    std::vector<uint8_t> font = BuildFontResource(8, {{'A', 4, {}}, {'B', 4, {}}});
    font[256 + 2 * 'B'] = 0xF0;  // offset far past the end
    font[257 + 2 * 'B'] = 0xFF;
    fixture.Add(MakeResourceNumber(0, rtLocalized, plainFont), font);
    Install(fixture);
    DrawFontText(0, 0, "BAB", plainFont, identityColours);
    EXPECT_EQ(InkColumns(0), 4);
    int32_t widest = 0, height = 0;
    MeasureTextLines("B", plainFont, &widest, &height);
    EXPECT_EQ(widest, 0 + 1);  // width 0 and a gap of 8 / 5
}

TEST_F(FontTextTest, CodeFourMeasuresAsTheSpaceWidthWhateverItsOffset) {
    std::vector<uint8_t> font = BuildFontResource(10, {{'a', 4, {}}});  // gap 2, space 3
    font[256 + 2 * 4] = 0xFF;  // code 4 has no glyph data: its offset points past the end
    font[257 + 2 * 4] = 0xFF;
    fixture.Add(MakeResourceNumber(0, rtLocalized, plainFont), font);
    Install(fixture);
    int32_t widest = 0, height = 0;
    EXPECT_EQ(MeasureTextLines("a\004a", plainFont, &widest, &height), 1);
    EXPECT_EQ(widest, 6 + (3 + 2) + 6);
    char text[] = "a\004a";
    EXPECT_EQ(WrapTextLines(text, plainFont, 100, 0, &widest, &height), 1);
    EXPECT_EQ(widest, 6 + (3 + 2) + 6);
}

// Step order of DrawFontText: comma extra, the clip-left skip, the right-edge stop, then the
// A/V pair. Fonts: plainFont (height 16: gap 3, space 5) and font 206 (comma -1, gap 0).
TEST_F(FontTextTest, DrawFontTextStepOrder) {
    fixture.Add(MakeResourceNumber(0, rtLocalized, plainFont),
                BuildFontResource(16, {{'A', 4, {}}, {'B', 4, {}}, {'V', 4, {}}}));
    fixture.Add(MakeResourceNumber(0, rtLocalized, 8), BuildFontResource(16, {{',', 4, {}}}));
    fixture.Add(MakeResourceNumber(0, rtLocalized, 3),  // height 4: gap 0
                BuildFontResource(4, {{'A', 1, {}}, {'V', 1, {}}}));
    Install(fixture);
    const struct {
        const char* text;
        int32_t font, x, clipLeft, clipRight;
        int firstInk, inkColumns, x2;
    } cases[] = {
        {"AV", plainFont, 100, 0, 110, 100, 4, 106},      // V stops at the edge before its pair
        {"AV", plainFont, 100, 0, 112, 100, 8, 111},      // room enough: V kerned to 105
        {"A V", plainFont, 100, 0, 640, 100, 8, 116},     // the space does not part the pair
        {"VA", plainFont, 100, 0, 640, 100, 8, 111},      // V then A pairs too
        {"VA", plainFont, 16, 20, 640, 20, 4, 26},        // V skipped, not drawn: A not moved
        {",", 206, 20, 20, 640, -1, 0, 22},               // comma extra first: 19 lies left
        {",", 206, 21, 20, 640, 20, 4, 23},               // 21 - 1 = 20
        {"AB", plainFont, 100, 0, 110, 100, 4, 106},      // B would pass the clip right
        {"AV", 3, 20, 20, 640, 20, 1, 19},                // the pair moves V left of the clip
        {"AV", 3, 0, 0, 640, 0, 1, -1},                   // ... or off the screen
        {"", plainFont, -32768, 0, 640, -1, 0, -32768},   // x2 keeps to 16 bits
        {"A\001B", plainFont, 100, 0, 640, 100, 4, 106},  // code 1 ends the line
    };
    for (const auto& c : cases) {
        std::fill(screen.begin(), screen.end(), 0);
        clipRect = {c.clipLeft, 0, c.clipRight, 480};
        DrawFontText(c.x, 0, c.text, c.font, identityColours);
        EXPECT_EQ(FirstInk(0), c.firstInk) << c.text << " at " << c.x;
        EXPECT_EQ(InkColumns(0), c.inkColumns) << c.text << " at " << c.x;
        EXPECT_EQ(record.x2, c.x2) << c.text << " at " << c.x;
    }
}

// A glyph-less character adds a gap when measured by the line routines and the box, not in
// the centring of DrawFontText, which also leaves out the gaps of the first and last letter.
TEST_F(FontTextTest, GlyphlessCharactersAndGapsInEachMeasure) {
    InstallFont(plainFont, 16);  // A 4 wide; code 2 has no glyph
    DrawFontText(-10000, 0, "A\002A", plainFont, identityColours);
    EXPECT_EQ(FirstInk(0), 320 - (4 + 0 + 4) / 2);
    DrawFontTextInBox(100, 20, "A\002A", plainFont, 100, identityColours);
    EXPECT_EQ(FirstInk(20), 100 + (100 - (6 + 2 + 6)) / 2);
    int32_t widest = 0, height = 0;
    EXPECT_EQ(MeasureTextLines("A\002A", plainFont, &widest, &height), 1);
    EXPECT_EQ(widest, 6 + 2 + 6);
    char text[] = "A\002A";
    EXPECT_EQ(WrapTextLines(text, plainFont, 100, 0, &widest, &height), 1);
    EXPECT_EQ(widest, 6 + 2 + 6);
    // The subtitle drawers take the limited gap and skip the glyph-less code.
    std::vector<uint16_t> surface(64 * 16, 0);
    EXPECT_EQ(DrawGlyph16(surface.data(), 64, "A\002A", plainFont, identityColours, 0),
              2 * (6 + 6));
}

TEST_F(FontTextTest, MeasuringAndWrappingStopAt510Lines) {
    InstallFont(plainFont, 10);
    const std::string bars(600, '|');
    int32_t widest = 0, height = 0;
    EXPECT_EQ(MeasureTextLines(bars.c_str(), plainFont, &widest, &height), 510);
    std::vector<char> text(bars.begin(), bars.end());
    text.push_back(0);
    EXPECT_EQ(WrapTextLines(text.data(), plainFont, 100, 0, &widest, &height), 510);
    std::string words;
    for (int i = 0; i < 600; i++) words += "ab ";
    text.assign(words.begin(), words.end());
    text.push_back(0);
    EXPECT_EQ(WrapTextLines(text.data(), plainFont, 14, 0, &widest, &height), 510);
    EXPECT_EQ(text[2], 1);
    EXPECT_EQ(lineWidths[509], 12);
}

// Random fonts, texts, positions and clip rectangles: drawing stays inside the clip rectangle
// of the screen (the sanitizers catch any access outside the buffers), measuring and wrapping
// keep the text's length, and the subtitle drawers stay inside the span they report.
TEST_F(FontTextTest, RandomFontsAndTextsStayInsideTheirBuffers) {
    std::mt19937 random(61);
    auto below = [&](uint32_t n) { return n ? static_cast<int32_t>(random() % n) : 0; };
    constexpr int fonts = 40;
    for (int id = 0; id < fonts; id++) {
        const int32_t size = below(8) == 0 ? below(900) : 768 + below(3000);
        std::vector<uint8_t> font(static_cast<size_t>(size));
        for (auto& b : font) b = static_cast<uint8_t>(below(4) == 0 ? random() : below(20));
        if (size >= 768) {
            const int32_t height = below(8) == 0 ? below(65536) : below(24);
            font[256] = static_cast<uint8_t>(height);
            font[257] = static_cast<uint8_t>(height >> 8);
            for (int c = 1; c < 256; c++) {
                if (below(4)) font[c] = static_cast<uint8_t>(below(13));
                // mostly glyphs that fit, some that run past the end
                const int32_t room = size - 768 - font[c] * height;
                const int32_t offset = below(3) == 0 || room < 0 ? below(65536) : below(room + 1);
                font[256 + 2 * c] = static_cast<uint8_t>(offset);
                font[257 + 2 * c] = static_cast<uint8_t>(offset >> 8);
            }
        }
        fixture.Add(MakeResourceNumber(0, rtLocalized, id), font, 1);
    }
    Install(fixture);
    constexpr int W = 160, H = 120;  // a small screen keeps the scan for stray pixels quick
    screen.assign(W * H, 0);
    screenPixels = screen.data();
    screenPitch = W;
    screenHeight = H;
    const char alphabet[] = "AVaB ,|*^>\x01\x04\xC0\xE8\x16";
    constexpr int probePitch = 40 * 260, probeRows = 64;  // 40 glyphs of up to 255 + gap
    std::vector<uint16_t> probe(size_t{probePitch} * probeRows), surface;
    int inked = 0;
    for (int round = 0; round < 3000; round++) {
        std::string text;
        for (int n = below(40); n > 0; n--) {
            text += below(3) ? alphabet[below(sizeof alphabet - 1)] : char(1 + below(255));
        }
        const int32_t font = below(5) == 0 ? 200 + below(16) : below(fonts + 2);
        const int32_t x =
            below(6) == 0 ? (below(2) ? -10000 : 10000 + below(W)) : below(W + 40) - 40;
        const int32_t y = below(H + 10) - 10;
        if (below(2)) {
            clipRect = {0, 0, W, H};
        } else {
            const int32_t left = below(W + 10), top = below(H + 10);
            clipRect = {left, top, left + below(W + 1 - std::min(left, W)),
                        top + below(H + 1 - std::min(top, H))};
        }
        std::fill(screen.begin(), screen.end(), 0);
        if (below(2)) {
            DrawFontText(x, y, text.c_str(), font, identityColours);
        } else {
            DrawFontTextInBox(x, y, text.c_str(), font, below(W + 20) - 10, identityColours);
        }
        for (int r = 0; r < H; r++) {
            for (int c = 0; c < W; c++) {
                if (screen[r * W + c] == 0) continue;
                ASSERT_TRUE(c >= clipRect.left && c < clipRect.right && r >= clipRect.top &&
                            r < clipRect.bottom)
                    << "round " << round << " pixel " << c << "," << r;
            }
        }
        inked += std::count(screen.begin(), screen.end(), 0) != W * H;

        int32_t widest = 0, height = 0;
        const int lines = MeasureTextLines(text.c_str(), font, &widest, &height);
        ASSERT_TRUE(lines >= 0 && lines <= maxTextLines);
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back(0);
        const int wrapped =
            WrapTextLines(buffer.data(), font, below(300) - 20, below(30), &widest, &height);
        ASSERT_TRUE(wrapped >= 0 && wrapped <= maxTextLines);
        ASSERT_EQ(std::strlen(buffer.data()), std::strlen(text.c_str()));

        // Subtitles: find the span on a surface wider than any line can be, then draw again
        // into one that is exactly that wide and as high as the font.
        if (font >= 200 || height <= 0 || height > probeRows) continue;  // (negative commas)
        const int span =
            DrawGlyph16(probe.data(), probePitch, text.c_str(), font, identityColours, 0) / 2;
        if (span <= 0) continue;
        surface.assign(size_t(span) * size_t(height), 0);
        ASSERT_EQ(DrawGlyph16(surface.data(), span, text.c_str(), font, identityColours, 0),
                  2 * span);
    }
    EXPECT_GT(inked, 300);  // the rounds did draw
}

TEST_F(FontTextTest, AccentedLettersFallBackToTheirPlainGlyph) {
    InstallFont(plainFont, 16);
    DrawFontText(0, 0, "\xC0", plainFont, identityColours);  // A grave draws A
    EXPECT_EQ(InkColumns(0), 4);
}

TEST_F(FontTextTest, DeepDrawingFollowsTheFilmColourMode) {
    InstallFont(1, 8, {{'A', 3, std::vector<uint8_t>(24, 5)}});
    const uint32_t deep[16] = {0, 0, 0, 0, 0x00112233, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF};
    std::vector<uint8_t> surface(64 * 10 * 4, 0);
    EXPECT_EQ(DrawGlyphDeep(surface.data(), 0, 0, 64, "A", 1, deep, 0), 0);  // game's mode
    cutsceneColorMode = 2;
    EXPECT_EQ(DrawGlyphDeep(surface.data(), 256, 4, 64, "A", 1, deep, 0), 2 * (3 + 1));
    uint32_t pixel = 0;
    std::memcpy(&pixel, surface.data() + 256 + 8, 4);
    EXPECT_EQ(pixel, 0x00112233u);  // font 1 takes entry shade - 1
    cutsceneColorMode = 1;
    std::fill(surface.begin(), surface.end(), 0);
    EXPECT_EQ(DrawGlyphDeep(surface.data(), 0, 4, 64, "A", 1, deep, 64 * 3), 8);
    EXPECT_EQ(surface[6], 0x33);
    EXPECT_EQ(surface[7], 0x22);
    EXPECT_EQ(surface[8], 0x11);
    EXPECT_EQ(surface[9], 0x33);  // next pixel of the glyph
}

TEST_F(FontTextTest, SubtitleFontsOtherThanOneAndThreeDrawEveryShadeWithTheLastColour) {
    InstallFont(2, 8, {{'A', 3, std::vector<uint8_t>(24, 5)}});
    uint16_t colours[16] = {};
    colours[4] = 0x1111;
    colours[15] = 0xFFFF;
    std::vector<uint16_t> surface(64 * 8, 0);
    EXPECT_EQ(DrawGlyph16(surface.data(), 64, "A|A", 2, colours, 0), 2 * (3 + 1));
    EXPECT_EQ(surface[0], 0xFFFF);
    EXPECT_EQ(surface[4], 0);  // the line ended at '|'
}

// Renders a short paragraph in two fonts into 16- and 32-bit targets and compares it with the
// checked-in picture; QUIL_REGEN_GOLDEN=1 writes the picture anew.
TEST_F(FontTextTest, GoldenParagraph) {
    const std::string letters = "Thequilsafrdonwm.,";
    fixture.Add(MakeResourceNumber(0, rtLocalized, 1), BuildPatternFont(9, 5, letters));
    fixture.Add(MakeResourceNumber(0, rtLocalized, 3), BuildPatternFont(12, 6, letters));
    Install(fixture);
    char paragraph[] = "The quil, a fine words|on four rows down.";
    int32_t widest = 0, height = 0;
    const int lines = WrapTextLines(paragraph, 1, 90, 0, &widest, &height);
    ASSERT_GT(lines, 2);

    constexpr int w = 100, h = 70;
    std::vector<uint16_t> picture16(w * h, 0);
    std::vector<uint32_t> picture32(w * h, 0);
    uint32_t deep[16];
    for (int i = 0; i < 16; i++) deep[i] = uint32_t(i + 1) * 0x010101;
    int y = 0;
    const char* line = paragraph;
    for (int i = 0; i < lines; i++) {
        const int font = i % 2 ? 3 : 1;
        // The subtitle drawers stop at '|' only: cut the line at the wrap break.
        std::string one(line, std::strcspn(line, "\x01|"));
        DrawGlyph16(picture16.data() + y * w, w, one.c_str(), font, identityColours, 0);
        DrawGlyph32(picture32.data() + y * w, w, one.c_str(), font, deep, 0);
        y += font == 1 ? 10 : 13;
        line += one.size() + (line[one.size()] ? 1 : 0);
    }
    std::ostringstream art;
    for (int r = 0; r < h; r++) {
        for (int c = 0; c < w; c++) {
            const uint16_t p = picture16[r * w + c];
            EXPECT_EQ(picture32[r * w + c], p * 0x010101u) << r << "," << c;
            art << (p == 0 ? '.' : "0123456789ABCDEFG"[p]);
        }
        art << '\n';
    }
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    if (!source) source = QUIL_SOURCE_DIR_DEFAULT;
    const std::string path = std::string(source) + "/tests/engine/golden/font_paragraph.txt";
    if (std::getenv("QUIL_REGEN_GOLDEN")) {
        std::ofstream(path) << art.str();
    }
    std::ifstream in(path);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(art.str(), golden.str())
        << "regenerate with QUIL_REGEN_GOLDEN=1 after a deliberate change";
}

}  // namespace
