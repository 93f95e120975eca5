// The load/save screen's slot files: page headers and thumbnails, descriptions written
// back, slot copies and save times.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/save_buffer.h"
#include "state/settings.h"
#include "state/slot_files.h"
#include "tests/support/engine_env.h"
#include "tests/support/save_file_builder.h"

namespace {

TEST(FormatSaveTime, TurnsTheStampIntoText) {
    struct Case {
        const char* stamp;
        const char* text;
    };
    const Case cases[] = {
        {"20261213s142530", "Sun, 13-DEC-2026 14:25:30"},
        {"20261213z142530", "???, 13-DEC-2026 14:25:30"},
        {"20260013s142530", "Sun, 13-??\?-2026 14:25:30"},
        {"20261313y000000", "Sat, 13-??\?-2026 0:00:00"},
        {"20010509v090509", "Wed, 9-MAY-2001 9:05:09"},
        {"20260101x235959", "Fri, 1-JAN-2026 23:59:59"},
        {"2026", "<invalid file date/time>"},
        {"", "<invalid file date/time>"},
        {"2026121", "<invalid file date/time>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        char text[saveTimeTextSize];
        FormatSaveTime(c.stamp, text);
        EXPECT_STREQ(text, c.text);
    }
    // A stamp of 16 characters without a NUL is read as its first 16.
    const char full[17] = "20261213s1425309";
    char text[saveTimeTextSize];
    FormatSaveTime(full, text);
    EXPECT_STREQ(text, "Sun, 13-DEC-2026 14:25:30");
    // A small buffer is cut, not overrun.
    char small[8];
    // The size limits output to size-1 characters plus a NUL, so 8 bytes hold the seven characters
    // "Sun, 13".
    FormatSaveTime("20261213s142530", small, sizeof small);
    EXPECT_STREQ(small, "Sun, 13");
}

// SetUp clears the display format, shift key, slot numbers, save buffer and page headers. TearDown
// frees the thumbnails that ReadSlotHeaders allocates, so no picture carries into the next test.
class SlotFiles : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        root = EngineEnvSetUp();
        pixelFormat555 = 0;
        shiftHeld = 0;
        loadSlot = 0;
        lastUsedGameSlot = 0;
        std::memset(&saveBuffer, 0, sizeof saveBuffer);
        std::memset(slotHeaders, 0, sizeof slotHeaders);
    }
    void TearDown() override {
        FreeSlotThumbnails();
        pixelFormat555 = 0;
        shiftHeld = 0;
        EngineEnvTearDown();
    }
    std::string Path(const char* name) const { return root + "/" + name; }
    // ASSERT_TRUE in a void helper ends only the helper, so the calling test goes on after a
    // failed write.
    void Write(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFixtureBytes(Path(name), bytes));
    }
    // A valid save with the given description and two blocks. value sets the first block, so two
    // saves can also differ in their block bytes.
    static std::vector<uint8_t> Save(const std::string& description, uint32_t value = 1) {
        SaveFixture f;
        f.description = description;
        f.blocks = {{0x51570001, 1, 1, value}, {0x51570001, 1, 2, 7}};
        return BuildSaveFile(f);
    }
    // Names of .TMP files left in the folder. A copy must leave none.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root))
            if (e.path().extension() == ".TMP") names.push_back(e.path().filename());
        return names;
    }
};

