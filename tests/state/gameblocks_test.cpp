// Numbered values, floats and data chains in the gameblock store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fatal_error.h"
#include "state/gameblocks.h"
#include "state/save_request.h"
#include "tests/support/engine_env.h"

namespace {

// Each test starts from an empty store in save mode, with key base 0 and no pending fatal error.
// TearDown puts the same words back, so later suites also find the store cleared.
class GameBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        EngineEnvSetUp();  // ERROR.LOG goes to a temporary folder
        closingAfterError = 0;
        errorText[0] = 0;
        gameBlockKeyBase = 0;
        // Save mode is the default, so Sync calls write blocks until a test switches to
        // saveLoadLoad.
        saveLoadRequest = saveLoadSave;
        ClearGameBlockStore();
    }
    void TearDown() override {
        closingAfterError = 0;
        gameBlockKeyBase = 0;
        saveLoadRequest = saveLoadNone;
        ClearGameBlockStore();
        EngineEnvTearDown();
    }
    // A refusal shows up in the fatal-error text; gameBlocksRefused counts the same event.
    static bool Refused() { return std::strstr(errorText, "No more free gameblocks") != nullptr; }
};

TEST_F(GameBlocks, NumberedValuesAndFloatsTravelUnderTheKeyBase) {
    // A key is the base plus the id: 0xCC2000 + 768 + 1 = 0xCC2301, and + 4 gives 0xCC2304.
    gameBlockKeyBase = 0xCC2000 + 256 * 3;
    int32_t state = -7;
    float x = 47.5f;
    SyncGameBlock(1, state);
    SyncGameBlockFloat(4, x);
    ASSERT_EQ(gameBlockCount, 2);
    const GameBlock& a = saveBuffer.gameBlocks[0];
    const GameBlock& b = saveBuffer.gameBlocks[1];
    EXPECT_EQ(a.key, 0xCC2301u);
    // A single value leaves both extra key words at zero.
    EXPECT_EQ(a.key2 | a.key3, 0u);
    // -7 is stored as its 32-bit two's-complement pattern.
    EXPECT_EQ(a.value, 0xFFFFFFF9u);
    EXPECT_EQ(b.key, 0xCC2304u);
    EXPECT_EQ(b.value, 0x423E0000u);  // the float's bit pattern

    // A second save of the same id later in the store wins on a load.
    state = 9;
    // This appends a second block with id 1 after the float rather than replacing the first one.
    SyncGameBlock(1, state);
    saveLoadRequest = saveLoadLoad;
    state = 0;
    x = 0;
    int32_t missing = 123;
    // On a load a single value takes the last match for its key. Chains are the other way round:
    // the first head wins, as ShortStoredFieldLeavesTheRestOfALongerOne shows.
    SyncGameBlock(1, state);
    SyncGameBlockFloat(4, x);
    // No block was saved with key 0xCC2302, so the variable keeps its value.
    SyncGameBlock(2, missing);
    EXPECT_EQ(state, 9);
    EXPECT_EQ(x, 47.5f);
    EXPECT_EQ(missing, 123);
}

TEST_F(GameBlocks, ThirtyBytesTakeThreeBlocks) {
    gameBlockKeyBase = 0xCC1000;
    char field[30];
    for (int i = 0; i < 30; i++) field[i] = static_cast<char>('A' + i);
    // The 30 bytes are split as 8 in the head, 12 in the first continuation and the last 10 in a
    // second continuation.
    SyncGameBlockData(91, field, 30);
    ASSERT_EQ(gameBlockCount, 3);
    EXPECT_EQ(GameBlockDataBlocks(30), 3);
    const GameBlock* b = saveBuffer.gameBlocks;
    EXPECT_EQ(b[0].key, 0xCC105Bu);
    // The head's key2 holds the byte length, and the head's data starts at byte 8.
    EXPECT_EQ(b[0].key2, 30u);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b[0]) + 8, field, 8), 0);
    EXPECT_EQ(b[1].key, 0u);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b[1]) + 4, field + 8, 12), 0);
    EXPECT_EQ(b[2].key, 0u);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b[2]) + 4, field + 20, 10), 0);
    EXPECT_EQ(b[2].value >> 16, 0u);  // past the data: zeroed store

    saveLoadRequest = saveLoadLoad;
    char small[17];
    std::memset(small, '-', sizeof small);
    // This asks for 16 of the 30 stored bytes. The copy length is the smaller of the two, so
    // small[16] keeps its '-'.
    SyncGameBlockData(91, small, 16);
    EXPECT_EQ(std::memcmp(small, field, 16), 0);
    EXPECT_EQ(small[16], '-');  // only 16 bytes copied
}

