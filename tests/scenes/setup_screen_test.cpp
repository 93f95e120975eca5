// Scene 51, the set-up screen, in set-up mode on the generated data: a small disc in a
// temporary folder, C: a fixed drive of 300,000 free KB inside the per-user folder, D: a
// CD-ROM, the registry in memory. The pages, the folder check, the copy with its faults,
// the registry values, the program group, the reinstall and the uninstall.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/cutscene_settings.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/switches.h"
#include "engine/utilities.h"
#include "engine/winmain.h"
#include "frontend/program_group.h"
#include "frontend/screen_ramps.h"
#include "frontend/setup_install.h"
#include "frontend/setup_screen.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/text_colours.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

namespace fs = std::filesystem;

// The user key under which the Programs folder is written before the start. Some tests move it to
// D: to show that a group outside the per-user folder is not touched.
const char* const shellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const defaultPrograms = "C:\\WINDOWS\\Start Menu\\Programs";
// Every loop over the file table stops one short of installedFileCount. When the copy reaches
// setupRow == tableRows, the whole table has been copied.
constexpr int32_t tableRows = installedFileCount - 1;

// The table's names as the disc spells them: some in lower case.
std::string DiscName(int row) {
    std::string name = installedFileTable[row].name;
    // Rows 1, 4, 7 and so on are lower-cased on the disc. The copy must still find them, and
    // Installed checks that it writes them under the table's spelling.
    if (row % 3 == 1)
        std::transform(name.begin(), name.end(), name.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
    return name;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path cannot be checked.
    return fs::exists(path, ec);
}

// Every file below a folder with its size.
std::map<std::string, uintmax_t> Listing(const std::string& folder) {
    std::map<std::string, uintmax_t> files;
    std::error_code ec;
    // A missing folder gives an empty map. Folders are listed with size 0, so before-and-after
    // comparisons also catch a created empty folder.
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = e.is_regular_file() ? e.file_size() : 0;
    return files;
}

class SetupScreenTest : public ::testing::Test {
public:
    // The disc: <temporary>/2 with QUILCD in it (the folder ends in "2", as a /simcd disc).
    ResourceFixtureFolder discRoot;
    std::string disc = discRoot.path + "/2";
    std::map<int, size_t> discSizes;              // by row; others small
    std::map<std::string, std::string> registry;  // HKLM default values before the start
    std::string programs = defaultPrograms;       // the registry's Programs folder
    int32_t cFreeKB = 300000;
    std::function<void(const std::string&)> prepare;  // more before the start
    std::string root;                                 // the harness's folder
    std::unique_ptr<SceneHarness> game;

    // The harness is ended in the destructor's body, before any member, the disc folder among
    // them, is destroyed.
    ~SetupScreenTest() override { game.reset(); }

    size_t DiscSize(int row) const {
        auto found = discSizes.find(row);
        if (found != discSizes.end()) return found->second;
        // A row without a set size gets 1500 + 37 × row bytes, for example 1685 for row 5, so no
        // two default files share a size.
        return 1500 + 37 * static_cast<size_t>(row);
    }
    std::string DiscFile(int row) const { return disc + "/QUILCD/" + DiscName(row); }
    std::string DiscBytes(int row) const {
        // The seed row + 7 gives each row its own bytes, so a file copied to the wrong row cannot
        // pass the content check.
        std::vector<uint8_t> bytes = FixtureBytes(DiscSize(row), static_cast<uint32_t>(row + 7));
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteDisc() {
        for (int row = 0; row < tableRows; row++) EngineEnvWriteFile(DiscFile(row), DiscBytes(row));
        // Row 0 is made executable, so the copy can be seen to keep the execute bit (LevelZero…
        // checks it on THEQUIL.EXE and not on row 1).
        fs::permissions(DiscFile(0), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    }

    void Start() {
        WriteDisc();
        HarnessOptions o;
        o.scenes = {51};
        // Set-up mode with the disc given by /path. The scene reads the disc from there into
        // baseFolder and aviPath.
        o.switches = "/setup /path " + disc;
        o.beforeStart = [this](const std::string& r) {
            root = r;
            // C: and D: are folders inside the harness root, with a WINDOWS folder on C:. Nothing
            // the set-up writes can leave the per-user folder.
            fs::create_directories(r + "/user/c/WINDOWS");
            fs::create_directories(r + "/d");
            PlatSetDriveFolder('C', (r + "/user/c").c_str());
            PlatSetDriveFolder('D', (r + "/d").c_str());
            PlatDriveInfo c{};
            c.type = dtFixed;
            c.sectorsPerCluster = 8;
            c.bytesPerSector = 512;
            // A cluster is 8 sectors of 512 bytes, that is 4 KB, so cFreeKB / 4 clusters: 300000
            // KB gives 75000 clusters, which the screen reads back as 300000 KB.
            c.freeClusters = static_cast<uint32_t>(cFreeKB / 4);
            c.totalClusters = 1000000;
            c.spaceReadable = c.labelReadable = true;
            PlatSetDrive('C', &c);
            PlatDriveInfo d{};
            d.type = dtCdRom;
            d.labelReadable = true;
            PlatSetDrive('D', &d);
            PlatRegWriteString(hkCurrentUser, shellFolders, "Programs", programs.c_str());
            // The registry values of the fixture are written before prepare runs, so prepare can
            // read or replace them.
            for (const auto& [key, value] : registry)
                WriteRegistryString(key.c_str(), value.c_str());
            // Runs last, so a test's own files and failures come on top of the standard drives and
            // keys.
            if (prepare) prepare(r);
        };
        game = std::make_unique<SceneHarness>(o);
        // The enter case of scene 51 reads the registry and drives, so everything above must be in
        // place first.
        game->EnterScene(51);
    }

    std::string C(const std::string& path = "") const { return root + "/user/c" + path; }
    std::string Installed(int row) const { return C("/TV-QUIL/") + installedFileTable[row].name; }
    // An install of `level` in C:\TV-QUIL: its files (with bytes of our own) and the keys.
    void Preinstall(const std::string& level, int filesOfLevel) {
        // The four keys a finished install leaves. Both disc paths point at the same disc folder.
        registry[setupRegistryKey] = "C:\\TV-QUIL";
        registry[installTypeKey] = level;
        registry[cd1PathKey] = disc + "/";
        registry[cd2PathKey] = disc + "/";
        // Old files hold "old <row>", not the disc's bytes, so a reinstall can be seen to keep a
        // file or replace it.
        prepare = [this, filesOfLevel](const std::string&) {
            for (int row = 0; row < tableRows; row++)
                if (installedFileTable[row].onHardDisk[filesOfLevel])
                    EngineEnvWriteFile(Installed(row), "old " + std::to_string(row));
        };
    }
    std::string Reg(const char* key) {
        char value[1024];
        // A failed read gives "(none)", which tests use to show that a key was never written or
        // was removed.
        return ReadRegistryString(key, value, sizeof value) ? value : "(none)";
    }

    const RecordedDisplay& Last() const { return game->displays.back(); }
    const DLREC* TextRecord(const std::string& text) const {
        const RecordedDisplay& d = Last();
        // texts runs parallel to records, so the index found in texts picks the matching draw
        // record.
        for (size_t i = 0; i < d.records.size(); i++)
            if (d.texts[i] == text) return &d.records[i];
        return nullptr;
    }
    bool Shows(const std::string& text) const { return TextRecord(text) != nullptr; }
    bool ShowsIn(const std::string& text, const uint16_t* colours) const {
        const DLREC* r = TextRecord(text);
        // A match needs both the text and the colour ramp, which is compared by pointer.
        return r && r->extra == colours;
    }
    const DLREC* SpriteRecord(ResourceNumber no, int frame) const {
        // Only records with bit 0x20 of op set are taken as sprites here.
        for (const DLREC& r : Last().records)
            if ((r.op & 0x20) && r.no == no && r.fr == frame) return &r;
        return nullptr;
    }
    int Sounds(ResourceNumber sound) const {
        return static_cast<int>(
            std::count_if(game->sounds.begin(), game->sounds.end(),
                          [&](const RecordedSound& s) { return s.sound == sound; }));
    }
    // A key held for a frame (its release would clear lastKey before the frame).
    void Key(uint32_t vk) {
        PlatPostMessage(msgKeyDown, vk, 0);
        // The frame runs while the key is down, so the screen sees it in lastKey before the
        // release.
        game->RunFrames(1);
        PlatPostMessage(msgKeyUp, vk, 0);
    }
    void Type(const std::string& text) {
        for (char c : text) game->PressKey(0, static_cast<unsigned char>(c));
    }
    void ToChoicePage() {
        // On the start page, 600,330 is Install. 600,420 then accepts the agreement, which leads
        // to the choice page, state 2.
        game->ClickAt(600, 330);  // Install
        game->ClickAt(600, 420);  // the agreement
        ASSERT_EQ(setupState, 2);
        game->RunFrames(1);  // a higher page shows from the next frame
    }
    // A click inside C:'s drive box, which starts at (15, 385).
    void ChooseC() { game->ClickAt(20, 390); }
    // Page 2 to the end of the copy at `level`.
    void InstallAt(int level) {
        ToChoicePage();
        ChooseC();
        // Level k's row lies at 160 + 20k to 179 + 20k, so 165 + 20k is inside it. The second
        // 600,330 click is Install, which starts the copy, state 3.
        game->ClickAt(300, 165 + 20 * level);
        game->ClickAt(600, 330);
    }
    void RunUntilState(int32_t state, int limit = 200) {
        // The limit counts frames; the test fails with the page's name if the state is not
        // reached.
        game->RunUntil([state] { return setupState == state; }, limit,
                       "set-up page " + std::to_string(state));
    }
};

// ---- Entering the screen.

TEST_F(SetupScreenTest, WithoutAnInstallItOpensOnTheStartPage) {
    Start();
    EXPECT_EQ(setupState, 0);
    EXPECT_EQ(installDrive, -1);
    EXPECT_NE(SpriteRecord(setupButtonSprite, 2), nullptr);  // Install
    EXPECT_NE(SpriteRecord(setupButtonSprite, 6), nullptr);  // Quit
    // driveFreeKB is indexed from A at 0, so C: is 2 and D:, a CD-ROM, is marked -1.
    EXPECT_EQ(driveFreeKB[2], 300000);
    EXPECT_EQ(driveFreeKB[3], -1);  // a CD-ROM is not offered
    EXPECT_EQ(std::string(baseFolder), disc + "/");
}

TEST_F(SetupScreenTest, AnInstallOpensOnTheInstalledPage) {
    // A level-3 install opens on page 11. The installed level is 225280 KB (220 MB), and since the
    // chosen level equals it, nothing more is needed.
    Preinstall("3", 3);
    Start();
    EXPECT_EQ(setupState, 11);
    EXPECT_EQ(installDrive, 2);
    EXPECT_EQ(installedLevel, 3);
    EXPECT_EQ(installedLevelKB, 225280);
    EXPECT_EQ(targetDriveFreeKB, 300000);
    EXPECT_EQ(neededKB, 0);
    EXPECT_EQ(std::string(setupPathText), "C:\\TV-QUIL");
    EXPECT_TRUE(Shows("Already installed to:"));
    EXPECT_TRUE(Shows("C:\\TV-QUIL"));
}

TEST_F(SetupScreenTest, ABadLevelKeepsOnlyTheLevelZeroFiles) {
    // The unknown level "7" is read as level 0. Files that level 0 does not keep are removed and
    // the key is written back as "0"; level 0 is 61440 KB.
    Preinstall("7", 3);
    Start();
    EXPECT_EQ(setupState, 11);
    EXPECT_EQ(installType, 0);
    EXPECT_EQ(installedLevel, 0);
    EXPECT_EQ(installedLevelKB, 61440);
    EXPECT_EQ(Reg(installTypeKey), "0");
    for (int row = 0; row < tableRows; row++)
        EXPECT_EQ(Exists(Installed(row)), installedFileTable[row].onHardDisk[0] == 1)
            << installedFileTable[row].name;
}

// An install path from the registry that is not a drive and a plain folder is no install:
// nothing is repaired, nothing deleted.
TEST_F(SetupScreenTest, AnUnusableInstallPathIsNoInstall) {
    for (const char* path : {"C:\\", "C:\\..\\x", "TV-QUIL", "C:\\TV-QUIL\\", "C:TV-QUIL"}) {
        SCOPED_TRACE(path);
        Preinstall("7", 3);
        registry[setupRegistryKey] = path;
        // Table files are written under TV-QUIL, under x and at the root of C:, so a repair or
        // delete through a bad path would show in any of them.
        const auto before = [this](const std::string& r) {
            root = r;
            for (const char* folder : {"/TV-QUIL/", "/x/", "/"})
                for (int row = 0; row < tableRows; row++)
                    EngineEnvWriteFile(C(folder) + installedFileTable[row].name, "old");
        };
        prepare = before;
        Start();
        EXPECT_EQ(setupState, 0);
        EXPECT_EQ(installDrive, -1);
        for (const char* folder : {"/TV-QUIL/", "/x/", "/"})
            for (int row = 0; row < tableRows; row++)
                EXPECT_TRUE(Exists(C(folder) + installedFileTable[row].name));
        // Each path gets a fresh harness, and the next Start builds a new one with its own root.
        game.reset();
    }
}

TEST_F(SetupScreenTest, BackFromTheInsertDiscScreenTheCopyGoesOn) {
    Preinstall("3", 3);
    Start();
    // A copy stopped on an error at row 5, set by hand. Returning from scene 8, the insert-disc
    // screen, must keep all of it.
    setupState = 3;
    setupRow = 5;
    installedFileTable[5].copyMark = 1;
    copiedKB = 40;
    copySource = copyTarget = -1;  // stopped on an error: nothing moves
    std::snprintf(setupErrorText, setupTextSize, "Error opening source file!");
    std::snprintf(setupPathText, kShellPathSize, "C:\\Elsewhere");
    game->EnterScene(51, {}, 8);
    EXPECT_EQ(setupState, 3);
    EXPECT_EQ(setupRow, 5);
    EXPECT_EQ(copiedKB, 40);
    EXPECT_EQ(std::string(setupPathText), "C:\\Elsewhere");
    // From anywhere else the enter case reads the install again.
    game->EnterScene(51, {}, 0);
    EXPECT_EQ(setupState, 11);
    EXPECT_EQ(std::string(setupPathText), "C:\\TV-QUIL");
}

// ---- Page 2: drives, folder and level.

TEST_F(SetupScreenTest, TheChoicePageListsTheFixedDrivesAndWaitsForOne) {
    Start();
    ToChoicePage();
    // The folder text starts as "TV-QUIL", no level is installed yet (-1), and level 0 is chosen.
    EXPECT_EQ(std::string(setupPathText), "TV-QUIL");
    EXPECT_EQ(installType, 0);
    EXPECT_EQ(installedLevel, -1);
    EXPECT_EQ(Sounds(setupConfirmSound), 1);
    EXPECT_EQ(Sounds(setupPageSound), 1);
    // Only C, its box at (15, 385).
    const DLREC* label = TextRecord("C:  292 Mb");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->extra, slotCyanRamp);
    int boxes = 0;
    for (const DLREC& r : Last().records)
        if (r.op == opFilledRect && r.Z == 21) {
            ++boxes;
            EXPECT_EQ(r.x1, 14);       // drawn from the even column
            EXPECT_EQ(r.x2, 15 + 75);  // to the next even column
            EXPECT_EQ(r.y1, 385);
        }
    EXPECT_EQ(boxes, 1);
    // Before a drive is chosen: no Install, "Choose a drive:" blinks.
    int shown = 0, hidden = 0;
    // Over 60 frames the prompt must be both shown and hidden more than five times each, and
    // Install must never show.
    for (int i = 0; i < 60; i++) {
        game->RunFrames(1);
        EXPECT_EQ(SpriteRecord(setupButtonSprite, 2), nullptr);
        (Shows("Choose a drive:") ? shown : hidden)++;
    }
    EXPECT_GT(shown, 5);
    EXPECT_GT(hidden, 5);
    // It changes every 0.5 s (0x8000 clock units, give or take a frame).
    std::vector<int32_t> changes;
    bool was = Shows("Choose a drive:");
    for (int i = 0; i < 90; i++) {
        game->RunFrames(1);
        if (Shows("Choose a drive:") != was) {
            was = !was;
            changes.push_back(gameClock);
        }
    }
    ASSERT_GE(changes.size(), 3u);
    // One frame of 40 ms in clock units: 40 × 65536 / 1000 = 2621, the slack allowed around each
    // 0x8000 change.
    const int32_t frame = 40 * 65536 / 1000;
    for (size_t i = 1; i < changes.size(); i++) {
        EXPECT_GE(GameTimeDiff(changes[i], changes[i - 1]), 0x8000 - frame) << i;
        EXPECT_LE(GameTimeDiff(changes[i], changes[i - 1]), 0x8000 + frame) << i;
    }
    EXPECT_TRUE(ShowsIn("(60Mb required)", orangeTextRamp));

    // Choosing C: takes its free space and label. The missing label gives "[unlabeled]", a second
    // confirm sound plays, the prompt stops blinking and Install shows.
    ChooseC();
    EXPECT_EQ(installDrive, 2);
    EXPECT_EQ(targetDriveFreeKB, 300000);
    EXPECT_EQ(std::string(targetDriveText), "C:\\ [unlabeled]");
    EXPECT_EQ(Sounds(setupConfirmSound), 2);
    for (int i = 0; i < 40; i++) {
        game->RunFrames(1);
        EXPECT_NE(SpriteRecord(setupButtonSprite, 2), nullptr);
        EXPECT_TRUE(Shows("Choose a drive:"));
        EXPECT_FALSE(Shows("(60Mb required)"));
    }
    EXPECT_TRUE(Shows(std::string(aviPath)));
    // aviPath is the disc folder plus QUILCD, taken from /path.
    EXPECT_EQ(std::string(aviPath), disc + "/QUILCD");
}

TEST_F(SetupScreenTest, TheButtonsLieAtTheRightEdge) {
    Start();
    // The column x 555-639; Install's row from y 315, 30 rows high (hotspot 11).
    struct Point {
        int x, y;
        bool on;
    };
    // The column and row are inclusive at 555 to 639 and 315 to 344, while 554, 345 and 314 fall
    // outside. Frame 1 is the hovered Install and frame 2 the plain one.
    for (const Point& p : {Point{555, 315, true}, Point{639, 344, true}, Point{554, 330, false},
                           Point{600, 345, false}, Point{600, 314, false}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        game->Hover(p.x, p.y);
        EXPECT_EQ(cursorHotspot == 11, p.on);
        EXPECT_NE(SpriteRecord(setupButtonSprite, p.on ? 1 : 2), nullptr);
    }
}

TEST_F(SetupScreenTest, TheLevelListShowsItsFourRowsAndTakesAClick) {
    Start();
    ToChoicePage();
    // Row k at y 160 + 20k: its name at x 278 (row 0) or 275, its size at x 360; white for
    // the chosen level, grey-blue for the others, yellow under the cursor (hotspot 60 + k).
    struct Row {
        const char* name;
        const char* size;
        int nameX;
    };
    const Row rows[] = {
        {"1. Minimal", " 60Mb (sprites+sfx)", 278},
        {"2. Medium", " 70Mb (Minimal+backgrounds)", 275},
        {"3. Large", "150Mb (Medium+music)", 275},
        {"4. Complete", "150Mb (same as 3.)", 275},
    };
    // Hovering row 2 at y 200 gives hotspot 62 and turns that row yellow, while the chosen row 0
    // stays white.
    game->Hover(300, 160 + 20 * 2);
    EXPECT_EQ(cursorHotspot, 62);
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        const DLREC* name = TextRecord(rows[k].name);
        const DLREC* size = TextRecord(rows[k].size);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(name->x1, rows[k].nameX);
        EXPECT_EQ(name->y1, 160 + 20 * k);
        EXPECT_EQ(size->x1, 360);
        EXPECT_EQ(size->y1, 160 + 20 * k);
        EXPECT_EQ(name->Z, 22);
        const uint16_t* colours = k == 2 ? yellowTextRamp : k == 0 ? whiteTextRamp : steelTextRamp;
        EXPECT_EQ(name->extra, colours);
        EXPECT_EQ(size->extra, colours);
    }
    // The rectangle: 275 <= x < 400, 160 + 20k <= y < 180 + 20k.
    struct Point {
        int x, y, hotspot;
    };
    // Both corners of row 0 count, x 274 and 400 do not, y 180 is already row 1, and y 239 is the
    // last of row 3.
    for (const Point& p : {Point{275, 160, 60}, Point{399, 179, 60}, Point{274, 170, 0},
                           Point{400, 170, 0}, Point{300, 180, 61}, Point{300, 239, 63}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        game->Hover(p.x, p.y);
        const bool onRow = cursorHotspot >= 60 && cursorHotspot <= 63;
        EXPECT_EQ(onRow ? cursorHotspot : 0, p.hotspot);
    }
    // A click on row 3 at y 220 makes level 3 the chosen one.
    game->ClickAt(300, 160 + 20 * 3);
    EXPECT_EQ(installType, 3);
}

TEST_F(SetupScreenTest, ADriveWithoutRoomIsRefused) {
    // 50000 KB is less than level 0's 60 MB. Below 102400 KB the size shows one decimal, so 48.8
    // Mb, in orange.
    cFreeKB = 50000;
    Start();
    ToChoicePage();
    EXPECT_TRUE(ShowsIn("C:  48.8 Mb", orangeTextRamp));
    ChooseC();
    // Choosing C: is refused with its sound, Install stays hidden, and clicking where it would be
    // stays on page 2.
    EXPECT_EQ(Sounds(setupRefuseSound), 1);
    game->RunFrames(2);
    EXPECT_TRUE(ShowsIn("(60Mb required)", orangeTextRamp));
    EXPECT_EQ(SpriteRecord(setupButtonSprite, 2), nullptr);
    game->ClickAt(600, 330);
    EXPECT_EQ(setupState, 2);
}

TEST_F(SetupScreenTest, TheFolderTextTakesKeysAndKeepsATypedUnderscore) {
    Start();
    ToChoicePage();
    // Backspace drops the last character; Delete then clears the whole text.
    Key(8);  // Backspace
    EXPECT_EQ(std::string(setupPathText), "TV-QUI");
    Key(0x2E);  // Delete
    EXPECT_EQ(std::string(setupPathText), "");
    Type("GAME_");
    // '|' is refused while the typed '_' is kept.
    game->PressKey(0, '|');
    EXPECT_EQ(std::string(setupPathText), "GAME_");
    game->RunFrames(40);  // the cursor blinks on and off
    EXPECT_EQ(std::string(setupPathText), "GAME_");
    bool cursor = false, plain = false;
    for (int i = 0; i < 40; i++) {
        game->RunFrames(1);
        // The blinking cursor is drawn as a trailing underscore, so "GAME__" and "GAME_" must both
        // appear over 40 frames while the text itself stays "GAME_".
        cursor = cursor || Shows("GAME__");
        plain = plain || Shows("GAME_");
    }
    EXPECT_TRUE(cursor && plain);

    Key(0x2E);
    // Typing one more than maxFolderTextLength letters keeps just the first maxFolderTextLength.
    for (int i = 0; i < maxFolderTextLength + 1; i++) game->PressKey(0, 'a' + i % 26);
    EXPECT_EQ(std::strlen(setupPathText), static_cast<size_t>(maxFolderTextLength));

    Key(0x2E);
    Type("GAME_");
    ChooseC();
    // Install creates C:\GAME_ and starts the copy.
    game->ClickAt(600, 330);
    EXPECT_EQ(setupState, 3);
    EXPECT_TRUE(fs::is_directory(C("/GAME_")));
}

// ---- The folder check.

TEST_F(SetupScreenTest, ABadFolderTextIsRefusedAndNothingIsCreated) {
    Start();
    ToChoicePage();
    ChooseC();
    const auto before = Listing(C());
    for (const char* text : {"", "..", ".", "a\\..\\b", "a:b", "a\\\\b", "a\\", "\\a", "a/b", "a*b",
                             "a?b", "a\"b", "a<b", "a>b", "Games\\TV-QUIL"}) {
        SCOPED_TRACE(text);
        // Each text is written straight into the field, with the error cleared, so every refusal
        // comes from this click alone.
        std::snprintf(setupPathText, kShellPathSize, "%s", text);
        setupError = 0;
        const int refusals = Sounds(setupRefuseSound);
        game->ClickAt(600, 330);
        EXPECT_EQ(setupState, 2);
        EXPECT_EQ(setupError, 1);
        EXPECT_EQ(Sounds(setupRefuseSound), refusals + 1);
        // The C: listing is unchanged, which shows that no folder was created for any refused
        // text.
        EXPECT_EQ(Listing(C()), before);
    }
    // The mark blinks under the path while the error stands; a drive click clears it.
    bool mark = false;
    for (int i = 0; i < 40; i++) {
        game->RunFrames(1);
        mark = mark || ShowsIn("(create folder error)", orangeTextRamp);
    }
    EXPECT_TRUE(mark);
    // A click on a drive clears the error and ends the blinking mark.
    ChooseC();
    EXPECT_EQ(setupError, 0);
}

TEST_F(SetupScreenTest, AnExistingFolderCountsAsCreated) {
    // The folder exists before Install; the set-up goes on to the copy without an error.
    prepare = [this](const std::string&) { fs::create_directories(C("/TV-QUIL")); };
    Start();
    ToChoicePage();
    ChooseC();
    game->ClickAt(600, 330);
    EXPECT_EQ(setupState, 3);
    EXPECT_EQ(setupError, 0);
}

TEST(SetupFolderText, UsableFoldersAndInstallPaths) {
    // Spaces, dots inside a name, "..." as a whole name and a high byte are all accepted.
    for (const char* good : {"TV-QUIL", "Games\\TV-QUIL", "GAME_", "a b", "x.y", "...", "\x80"})
        EXPECT_TRUE(SetupFolderTextUsable(good)) << good;
    // Empty, . or .. parts, colons, doubled, leading or trailing backslashes, slashes, '|' and
    // tabs are refused.
    for (const char* bad : {"", ".", "..", "a\\..\\b", "a\\.\\b", "a:b", "a\\\\b", "a\\", "\\a",
                            "a/b", "a|b", "a\tb"})
        EXPECT_FALSE(SetupFolderTextUsable(bad)) << bad;
    for (const char* good : {"C:\\TV-QUIL", "d:\\Games\\Quil"})
        EXPECT_TRUE(InstallPathUsable(good));
    // An install path needs a letter drive, a colon, a backslash and a folder after it. A drive
    // root, .. parts, a missing backslash, a digit drive, a slash or an empty path are refused.
    for (const char* bad : {"C:\\", "C:\\..\\x", "TV-QUIL", "C:TV-QUIL", "1:\\x", "C:/x", ""})
        EXPECT_FALSE(InstallPathUsable(bad)) << bad;
}

// ---- The copy.

TEST_F(SetupScreenTest, LevelZeroCopiesTheFirstSeventeenRowsAndSkipsARowAFrame) {
    Start();
    InstallAt(0);
    ASSERT_EQ(setupState, 3);
    std::vector<int32_t> rows;
    // The row is sampled every frame until the copy leaves page 3, so the number of frames spent
    // on each row can be counted.
    game->RunUntil(
        [&] {
            rows.push_back(setupRow);
            return setupState != 3;
        },
        200, "the end of the copy");
    // After the copy the set-up passes through page 4, the program group, before it reaches page
    // 5.
    EXPECT_EQ(setupState, 4);
    RunUntilState(5);
    // Rows 18-21 (17-20 from 0) are passed one a frame.
    for (int32_t row = 17; row <= 20; row++)
        EXPECT_EQ(std::count(rows.begin(), rows.end(), row), 1) << row;
    for (int row = 0; row < tableRows; row++) {
        SCOPED_TRACE(installedFileTable[row].name);
        if (row < 17) {
            EXPECT_EQ(EngineEnvReadFile(Installed(row)), DiscBytes(row));
        } else {
            EXPECT_FALSE(Exists(Installed(row)));
        }
    }
    // Row 0, THEQUIL.EXE, must stay executable after the copy; row 1 was not executable on the
    // disc and must not become so.
    struct stat st {};
    ASSERT_EQ(stat(Installed(0).c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "THEQUIL.EXE runs";
    ASSERT_EQ(stat(Installed(1).c_str(), &st), 0);
    EXPECT_FALSE(st.st_mode & S_IXUSR);
}

TEST_F(SetupScreenTest, LevelThreeCopiesEveryRowAndSizesCountInWholeKilobytes) {
    // Row 0 is 200000 bytes, row 1 is 1500 bytes and row 2 is empty, so the counts below can be
    // worked out by hand.
    discSizes = {{0, 200000}, {1, 1500}, {2, 0}};
    Start();
    InstallAt(3);
    ASSERT_EQ(setupState, 3);
    // THEQUIL.EXE: four frames of 64 KB chunks (the first in the frame of its opening).
    // The copy starts in the frame after the click (page 3 is drawn before page 2).
    int frames = game->RunUntil([] { return setupRow == 1; }, 10, "THEQUIL.EXE copied");
    // 200000 bytes in 65536-byte chunks is four chunks (3 × 65536 = 196608, leaving 3392), one per
    // frame.
    EXPECT_EQ(frames, 4);
    // Each file adds its size in whole KB: 200000 / 1024 = 195.3 gives 195, and RESDIR.DAT's 1500
    // bytes add 1, making 196.
    EXPECT_EQ(copiedKB, 195);
    game->RunUntil([] { return setupRow == 2; }, 10, "RESDIR.DAT copied");
    EXPECT_EQ(copiedKB, 196);
    RunUntilState(5);
    for (int row = 0; row < tableRows; row++)
        EXPECT_EQ(EngineEnvReadFile(Installed(row)), DiscBytes(row))
            << installedFileTable[row].name;
    EXPECT_TRUE(Exists(Installed(2)));
    // An empty file on the disc still gets a file of size 0 on C:.
    EXPECT_EQ(fs::file_size(Installed(2)), 0u);
}

TEST_F(SetupScreenTest, TheProgressBarAndPercentFollowTheCopiedKilobytes) {
    Start();
    // Half of 61440 KB is copied on a stopped copy, so nothing moves while the bar and percent are
    // read.
    game->EnterScene(51, {{"setupState", 3}, {"copiedKB", 30720}});
    neededKB = 61440;
    copySource = -1;  // a stopped copy: nothing moves
    std::snprintf(setupErrorText, setupTextSize, "stopped");
    game->RunFrames(1);
    const DLREC* bar = SpriteRecord(setupProgressSprite, 2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->op, opScaledSprite);
    // The full bar is 358 wide: 30720 of 61440 KB gives 50% and a width of 179.
    EXPECT_EQ(bar->width, 179);
    EXPECT_TRUE(ShowsIn("50%", yellowTextRamp));
    EXPECT_TRUE(ShowsIn("stopped", orangeTextRamp));
    // 90000 KB is more than needed, but the percent stops at 100% and the bar at 358.
    copiedKB = 90000;  // never past the end
    game->RunFrames(1);
    EXPECT_TRUE(Shows("100%"));
    EXPECT_EQ(SpriteRecord(setupProgressSprite, 2)->width, 358);
}

// Every copy error stops the copy on page 3 with its message, writes no key and makes no
// group; nothing moves in the frames after it.
TEST_F(SetupScreenTest, CopyErrorsStopTheCopy) {
    struct Case {
        const char* what;
        std::function<void(SetupScreenTest&)> arrange;  // after the Install click
        std::function<void(SetupScreenTest&)> midway;   // after one more frame
        const char* error;
    };
    const Case cases[] = {
        {"missing source", [](SetupScreenTest& t) { fs::remove(t.DiscFile(1)); }, nullptr,
         "Error opening source file!"},
        {"source cut short between frames", nullptr,
         [](SetupScreenTest& t) { fs::resize_file(t.DiscFile(0), 1000); },
         "Error reading source file!"},
        {"short write of a big file", [](SetupScreenTest&) { PlatInjectShortWrite(100000); },
         nullptr, "Error writing target file!"},
        {"short write of a small file", [](SetupScreenTest&) { PlatInjectShortWrite(100, 1, 1); },
         nullptr, "Error writing target file!"},
        {"unwritable install folder",
         [](SetupScreenTest&) { PlatInjectWriteOpenFailure("C:\\TV-QUIL"); }, nullptr,
         "Error creating target file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 0 is large enough to take several frames, so a source cut between frames meets an
        // open copy.
        discSizes = {{0, 200000}};
        Start();
        ToChoicePage();
        ChooseC();
        // Arranged before the Install click, so the fault is met from the first copy frame.
        if (c.arrange) c.arrange(*this);
        game->ClickAt(600, 330);
        ASSERT_EQ(setupState, 3);
        game->RunFrames(1);
        if (c.midway) c.midway(*this);
        game->RunFrames(10);
        EXPECT_EQ(std::string(setupErrorText), c.error);
        EXPECT_TRUE(ShowsIn(c.error, orangeTextRamp));
        // The row, the KB count and the closed source are taken after the error, and must not
        // change over 20 more frames.
        const int32_t row = setupRow, kb = copiedKB;
        game->RunFrames(20);
        EXPECT_EQ(setupState, 3);
        EXPECT_EQ(setupRow, row);
        EXPECT_EQ(copiedKB, kb);
        EXPECT_EQ(copySource, -1);
        // No registry key and no SETUP.INI: the end of the copy was never reached.
        EXPECT_EQ(Reg(setupRegistryKey), "(none)");
        EXPECT_FALSE(Exists(C("/WINDOWS/SETUP.INI")));
        game.reset();
        // Injected faults live outside the harness and are cleared before the next case.
        PlatClearFileFailures();
    }
}

// ---- The end of the copy: the registry values.

TEST_F(SetupScreenTest, TheEndWritesTheFourValues) {
    Start();
    InstallAt(0);
    RunUntilState(5);
    EXPECT_EQ(Reg(setupRegistryKey), "C:\\TV-QUIL");
    EXPECT_EQ(Reg(cd1PathKey), disc + "/");
    EXPECT_EQ(Reg(cd2PathKey), disc + "/");
    EXPECT_EQ(Reg(installTypeKey), "0");
}

TEST_F(SetupScreenTest, UnderSimCdTheDiscPathsNameBothSubfolders) {
    Start();
    // simCd is switched on after Start, but before the copy ends and the values are written.
    simCd = 1;
    InstallAt(0);
    RunUntilState(5);
    // With simCd the two disc paths name the folders 1 and 2 beside the disc's folder "2", not the
    // disc folder itself.
    EXPECT_EQ(Reg(cd1PathKey), discRoot.path + "/1/");
    EXPECT_EQ(Reg(cd2PathKey), discRoot.path + "/2/");
    const std::string ini = EngineEnvReadFile(C("/WINDOWS/SETUP.INI"));
    EXPECT_NE(ini.find("\"The Quil\", C:\\TV-QUIL\\THEQUIL.EXE /simcd,,0,, \"C:\\TV-QUIL\"\r\n"),
              std::string::npos);
    // " /simcd" appears only once, on the game's own entry.
    EXPECT_EQ(ini.find(" /simcd"), ini.rfind(" /simcd"));
}

// A refused registry write (any of the four) leaves no key, shows the error on page 3 and
// makes no group.
TEST_F(SetupScreenTest, ARefusedRegistryWriteStopsOnPageThree) {
    for (int skip = 0; skip < 4; skip++) {
        SCOPED_TRACE(skip);
        Start();
        InstallAt(0);
        // The loop passes skip 0 to 3 to the injected failure, one run each.
        PlatInjectRegistryWriteFailure(1, skip);
        game->RunFrames(60);
        EXPECT_EQ(setupState, 3);
        EXPECT_EQ(std::string(setupErrorText), "Error writing registry keys!");
        EXPECT_TRUE(Shows("Error writing registry keys!"));
        for (const char* key : {setupRegistryKey, cd1PathKey, cd2PathKey, installTypeKey})
            EXPECT_EQ(Reg(key), "(none)") << key;
        EXPECT_FALSE(Exists(C("/WINDOWS/SETUP.INI")));
        // A refused registry write stops before the closing message, unlike a finished install.
        EXPECT_EQ(closingAfterError, 0);
        game.reset();
    }
}

// ---- The program group.

TEST_F(SetupScreenTest, TheGroupFileTheEntriesAndTheClosingMessage) {
    // A "grpconv" anywhere the old search could look must never run.
    const auto trap = [](const std::string& folder) {
        // If run, the script leaves "<its path>.ran" beside it, which the checks at the end look
        // for.
        EngineEnvWriteFile(folder + "/grpconv", "#!/bin/sh\ntouch \"$0.ran\"\n");
        fs::permissions(folder + "/grpconv", fs::perms::owner_all);
    };
    prepare = [&](const std::string& r) {
        trap(r);
        trap(disc + "/QUILCD");
    };
    Start();
    InstallAt(0);
    RunUntilState(5);
    const std::string ini = EngineEnvReadFile(C("/WINDOWS/SETUP.INI"));
    // The group file is written in full with CRLF line ends, and the three entries point into
    // C:\TV-QUIL.
    EXPECT_EQ(ini,
              "[progman.groups]\r\n"
              "group11=Tarnvale - The Quil\r\n"
              "\r\n"
              "[group11]\r\n"
              "\"The Quil\", C:\\TV-QUIL\\THEQUIL.EXE,,0,, \"C:\\TV-QUIL\"\r\n"
              "\"Uninstall/Reinstall\", C:\\TV-QUIL\\THEQUIL.EXE /setup,,0,, \"C:\\TV-QUIL\"\r\n"
              "\"The Quil Manual\", C:\\TV-QUIL\\MANUAL.DOC,,0,, \"C:\\TV-QUIL\"\r\n"
              "\r\n");
    const std::string group = C("/WINDOWS/Start Menu/Programs/Tarnvale - The Quil");
    // The Start Menu group holds exactly the three .desktop files.
    EXPECT_EQ(Listing(group).size(), 3u);
    const std::string game = EngineEnvReadFile(group + "/The Quil.desktop");
    EXPECT_NE(game.find("Type=Application\n"), std::string::npos) << game;
    // The game entry runs the Unix path of THEQUIL.EXE, quoted, with the install folder as its
    // working folder.
    EXPECT_NE(game.find("Exec=\"" + C("/TV-QUIL/THEQUIL.EXE") + "\"\n"), std::string::npos) << game;
    EXPECT_NE(game.find("Path=" + C("/TV-QUIL") + "\n"), std::string::npos) << game;
    const std::string setup = EngineEnvReadFile(group + "/Uninstall-Reinstall.desktop");
    EXPECT_NE(setup.find("Exec=\"" + C("/TV-QUIL/THEQUIL.EXE") + "\" \"/setup\"\n"),
              std::string::npos)
        << setup;
    const std::string manual = EngineEnvReadFile(group + "/The Quil Manual.desktop");
    // The manual is a link to the file, not an application.
    EXPECT_NE(manual.find("Type=Link\n"), std::string::npos) << manual;
    EXPECT_NE(manual.find("URL=file://"), std::string::npos) << manual;
    EXPECT_NE(manual.find("/TV-QUIL/MANUAL.DOC\n"), std::string::npos) << manual;

    EXPECT_STREQ(errorText,
                 "The Quil is successfully installed!\nStart game in \"Tarnvale - The Quil\" "
                 "group.\n");
    // The success text is shown as the closing message, and the panel is back at its first line.
    EXPECT_EQ(closingAfterError, 1);
    EXPECT_EQ(setupPanelLine, 0);
    EXPECT_FALSE(Exists(root + "/grpconv.ran"));
    EXPECT_FALSE(Exists(disc + "/QUILCD/grpconv.ran"));
    // Set-up mode writes nothing outside the per-user folder and the install folder.
    EXPECT_FALSE(Exists(root + "/ERROR.LOG"));
    EXPECT_FALSE(Exists(disc + "/QUILCD/ERROR.LOG"));
}

TEST_F(SetupScreenTest, AWindowsFolderWithItsSeparatorGivesOneFile) {
    // A Windows folder ending in a backslash must still give one SETUP.INI, with no doubled
    // separator.
    prepare = [](const std::string&) { PlatSetWindowsFolder("C:\\WINDOWS\\"); };
    Start();
    InstallAt(0);
    RunUntilState(5);
    EXPECT_TRUE(Exists(C("/WINDOWS/SETUP.INI")));
    // count takes only the exact path, so a second spelling of the file would not be counted.
    EXPECT_EQ(Listing(C("/WINDOWS")).count(C("/WINDOWS/SETUP.INI")), 1u);
}

// The Windows folder is fetched into 200 bytes: a name of 199 characters gives the group
// file, one of 200 the error on page 4.
TEST_F(SetupScreenTest, TheWindowsFolderFitsIn200Bytes) {
    const struct {
        size_t length;
        bool written;
    } cases[] = {{199, true}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // "C:\" takes three of the characters: 199 gives 196 W's and fits with its terminating NUL
        // in 200 bytes, while 200 does not.
        const std::string name(c.length - 3, 'W');  // after "C:\"
        prepare = [name](const std::string& r) {
            fs::create_directories(r + "/user/c/" + name);
            PlatSetWindowsFolder(("C:\\" + name).c_str());
        };
        Start();
        InstallAt(0);
        RunUntilState(c.written ? 5 : 4);
        game->RunFrames(3);
        EXPECT_EQ(setupState, c.written ? 5 : 4);
        EXPECT_EQ(Exists(C("/" + name + "/SETUP.INI")), c.written);
        // The folder override is global and is cleared before the next case.
        PlatSetWindowsFolder(nullptr);
        game.reset();
    }
}

TEST_F(SetupScreenTest, AGroupThatFailsShowsErrorAndIsNotTriedAgain) {
    struct Case {
        const char* what;
        std::function<void(SetupScreenTest&)> arrange;
    };
    const Case cases[] = {
        {"SETUP.INI unwritable",
         [](SetupScreenTest&) { PlatInjectWriteOpenFailure("C:\\WINDOWS"); }},
        {"Programs outside the per-user folder",
         [](SetupScreenTest& t) {
             // A Programs folder on D:, outside the per-user folder, is refused, so no group is
             // made there.
             PlatRegWriteString(hkCurrentUser, shellFolders, "Programs", "D:\\Programs");
             (void)t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        InstallAt(0);
        c.arrange(*this);
        RunUntilState(4);
        game->RunFrames(3);
        EXPECT_EQ(setupState, 4);
        EXPECT_EQ(setupError, 1);
        EXPECT_TRUE(ShowsIn("ERROR!", orangeTextRamp));
        EXPECT_TRUE(Shows("Creating program group ..."));
        EXPECT_EQ(closingAfterError, 0);
        // Nothing was created under D:'s Programs.
        EXPECT_FALSE(Exists(root + "/d/Programs"));
        PlatClearFileFailures();
        // Once the faults are cleared, five more frames must neither write SETUP.INI nor leave
        // page 4.
        const bool iniBefore = Exists(C("/WINDOWS/SETUP.INI"));
        game->RunFrames(5);
        EXPECT_EQ(Exists(C("/WINDOWS/SETUP.INI")), iniBefore) << "not tried again";
        EXPECT_EQ(setupState, 4);
        EXPECT_EQ(Reg(installTypeKey), "0") << "the install itself is complete";
        game.reset();
    }
}

// ---- Page 11 and the reinstall.

TEST_F(SetupScreenTest, ASmallerLevelFreesSpace) {
    Preinstall("3", 3);
    Start();
    // From level 3 (225280 KB), choosing level 0 (61440 KB) gives -163840 KB, shown as "frees
    // 160Mb" in green.
    game->ClickAt(300, 165);
    EXPECT_EQ(installType, 0);
    EXPECT_EQ(neededKB, -163840);
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("(frees 160Mb)", optionsGreenRamp));
    // Level 1 is 71680 KB: 71680 - 225280 = -153600 KB, that is 150 MB freed.
    game->ClickAt(300, 185);
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("(frees 150Mb)", optionsGreenRamp));
    // Level 3 again needs 0 KB and shows no size text at all.
    game->ClickAt(300, 225);
    game->RunFrames(1);
    EXPECT_EQ(neededKB, 0);
    EXPECT_FALSE(Shows("(frees 0Mb)"));
    EXPECT_NE(SpriteRecord(setupButtonSprite, 2), nullptr) << "Install on the lower row";
}

TEST_F(SetupScreenTest, ALargerLevelAddsOrAsksForSpace) {
    Preinstall("0", 0);
    cFreeKB = 100000;
    Start();
    // From level 0, level 1 adds 10 MB, which fits in 100000 KB.
    game->ClickAt(300, 185);  // level 1: adds 10 Mb
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("(adds 10Mb)", whiteTextRamp));
    // Level 3 needs 225280 - 61440 = 163840 KB, that is 160 MB, more than the 97.6 MB free, so
    // Install is hidden.
    game->ClickAt(300, 225);  // level 3: more than the drive has
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("(160Mb required)", orangeTextRamp));
    EXPECT_EQ(SpriteRecord(setupButtonSprite, 2), nullptr);
}

TEST_F(SetupScreenTest, ReinstallFromThreeToZeroRemovesAndCopiesNothing) {
    Preinstall("3", 3);
    Start();
    game->ClickAt(300, 165);
    // On page 11, 600,420 is Reinstall, which starts the reinstall on page 3.
    game->ClickAt(600, 420);
    EXPECT_EQ(reinstalling, 1);
    EXPECT_EQ(setupState, 3);
    const DLREC* bar = SpriteRecord(setupProgressSprite, 2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 0);
    EXPECT_TRUE(Shows("0%"));
    RunUntilState(24);
    for (int row = 0; row < tableRows; row++) {
        SCOPED_TRACE(installedFileTable[row].name);
        // Going down to level 0 deletes the rows above 16 and keeps rows 0 to 16 with their old
        // contents; nothing is copied and copiedKB stays 0.
        EXPECT_EQ(Exists(Installed(row)), row < 17);
        if (row < 17) {
            EXPECT_EQ(EngineEnvReadFile(Installed(row)), "old " + std::to_string(row));
        }
    }
    EXPECT_EQ(Reg(installTypeKey), "0");
    EXPECT_EQ(copiedKB, 0);
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("Reinstall Done.", yellowTextRamp));
}

TEST_F(SetupScreenTest, ReinstallFromZeroToOneCopiesTheTwoFilesLevelOneAdds) {
    Preinstall("0", 0);
    Start();
    game->ClickAt(300, 185);
    // 10240 KB is 10 MB more. Only the two files that level 1 adds are copied; the rest keep
    // "old".
    EXPECT_EQ(neededKB, 10240);
    game->ClickAt(600, 420);
    RunUntilState(24);
    for (int row = 0; row < tableRows; row++) {
        SCOPED_TRACE(installedFileTable[row].name);
        const std::string name = installedFileTable[row].name;
        if (name == "QUIL002.RES" || name == "DTHLASER.AVI")
            EXPECT_EQ(EngineEnvReadFile(Installed(row)), DiscBytes(row));
        else if (row < 17)
            EXPECT_EQ(EngineEnvReadFile(Installed(row)), "old " + std::to_string(row));
        else
            EXPECT_FALSE(Exists(Installed(row)));
    }
    EXPECT_EQ(Reg(installTypeKey), "1");
}

TEST_F(SetupScreenTest, ReinstallAtTheSameLevelCopiesItAllAgain) {
    Preinstall("1", 1);
    Start();
    game->ClickAt(300, 185);
    // At the same level nothing more is needed, yet every file of the level is copied over again.
    EXPECT_EQ(neededKB, 0);
    game->ClickAt(600, 420);
    RunUntilState(24);
    for (int row = 0; row < tableRows; row++) {
        SCOPED_TRACE(installedFileTable[row].name);
        if (installedFileTable[row].onHardDisk[1])
            EXPECT_EQ(EngineEnvReadFile(Installed(row)), DiscBytes(row));
        else
            EXPECT_FALSE(Exists(Installed(row)));
    }
}

TEST_F(SetupScreenTest, AReinstallWhoseLevelCannotBeWrittenStopsOnPageThree) {
    Preinstall("3", 3);
    Start();
    game->ClickAt(300, 165);
    // The refused write comes before Reinstall, so the stored level stays "3".
    PlatInjectRegistryWriteFailure(1);
    game->ClickAt(600, 420);
    game->RunFrames(40);
    EXPECT_EQ(setupState, 3);
    EXPECT_EQ(std::string(setupErrorText), "Error writing registry keys!");
    EXPECT_EQ(Reg(installTypeKey), "3");
}

// ---- The uninstall.

TEST_F(SetupScreenTest, UninstallRemovesTheInstallTheGroupAndTheKeys) {
    Preinstall("3", 3);
    const auto install = prepare;
    prepare = [this, install](const std::string& r) {
        install(r);
        // An extra file beside the installed ones is still removed with the folder.
        EngineEnvWriteFile(Installed(0).substr(0, Installed(0).rfind('/')) + "/THEQUIL.INI", "x");
        EngineEnvWriteFile(C("/WINDOWS/SETUP.INI"), "[progman.groups]\r\n");
        const std::string group = C("/WINDOWS/Start Menu/Programs/Tarnvale - The Quil");
        EngineEnvWriteFile(group + "/The Quil.desktop", "x");
        EngineEnvWriteFile(group + "/Uninstall-Reinstall.desktop", "x");
    };
    Start();
    // On page 11, 600,330 is the uninstall button, which leads to page 12 with the page sound.
    game->ClickAt(600, 330);
    EXPECT_EQ(setupState, 12);
    EXPECT_EQ(Sounds(setupPageSound), 1);
    game->RunFrames(1);
    EXPECT_TRUE(Shows("Already installed to:"));
    EXPECT_NE(SpriteRecord(setupRunSprite, 2), nullptr);  // Run
    // Confirming goes to page 13, and one frame later to 14 with all of it done.
    game->ClickAt(600, 420);
    EXPECT_EQ(setupState, 13);
    game->RunFrames(1);
    EXPECT_EQ(setupState, 14);
    EXPECT_FALSE(Exists(C("/TV-QUIL")));
    EXPECT_FALSE(Exists(C("/WINDOWS/Start Menu/Programs/Tarnvale - The Quil")));
    // The group folder goes, while Programs and SETUP.INI stay.
    EXPECT_TRUE(Exists(C("/WINDOWS/Start Menu/Programs")));
    EXPECT_TRUE(Exists(C("/WINDOWS/SETUP.INI")));
    for (const char* key : {installTypeKey, cd1PathKey, cd2PathKey, setupRegistryKey})
        EXPECT_FALSE(PlatRegKeyExists(hkLocalMachine, key)) << key;
    EXPECT_EQ(setupError, 0);
    game->RunFrames(1);
    EXPECT_TRUE(ShowsIn("Uninstall Done.", yellowTextRamp));
    EXPECT_FALSE(Exists(root + "/ERROR.LOG"));
}

TEST_F(SetupScreenTest, AForeignFileKeepsTheFolder) {
    Preinstall("3", 3);
    const auto install = prepare;
    prepare = [this, install](const std::string& r) {
        install(r);
        // A file that the install did not make keeps the folder, and page 14 reports it with the
        // path.
        EngineEnvWriteFile(C("/TV-QUIL/SAVE.TXT"), "mine");
    };
    Start();
    game->ClickAt(600, 330);
    game->ClickAt(600, 420);
    game->RunFrames(2);
    EXPECT_EQ(setupState, 14);
    EXPECT_EQ(setupError, 0x65);
    EXPECT_EQ(EngineEnvReadFile(C("/TV-QUIL/SAVE.TXT")), "mine");
    EXPECT_EQ(Listing(C("/TV-QUIL")).size(), 1u);
    EXPECT_TRUE(ShowsIn("Some files remained in folder:", slotCyanRamp));
    EXPECT_TRUE(ShowsIn("C:\\TV-QUIL", yellowTextRamp));
}

TEST_F(SetupScreenTest, AGroupOutsideThePerUserFolderIsLeftAlone) {
    Preinstall("3", 3);
    // The group is outside the per-user folder and stays, while the install folder is still
    // removed.
    programs = "D:\\Programs";
    const auto install = prepare;
    prepare = [install](const std::string& r) {
        install(r);
        EngineEnvWriteFile(r + "/d/Programs/Tarnvale - The Quil/The Quil.desktop", "x");
    };
    Start();
    game->ClickAt(600, 330);
    game->ClickAt(600, 420);
    game->RunFrames(1);
    EXPECT_EQ(setupState, 14);
    EXPECT_TRUE(Exists(root + "/d/Programs/Tarnvale - The Quil/The Quil.desktop"));
    EXPECT_FALSE(Exists(C("/TV-QUIL")));
}

// ---- The buttons.

TEST_F(SetupScreenTest, QuitEndsTheProgramOnEveryPage) {
    Preinstall("3", 3);
    Start();
    // Quit is at 600,375 on every page; it asks to end the program and leaves the page as it was.
    for (int32_t page : {0, 1, 2, 3, 4, 5, 11, 12, 14, 24}) {
        SCOPED_TRACE(page);
        quitRequest = 0;
        setupState = page;
        setupError = 1;  // page 4 makes no group
        // A stopped copy, so page 3 does not move during the click.
        copySource = -1;
        std::snprintf(setupErrorText, setupTextSize, "stopped");
        game->Hover(600, 375);
        EXPECT_NE(SpriteRecord(setupButtonSprite, 5), nullptr);
        game->ClickAt(600, 375);
        EXPECT_EQ(quitRequest, 1);
        EXPECT_EQ(setupState, page);
    }
}

TEST_F(SetupScreenTest, RunStartsTheInstalledGameAtExit) {
    for (int32_t page : {11, 12}) {
        SCOPED_TRACE(page);
        Preinstall("3", 3);
        Start();
        setupState = page;
        // Run is at 600,285 on pages 11 and 12. It asks to end the program, sets the mode read at
        // exit and keeps the install path.
        game->ClickAt(600, 285);
        EXPECT_EQ(quitRequest, 1);
        EXPECT_EQ(setupMode, 0x65);
        EXPECT_EQ(std::string(setupPathText), "C:\\TV-QUIL");
        game.reset();
    }
}

TEST_F(SetupScreenTest, ThePanelScrollsByClicksAndByAHeldArrow) {
    Start();
    game->ClickAt(600, 330);  // the agreement page
    ASSERT_EQ(setupState, 1);
    // The agreement panel's down arrow at 506,444 and up arrow at 506,306 move it by one line
    // each, with the scroll sound.
    game->ClickAt(506, 444);  // down
    EXPECT_EQ(setupPanelLine, 1);
    EXPECT_EQ(scrollHintState, 2);
    EXPECT_EQ(Sounds(setupScrollSound), 1);
    game->ClickAt(506, 306);  // up
    EXPECT_EQ(setupPanelLine, 0);
    game->HoldLeft(506, 444, 30);  // 1 s held: repeats after 0.2 s every 0.1 s
    // Thirty frames held is 1.2 s at 40 ms a frame, so at least five repeats.
    EXPECT_GE(setupPanelLine, 5);
}

// ---- The size texts.

// A Windows folder whose name does not fit gives no group file and 0.
TEST(SetupProgramGroup, NoWindowsFolderGivesZero) {
    // An 1100-character Windows folder does not fit even its own buffer, so GetWindowsFolder gives
    // 0 and no group file is written.
    PlatSetWindowsFolder(("C:\\" + std::string(1100, 'W')).c_str());
    char folder[16];
    EXPECT_EQ(GetWindowsFolder(folder, sizeof folder), 0);
    EXPECT_EQ(WriteProgramGroup(), 0);
    PlatSetWindowsFolder(nullptr);
}

TEST(SetupSizeText, AppendsASpaceAndTheSize) {
    const struct {
        int32_t kb;
        const char* text;
    } cases[] = {
        {-1, " none"},         {0, " 0 Kb"},        {1023, " 1023 Kb"},    {1024, " 1.0 Mb"},
        {102399, " 100.0 Mb"}, {102400, " 100 Mb"}, {1048575, " 1023 Mb"}, {2000000, " >1Gb"},
    };
    for (const auto& c : cases) {
        char text[32] = "C:";
        AppendSizeText(c.kb, text, sizeof text);
        EXPECT_EQ(std::string(text), std::string("C:") + c.text) << c.kb;
    }
    char small[6] = "C:";
    // A 6-byte buffer keeps "C: 10" and the terminating NUL, cutting the size text short.
    AppendSizeText(102399, small, sizeof small);
    EXPECT_STREQ(small, "C: 10");
}

// A disc that is not in the drive: the copy asks the insert-disc screen (scene 8) for disc 1
// with reason 5, the disc's mask plus 0x100, and waits on its row with no file open.
TEST_F(SetupScreenTest, AMissingDiscIsAskedForAndTheCopyWaits) {
    Start();
    InstallAt(0);
    ASSERT_EQ(setupState, 3);
    noDiscMode = 0;  // the disc folder holds no tag: no disc in the drive
    game->RunFrames(2);
    // Disc 1's mask with 0x100 added; reason 5 is the copy's.
    EXPECT_EQ(neededDiscMask, 0x101);
    EXPECT_EQ(discWaitReason, 5);
    EXPECT_EQ(setupRow, 0);
    // -2 marks the copy waiting on row 0 with no source open.
    EXPECT_EQ(copySource, -2);
    bool asked = false;
    for (const RecordedSceneChange& c : game->sceneChanges) asked |= c.from == 51 && c.to == 8;
    EXPECT_TRUE(asked);
    // noDiscMode is global, so it is set back for the tests that follow.
    noDiscMode = 1;
}

// Once the last file is copied, the first status line tells of the registry keys.
TEST_F(SetupScreenTest, AfterTheLastFileTheStatusTellsOfTheRegistryKeys) {
    Start();
    InstallAt(3);
    // Level 3 copies every row, so the row reaches tableRows while still on page 3.
    game->RunUntil([] { return setupRow == tableRows; }, 200, "the end of the table");
    EXPECT_EQ(setupState, 3);
    EXPECT_STREQ(setupStatusText, "Creating Registry Keys ...");
}

// Every button of the table: its rows (x 555-639), hotspot, frames hovered and normal, place
// and depth, on each page it shows on.
TEST_F(SetupScreenTest, EveryButtonsRowsFramesAndDepth) {
    Preinstall("3", 3);
    Start();
    struct Case {
        int32_t page, top, bottom, hotspot;
        uint32_t sprite;  // 51.7.n
        int hovered, normal, y, depth;
    };
    for (const Case& c :
         {Case{0, 315, 344, 11, 1, 1, 2, 0, 0}, Case{1, 405, 434, 13, 1, 3, 4, 90, 51},
          Case{11, 405, 434, 11, 1, 1, 2, 90, 51}, Case{11, 270, 299, 21, 3, 1, 2, 0, 0},
          Case{11, 315, 344, 23, 3, 3, 4, 0, 51}, Case{12, 270, 299, 21, 3, 1, 2, 0, 0},
          Case{12, 405, 434, 23, 3, 3, 4, 90, 51}, Case{5, 360, 389, 15, 1, 5, 6, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " hotspot " << c.hotspot);
        setupState = c.page;
        // Needing no space keeps the Install button shown on page 11.
        neededKB = 0;
        const ResourceNumber sprite = MakeResourceNumber(51, rtSprite, c.sprite);
        // The top and bottom rows of each button are inclusive, and x 555 is its first column.
        for (int y : {c.top, c.bottom}) {
            game->Hover(555, y);
            EXPECT_EQ(cursorHotspot, c.hotspot) << y;
            const DLREC* r = SpriteRecord(sprite, c.hovered);
            ASSERT_NE(r, nullptr) << y;
            EXPECT_EQ(r->Z, c.depth);
            EXPECT_EQ(screen_test::AddedAt(*r).x, 0);
            EXPECT_EQ(screen_test::AddedAt(*r).y, c.y);
        }
        // One row above and one below fall outside the button and show its plain frame at the same
        // depth.
        for (int y : {c.top - 1, c.bottom + 1}) {
            game->Hover(600, y);
            EXPECT_NE(cursorHotspot, c.hotspot) << y;
            const DLREC* r = SpriteRecord(sprite, c.normal);
            ASSERT_NE(r, nullptr) << y;
            EXPECT_EQ(r->Z, c.depth);
        }
        game->Hover(554, (c.top + c.bottom) / 2);
        EXPECT_NE(cursorHotspot, c.hotspot) << "left of the column";
    }
}

// The screen's story words and its sprites and sounds.
TEST_F(SetupScreenTest, StoryWordsSpritesAndSounds) {
    // The screen's words with their kind and value: the page state is saved, the blink time is
    // not, and the sprites and sounds are fixed resources of scene 51.
    ExpectStoryWords({
        {"setupPanelLine", swSaved, 0},
        {"setupBlinkTime", swTransient, 0},
        {"setupCursorOn", swSaved, 0},
        {"scrollHintState", swSaved, 0},
        {"setupError", swSaved, 0},
        {"targetDriveFreeKB", swSaved, 0},
        {"installedLevel", swSaved, 0},
        {"installedLevelKB", swSaved, 0},
        {"reinstalling", swSaved, 0},
        {"copiedKB", swSaved, 0},
        {"copyBytesLeft", swSaved, 0},
        {"setupButtonSprite", swConstant, StoryResourceNumber(51, 7, 1)},
        {"setupRunSprite", swConstant, StoryResourceNumber(51, 7, 3)},
        {"setupProgressSprite", swConstant, StoryResourceNumber(51, 7, 4)},
        {"setupPanelSprite", swConstant, StoryResourceNumber(51, 7, 5)},
        {"setupConfirmSound", swConstant, StoryResourceNumber(51, 8, 1)},
        {"setupRefuseSound", swConstant, StoryResourceNumber(51, 8, 2)},
        {"setupScrollSound", swConstant, StoryResourceNumber(51, 8, 3)},
        {"setupPageSound", swConstant, StoryResourceNumber(51, 8, 4)},
    });
}

}  // namespace
