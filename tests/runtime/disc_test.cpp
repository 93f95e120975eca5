/*
 * Tests the disc module: reading the tag file that names a disc, choosing where files and films
 * are read from by install level, finding a disc by mask across two drives, waiting in the
 * insert-disc screen, and closing disc-backed streams. The fixture maps D: and E: to folders under
 * the test root and resets the disc state around each test. Every test therefore starts with disc
 * path D:\, second path E:\, install folder C:\GAME\, no-disc mode off and last used CD 1. Tag
 * writes or removes a drive's tag file; FilePrefix and FilmPrefix prefill their buffer with 'z' so
 * a test can see whether anything was written.
 */
#include "runtime/disc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "platform/files.h"
#include "state/settings.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

// Two drives for the disc paths: D: and E:, mapped to folders of the test's root.
class DiscTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetDiscState();
        for (char drive : {'D', 'E'}) {
            // The folder is the lower-case drive letter under the root: 'D' - 'A' + 'a' gives 'd',
            // so D: is root/d and E: is root/e.
            std::string folder = root + "/" + char(drive - 'A' + 'a');
            // An empty file is written first so the folder exists before the drive is mapped to
            // it.
            EngineEnvWriteFile(folder + "/keep", "");
            ASSERT_TRUE(PlatSetDriveFolder(drive, folder.c_str()));
        }
        std::strcpy(cd1Path, "D:\\");
        std::strcpy(cd2Path, "E:\\");
        std::strcpy(installFolder, "C:\\GAME\\");
        noDiscMode = 0;
        installType = 0;
        lastUsedCD = 1;
    }
    void TearDown() override {
        ResetDiscState();
        lastUsedCD = 1;
        RuntimeTest::TearDown();
    }
    // The tag file of a drive: its bytes, or none at all.
    void Tag(char drive, const char* bytes) {
        std::string path = root + "/" + char(drive - 'A' + 'a') + "/QUILCD.TAG";
        std::remove(path.c_str());
        // Called after each removal and before any new write, so the next tag read does not rest
        // on an index taken before this change.
        PlatForgetFileIndex();
        if (bytes) EngineEnvWriteFile(path, bytes);
    }
    static std::string FilePrefix(const char* name, size_t size = 200) {
        // 1099 bytes of 'z' plus a terminator: a prefix that does not fit in the given size leaves
        // either an empty string or the untouched 'z' run, and the tests tell these apart.
        char out[1100];
        std::memset(out, 'z', sizeof out - 1);
        out[sizeof out - 1] = 0;
        GetFilePathPrefix(name, out, size);
        return out;
    }
    static std::string FilmPrefix(int32_t film, size_t size = 260) {
        char out[1100];
        std::memset(out, 'z', sizeof out - 1);
        out[sizeof out - 1] = 0;
        GetCutscenePathPrefix(film, out, size);
        return out;
    }
};

TEST_F(DiscTest, TheTagFileNamesTheDisc) {
    struct Case {
        const char* bytes;
        int32_t disc;
    } cases[] = {{"1", 1}, {"2", 2}, {"x", 0}, {"", 0}, {nullptr, 0}, {"21", 2}};
    for (const Case& c : cases) {
        Tag('D', c.bytes);
        EXPECT_EQ(ReadDiscTag("D:\\"), c.disc) << (c.bytes ? c.bytes : "missing");
    }
    // A null path and a drive with no folder both read as no disc rather than failing.
    EXPECT_EQ(ReadDiscTag(nullptr), 0);
    EXPECT_EQ(ReadDiscTag("Q:\\"), 0);  // an unmapped drive
}

