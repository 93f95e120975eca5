// The gadget texts as data chains: their layout, a round trip, the counts and texts a
// save may not be trusted with, and what a new game puts back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fatal_error.h"
#include "items/memorizer_texts.h"
#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/story_state.h"

namespace {

// Fresh puts back the initial texts, resets the story state, empties the block store and clears
// closingAfterError, both before and after each test.
class GadgetTexts : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        Fresh();
        // A pending save or load request would otherwise carry into the next test.
        saveLoadRequest = saveLoadNone;
    }
    static void Fresh() {
        closingAfterError = 0;
        memorizerTexts = initialMemorizerTexts;
        ResetStoryState();
        ClearGameBlockStore();
    }
    // The store is emptied first, so the count and order of blocks come from this one sync.
    static void Save() {
        saveLoadRequest = saveLoadSave;
        ClearGameBlockStore();
        SyncGadgetTexts(0);
    }
    // Reads the blocks already in saveBuffer; with newGame 1, the initial texts come back instead,
    // whatever the store holds.
    static void Load(int32_t newGame = 0) {
        saveLoadRequest = saveLoadLoad;
        SyncGadgetTexts(newGame);
    }
    // Raw bytes of one block, so text laid across its key fields can be compared.
    static std::string Bytes(const GameBlock& b, int from, int count) {
        return std::string(reinterpret_cast<const char*>(&b) + from, count);
    }
};

TEST_F(GadgetTexts, AreChainsInTheirOrder) {
    Save();
    // Card labels (2 blocks each), data names 9 and 10 and the two codes (3 each).
    ASSERT_EQ(gameBlockCount, 2 + 2 + 3 + 3 + 3 + 3);
    const GameBlock* b = saveBuffer.gameBlocks;
    EXPECT_EQ(b[0].key, 0xCC1001u);
    EXPECT_EQ(b[0].key2, 16u);
    EXPECT_EQ(Bytes(b[0], 8, 8), std::string("A CARD\0\0", 8));
    EXPECT_EQ(Bytes(b[1], 0, 16), std::string(16, '\0'));
    EXPECT_EQ(b[2].key, 0xCC1002u);
    EXPECT_EQ(Bytes(b[2], 8, 8), "CARD FRO");
    EXPECT_EQ(Bytes(b[3], 4, 6), std::string("M HALL", 6));
    const uint32_t heads[] = {0xCC1051, 0xCC1052, 0xCC105B, 0xCC105C};
    const uint32_t sizes[] = {25, 25, 30, 30};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(b[4 + 3 * i].key, heads[i]);
        EXPECT_EQ(b[4 + 3 * i].key2, sizes[i]);
        EXPECT_EQ(b[5 + 3 * i].key, 0u);
    }
    EXPECT_EQ(Bytes(b[10], 8, 8), "k7w2r9d4");
    EXPECT_EQ(gameBlockKeyBase, 0u);

    // Every stored code adds one chain of 3: at most 79 blocks.
    localCodeCount = 25;
    Save();
    EXPECT_EQ(gameBlockCount, 79);
    // Card labels take 4 blocks and each of the 25 chains takes 3, so 4 + 3*25 = 79; block 64 is
    // 20 chains after block 4, and its head key is 20 higher.
    EXPECT_EQ(saveBuffer.gameBlocks[4].key, 0xCC1000u + 54);
    EXPECT_EQ(saveBuffer.gameBlocks[4 + 3 * 20].key, 0xCC1000u + 74);
}

