/*
 * Tests the resource directory: InitResource reading RESDIR.DAT into a counted table and refusing
 * short or missing ones, the search over entry numbers with the last index and number it records,
 * and the unscrambling of the directory when a key sits in directoryKeySlot. ScrambleBlock builds
 * a scrambled file by running the unscrambler's passes backwards. A directory read with the same
 * key must then equal the plain entries the fixture wrote. Each test works in a fixture folder
 * that ResourceTest prepares.
 */
#include <cstring>

#include "engine/resource_internal.h"
#include "tests/engine/resource_test_env.h"

namespace {

// Counts calls of the game-state hook, so a refused directory can be seen to skip it.
int gameStateRuns;
void CountGameState() {
    gameStateRuns++;
}

// Inverse of UnscrambleResourceBlock: undoes the passes in reverse order.
void ScrambleBlock(uint32_t* block, uint32_t n, uint32_t k1, uint32_t k2, uint32_t k3,
                   uint32_t k4) {
    // Indexed by pass: pass 3, run first here, takes k1, and pass 0, run last, takes k4.
    const uint32_t keys[4] = {k4, k3, k2, k1};
    for (int pass = 3; pass >= 0; pass--) {
        // Even passes walk the block from its end to its start, odd passes from its start to its
        // end. With n = 3, backwards gives i = 2, 1, 0 and forwards gives i = 0, 1, 2.
        bool backwards = pass % 2 == 0;
        uint32_t k = keys[pass];
        // c is unsigned and stops when it reaches 0; with n = 0 the body never runs.
        for (uint32_t c = n; c >= 1; c--) {
            uint32_t i = backwards ? c - 1 : n - c;
            k ^= c;
            uint32_t plain = block[i];  // what the unscrambler must give back
            block[i] = plain + k;
            // The running key takes in the plain word. The unscrambler can recover plain as the
            // stored word minus k, then update k the same way, which is why this word is read
            // before it is overwritten.
            k = std::rotl(~k, 1) + plain;
        }
    }
}

using ResourceDirectoryTest = ResourceTest;

TEST_F(ResourceDirectoryTest, InitResourceCountsEntriesAndRefusesShortDirectories) {
    struct Case {
        int entries;
        size_t trailing;
        bool writeDirectory;
        int expectedCount;  // 0: refused
    };
    // Entries are 32 bytes, so 31 trailing bytes never make up a tenth entry: 9 entries are
    // refused with or without them, and 10 or more are accepted. A missing file is refused too.
    const Case cases[] = {
        {9, 0, true, 0},   {9, 31, true, 0},   {10, 0, true, 10},
        {10, 5, true, 10}, {12, 31, true, 12}, {10, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries + " << c.trailing);
        ResourceFixtureFolder data;
        ResourceFixture fixture;
        fixture.minEntries = c.entries;
        fixture.trailingBytes = c.trailing;
        if (c.writeDirectory) fixture.Write(data.path);
        ResetResourceState();
        ASSERT_TRUE(PlatChangeFolder(data.path.c_str()));
        PlatForgetFileIndex();
        closingAfterError = 0;
        gameStateRuns = 0;
        resourceHooks.initGameState = CountGameState;

        InitResource();

        EXPECT_EQ(resourceCount, c.expectedCount);
        // Set to -1 whether the directory was accepted or refused.
        EXPECT_EQ(purgeReferenceTime, -1);
        EXPECT_EQ(gameStateRuns, c.expectedCount > 0 ? 1 : 0);
        std::ifstream in(data.path + "/ERROR.LOG");
        std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.expectedCount == 0) {
            EXPECT_NE(log.find("InitResource (RESDIR.DAT)"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
            for (int i = 0; i < resourceCount; i++) {
                EXPECT_EQ(resourceBlocks[i], nullptr);
                // Every entry starts unloaded, with the largest int32_t value as its last use.
                EXPECT_EQ(resourceLastUse[i], 0x7FFFFFFF);
            }
        }
    }
}

TEST_F(ResourceDirectoryTest, SearchFindsEveryEntryInUnsignedOrder) {
    ResourceFixture fixture;
    // Groups above 511 set the top bit: they must sort after everything else.
    const ResourceNumber numbers[] = {
        MakeResourceNumber(0, rtLocalized, 1),      MakeResourceNumber(1, rtSprite, 5),
        MakeResourceNumber(101, rtBackground, 1),   MakeResourceNumber(101, rtZoneMap, 1),
        MakeResourceNumber(101, rtZoneMap, 2),      MakeResourceNumber(512, rtSound, 0),
        MakeResourceNumber(830, rtTextList, 65535), MakeResourceNumber(1023, rtSound, 7),
    };
    for (ResourceNumber n : numbers) fixture.Add(n, {1, 2, 3, 4}, 1);
    // Pads the directory to 13 entries around the 8 real ones, so the search also runs over
    // padding.
    fixture.minEntries = 13;
    Install(fixture);
    ASSERT_EQ(resourceCount, 13);

    for (ResourceNumber n : numbers) {
        int index = SearchResourceDirectory(n);
        ASSERT_GE(index, 0) << std::hex << n;
        EXPECT_EQ(resourceDirectory[index].number, n);
        EXPECT_EQ(lastResourceIndex, index);
        EXPECT_EQ(lastResourceNumber, n);
    }
    const ResourceNumber absent[] = {0, MakeResourceNumber(1, rtSprite, 4),
                                     MakeResourceNumber(101, rtZoneMap, 3),
                                     MakeResourceNumber(600, rtSound, 0), 0xFFFFFFFF};
    for (ResourceNumber n : absent) {
        resourceError = 0;
        // Set to a non-zero value so that the reset to 0 on a miss can be seen; the missed number
        // is still recorded.
        lastResourceIndex = 7;
        EXPECT_EQ(SearchResourceDirectory(n), -1) << std::hex << n;
        EXPECT_EQ(resourceError, resErrNotFound);
        EXPECT_EQ(lastResourceIndex, 0);
        EXPECT_EQ(lastResourceNumber, n);
    }
}

TEST_F(ResourceDirectoryTest, KeySlotOtherThanThePlaceholderUnscramblesTheDirectory) {
    ResourceFixture fixture;
    for (uint32_t i = 0; i < 12; i++) fixture.Add(MakeResourceNumber(2, rtSprite, i), {7}, 1);
    fixture.trailingBytes = 8;  // whole words after the entries take part in the passes
    fixture.Write(folder.path);
    std::vector<ResourceDirEntry> plain = fixture.Directory();

    // Scramble the file as written, with a key of our own.
    const uint32_t key[4] = {0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978};
    // Eight words per 32-byte entry, plus 2 words for the 8 trailing bytes, filled with a marker
    // value.
    std::vector<uint32_t> words(plain.size() * 8 + 2, 0xEEEEEEEE);
    std::memcpy(words.data(), plain.data(), plain.size() * sizeof(ResourceDirEntry));
    ScrambleBlock(words.data(), static_cast<uint32_t>(words.size()), key[0], key[1], key[2],
                  key[3]);
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    WriteFixtureFile(folder.path + "/RESDIR.DAT", bytes);

    ASSERT_TRUE(PlatChangeFolder(folder.path.c_str()));
    // With the placeholder the directory is taken as read: the numbers are garbage.
    ASSERT_EQ(ReadResourceDirectory(), 1);
    // Only the first entry is compared: it must differ from the plain one.
    EXPECT_NE(std::memcmp(resourceDirectory, plain.data(), 32), 0);

    // With a key in the slot, the next read unscrambles the block before it takes the entries.
    std::memcpy(directoryKeySlot, key, sizeof key);
    ASSERT_EQ(ReadResourceDirectory(), 1);
    ASSERT_EQ(resourceCount, static_cast<int>(plain.size()));
    EXPECT_EQ(std::memcmp(resourceDirectory, plain.data(), plain.size() * 32), 0);
    EXPECT_GE(SearchResourceDirectory(MakeResourceNumber(2, rtSprite, 11)), 0);
}

}  // namespace