// A chain: 8 bytes in the head, then 12 bytes in each continuation block (key 0).
TEST_F(GameBlocks, LongValueSpansSeveralContinuationBlocks) {
    gameBlockKeyBase = 0xCC1000;
    char field[50];  // 8 + 12 + 12 + 12 + 6
    for (int i = 0; i < 50; i++) field[i] = static_cast<char>(0x20 + i);
    SyncGameBlockData(7, field, 50);
    int32_t after = 0x5A5A5A5A;
    SyncGameBlock(8, after);  // a block after the chain
    // The 5 chain blocks plus the single value after them make 6.
    ASSERT_EQ(gameBlockCount, 6);
    EXPECT_EQ(GameBlockDataBlocks(50), 5);
    const GameBlock* b = saveBuffer.gameBlocks;
    EXPECT_EQ(b[0].key, 0xCC1007u);
    EXPECT_EQ(b[0].key2, 50u);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b[0]) + 8, field, 8), 0);
    // Continuation k starts at field byte 8 + 12(k-1), which gives 8, 20, 32 and 44; the fourth
    // continuation holds only bytes 44 to 49.
    for (int k = 1; k <= 4; k++) {
        const int32_t from = 8 + 12 * (k - 1);
        const int32_t n = k < 4 ? 12 : 6;
        EXPECT_EQ(b[k].key, 0u) << "continuation " << k;
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&b[k]) + 4, field + from, n), 0)
            << "continuation " << k;
    }
    // The next value's block comes straight after the chain, so a chain's length decides where
    // later values sit.
    EXPECT_EQ(b[5].key, 0xCC1008u);

    saveLoadRequest = saveLoadLoad;
    char loaded[51];
    std::memset(loaded, '-', sizeof loaded);
    SyncGameBlockData(7, loaded, 50);
    EXPECT_EQ(std::string(loaded, 50), std::string(field, 50));
    EXPECT_EQ(loaded[50], '-');

    // Loaded from hand-made blocks: 12 bytes from each continuation block.
    ClearGameBlockStore();
    // key2 claims 32 bytes, exactly 8 + 12 + 12. The three blocks are read in full and 32 of the
    // 50 requested bytes are written.
    saveBuffer.gameBlocks[0] = {0xCC1007, 32, 0x64636261, 0x68676665};   // "abcdefgh"
    saveBuffer.gameBlocks[1] = {0, 0x6C6B6A69, 0x706F6E6D, 0x74737271};  // "ijklmnopqrst"
    saveBuffer.gameBlocks[2] = {0, 0x78777675, 0x42417A79, 0x46454443};  // "uvwxyzABCDEF"
    gameBlockCount = 3;
    std::memset(loaded, '-', sizeof loaded);
    SyncGameBlockData(7, loaded, 50);
    // Bytes 32 and 33 keep their '-', so the copy stopped at the stored length.
    EXPECT_EQ(std::string(loaded, 34), "abcdefghijklmnopqrstuvwxyzABCDEF--");
}

TEST_F(GameBlocks, ShortStoredFieldLeavesTheRestOfALongerOne) {
    gameBlockKeyBase = 0xCC1000;
    char stored[16];
    std::memset(stored, 's', sizeof stored);
    SyncGameBlockData(1, stored, 16);
    char other[16];
    std::memset(other, 'o', sizeof other);
    SyncGameBlockData(1, other, 16);  // a later chain with the same key: ignored on load
    saveLoadRequest = saveLoadLoad;
    char field[30];
    std::memset(field, 'x', sizeof field);
    // Loading 30 bytes from a 16-byte chain overwrites the first 16 only; the other 14 keep their
    // 'x'.
    SyncGameBlockData(1, field, 30);
    EXPECT_EQ(std::string(field, 30), std::string(16, 's') + std::string(14, 'x'));
    char untouched[8];
    std::memset(untouched, 'u', sizeof untouched);
    // Id 2 was never saved, so the field is left as it was.
    SyncGameBlockData(2, untouched, 8);
    EXPECT_EQ(std::string(untouched, 8), std::string(8, 'u'));
}

// An empty field (a null pointer with size 0) saves a head of length 0 and loads nothing.
TEST_F(GameBlocks, EmptyFieldWithoutABuffer) {
    gameBlockKeyBase = 0xCC1000;
    // A null pointer with size 0 is accepted, and only a head with length 0 is written.
    SyncGameBlockData(5, nullptr, 0);
    ASSERT_EQ(gameBlockCount, 1);
    EXPECT_EQ(saveBuffer.gameBlocks[0].key, 0xCC1005u);
    EXPECT_EQ(saveBuffer.gameBlocks[0].key2, 0u);
    saveLoadRequest = saveLoadLoad;
    // A load into a null buffer of size 0 must not touch memory.
    SyncGameBlockData(5, nullptr, 0);
    char field[4] = {'f', 'f', 'f', 'f'};
    SyncGameBlockData(5, field, 4);  // the stored length 0 copies nothing
    EXPECT_EQ(std::string(field, 4), "ffff");
}

