/*
 * Checks that registered colour tables are rewritten from 5-6-5 to 5-5-5 words exactly once per
 * run. Spans come in through RegisterColourTable, RegisterCrystalColourTable or
 * RegisterScreenEffectColours, and ConvertColourTablesTo555 converts every registered word once,
 * however the spans repeat or overlap; a span registered after the conversion is converted as it
 * is registered. Crystal tables carry a marker word at index 0 that the conversion sets to 1.
 * Without the conversion call every table keeps its stored values. The fixture resets the registry
 * before and after each test, and the screen effects afterwards.
 */
#include "runtime/colour_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/screen_effects.h"

namespace {

class ColourTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetColourTables(); }
    void TearDown() override {
        ResetColourTables();
        ResetScreenEffects();
    }
};

TEST_F(ColourTablesTest, ConvertsEachWordFrom565To555) {
    // 0x0020 is the lowest green bit of 5-6-5, which 5-5-5 has no room for, so that word drops to
    // 0.
    struct Case {
        uint16_t from, to;
    } cases[] = {
        {0xFFFF, 0x7FFF}, {0xF800, 0x7C00}, {0x07E0, 0x03E0}, {0x001F, 0x001F}, {0x0020, 0x0000},
    };
    std::vector<uint16_t> words;
    for (const Case& c : cases) words.push_back(c.from);
    ASSERT_TRUE(RegisterColourTable(words.data(), static_cast<int32_t>(words.size())));
    ConvertColourTablesTo555();
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], cases[i].to) << i;

    ConvertColourTablesTo555();  // once per run
    EXPECT_EQ(words[1], 0x7C00);
}

TEST_F(ColourTablesTest, EveryWordOnceWhateverTheSpans) {
    uint16_t words[8];
    for (uint16_t& w : words) w = 0xF800;
    RegisterColourTable(words, 4);
    RegisterColourTable(words, 4);      // the same span again
    RegisterColourTable(words + 2, 4);  // overlapping the first
    ConvertColourTablesTo555();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(words[i], 0x7C00) << i;  // twice would give 0x3E00
    EXPECT_EQ(words[6], 0xF800);

    RegisterColourTable(words + 4, 4);  // after the conversion: only the new words
    EXPECT_EQ(words[5], 0x7C00);
    EXPECT_EQ(words[6], 0x7C00);
    EXPECT_EQ(words[7], 0x7C00);
}

TEST_F(ColourTablesTest, CrystalTablesAreMarkedConverted) {
    uint16_t crystal[crystalColourTableSize];
    // Word 0 starts at 0 and ends at 1 while the colour words after it convert; registering the
    // same table twice still converts it once.
    for (uint16_t& w : crystal) w = 0x07E0;
    crystal[0] = 0;
    RegisterCrystalColourTable(crystal);
    RegisterCrystalColourTable(crystal);
    ConvertColourTablesTo555();
    EXPECT_EQ(crystal[0], 1);
    EXPECT_EQ(crystal[1], 0x03E0);
    EXPECT_EQ(crystal[63], 0x03E0);
}

TEST_F(ColourTablesTest, LeftAsStoredWithoutTheConversion) {
    uint16_t crystal[crystalColourTableSize] = {0, 0xF800};
    RegisterCrystalColourTable(crystal);
    RegisterScreenEffectColours();
    EXPECT_EQ(crystal[0], 0);
    EXPECT_EQ(crystal[1], 0xF800);
    EXPECT_EQ(gameOverFlashColours[5], 0x7BEF);
}

TEST_F(ColourTablesTest, EffectTablesConvert) {
    RegisterScreenEffectColours();
    RegisterScreenEffectColours();
    ConvertColourTablesTo555();
    EXPECT_EQ(redFlashColours[4], 0x7C00);
    EXPECT_EQ(gameOverFlashColours[5], 0x3DEF);  // AND 0x7BEF halves each channel on 5-5-5
    EXPECT_EQ(gameOverFlashColours[4], 0x7C07);
}

TEST_F(ColourTablesTest, FullListRefuses) {
    uint16_t word = 0xF800;
    // The list takes exactly maxColourSpans spans, each of a single word; the next registration
    // returns false.
    for (int32_t i = 0; i < maxColourSpans; ++i) ASSERT_TRUE(RegisterColourTable(&word, 1));
    EXPECT_FALSE(RegisterColourTable(&word, 1));
}

}  // namespace
