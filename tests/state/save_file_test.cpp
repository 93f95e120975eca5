// Save-game files: names, descriptions, checksums, writing and reading.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/fatal_error.h"
#include "platform/files.h"
#include "state/gameblocks.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "state/story_state.h"
#include "tests/support/save_file_builder.h"

#define STORY_WORDS_FILE "runtime/lines.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "runtime/screen_aids.words"
#include "state/declare_story_words.h"

namespace {

// Each case feeds the same words to all four checksums. A lone 1 in the first of eight words gives
// rotl 0x0080 and in the last gives 1, while sum and xr are 1 either way, so only the rotating
// checksums depend on where a word sits.
TEST(SaveChecksums, MatchTheKnownValues) {
    struct Case {
        uint16_t words[8];
        int32_t count;
        uint16_t rotl, rotr, sum, xr;
    };
    // Empty and negative counts both give all zeros, so a count below one reads no words. Two
    // 0xFFFF words sum to 0x1FFFE, kept to 16 bits as 0xFFFE, and their xor is 0.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{1, 0, 0, 0, 0, 0, 0, 0}, 8, 0x0080, 0xFFFF, 1, 1},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 8, 1, 0xFFFF, 1, 1},
        {{9, 9}, -3, 0, 0, 0, 0},
        {{0xFFFF, 0xFFFF}, 2, 0, 0x8001, 0xFFFE, 0},
    };
    for (const Case& c : cases) {
        // The two eight-word cases share a count of 8, so a failure in either is told apart by its
        // expected values.
        SCOPED_TRACE(c.count);
        EXPECT_EQ(SaveChecksumRotl(c.words, c.count), c.rotl);
        EXPECT_EQ(SaveChecksumRotr(c.words, c.count), c.rotr);
        EXPECT_EQ(SaveChecksumSum(c.words, c.count), c.sum);
        EXPECT_EQ(SaveChecksumXor(c.words, c.count), c.xr);
    }
    // Over gameblocks, against the fixture builder's own arithmetic.
    const GameBlock blocks[] = {
        {1, 0, 0, 0}, {0x51570001, 2, 3, 0xDEADBEEF}, {0, 7, 0xFFFF0000, 5}};
    // The builder takes its own block type, so each GameBlock is copied field by field and both
    // sides checksum the same data.
    std::vector<SaveFixtureBlock> fixture;
    for (const GameBlock& b : blocks) fixture.push_back({b.key, b.key2, b.key3, b.value});
    const SaveChecksums sums = ComputeSaveChecksums(blocks, 3);
    const std::array<uint16_t, 4> expected = SaveFixtureChecksums(fixture);
    EXPECT_EQ(sums.rotl, expected[0]);
    EXPECT_EQ(sums.rotr, expected[1]);
    EXPECT_EQ(sums.sum, expected[2]);
    EXPECT_EQ(sums.exclusiveOr, expected[3]);
    // One block {1,0,0,0} gives the same rotl and rotr as eight words with a lone 1 first. So the
    // checksums walk each 16-byte block as eight 16-bit words, with the low half of key first.
    const SaveChecksums one = ComputeSaveChecksums(blocks, 1);
    EXPECT_EQ(one.rotl, 0x0080);
    EXPECT_EQ(one.rotr, 0xFFFF);
}

TEST(SaveFileName, FollowsTheSlot) {
    struct Case {
        int32_t slot;
        bool rootOfC;
        const char* name;
    };
    const Case cases[] = {{7, false, "QUIL007.SAV"},
                          {0, false, "QUIL000.SAV"},
                          {1234, false, "QUIL1234.SAV"},
                          {-1, false, "QUIL-01.SAV"},
                          {12, true, "C:\\QUIL012.SAV"}};
    for (const Case& c : cases) {
        char name[32];
        FormatSaveFileName(name, sizeof name, c.slot, c.rootOfC);
        EXPECT_STREQ(name, c.name);
    }
}

// The description field holds 64 bytes, so 70 characters are cut to 63 and byte 63 stays the NUL.
TEST(SaveDescription, KeepsAtMost63Characters) {
    const std::string seventy(70, 'D');
    SetSaveDescription(seventy.c_str());
    EXPECT_EQ(std::string(saveBuffer.header.description), std::string(63, 'D'));
    EXPECT_EQ(saveBuffer.header.description[63], 0);
    // "QUICK-SAVED GAME" is 16 characters. The loop checks that a shorter text clears every byte
    // after it, not just one terminator, so no tail of the earlier D's is left.
    SetSaveDescription("QUICK-SAVED GAME");
    EXPECT_STREQ(saveBuffer.header.description, "QUICK-SAVED GAME");
    for (size_t i = 16; i < 64; i++) EXPECT_EQ(saveBuffer.header.description[i], 0);
}

