// The metric table of the game fonts and its adjustment for the language.
#include "runtime/font_metrics.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/resource.h"
#include "tests/support/font_fixture.h"

namespace {

// Language 0 is set and the spacing fixed before and after each test, so each test starts and ends
// on the language-0 table.
class FontMetrics : public ::testing::Test {
protected:
    void SetUp() override {
        languageNumber = 0;
        FixFontSpacing();
    }
    void TearDown() override {
        languageNumber = 0;
        FixFontSpacing();
    }
};

// Fonts 200 to 214 each have a row; fonts outside that range and metric numbers outside 0 to 6
// read as 0.
TEST_F(FontMetrics, ReadsTheTable) {
    struct Case {
        int32_t font, metric, value;
    } cases[] = {
        {199, 0, 0},  {200, 7, 0},   {200, -1, 0}, {215, 0, 0},  {206, 5, -1},
        {205, 3, -7}, {202, 0, 106}, {201, 0, 53}, {205, 5, -2}, {205, 6, 0},
        {204, 2, 7},  {208, 3, 1},   {209, 4, 6},  {210, 0, 0},  {214, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFontMetric(c.font, c.metric), c.value) << c.font << " " << c.metric;
    // The engine tests' stand-in holds the same values.
    for (int32_t font = 195; font <= 216; ++font)
        for (int32_t metric = -1; metric <= 8; ++metric)
            EXPECT_EQ(GetFontMetric(font, metric), FixtureFontMetric(font, metric))
                << font << " " << metric;
}

TEST_F(FontMetrics, MetricZeroIsUnsigned32Bit) {
    // Font 203 is row 3. Metric 0 joins entries 0 and 1 as a 32-bit value: 0xFFFF + (0x0001 << 16)
    // = 0x1FFFF.
    fontMetrics[3][0] = static_cast<int16_t>(0xFFFF);
    fontMetrics[3][1] = 0x0001;
    EXPECT_EQ(GetFontMetric(203, 0), 0x1FFFF);
    // Metric 1 reads entry 2 as a signed 16-bit value, so 0xFFFE gives -2.
    fontMetrics[3][2] = static_cast<int16_t>(0xFFFE);
    EXPECT_EQ(GetFontMetric(203, 1), -2);
}

TEST_F(FontMetrics, FixFontSpacingByLanguage) {
    int16_t stored[gameFontCount][fontMetricValues];
    std::memcpy(stored, fontMetrics, sizeof stored);
    // Languages 0, 2 and 4 leave every entry of the table as stored.
    for (int32_t language : {0, 2, 4}) {
        languageNumber = language;
        FixFontSpacing();
        EXPECT_EQ(std::memcmp(stored, fontMetrics, sizeof stored), 0) << language;
    }

    struct Case {
        int32_t font, line, choice, panel;
    };
    // Language 3 changes only the line (3), choice (4) and panel (6) metrics.
    languageNumber = 3;
    FixFontSpacing();
    FixFontSpacing();  // once or twice: the same table
    for (const Case& c : {Case{200, -2, 6, -4}, Case{203, -2, 6, -4}, Case{206, -4, -4, -4},
                          Case{208, -3, 6, -4}, Case{209, 0, 6, 0}, Case{205, -7, -7, 0}}) {
        EXPECT_EQ(GetFontMetric(c.font, 3), c.line) << c.font;
        EXPECT_EQ(GetFontMetric(c.font, 4), c.choice) << c.font;
        EXPECT_EQ(GetFontMetric(c.font, 6), c.panel) << c.font;
    }
    // Switching straight from language 3 to language 1 gives language 1's values, not values built
    // on language 3's.
    languageNumber = 1;
    FixFontSpacing();
    for (const Case& c : {Case{200, 0, 8, -2}, Case{209, -2, 4, -2}, Case{203, -1, 7, -3},
                          Case{206, -3, -3, -3}, Case{208, -2, 7, -3}, Case{207, 0, 0, 0}}) {
        EXPECT_EQ(GetFontMetric(c.font, 3), c.line) << c.font;
        EXPECT_EQ(GetFontMetric(c.font, 4), c.choice) << c.font;
        EXPECT_EQ(GetFontMetric(c.font, 6), c.panel) << c.font;
    }
    EXPECT_EQ(GetFontMetric(206, 0), 8);  // other metrics unchanged
    EXPECT_EQ(GetFontMetric(206, 5), -1);
}

}  // namespace