TEST_F(GameBlocks, ChainNeverReadsPastTheBlocksInUse) {
    // A head in the last slot of the store claiming 30 bytes.
    saveBuffer.gameBlocks[gameBlockCapacity - 1] = {0xCC1001, 30, 0x64636261, 0x68676665};
    // With the store full, the head in the last slot has no block after it, so only its own 8
    // bytes arrive.
    gameBlockCount = gameBlockCapacity;
    saveLoadRequest = saveLoadLoad;
    gameBlockKeyBase = 0xCC1000;
    char field[30];
    std::memset(field, 'x', sizeof field);
    SyncGameBlockData(1, field, 30);
    EXPECT_EQ(std::string(field, 30), "abcdefgh" + std::string(22, 'x'));

    // A head whose continuation lies beyond the count in use.
    ClearGameBlockStore();
    saveBuffer.gameBlocks[0] = {0xCC1001, 30, 0x64636261, 0x68676665};
    saveBuffer.gameBlocks[1] = {0, 0x31313131, 0x31313131, 0x31313131};
    // Block 1 holds '1' bytes but lies past gameBlockCount, so it is not read as a continuation.
    gameBlockCount = 1;
    std::memset(field, 'x', sizeof field);
    SyncGameBlockData(1, field, 30);
    EXPECT_EQ(std::string(field, 30), "abcdefgh" + std::string(22, 'x'));

    // A count past the store is cut to the store.
    gameBlockCount = 1 << 30;
    int32_t v = 5;
    // The test is still in load mode. The cleared store holds no key for id 77, so v is unchanged.
    SyncGameBlock(77, v);
    EXPECT_EQ(v, 5);
}

TEST_F(GameBlocks, CapacityForSingleValues) {
    int32_t v = 1;
    // This write takes the count from 2999 to 3000 without a refusal.
    gameBlockCount = 2999;
    SyncGameBlock(1, v);
    EXPECT_EQ(gameBlockCount, 3000);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(gameBlocksRefused, 0);
    // Kept at 0 because syncs do nothing while it is set, and the refusal below would then not
    // happen.
    closingAfterError = 0;
    // At a count of 3000 the next value is refused: the count stays and the error text is set.
    SyncSavedVariable(0x51570001, 1, 1, v);
    EXPECT_EQ(gameBlockCount, 3000);
    EXPECT_TRUE(Refused());
    EXPECT_EQ(gameBlocksRefused, 1);
}

TEST_F(GameBlocks, CapacityForChains) {
    char field[30] = {};
    gameBlockCount = 2996;  // 2996 + 5 + 1 = 3002: still fits
    SyncGameBlockData(1, field, 30);
    // The chain's 3 blocks took the count from 2996 to 2999.
    EXPECT_EQ(gameBlockCount, 2999);
    EXPECT_EQ(gameBlocksRefused, 0);
    // Starting one block later, the same chain is refused and nothing is written.
    gameBlockCount = 2997;
    SyncGameBlockData(1, field, 30);
    EXPECT_EQ(gameBlockCount, 2997);
    EXPECT_EQ(gameBlocksRefused, 1);

    // A long field is refused when its chain would not fit, whatever the margin says.
    closingAfterError = 0;
    ClearGameBlockStore();
    // 40000 bytes need 1 + ceil(39992 / 12) = 3334 blocks, more than the store holds even when it
    // is empty.
    static char big[40000];
    gameBlockCount = 0;
    SyncGameBlockData(1, big, sizeof big);
    EXPECT_EQ(gameBlockCount, 0);
    EXPECT_EQ(gameBlocksRefused, 1);
}

TEST_F(GameBlocks, NothingMovesWhileClosingAfterError) {
    // While this is set, every sync does nothing in both modes.
    closingAfterError = 1;
    int32_t v = 4;
    float f = 2.0f;
    char field[12] = "unchanged";
    for (int32_t request : {saveLoadSave, saveLoadLoad}) {
        saveLoadRequest = request;
        SyncSavedVariable(0x51570001, 1, 1, v);
        SyncGameBlock(1, v);
        SyncGameBlockFloat(2, f);
        SyncGameBlockData(3, field, 12);
        EXPECT_EQ(gameBlockCount, 0);
    }
    // A stored value for key 1 under base 0. The load below still leaves v at 4.
    saveBuffer.gameBlocks[0] = {1, 0, 0, 99};
    gameBlockCount = 1;
    SyncGameBlock(1, v);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(f, 2.0f);
    EXPECT_STREQ(field, "unchanged");
}

TEST_F(GameBlocks, ClearingTheStoreZeroesEveryBlock) {
    // A marker in the last slot shows that clearing covers the whole array, not only the blocks
    // counted in use.
    saveBuffer.gameBlocks[gameBlockCapacity - 1] = {1, 2, 3, 4};
    gameBlockCount = 17;
    gameBlocksRefused = 1;
    ClearGameBlockStore();
    EXPECT_EQ(gameBlockCount, 0);
    EXPECT_EQ(gameBlocksRefused, 0);
    EXPECT_EQ(saveBuffer.gameBlocks[gameBlockCapacity - 1].value, 0u);
}

}  // namespace