TEST_F(SlotFiles, ReadsAPageOfHeaders) {
    std::vector<uint8_t> whole = Save("FIRST");
    // A description and a time stamp without their NULs, and a flag word in the file.
    std::memset(&whole[16], 'D', 64);
    std::memset(&whole[80], '9', 16);
    // The reader must not carry this byte's 1 into descriptionEdited, as checked below.
    whole[128] = 1;
    Write("QUIL010.SAV", whole);
    std::vector<uint8_t> cut = Save("SECOND");
    // Cut 5000 bytes after byte 256, inside the thumbnail: the header still reads, the picture
    // does not.
    cut.resize(256 + 5000);
    Write("QUIL011.SAV", cut);
    std::vector<uint8_t> tiny = Save("THIRD");
    // 100 bytes is too short for a header.
    tiny.resize(100);
    Write("QUIL012.SAV", tiny);
    SaveFixture other;
    other.signature = "XXXX";
    other.description = "FOURTH";
    Write("QUIL013.SAV", BuildSaveFile(other));
    // Filling every header with 0x5A shows which ones the reader overwrites.
    for (GameHeader& h : slotHeaders) std::memset(&h, 0x5A, sizeof h);

    // Three are counted: the whole, the cut and the foreign-signature files, but not the 100-byte
    // one.
    EXPECT_EQ(ReadSlotHeaders(10), 3);
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slotHeaders[i].description[63], 0);
        EXPECT_EQ(slotHeaders[i].timeStamp[15], 0);
        EXPECT_EQ(slotHeaders[i].descriptionEdited, 0);
        ASSERT_NE(slotThumbnails[i], nullptr);
    }
    EXPECT_EQ(std::string(slotHeaders[0].description), std::string(63, 'D'));
    EXPECT_EQ(std::memcmp(slotHeaders[0].signature, "QUIL", 4), 0);
    EXPECT_STREQ(slotHeaders[1].description, "SECOND");
    EXPECT_STREQ(slotHeaders[3].description, "FOURTH");  // not checked here
    EXPECT_EQ(std::memcmp(slotHeaders[3].signature, "XXXX", 4), 0);
    // The short header is not counted and has no signature.
    uint32_t signature;
    std::memcpy(&signature, slotHeaders[2].signature, 4);
    EXPECT_EQ(signature, 0u);
    EXPECT_EQ(slotThumbnails[2], nullptr);
    // The whole file's picture, and the cut one's pattern: 0x000F, 0, 0x000F, ...
    for (int p = 0; p < thumbnailWidth * thumbnailHeight; p++) {
        ASSERT_EQ(slotThumbnails[0]->pixels[p], 0x1234) << p;
        ASSERT_EQ(slotThumbnails[1]->pixels[p], p % 2 == 0 ? 0x000F : 0) << p;
    }
    // Slots without a file have all-zero headers.
    const GameHeader zero{};
    for (int i = 4; i < slotsPerPage; i++)
        EXPECT_EQ(std::memcmp(&slotHeaders[i], &zero, sizeof zero), 0) << i;

    // A page with no files: nothing counted, every header zero; thumbnails stay for later.
    std::memset(slotHeaders, 0x5A, sizeof slotHeaders);
    EXPECT_EQ(ReadSlotHeaders(20), 0);
    for (const GameHeader& h : slotHeaders) EXPECT_EQ(std::memcmp(&h, &zero, sizeof zero), 0);
    EXPECT_NE(slotThumbnails[0], nullptr);

    FreeSlotThumbnails();
    for (SaveThumbnail* t : slotThumbnails) EXPECT_EQ(t, nullptr);
    FreeSlotThumbnails();  // twice is harmless
}

// A page is the ten slots from its first: the tenth goes into the last header, the slots on
// either side of the page are not read.
TEST_F(SlotFiles, APageIsTheTenSlotsFromItsFirst) {
    Write("QUIL029.SAV", Save("BEFORE"));
    Write("QUIL030.SAV", Save("FIRST"));
    Write("QUIL039.SAV", Save("TENTH"));
    Write("QUIL040.SAV", Save("AFTER"));
    EXPECT_EQ(ReadSlotHeaders(30), 2);
    EXPECT_STREQ(slotHeaders[0].description, "FIRST");
    EXPECT_STREQ(slotHeaders[9].description, "TENTH");
    EXPECT_NE(slotThumbnails[9], nullptr);
    for (int i = 1; i < 9; i++) EXPECT_EQ(slotHeaders[i].description[0], 0) << i;
}

TEST_F(SlotFiles, AThumbnailWithoutMemoryIsSkipped) {
    Write("QUIL000.SAV", Save("NO ROOM"));
    // A budget of 0 makes the thumbnail allocation fail, while the header is still read and
    // counted. The budget is restored before the checks so later allocations work.
    PlatSetMemoryBudget(0);
    EXPECT_EQ(ReadSlotHeaders(0), 1);
    PlatSetMemoryBudget(PLAT_NO_BUDGET);
    EXPECT_STREQ(slotHeaders[0].description, "NO ROOM");
    EXPECT_EQ(slotThumbnails[0], nullptr);
}