TEST_F(GadgetTexts, ComeBackAsTheyWereSaved) {
    std::strcpy(memorizerTexts.firstCardLabel, "MED CARD");
    std::strcpy(memorizerTexts.secondCardLabel, "SECURITY CARD");
    std::strcpy(memorizerTexts.localCodeList[4], "aaaaabbbbbcccccddddd...");
    std::strcpy(memorizerTexts.localCodeList[5], "eeeeefffffggggghhhhh...");
    std::strcpy(memorizerTexts.dataNameList[9], "ROUTE 102");
    std::strcpy(memorizerTexts.keyCodeField, "zzzzzyyyyyxxxxxwwwww...");
    std::strcpy(memorizerTexts.remoteCodeList[0], "qqqqq...");
    localCodeCount = 6;
    Save();
    const MemorizerTexts saved = memorizerTexts;
    memorizerTexts = initialMemorizerTexts;
    // Entry 6 lies past the six saved codes, so the load does not touch it.
    std::strcpy(memorizerTexts.localCodeList[6], "left alone");
    Load();
    EXPECT_STREQ(memorizerTexts.firstCardLabel, "MED CARD");
    EXPECT_STREQ(memorizerTexts.secondCardLabel, "SECURITY CARD");
    // Entries are 30 bytes wide; the first six are compared whole, including the bytes after each
    // terminator.
    EXPECT_EQ(std::memcmp(memorizerTexts.localCodeList, saved.localCodeList, 6 * 30), 0);
    EXPECT_STREQ(memorizerTexts.localCodeList[6], "left alone");
    EXPECT_STREQ(memorizerTexts.dataNameList[9], "ROUTE 102");
    EXPECT_STREQ(memorizerTexts.dataNameList[10], initialMemorizerTexts.dataNameList[10]);
    EXPECT_STREQ(memorizerTexts.keyCodeField, "zzzzzyyyyyxxxxxwwwww...");
    EXPECT_STREQ(memorizerTexts.remoteCodeList[0], "qqqqq...");
}

TEST_F(GadgetTexts, ASaveCannotReachPastTheLists) {
    // Counts beyond the list (or below its fixed entries) are held to 4-25 and kept so.
    struct Case {
        int32_t count, held;
    };
    // Save and load both hold the count: 150 and 26 become 25, 1 and -5 become 4, and 9 stays; the
    // held value is written back to localCodeCount.
    for (const Case& c : {Case{150, 25}, Case{26, 25}, Case{1, 4}, Case{-5, 4}, Case{9, 9}}) {
        SCOPED_TRACE(c.count);
        localCodeCount = c.count;
        Save();
        EXPECT_EQ(localCodeCount, c.held);
        localCodeCount = c.count;
        Load();
        EXPECT_EQ(localCodeCount, c.held);
    }
    // A text without its end in the save ends in the field's last byte.
    ClearGameBlockStore();
    // A hand-built chain for the 30-byte key code field: 8 x's in the head and 12 in each
    // following block give 32 bytes with no end, and the load keeps 29 and ends the text in the
    // field's last byte.
    GameBlock head{0xCC105B, 30, 0, 0};
    std::memset(&head.key3, 'x', 8);
    saveBuffer.gameBlocks[0] = head;
    for (int i = 1; i <= 2; i++) std::memset(&saveBuffer.gameBlocks[i].key2, 'x', 12);
    gameBlockCount = 3;
    Load();
    EXPECT_EQ(std::string(memorizerTexts.keyCodeField), std::string(29, 'x'));
}

TEST_F(GadgetTexts, ANewGamePutsEveryTextBack) {
    std::strcpy(memorizerTexts.keyCodeField, "zzzzzyyyyyxxxxxwwwww...");
    std::strcpy(memorizerTexts.secondCardLabel, "SECURITY CARD");
    std::strcpy(memorizerTexts.localCodeList[4], "stored");
    std::strcpy(memorizerTexts.remoteCodeList[2], "changed by scene 502");
    // The store holds changed texts, so the new game must take none of them; localCodeList[4]
    // comes back empty.
    Save();  // a store that must not be read
    Load(1);
    EXPECT_STREQ(memorizerTexts.keyCodeField, "k7w2r9d4m1p8s3v6x0c5...");
    EXPECT_STREQ(memorizerTexts.firstCardLabel, "A CARD");
    EXPECT_STREQ(memorizerTexts.secondCardLabel, "A CARD");
    EXPECT_EQ(memorizerTexts.localCodeList[4][0], 0);
    EXPECT_STREQ(memorizerTexts.remoteCodeList[2], "yc5jq2mgvz9abo7lwx3n...");
    EXPECT_STREQ(memorizerTexts.localCodeList[0], "comm.link to sec. sphere");
}

}  // namespace