TEST_F(DiscTest, WhereFilesAndFilmsAreReadFrom) {
    // A disc prefix is the disc path followed by QUILCD\; an installed prefix is the install
    // folder.
    const std::string disc = "D:\\QUILCD\\", installed = "C:\\GAME\\";
    struct Case {
        const char* file;  // or a film number
        int32_t film;
        int32_t level;
        std::string prefix;
    } cases[] = {
        {nullptr, 15, 0, disc},           {nullptr, 15, 1, disc},
        {nullptr, 15, 2, disc},           {nullptr, 15, 3, installed},
        {nullptr, 903, 0, disc},          {nullptr, 903, 1, installed},
        {nullptr, 903, 3, installed},     {nullptr, 77, 0, installed},
        {"QUIL101.RES", 0, 0, disc},      {"QUIL101.RES", 0, 1, disc},
        {"QUIL101.RES", 0, 2, installed}, {"quil101.res", 0, 0, disc},
        {"QUIL002.RES", 0, 0, disc},      {"QUIL002.RES", 0, 1, installed},
        {"QUIL001.RES", 0, 0, installed}, {"QUIL200.RES", 0, 0, installed},
        {"-----------", 0, 0, installed},
    };
    // Each case sets the install level and compares the prefix. Film 15 is read from the disc up
    // to level 2, film 903 only at level 0, film 77 never. QUIL101.RES is on the disc up to level
    // 1, QUIL002.RES only at level 0, and the name's case does not matter. QUIL001.RES,
    // QUIL200.RES and an unrelated name always come from the install folder.
    for (const Case& c : cases) {
        installType = c.level;
        std::string got = c.file ? FilePrefix(c.file) : FilmPrefix(c.film);
        EXPECT_EQ(got, c.prefix) << (c.file ? c.file : std::to_string(c.film)) << " level "
                                 << c.level;
    }
    // With setupMode 2 even a disc file gets an empty prefix.
    setupMode = 2;
    EXPECT_EQ(FilePrefix("QUIL101.RES"), "");
    setupMode = 0;
    EXPECT_EQ(IsCutsceneListed(903), 1);
    EXPECT_EQ(IsCutsceneListed(15), 1);
    EXPECT_EQ(IsCutsceneListed(1), 0);
}

// Mask bit 1 asks for disc 1 and bit 2 for disc 2. A found disc points discPath at the drive
// holding it and sets lastUsedCD to its number; both drives are tried, D: first.
TEST_F(DiscTest, FindingADiscByItsMask) {
    struct Case {
        const char* what;
        const char* d;  // tags of D: and E:
        const char* e;
        int32_t mask;
        int32_t found;
        char* pathAfter;
        int32_t lastUsed;
    } cases[] = {
        {"mask 2, disc 2 in D:", "2", nullptr, 2, 1, cd1Path, 2},
        {"mask 2, disc 1 in D:", "1", nullptr, 2, 0, cd1Path, 1},
        {"mask 2, disc 2 in E:", "1", "2", 2, 1, cd2Path, 2},
        {"mask 3, disc 1", "1", nullptr, 3, 1, cd1Path, 1},
        {"mask 3, disc 2 in E:", nullptr, "2", 3, 1, cd2Path, 2},
        {"mask 1, no disc", "x", "", 1, 0, cd1Path, 1},
        {"mask 0", nullptr, nullptr, 0, 1, cd1Path, 1},
        {"mask 256", nullptr, nullptr, 256, 1, cd1Path, 1},
    };
    for (const Case& c : cases) {
        Tag('D', c.d);
        Tag('E', c.e);
        // Starting from null shows that a failed search still leaves discPath at the first path.
        discPath = nullptr;
        lastUsedCD = 1;
        int32_t reads = discTagReads;
        EXPECT_EQ(FindGameDisc(c.mask), c.found) << c.what;
        EXPECT_EQ(discPath, c.pathAfter) << c.what;
        EXPECT_EQ(lastUsedCD, c.lastUsed) << c.what;
        // A mask with neither of the two low bits set, such as 0 or 256, counts as found and reads
        // no tag at all.
        if ((c.mask & 3) == 0) {
            EXPECT_EQ(discTagReads, reads) << c.what;  // no tag read
        }
    }
    // Two failures leave the path where it started, also from the second path.
    Tag('D', nullptr);
    Tag('E', nullptr);
    discPath = cd2Path;
    EXPECT_EQ(FindGameDisc(1), 0);
    EXPECT_EQ(discPath, cd2Path);
}