// Each test runs in its own fixture folder, made current so bare save names land there. SetUp
// clears the error state, request, save buffer, block store and story state so nothing carries
// over from an earlier test. TearDown deletes the folder.
class SaveFiles : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        folder = MakeSaveFixtureFolder("state");
        PlatChangeFolder(folder.c_str());
        // A refused sync and the read-error reports below set these, so they start cleared.
        closingAfterError = 0;
        errorText[0] = 0;
        saveLoadRequest = saveLoadNone;
        std::memset(&saveBuffer, 0, sizeof saveBuffer);
        ClearGameBlockStore();
        ResetStoryState();
    }
    void TearDown() override {
        closingAfterError = 0;
        saveLoadRequest = saveLoadNone;
        ResetStoryState();
        std::filesystem::remove_all(folder);
    }
    std::string Path(const char* name) const { return folder + "/" + name; }

    // A save as the engine makes it: the registry gathered, the header sealed.
    void GatherSave() {
        // The request picks the direction of SyncStoryState: saveLoadSave copies story values into
        // gameblocks, and saveLoadLoad, as in the round trip, copies them back. Clearing the store
        // first starts the count at zero, and resetting the request to none keeps later syncs from
        // adding blocks.
        saveLoadRequest = saveLoadSave;
        ClearGameBlockStore();
        SyncStoryState();
        SealSaveHeader();
        saveLoadRequest = saveLoadNone;
    }
};

TEST_F(SaveFiles, EmptySaveIsHeaderAndThumbnailOnly) {
    // With nothing gathered the file is only the fixed head: 14080 bytes, the saveFileHeadSize of
    // the size check below, with no block bytes. The twelve bytes after the "QUIL" signature, read
    // as six 16-bit words, are all zero.
    SealSaveHeader();
    ASSERT_EQ(WriteSaveFile(Path("QUIL000.SAV").c_str()), swrOk);
    const std::vector<uint8_t> bytes = ReadFixtureBytes(Path("QUIL000.SAV"));
    ASSERT_EQ(bytes.size(), 14080u);
    EXPECT_EQ(std::memcmp(bytes.data(), "QUIL", 4), 0);
    for (size_t offset = 4; offset < 16; offset += 2) EXPECT_EQ(SaveFixtureU16(bytes, offset), 0);
}

TEST_F(SaveFiles, WrittenFileMatchesTheIndependentBuilder) {
    currentLine = 0x100307;
    statusLineY = 300;
    GatherSave();
    SetSaveDescription("CURRENT GAME");
    // Sixteen bytes are copied: fifteen characters and the NUL.
    std::memcpy(saveBuffer.header.timeStamp, "20261213s142530", 16);
    saveBuffer.header.playSeconds = 104;
    saveBuffer.header.thumbnailFormat = 1;
    for (uint16_t& p : saveBuffer.thumbnail.pixels) p = 0x1234;
    // Whatever the in-memory header holds in its reserved fields, files carry 0.
    saveBuffer.header.descriptionEdited = 1;
    saveBuffer.header.reserved100[3] = 0x55;
    saveBuffer.header.reserved132[100] = 0x66;
    ASSERT_EQ(WriteSaveFile(Path("QUIL005.SAV").c_str()), swrOk);

    // The expected file is rebuilt from the gathered blocks by the test builder, so one comparison
    // covers header layout, checksums, thumbnail and block bytes together.
    SaveFixture expected;
    for (int32_t i = 0; i < gameBlockCount; i++) {
        const GameBlock& b = saveBuffer.gameBlocks[i];
        expected.blocks.push_back({b.key, b.key2, b.key3, b.value});
    }
    expected.description = "CURRENT GAME";
    expected.playSeconds = 104;
    expected.thumbnailFormat = 1;
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL005.SAV")), BuildSaveFile(expected));
    // The in-memory header keeps its own fields.
    EXPECT_EQ(saveBuffer.header.descriptionEdited, 1);
    EXPECT_EQ(saveBuffer.header.reserved100[3], 0x55);
    // The writer goes through a .TMP file beside the target, and none may remain after success.
    EXPECT_FALSE(std::filesystem::exists(Path("QUIL005.SAV.TMP")));
}