// Format 0 has six green bits and format 1 has five, matching pixelFormat555. When they differ,
// red and green shift one bit, so 0xF800 becomes 0x7C00. Green's low bit is dropped one way and
// left 0 the other (0x7FFF becomes 0xFFDF). Blue and matching formats are unchanged, and the
// header keeps the file's format.
TEST_F(SlotFiles, ThumbnailsTakeTheDisplaysPixelFormat) {
    struct Case {
        uint32_t format;
        int32_t display555;
        uint16_t in, out;
    };
    const Case cases[] = {
        {0, 1, 0xF800, 0x7C00}, {0, 1, 0xFFFF, 0x7FFF}, {0, 1, 0x001F, 0x001F},
        {0, 1, 0x07E0, 0x03E0}, {1, 0, 0x7C00, 0xF800}, {1, 0, 0x7FFF, 0xFFDF},
        {1, 0, 0x001F, 0x001F}, {0, 0, 0xF800, 0xF800}, {1, 1, 0x7C00, 0x7C00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " on " << c.display555 << ": " << c.in);
        SaveFixture f;
        f.thumbnailFormat = c.format;
        f.thumbnailPixel = c.in;
        Write("QUIL005.SAV", BuildSaveFile(f));
        pixelFormat555 = c.display555;
        ASSERT_EQ(ReadSlotHeaders(5), 1);
        EXPECT_EQ(slotThumbnails[0]->pixels[0], c.out);
        EXPECT_EQ(slotThumbnails[0]->pixels[thumbnailWidth * thumbnailHeight - 1], c.out);
        EXPECT_EQ(slotHeaders[0].thumbnailFormat, c.format);
    }
}

TEST_F(SlotFiles, WritesOnlyEditedDescriptions) {
    const std::vector<uint8_t> first = Save("OLD TEXT");
    Write("QUIL010.SAV", first);
    Write("QUIL011.SAV", Save("OTHER"));
    Write("QUIL012.SAV", Save("GONE"));
    SaveFixture other;
    other.signature = "XXXX";
    Write("QUIL013.SAV", BuildSaveFile(other));
    // Four are counted, including the "XXXX" file, which is read but, as below, never written.
    ASSERT_EQ(ReadSlotHeaders(10), 4);
    const std::vector<uint8_t> fourth = ReadFixtureBytes(Path("QUIL013.SAV"));

    // Shift held: the typed change is thrown away and the file's description comes back.
    std::strcpy(slotHeaders[0].description, "TYPED");
    slotHeaders[0].descriptionEdited = 1;
    shiftHeld = 1;
    WriteSlotDescriptions(10);
    EXPECT_STREQ(slotHeaders[0].description, "OLD TEXT");
    EXPECT_EQ(slotHeaders[0].descriptionEdited, 0);
    // With shift held, the file is not touched.
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL010.SAV")), first);

    // Shift up: bytes 16-79 take the description, nothing else changes.
    std::memset(slotHeaders[0].description, 0, 64);
    std::strcpy(slotHeaders[0].description, "A NEW NAME");
    slotHeaders[0].descriptionEdited = 1;
    slotHeaders[3].descriptionEdited = 1;  // "XXXX": never written
    std::filesystem::remove(Path("QUIL012.SAV"));
    slotHeaders[2].descriptionEdited = 1;  // its file is gone: the flag stays
    shiftHeld = 0;
    WriteSlotDescriptions(10);
    std::vector<uint8_t> expected = first;
    std::memset(&expected[16], 0, 64);
    std::memcpy(&expected[16], "A NEW NAME", 10);
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL010.SAV")), expected);
    EXPECT_EQ(slotHeaders[0].descriptionEdited, 0);
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL013.SAV")), fourth);
    EXPECT_EQ(slotHeaders[3].descriptionEdited, 1);
    EXPECT_EQ(slotHeaders[2].descriptionEdited, 1);
    EXPECT_FALSE(std::filesystem::exists(Path("QUIL012.SAV")));
    EXPECT_STREQ(slotHeaders[1].description, "OTHER");

    // A file that cannot be updated keeps the flag, so the next call tries again.
    slotHeaders[1].descriptionEdited = 1;
    // Blocking writes in the folder makes the update fail to open the slot file.
    PlatInjectWriteOpenFailure(".");
    WriteSlotDescriptions(10);
    EXPECT_EQ(slotHeaders[1].descriptionEdited, 1);
    PlatClearFileFailures();
    WriteSlotDescriptions(10);
    EXPECT_EQ(slotHeaders[1].descriptionEdited, 0);
}

