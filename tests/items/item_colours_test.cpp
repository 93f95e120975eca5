// The gadgets' text colour tables: stored darkest first, converted once for 5-5-5.
#include "items/item_colours.h"

#include <gtest/gtest.h>

#include "runtime/colour_tables.h"

namespace {

// Each test starts and ends with both table sets reset, because the 5-5-5 conversion rewrites the
// shared tables in place.
class ItemColours : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColourTables();
        ResetItemColourTables();
    }
    void TearDown() override {
        ResetColourTables();
        ResetItemColourTables();
    }
};

TEST_F(ItemColours, StoredDarkestFirstAndConvertedOnce) {
    struct Case {
        const uint16_t* table;
        uint16_t first, last, last555;
    } cases[] = {
        {cyanTextRamp, 0x0041, 0x07FF, 0x03FF},
        {greenTextRamp, 0x0040, 0x4FE0, 0x27E0},
        {copperTextRamp, 0x1021, 0xC2C8, 0x6168},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table[0], c.first);
        EXPECT_EQ(c.table[15], c.last);
        // Only the bits from 11 up are compared, so the darkest-first order is checked on that top
        // field alone, and equal neighbours pass.
        for (int i = 1; i < 16; i++) EXPECT_GE(c.table[i] >> 11, c.table[i - 1] >> 11);
    }
    RegisterItemColourTables();
    // Two registrations followed by one conversion must still convert each table only once, for
    // example the cyan end 0x07FF becoming 0x03FF.
    RegisterItemColourTables();
    ConvertColourTablesTo555();
    for (const Case& c : cases) EXPECT_EQ(c.table[15], c.last555);
    ResetItemColourTables();
    EXPECT_EQ(copperTextRamp[15], 0xC2C8);
}

}  // namespace
