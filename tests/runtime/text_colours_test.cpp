// The text colour tables: stored values and their 5-5-5 conversion.
#include "runtime/text_colours.h"

#include <gtest/gtest.h>

#include "runtime/colour_tables.h"

namespace {

// Both colour registries are reset before and after each test, so one test's conversion can't
// leave the shared ramps in 5-5-5 for the next.
class TextColours : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColourTables();
        ResetTextColourTables();
    }
    void TearDown() override {
        ResetColourTables();
        ResetTextColourTables();
    }
};

// Spot-checks the first, eighth and last entries of each text ramp in their stored 5-6-5 form.
TEST_F(TextColours, StoredDarkestFirst) {
    struct Case {
        const uint16_t* table;
        uint16_t first, eighth, last;
    } cases[] = {
        {whiteTextRamp, 0x0841, 0x83F0, 0xFFFF},  {brightTextRamp, 0x0000, 0x94B2, 0xFFFF},
        {orangeTextRamp, 0x0820, 0x81A0, 0xFB60}, {yellowTextRamp, 0x0840, 0x83A0, 0xFF60},
        {steelTextRamp, 0x0821, 0x3A6B, 0x7CD5},  {redTextRamp, 0x0800, 0x8000, 0xF800},
        {blueTextRamp, 0x0000, 0x016F, 0x02DE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table[0], c.first);
        EXPECT_EQ(c.table[7], c.eighth);
        EXPECT_EQ(c.table[15], c.last);
    }
}

TEST_F(TextColours, ConvertedOnceFor555) {
    RegisterTextColourTables();
    // Registering twice and converting once still converts each table a single time, as the white
    // ramp's 0x7FFF shows.
    RegisterTextColourTables();
    ConvertColourTablesTo555();
    EXPECT_EQ(whiteTextRamp[15], 0x7FFF);
    EXPECT_EQ(whiteTextRamp[0], 0x0421);  // 0x0841: red 1, green 2, blue 1
    EXPECT_EQ(redTextRamp[15], 0x7C00);
    EXPECT_EQ(blueTextRamp[15], 0x017E);
    EXPECT_EQ(steelTextRamp[15], 0x3E75);
    // Resetting the text tables restores the stored 5-6-5 values.
    ResetTextColourTables();
    EXPECT_EQ(whiteTextRamp[15], 0xFFFF);
}

}  // namespace