TEST_F(DiscTest, AFilmWhoseDiscIsMissingWaitsInTheInsertDiscScreen) {
    cutsceneToPlay = 77;
    nextScene = currentScene = 104;
    // At level 0 film 903 needs disc 1 and no drive has a tag. The call switches to scene 8 with
    // reason 1, mask 1 and the film kept pending, and leaves the film to play untouched.
    PlayCutscene(903);
    EXPECT_EQ(nextScene, 8);
    EXPECT_EQ(discWaitReason, 1);
    EXPECT_EQ(neededDiscMask, 1);
    EXPECT_EQ(pendingDiscCutscene, 903);
    EXPECT_EQ(cutsceneToPlay, 77);

    Tag('E', "1");  // the disc turns up in the other drive
    PlayCutscene(903);
    // Once the tag is found in E:, the same call goes to scene 5, sets the film and switches
    // discPath to the second drive.
    EXPECT_EQ(nextScene, 5);
    EXPECT_EQ(cutsceneToPlay, 903);
    EXPECT_EQ(discPath, cd2Path);

    struct Case {
        int32_t film, level;
    } played[] = {{903, 1}, {15, 3}, {12345, 0}};  // on the hard disk, or not listed
    // With no tag anywhere, films that the level puts on the hard disk, and a film number that is
    // not listed, play at once.
    Tag('E', nullptr);
    for (const Case& c : played) {
        installType = c.level;
        nextScene = 104;
        PlayCutscene(c.film);
        EXPECT_EQ(nextScene, 5) << c.film;
        EXPECT_EQ(cutsceneToPlay, c.film) << c.film;
    }
}

TEST_F(DiscTest, ALoadedSceneWhoseDiscIsMissing) {
    Tag('D', "1");
    installType = 1;
    loadSlot = 4;
    memorySnapshot = 2;
    saveLoadRequest = 1;
    nextScene = 301;
    // At level 1 with disc 1 in D:, scene 101 is on the inserted disc: the check succeeds and
    // leaves nextScene alone.
    EXPECT_EQ(CheckDiscForScene(101), 1);
    EXPECT_EQ(nextScene, 301);
    // Scene 301 needs disc 2. The load slot and snapshot are saved as pending, the save/load
    // request is dropped and the game goes to scene 8.
    EXPECT_EQ(CheckDiscForScene(301), 0);
    EXPECT_EQ(neededDiscMask, 2);
    EXPECT_EQ(discWaitReason, 2);
    EXPECT_EQ(pendingDiscLoadSlot, 4);
    EXPECT_EQ(pendingDiscSnapshot, 2);
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_EQ(nextScene, 8);

    installType = 3;
    int32_t reads = discTagReads;
    // At level 3 a scene needs no disc, so the check succeeds without reading a tag.
    EXPECT_EQ(CheckDiscForScene(301), 1);
    EXPECT_EQ(discTagReads, reads);
}

// Disc 1 holds the scenes below 300 and disc 2 the rest: with disc 1 in the drive, 299 loads
// and 300 asks for disc 2; with disc 2 in the drive, 300 loads and 299 asks for disc 1.
TEST_F(DiscTest, DiscOneHoldsTheScenesBelow300) {
    struct Case {
        const char* tag;
        int32_t scene, result, mask;
    } cases[] = {{"1", 299, 1, 0}, {"1", 300, 0, 2}, {"2", 300, 1, 0}, {"2", 299, 0, 1}};
    installType = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SCOPED_TRACE(c.tag);
        Tag('D', c.tag);
        // Reset for each case, so one case's search result cannot decide the next.
        discPath = cd1Path;
        neededDiscMask = 0;
        nextScene = c.scene;
        EXPECT_EQ(CheckDiscForScene(c.scene), c.result);
        EXPECT_EQ(neededDiscMask, c.mask);
    }
}