TEST_F(SaveFiles, RoundTripThroughAFile) {
    currentLine = 77;
    statusLineY = 301;
    lineStartTime = 999;  // transient: not carried
    GatherSave();
    SetSaveDescription("SLOT SEVEN");
    ASSERT_EQ(WriteSaveFile(Path("QUIL007.SAV").c_str()), swrOk);
    // Kept for the check after the reload, since everything is wiped below.
    const int32_t saved = gameBlockCount;

    // Wiping the buffer, store and story state makes every later value come from the file alone.
    std::memset(&saveBuffer, 0, sizeof saveBuffer);
    ClearGameBlockStore();
    ResetStoryState();
    ASSERT_EQ(ReadSaveFile(Path("QUIL007.SAV").c_str()), srrOk);
    EXPECT_EQ(gameBlockCount, saved);
    EXPECT_STREQ(saveBuffer.header.description, "SLOT SEVEN");
    // After a read, the buffer's stored checksums agree with its blocks.
    EXPECT_TRUE(SaveChecksumsMatch());
    // Loading runs the same sync with the opposite request, writing block values back into
    // currentLine and statusLineY. ClearTransientState then zeroes lineStartTime.
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    ClearTransientState();
    EXPECT_EQ(currentLine, 77);
    EXPECT_EQ(statusLineY, 301);
    EXPECT_EQ(lineStartTime, 0);
}

TEST_F(SaveFiles, RefusedSyncWritesNoFile) {
    WriteFixtureBytes(Path("QUIL003.SAV"), {1, 2, 3});
    GatherSave();
    // At a count of 3000 the store takes no more blocks, so the next sync is refused and fills
    // errorText.
    gameBlockCount = 3000;
    saveLoadRequest = saveLoadSave;
    int32_t v = 1;
    SyncGameBlock(1, v);  // refused: "No more free gameblocks"
    EXPECT_NE(std::strstr(errorText, "No more free gameblocks"), nullptr);
    SealSaveHeader();
    // After a refused sync the write returns swrIncomplete without touching the slot: the old
    // three-byte file survives and no temporary file is left.
    EXPECT_EQ(WriteSaveFile(Path("QUIL003.SAV").c_str()), swrIncomplete);
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL003.SAV")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(Path("QUIL003.SAV.TMP")));
}

TEST_F(SaveFiles, FileGoesInPlaceOnlyWhenComplete) {
    GatherSave();
    // A target that cannot be replaced: the written file stays out of the way.
    std::filesystem::create_directory(Path("QUIL008.SAV"));
    // Renaming the temporary file onto a directory fails. The writer reports swrRenameFailed,
    // leaves the directory alone and removes its temporary file.
    EXPECT_EQ(WriteSaveFile(Path("QUIL008.SAV").c_str()), swrRenameFailed);
    EXPECT_TRUE(std::filesystem::is_directory(Path("QUIL008.SAV")));
    EXPECT_FALSE(std::filesystem::exists(Path("QUIL008.SAV.TMP")));
    // An existing slot file is replaced whole.
    WriteFixtureBytes(Path("QUIL009.SAV"), std::vector<uint8_t>(70000, 0xAB));
    ASSERT_EQ(WriteSaveFile(Path("QUIL009.SAV").c_str()), swrOk);
    // The size shows no old bytes remain: exactly the head plus 16 bytes per gathered block, with
    // none of the 0xAB tail.
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL009.SAV")).size(),
              static_cast<size_t>(saveFileHeadSize + 16 * gameBlockCount));
}

TEST_F(SaveFiles, SavesAreReproducible) {
    GatherSave();
    ASSERT_EQ(WriteSaveFile(Path("A.SAV").c_str()), swrOk);
    // Leftovers of a larger earlier save must not leak into the next one.
    for (int32_t i = gameBlockCount; i < gameBlockCapacity; i++)
        saveBuffer.gameBlocks[i] = {9, 9, 9, 9};
    // The second gather must clear the stale 9s. File B equal to file A, and the last entry's key
    // back at 0, both show it.
    GatherSave();
    ASSERT_EQ(WriteSaveFile(Path("B.SAV").c_str()), swrOk);
    EXPECT_EQ(ReadFixtureBytes(Path("A.SAV")), ReadFixtureBytes(Path("B.SAV")));
    EXPECT_EQ(saveBuffer.gameBlocks[gameBlockCapacity - 1].key, 0u);
}