// On success CopySaveSlot returns 1 and makes the target a byte copy of the source, even over a
// larger old file. It points loadSlot and lastUsedGameSlot at the target and loads the copy into
// saveBuffer.
TEST_F(SlotFiles, CopiesASlotWhole) {
    const std::vector<uint8_t> seven = Save("SEVEN", 77);
    Write("QUIL007.SAV", seven);
    Write("QUIL012.SAV", std::vector<uint8_t>(70000, 0xAB));  // a larger old file
    // A checkpoint held in the save buffer is replaced.
    std::strcpy(saveBuffer.header.description, "CHECKPOINT");
    saveBuffer.gameBlocks[0] = {1, 2, 3, 4};

    EXPECT_EQ(CopySaveSlot(7, 12), 1);
    EXPECT_EQ(ReadFixtureBytes(Path("QUIL012.SAV")), seven);
    EXPECT_EQ(loadSlot, 12);
    EXPECT_EQ(lastUsedGameSlot, 12);
    // memcmp over the file's length shows the save buffer is laid out as the file is.
    EXPECT_EQ(std::memcmp(&saveBuffer, seven.data(), seven.size()), 0);
    EXPECT_STREQ(saveBuffer.header.description, "SEVEN");
    EXPECT_EQ(saveBuffer.gameBlocks[0].value, 77u);
    EXPECT_TRUE(Leftovers().empty());

    // A missing source: nothing is created.
    EXPECT_EQ(CopySaveSlot(8, 14), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("QUIL014.SAV")));
    EXPECT_EQ(loadSlot, 12);
}

// Each failure, in writing or in reading, must make the copy return 0. The target's bytes and the
// slot numbers must be unchanged, with no temporary file left in the folder.
TEST_F(SlotFiles, AFailedCopyKeepsTheTargetFile) {
    const std::vector<uint8_t> seven = Save("SEVEN", 77);
    const std::vector<uint8_t> twelve = Save("TWELVE", 12);
    Write("QUIL007.SAV", seven);
    struct Case {
        const char* what;
        void (*inject)();
    };
    const Case cases[] = {
        {"short write", [] { PlatInjectShortWrite(1000); }},
        {"nothing written", [] { PlatInjectShortWrite(0); }},
        {"folder not writable", [] { PlatInjectWriteOpenFailure("."); }},
        {"read error", [] { PlatInjectReadError(3000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten each time so the check shows this case left it alone.
        Write("QUIL012.SAV", twelve);
        // 3 differs from both 7 and 12, so any change made by a failed copy would show.
        loadSlot = lastUsedGameSlot = 3;
        c.inject();
        EXPECT_EQ(CopySaveSlot(7, 12), 0);
        PlatClearFileFailures();
        EXPECT_EQ(ReadFixtureBytes(Path("QUIL012.SAV")), twelve);
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(loadSlot, 3);
        EXPECT_EQ(lastUsedGameSlot, 3);
    }
    // A read error leaves the save buffer alone too.
    std::strcpy(saveBuffer.header.description, "CHECKPOINT");
    // The read now fails after 100 bytes.
    PlatInjectReadError(100);
    EXPECT_EQ(CopySaveSlot(7, 12), 0);
    EXPECT_STREQ(saveBuffer.header.description, "CHECKPOINT");
}

}  // namespace
