/*
 * Tests LoadResourceEntry for loose files and library entries. A loose entry of size zero is
 * completed from its file's header: size, offset 0, library 0, and a number of 0 filled in. Bad
 * headers, names, sizes and offsets each fail with their own error code and leave nothing
 * allocated. Long reads come in chunks with the sound service run between them. File lookup
 * ignores case and prefers the language folder. LoadByNumber searches, loads, copies and frees, so
 * each load leaves memory use as it found it.
 */
#include <cstring>
#include <filesystem>

#include "engine/memory.h"
#include "tests/engine/resource_test_env.h"

namespace {

using ResourceLoadTest = ResourceTest;

// Only numbers: each test decides whether an entry is a loose file or part of library 1.
const ResourceNumber kLoose = MakeResourceNumber(3, rtSprite, 1);
const ResourceNumber kLib = MakeResourceNumber(3, rtSprite, 2);

// Returns an empty vector for a number not in the directory. The size is read after the load, so a
// size completed from the header is the one copied.
std::vector<uint8_t> LoadByNumber(ResourceNumber number) {
    int index = SearchResourceDirectory(number);
    if (index < 0) return {};
    uint8_t* block = LoadResourceEntry(&resourceDirectory[index]);
    std::vector<uint8_t> bytes = BlockBytes(block, resourceDirectory[index].size);
    FreeMemory(block);
    return bytes;
}

// Overwrites bytes of a file in place.
void PatchFile(const std::string& path, long offset, const std::string& bytes) {
    // "r+b" keeps the file's length and every byte outside the patch.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(ResourceLoadTest, LooseEntryOfSizeZeroIsCompletedFromItsHeader) {
    ResourceFixture fixture;
    std::vector<uint8_t> data = FixtureBytes(300, 1);
    fixture.Add(kLoose, data).sizeInDirectory = false;
    Install(fixture);
    ResourceDirEntry& entry = resourceDirectory[IndexOf(kLoose)];
    ASSERT_EQ(entry.size, 0u);

    EXPECT_EQ(LoadByNumber(kLoose), data);
    EXPECT_EQ(entry.size, 300u);
    EXPECT_EQ(entry.offset, 0u);
    EXPECT_EQ(entry.library, 0);

    // From now on the header is not read: a spoiled header does not matter, the data still
    // come from offset 16 with the header's size.
    PatchFile(folder.path + "/" + entry.name, 0, "REZ");
    EXPECT_EQ(LoadByNumber(kLoose), data);
}

TEST_F(ResourceLoadTest, HeaderNumberFillsAnEntryNumberedZero) {
    ResourceFixture fixture;
    fixture.Add(kLoose, FixtureBytes(8, 2)).sizeInDirectory = false;
    fixture.patchDirectory = [](std::vector<ResourceDirEntry>& entries) {
        for (ResourceDirEntry& e : entries) {
            if (e.number == kLoose) e.number = 0;
        }
    };
    Install(fixture);
    // The entry is found by its number 0; after the load it carries the number from the header.
    ResourceDirEntry& entry = resourceDirectory[IndexOf(0)];
    uint8_t* block = LoadResourceEntry(&entry);
    EXPECT_NE(block, nullptr);
    FreeMemory(block);
    EXPECT_EQ(entry.number, kLoose);
}

TEST_F(ResourceLoadTest, KnownSizeWithOffsetZeroSkipsTheHeader) {
    ResourceFixture fixture;
    std::vector<uint8_t> data = FixtureBytes(40, 3);
    FixtureResource& r = fixture.Add(kLoose, data);
    // The entry's size is in the directory and its offset is 0, so this foreign tag and storage
    // value in the header are never read.
    r.headerTag = "XYZ";  // never looked at
    r.headerStorage = 9;
    Install(fixture);
    EXPECT_EQ(LoadByNumber(kLoose), data);
}

TEST_F(ResourceLoadTest, SizeZeroWithALibraryNumberIsALooseFile) {
    ResourceFixture fixture;
    std::vector<uint8_t> data = FixtureBytes(64, 4);
    fixture.Add(kLoose, data).sizeInDirectory = false;
    fixture.patchDirectory = [](std::vector<ResourceDirEntry>& entries) {
        for (ResourceDirEntry& e : entries) {
            // Size zero sends the entry down the loose-file path even with a library number; the
            // load then resets the library to 0 and logs nothing.
            if (e.number == kLoose) e.library = 42;  // no QUIL042.RES exists
        }
    };
    Install(fixture);
    EXPECT_EQ(LoadByNumber(kLoose), data);
    EXPECT_EQ(resourceDirectory[IndexOf(kLoose)].library, 0);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ResourceLoadTest, LibraryEntriesReadTheirOwnRangeWhereverTheStreamStands) {
    ResourceFixture fixture;
    std::vector<uint8_t> first = FixtureBytes(100, 5);  // at offset 0
    std::vector<uint8_t> second = FixtureBytes(50, 6);
    fixture.Add(kLoose, first, 1);
    fixture.Add(kLib, second, 1);
    Install(fixture);
    EXPECT_EQ(LoadByNumber(kLib), second);
    // After reading kLib the stream stands past its data, so the load must seek back to offset 0
    // for kLoose.
    EXPECT_EQ(LoadByNumber(kLoose), first);  // offset 0 after the stream moved on
    EXPECT_EQ(LoadByNumber(kLib), second);
    EXPECT_NE(libraryStreams[1], nullptr);  // the library stays open
}

// Files and entries that must fail with their own error code, without reading outside the file.
TEST_F(ResourceLoadTest, BadFilesAndEntriesFailWithTheirCode) {
    struct Case {
        const char* what;
        std::function<void(FixtureResource&)> resource;
        std::function<void(ResourceDirEntry&)> entry;
        uint16_t error;
    };
    const Case cases[] = {
        {"header REZ",
         [](FixtureResource& r) {
             r.sizeInDirectory = false;
             r.headerTag = "REZ";
         },
         nullptr, resErrBadHeader},
        {"stored in header",
         [](FixtureResource& r) {
             r.sizeInDirectory = false;
             r.headerStorage = 1;
         },
         nullptr, resErrStored},
        {"stored in directory", nullptr, [](ResourceDirEntry& e) { e.storage = 2; }, resErrStored},
        {"missing loose file", nullptr,
         [](ResourceDirEntry& e) { std::strcpy(e.name, "NONE.RES"); }, resErrOpen},
        {"name without end", nullptr, [](ResourceDirEntry& e) { std::memset(e.name, 'A', 14); },
         resErrOpen},
        {"header size past end", [](FixtureResource& r) { r.sizeInDirectory = false; }, nullptr,
         resErrRead},  // header patched below
        {"loose size past end", nullptr, [](ResourceDirEntry& e) { e.size = 101; }, resErrRead},
        {"absurd size", nullptr, [](ResourceDirEntry& e) { e.size = 0xFFFFFFF0; }, resErrRead},
        {"loose offset past end", nullptr, [](ResourceDirEntry& e) { e.offset = 4096; },
         resErrSeek},
        {"library offset past end", nullptr,
         [](ResourceDirEntry& e) {
             e.library = 1;
             e.name[0] = 0;
             e.offset = 5000;
         },
         resErrSeek},
        {"library range past end", nullptr,
         [](ResourceDirEntry& e) {
             e.library = 1;
             e.name[0] = 0;
             // Offset 90 alone seeks fine, but 20 bytes from there run past the library's end, so
             // the read fails instead.
             e.offset = 90;
             e.size = 20;
         },
         resErrRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceFixtureFolder data;
        ResourceFixture fixture;
        FixtureResource& r = fixture.Add(kLoose, FixtureBytes(100, 7));
        fixture.Add(kLib, FixtureBytes(100, 8), 1);
        if (c.resource) c.resource(r);
        if (c.entry) {
            auto patch = c.entry;
            fixture.patchDirectory = [patch](std::vector<ResourceDirEntry>& entries) {
                for (ResourceDirEntry& e : entries) {
                    if (e.number == kLoose) patch(e);
                }
            };
        }
        // The header is patched after the install because the fixture writes the true size there.
        ASSERT_EQ(fixture.Install(data.path), 1);
        if (std::string(c.what) == "header size past end") {
            uint32_t tooBig = 101;
            // The header's size field is at byte 8; 101 is one byte more than the file's 100 data
            // bytes.
            PatchFile(data.path + "/" + resourceDirectory[IndexOf(kLoose)].name, 8,
                      std::string(reinterpret_cast<const char*>(&tooBig), 4));
        }
        // Taken after the install, so any block the failed load left behind would show up in the
        // comparison.
        size_t inUse = PlatMemoryInUse();
        ResourceDirEntry& entry = resourceDirectory[IndexOf(kLoose)];
        ResourceDirEntry before = entry;
        resourceError = 0;
        EXPECT_EQ(LoadResourceEntry(&entry), nullptr);
        EXPECT_EQ(resourceError, c.error) << std::hex << resourceError;
        EXPECT_EQ(PlatMemoryInUse(), inUse);  // nothing left allocated
        if (std::string(c.what) == "header size past end") {
            EXPECT_EQ(entry.size, 101u);  // completed from the header before the read failed
        } else if (c.error != resErrStored) {
            EXPECT_EQ(entry.size, before.size);  // not completed
        }
    }
}

TEST_F(ResourceLoadTest, LooseFileShorterThanItsHeaderSaysIsReportedWithTheHeadersSize) {
    ResourceFixture fixture;
    fixture.Add(kLoose, FixtureBytes(100, 7)).sizeInDirectory = false;
    Install(fixture);
    const std::string name = resourceDirectory[IndexOf(kLoose)].name;
    uint32_t tooBig = 101;
    PatchFile(folder.path + "/" + name, 8, std::string(reinterpret_cast<const char*>(&tooBig), 4));
    EXPECT_EQ(GetResource(kLoose), nullptr);
    std::string log = ErrorLog();
    // The log gives the size from the header, 101, not the 0 the directory held.
    EXPECT_NE(log.find("Error in GetResource(3.7.1) " + name + " 101 bytes"), std::string::npos)
        << log;
}

// A sound-service pass that looks up its music, as the music streamer does.
void OpenAndCloseMusic() {
    // Looks up another number in the middle of the fetch, so the error must still name the number
    // that was fetched.
    CloseResource(OpenResource(MakeResourceNumber(0, rtSound, 9)));
}

TEST_F(ResourceLoadTest, MissingLibraryIsReportedWithItsPathAndTheNumber) {
    ResourceFixture fixture;
    fixture.Add(MakeResourceNumber(1, rtSprite, 5), {1, 2, 3}, 7);
    fixture.Add(MakeResourceNumber(0, rtSound, 9), {4, 5, 6});
    Install(fixture);
    std::filesystem::remove(folder.path + "/QUIL007.RES");
    PlatForgetFileIndex();
    // The fetch runs the sound service before it loads; the message still names the fetch.
    resourceHooks.runSoundService = OpenAndCloseMusic;

    EXPECT_EQ(GetResource(MakeResourceNumber(1, rtSprite, 5)), nullptr);
    std::string log = ErrorLog();
    EXPECT_NE(log.find("ResLib QUIL007.RES fopen err   RES=1.7.5"), std::string::npos) << log;
    EXPECT_NE(log.find("Error in GetResource(1.7.5)  3 bytes"), std::string::npos) << log;
}

int soundServiceRuns;
void CountSoundService() {
    soundServiceRuns++;
}
void CountSoundServiceAndTakeTime() {
    soundServiceRuns++;
    // 700 ticks for each pass; this makes the clock hold checked below meaningful.
    PlatStepVirtualTicks(700);  // the load takes real time
}

TEST_F(ResourceLoadTest, LongResourceIsReadInChunksWithTheSoundServiceBetween) {
    ResourceFixture fixture;
    std::vector<uint8_t> data = FixtureBytes(0x180000, 9);
    fixture.Add(kLib, data, 1);
    fixture.Add(kLoose, FixtureBytes(0x80000, 10), 1);
    Install(fixture);

    soundServiceRuns = 0;
    resourceHooks.runSoundService = CountSoundService;
    EXPECT_EQ(LoadByNumber(kLib), data);
    // 0x180000 bytes are three chunks of 0x80000, so the service runs twice, between the chunks.
    EXPECT_EQ(soundServiceRuns, 2);  // three chunks

    soundServiceRuns = 0;
    LoadByNumber(kLoose);
    // 0x80000 bytes fit in a single chunk, so the service never runs between chunks.
    EXPECT_EQ(soundServiceRuns, 0);  // exactly one chunk

    // Through GetResource: one pass for the fetch, two between chunks; the clock stands still.
    soundServiceRuns = 0;
    resourceHooks.runSoundService = CountSoundServiceAndTakeTime;
    PlatStepVirtualTicks(1000);
    UpdateGameClock();
    int32_t before = ReadGameClock();
    uint32_t size = 0;
    EXPECT_NE(GetResource(kLib, &size), nullptr);
    EXPECT_EQ(size, 0x180000u);
    // One run before the load plus two between chunks. The 2100 ticks they take do not reach the
    // clock, which moves on by one unit only.
    EXPECT_EQ(soundServiceRuns, 3);
    EXPECT_EQ(gameClock, before + 1);
    // And it runs on from there.
    PlatStepVirtualTicks(1000);
    // One second is 65536 units. The tolerance of 66 covers about one millisecond, since the
    // clock's base sits on whole milliseconds.
    EXPECT_NEAR(ReadGameClock(), before + 1 + 65536, 66);  // the base is whole milliseconds
}

TEST_F(ResourceLoadTest, FileLookupIgnoresCaseAndPrefersTheLanguageFolder) {
    ResourceFixture fixture;
    std::vector<uint8_t> music = FixtureBytes(32, 11);
    fixture.Add(MakeResourceNumber(0, rtSound, 1), music).file = "MUSIC01.SND";
    fixture.Add(MakeResourceNumber(0, rtLocalized, 2), {1, 1, 1, 1}).file = "FONT.RES";
    fixture.Write(folder.path);
    // Only the lower-case name is on disk; the load must still find it under MUSIC01.SND.
    std::filesystem::rename(folder.path + "/MUSIC01.SND", folder.path + "/music01.snd");
    WriteLooseResourceFile(folder.path + "/s/eng/font.res", MakeResourceNumber(0, rtLocalized, 2),
                           {2, 2, 2, 2});
    ASSERT_EQ(UseResourceFolder(folder.path), 1);

    EXPECT_EQ(LoadByNumber(MakeResourceNumber(0, rtSound, 1)), music);
    EXPECT_EQ(LoadByNumber(MakeResourceNumber(0, rtLocalized, 2)), std::vector<uint8_t>(4, 1));
    languageNumber = 1;
    // With languageNumber 1 the copy under s/eng is taken instead of the one in the main folder.
    EXPECT_EQ(LoadByNumber(MakeResourceNumber(0, rtLocalized, 2)), std::vector<uint8_t>(4, 2));
}

}  // namespace