TEST_F(DiscTest, ADrivePathTooLongForAnyBuffer) {
    // A 1000-character path: the index 1000 write relies on cd1Path holding at least 1001 bytes.
    std::memset(cd1Path, 'x', 1000);
    std::memcpy(cd1Path, "D:\\", 3);
    cd1Path[1000] = 0;
    // An empty second path leaves no other drive for the search to succeed through.
    cd2Path[0] = 0;
    EXPECT_EQ(ReadDiscTag(cd1Path), 0);
    EXPECT_EQ(FindGameDisc(1), 0);
    discPath = cd1Path;
    // The prefix is the path plus QUILCD\, over 1000 bytes. It cannot fit in 200 or 260 bytes, so
    // the buffer is set to empty; with 1100 bytes it fits whole.
    EXPECT_EQ(FilePrefix("QUIL101.RES"), "");  // does not fit in 200 bytes: left empty
    EXPECT_EQ(FilmPrefix(15), "");
    EXPECT_EQ(FilePrefix("QUIL101.RES", 1100), std::string(cd1Path) + "QUILCD\\");
    EXPECT_EQ(FilePrefix("QUIL101.RES", 0).substr(0, 3), "zzz");  // nothing written
}

TEST_F(DiscTest, NoDiscModeShortCutsEverything) {
    // With no-disc mode on, the loop covers all four install levels. Films play at once, any disc
    // search succeeds, files get an empty prefix and films the install folder, and no tag is ever
    // read.
    noDiscMode = 1;
    Tag('D', nullptr);
    for (int32_t level = 0; level <= 3; ++level) {
        installType = level;
        nextScene = 104;
        PlayCutscene(903);
        EXPECT_EQ(cutsceneToPlay, 903);
        EXPECT_EQ(nextScene, 5);
        EXPECT_EQ(FindGameDisc(2), 1);
        EXPECT_EQ(FilePrefix("QUIL101.RES"), "");
        EXPECT_EQ(FilmPrefix(15), "C:\\GAME\\");
    }
    EXPECT_EQ(discTagReads, 0);
}

TEST_F(DiscTest, ReleasingTheDiscClosesItsStreams) {
    ResourceFixture fixture;
    for (int library : {1, 2, 100, 101, 255})
        fixture.Add(MakeResourceNumber(library, 7, 1), FixtureBytes(64, library), library);
    struct Case {
        const char* what;
        int32_t noDisc, level;
        bool open1, open2, open100, open101, open255;
    } cases[] = {
        {"level 0", 0, 0, true, false, false, false, true},
        {"level 1", 0, 1, true, true, false, false, true},
        {"level 2", 0, 2, true, true, true, true, true},
        {"no-disc mode", 1, 0, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Reinstalled and reopened for each case, since the previous case's release closed some of
        // the libraries.
        ASSERT_EQ(fixture.Install(root), 1);
        for (int library : {1, 2, 100, 101, 255}) ASSERT_NE(OpenResourceLibrary(library), nullptr);
        musicStream = OpenResource(MakeResourceNumber(1, 7, 1));
        ASSERT_NE(musicStream, nullptr);
        streamFromLibrary = 1;
        noDiscMode = c.noDisc;
        installType = c.level;
        ReleaseDiscFiles();
        EXPECT_EQ(libraryStreams[1] != nullptr, c.open1) << c.what;
        EXPECT_EQ(libraryStreams[2] != nullptr, c.open2) << c.what;
        EXPECT_EQ(libraryStreams[100] != nullptr, c.open100) << c.what;
        EXPECT_EQ(libraryStreams[101] != nullptr, c.open101) << c.what;
        EXPECT_EQ(libraryStreams[255] != nullptr, c.open255) << c.what;
        // The music stream from library 1 is closed, and its library mark cleared, only with a
        // disc in use and the level at 1 or below.
        bool released = !c.noDisc && c.level <= 1;
        EXPECT_EQ(musicStream == nullptr, released) << c.what;
        EXPECT_EQ(streamFromLibrary, released ? 0 : 1) << c.what;
        // Cleared so the next case starts with no music stream.
        CloseResource(musicStream);
        musicStream = nullptr;
        streamFromLibrary = 0;
    }
}

}  // namespace