// Every case writes a bad file over a live checkpoint. The reader must return that case's result
// code and leave the description, first block and count as they were. The report must then put the
// matching message in errorText.
TEST_F(SaveFiles, BadFilesAreRefusedAndLeaveTheBufferAlone) {
    SaveFixture good;
    good.blocks = {{0x51570001, 1, 1, 5}, {0, 1, 2, 3}};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SaveReadResult result;
        const char* message;
    };
    // Builds a good file with one field changed by the given lambda, so each case differs from a
    // valid file in one way only.
    auto with = [&](auto change) {
        SaveFixture f = good;
        change(f);
        return BuildSaveFile(f);
    };
    // 200 bytes stop inside the header, 5000 inside the thumbnail after it, and one byte short
    // inside the last block, giving three different short-read results.
    std::vector<uint8_t> truncatedHeader = BuildSaveFile(good);
    truncatedHeader.resize(200);
    std::vector<uint8_t> truncatedImage = BuildSaveFile(good);
    truncatedImage.resize(5000);
    std::vector<uint8_t> truncatedData = BuildSaveFile(good);
    truncatedData.resize(truncatedData.size() - 1);
    // A count just above 3000 and a count with every bit set both fail the size check with the
    // same message.
    const Case cases[] = {
        {"header", truncatedHeader, srrHeaderShort, "fread GameHeader error in QUIL005.SAV"},
        {"signature", with([](SaveFixture& f) { f.signature = "QUIX"; }), srrBadSignature,
         "Invalid file signature in QUIL005.SAV"},
        {"count", with([](SaveFixture& f) { f.blockCountOverride = 3003; }), srrTooBig,
         "File QUIL005.SAV too big!"},
        {"huge count", with([](SaveFixture& f) { f.blockCountOverride = 0xFFFFFFFF; }), srrTooBig,
         "File QUIL005.SAV too big!"},
        {"image", truncatedImage, srrImageShort, "fread Image error in QUIL005.SAV"},
        {"data", truncatedData, srrDataShort, "fread Data error in QUIL005.SAV"},
        {"checksum", with([](SaveFixture& f) { f.badChecksum = true; }), srrBadChecksum,
         "Invalid data crc in QUIL005.SAV\nSavegame file corrupted!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A checkpoint in memory that a failed read must not destroy.
        SetSaveDescription("CHECKPOINT");
        saveBuffer.gameBlocks[0] = {1, 2, 3, 4};
        gameBlockCount = 1;
        ASSERT_TRUE(WriteFixtureBytes(Path("QUIL005.SAV"), c.bytes));
        EXPECT_EQ(ReadSaveFile(Path("QUIL005.SAV").c_str()), c.result);
        EXPECT_STREQ(saveBuffer.header.description, "CHECKPOINT");
        EXPECT_EQ(saveBuffer.gameBlocks[0].value, 4u);
        EXPECT_EQ(gameBlockCount, 1);
        // Reset so every case reports from the same starting state.
        closingAfterError = 0;
        ReportSaveReadError(c.result, "QUIL005.SAV");
        EXPECT_NE(std::strstr(errorText, c.message), nullptr) << errorText;
    }
    // A missing file fails at open, before anything is read.
    EXPECT_EQ(ReadSaveFile(Path("QUIL404.SAV").c_str()), srrOpenFailed);

    // A file longer than its count says is read up to the count.
    std::vector<uint8_t> longer = BuildSaveFile(good);
    // Forty extra 0xEE bytes follow the last block. The reader takes only the two blocks the count
    // names, so entry 2 stays zero, and the thumbnail's 0x1234 shows the image was read.
    longer.resize(longer.size() + 40, 0xEE);
    ASSERT_TRUE(WriteFixtureBytes(Path("QUIL006.SAV"), longer));
    EXPECT_EQ(ReadSaveFile(Path("QUIL006.SAV").c_str()), srrOk);
    EXPECT_EQ(gameBlockCount, 2);
    EXPECT_EQ(saveBuffer.gameBlocks[2].key, 0u);
    EXPECT_EQ(saveBuffer.thumbnail.pixels[0], 0x1234);
}

}  // namespace
