/*
 * These tests check the display list. The adders insert records by depth into a fixed array of
 * maxDisplayRecords entries and copy texts into displayTextStore. Overflow is reported through a
 * fatal error. SetUp moves into the test's folder so that error's log lands there, and it empties
 * the list before each test.
 */
#include "engine/display_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fatal_error.h"
#include "platform/files.h"
#include "tests/engine/resource_test_env.h"

namespace {

// A 16-entry colour table for the text adders. Its pointer ends up in the record's extra field.
const uint16_t kColours[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The fatal error's log goes into the test's own folder.
class DisplayListTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        PlatChangeFolder(folder.path.c_str());
        errorText[0] = 0;
        displayListCount = 0;
        lastDisplayRecord = nullptr;
    }
    void TearDown() override {
        displayListCount = 0;
        errorText[0] = 0;
        ResourceTest::TearDown();
    }
};

// Records are sorted by ascending depth, and equal depths keep their add order. The depth-0 record
// (colour 6) comes first, then the two 3s in add order (colours 2 and 4). The depth-4 record
// (colour 8) lands at index 3.
TEST_F(DisplayListTest, KeepsDepthOrderWithEqualDepthsInOrderOfAdding) {
    const int depths[] = {5, 3, 5, 3, 30000, 0, 65535, 4};
    for (int i = 0; i < 8; ++i) AddPixel(depths[i], static_cast<uint16_t>(i + 1), 0, 0);
    // Add order (colour) of the records, in list order.
    const uint16_t expected[] = {6, 2, 4, 8, 1, 3, 5, 7};
    ASSERT_EQ(displayListCount, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(displayList[i].colour, expected[i]) << "index " << i;
    // lastDisplayRecord points at the slot the record was inserted into, not at the end of the
    // list.
    EXPECT_EQ(lastDisplayRecord, &displayList[3]);  // depth 4 went before the 5s
}

TEST_F(DisplayListTest, DepthIsTheLowHalfAndRecordsStartCleared) {
    AddSprite(5, 1, 1, 10, 10, nullptr, 0x1234, 3);
    // Only the low 16 bits of 0x10003 become the depth, giving 3. The record therefore goes before
    // the depth-5 sprite, which shifts to index 1.
    DLREC* r = AddDisplayRecord(0x10000 + 3);
    EXPECT_EQ(r, &displayList[0]);
    EXPECT_EQ(r->Z, 3);
    EXPECT_EQ(displayList[1].alphaNo, 0x1234u);  // the sprite moved up untouched
    DLREC zero{};
    zero.Z = 3;
    // Apart from Z, the new record is all zero bytes.
    EXPECT_EQ(memcmp(r, &zero, sizeof zero), 0);
}

TEST_F(DisplayListTest, FullListReportsAndDropsTheNewRecord) {
    // This fills all maxDisplayRecords slots; the error text names 100 records. The next add sets
    // errorText and leaves the count unchanged.
    for (int i = 0; i < maxDisplayRecords; ++i) AddPixel(10, 7, i, 0);
    EXPECT_STREQ(errorText, "");
    AddFilledRect(1, 10, 20, 5, 4, 1);
    EXPECT_THAT(errorText, ::testing::HasSubstr("Display List too small (100 recs)!"));
    EXPECT_EQ(displayListCount, maxDisplayRecords);
    // Record 0 keeps its drawing and depth; the new record went nowhere.
    EXPECT_EQ(displayList[0].op, opPixel);
    EXPECT_EQ(displayList[0].Z, 10);
    EXPECT_EQ(displayList[0].x1, 0);
    ASSERT_NE(lastDisplayRecord, nullptr);
    // The dropped record is written outside the array, so the caller's field writes cannot
    // overwrite a listed record.
    EXPECT_TRUE(lastDisplayRecord < displayList || lastDisplayRecord >= displayList + 100);
    EXPECT_EQ(lastDisplayRecord->op, opFilledRect);
    // Texts into a full list are dropped as well and use no list space.
    AddText(1, 0, 0, "late", 200, kColours);
    for (int i = 0; i < maxDisplayRecords; ++i) EXPECT_EQ(displayList[i].op, opPixel);
}

TEST_F(DisplayListTest, AddersStoreTheirFields) {
    uint16_t table[256] = {};
    const uint16_t block[4] = {1, 2, 3, 4};
    // Width 5 and height 4 from (10,20) give x2 = 10+5-1 = 14 and y2 = 20+4-1 = 23.
    AddFilledRect(1, 10, 20, 5, 4, 1);
    DLREC r = *lastDisplayRecord;
    EXPECT_EQ(r.op, opFilledRect);
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.y1, 20);
    EXPECT_EQ(r.x2, 14);
    EXPECT_EQ(r.y2, 23);
    EXPECT_EQ(r.mode, 1);

    AddMarker(1, 0xF800, 3, 4, 2);
    r = *lastDisplayRecord;
    EXPECT_EQ(r.op, opMarker);
    EXPECT_EQ(r.colour, 0xF800);
    EXPECT_EQ(r.mode, 2);

    AddRectEffect(1, 0, 0, 3, 2, 0x1F);
    EXPECT_EQ(lastDisplayRecord->x2, 2);
    EXPECT_EQ(lastDisplayRecord->colour, 0x1F);

    AddRestoreBlock(1, block, 8, 9, 2, 2);
    // The block pointer itself is stored. A 2-high block at y 9 ends at y2 10.
    EXPECT_EQ(lastDisplayRecord->block, block);
    EXPECT_EQ(lastDisplayRecord->y2, 10);

    AddTintedSprite(1, 77, 2, 10010, 5, 0xF800001Fu, 3);
    r = *lastDisplayRecord;
    EXPECT_EQ(r.op, opTintedSprite);
    EXPECT_EQ(r.x1, 10010);
    EXPECT_EQ(r.tint, 0xF800001Fu);
    EXPECT_EQ(r.mode, 3);

    AddScaledSprite(1, 77, 2, 0, 0, 4999, 10300);
    EXPECT_EQ(lastDisplayRecord->width, 4999);
    EXPECT_EQ(lastDisplayRecord->height, 10300);
    EXPECT_EQ(lastDisplayRecord->extra, nullptr);

    AddRecolouredSprite(1, 77, 2, 0, 0, 9, 0x07E0);
    EXPECT_EQ(lastDisplayRecord->paletteIndex, 9);
    EXPECT_EQ(lastDisplayRecord->colour, 0x07E0);

    AddSpriteEx(1, 77, 2, 0, 0, 95, 168, table, 0xABCD1234u, 6, 88, 4);
    r = *lastDisplayRecord;
    EXPECT_EQ(r.op, opSpriteEx);
    // SpriteExMaskNumber reads the full 32-bit mask number back out of the record.
    EXPECT_EQ(SpriteExMaskNumber(r), 0xABCD1234u);
    EXPECT_EQ(r.mode, 6);
    EXPECT_EQ(r.extra, table);
    EXPECT_EQ(r.alphaNo, 88u);
    EXPECT_EQ(r.alphaFr, 4);

    AddStretchedSprite(1, 77, 2, 0, 0, 200, 150);
    EXPECT_EQ(lastDisplayRecord->op, opStretchedSprite);
    EXPECT_EQ(lastDisplayRecord->height, 150);
}

// A null or empty text adds no record, and neither does a plain text with a null colour table.
TEST_F(DisplayListTest, EmptyTextsAddNothing) {
    struct Case {
        const char* text;
        const uint16_t* colours;
        bool boxed;
    } cases[] = {
        {nullptr, kColours, false}, {"", kColours, false}, {"x", nullptr, false},
        {nullptr, kColours, true},  {"", kColours, true},
    };
    for (const Case& c : cases) {
        if (c.boxed) {
            AddTextInBox(1, 0, 0, c.text, 200, 100, c.colours);
        } else {
            AddText(1, 0, 0, c.text, 200, c.colours);
        }
    }
    EXPECT_EQ(displayListCount, 0);
    AddTextInBox(1, 0, 0, "x", 200, 100, nullptr);  // a boxed line needs no table here
    EXPECT_EQ(displayListCount, 1);
}

// Texts are copied into the store when added, so later changes to the caller's buffer do not reach
// them. The records sort by depth: the box at 1, then the depth-2 and depth-3 texts.
TEST_F(DisplayListTest, TextsAreCopiedUpToTheLineEnd) {
    char caller[32];
    strcpy(caller, "first|second");
    AddText(2, 10, 20, caller, 201, kColours);
    strcpy(caller,
           "A\x01"
           "B");
    AddTextInBox(1, 10, 20, caller, 202, 300, kColours);
    strcpy(caller, "gone");  // the caller's buffer changes before the frame is drawn
    AddText(3, 0, 0, caller, 203, kColours);
    memset(caller, 'z', sizeof caller - 1);

    ASSERT_EQ(displayListCount, 3);
    EXPECT_STREQ(displayList[0].text,
                 "A\x01"
                 "B");  // a box line ends only at 0 or '|'
    EXPECT_EQ(displayList[0].width, 300);
    // A plain text stops at '|', so "first|second" is stored as "first".
    EXPECT_STREQ(displayList[1].text, "first");
    EXPECT_EQ(displayList[1].fr, 201);
    EXPECT_EQ(displayList[1].extra, kColours);
    EXPECT_STREQ(displayList[2].text, "gone");

    // The store is free again once the list is emptied.
    const char* before = displayList[0].text;
    // Setting the count to 0 also frees the text store. The next text starts at displayTextStore
    // again.
    displayListCount = 0;
    AddText(1, 0, 0, "again", 200, kColours);
    EXPECT_EQ(displayList[0].text, displayTextStore);
    EXPECT_LE(displayTextStore, before);
}

// Each 5000-character line is cut to maxDisplayTextLength. All 100 of them fit in the store
// without an error.
TEST_F(DisplayListTest, HundredLongTextsFitTheStore) {
    std::string line(5000, 'w');
    for (int i = 0; i < maxDisplayRecords; ++i) AddText(i, 0, 0, line.c_str(), 200, kColours);
    ASSERT_EQ(displayListCount, maxDisplayRecords);
    for (int i = 0; i < maxDisplayRecords; ++i) {
        EXPECT_EQ(strlen(displayList[i].text), static_cast<size_t>(maxDisplayTextLength));
    }
    EXPECT_STREQ(errorText, "");
}

}  // namespace
