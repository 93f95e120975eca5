/*
 * Exercises the engine's host wrappers for drives, folders and files, small output buffers, the
 * registry and starting programs, each against the platform fakes that EngineEnvSetUp prepares
 * under the root folder it returns. Drives are set per letter through PlatSetDrive, and registry
 * keys are written straight through the platform calls. Files are created under root, so the
 * engine's backslash paths, matched without regard to case, can be checked against the host file
 * system.
 */
#include "engine/utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/support/engine_env.h"

namespace fs = std::filesystem;

namespace {

class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override { root = EngineEnvSetUp(); }
    void TearDown() override { EngineEnvTearDown(); }
    std::string root;
};

// Defaults give 8 * 512 = 4096 bytes per cluster; the total is made 2 * free + 1, so it is always
// larger than the free count; readable controls both the space and the label queries.
PlatDriveInfo Drive(int type, uint32_t freeClusters, uint32_t spc = 8, uint32_t bps = 512,
                    bool readable = true) {
    PlatDriveInfo d{};
    d.type = type;
    d.sectorsPerCluster = spc;
    d.bytesPerSector = bps;
    d.freeClusters = freeClusters;
    d.totalClusters = freeClusters * 2u + 1;
    d.spaceReadable = readable;
    d.labelReadable = readable;
    std::strcpy(d.label, "QUIL_CD1");
    return d;
}

// Only fixed and remote drives with readable space report a value. For example, 1000 clusters *
// 4096 bytes / 1024 = 4000 KB, and 3 * 1000 bytes / 1024 = 2.93, which becomes 2. A free space of
// about 2^51 bytes comes back as 1000000000. CD-ROM, removable, RAM-disk, unreadable and absent
// drives all give -1.
TEST_F(UtilitiesTest, DriveFreeKilobytes) {
    struct Case {
        PlatDriveInfo drive;
        int32_t kb;
    } cases[] = {
        {Drive(dtFixed, 1000), 4000},
        {Drive(dtRemote, 3, 1, 1000), 2},                      // 2.93 KB, fraction dropped
        {Drive(dtFixed, 0xFFFFFFF0u, 128, 4096), 1000000000},  // far beyond 953 GB
        {Drive(dtCdRom, 1000), -1},
        {Drive(dtRemovable, 1000), -1},
        {Drive(dtRamDisk, 1000), -1},
        {Drive(dtFixed, 1000, 8, 512, false), -1},
    };
    for (const Case& c : cases) {
        PlatSetDrive('E', &c.drive);
        EXPECT_EQ(GetDriveFreeKB("E:\\"), c.kb) << c.drive.type << " " << c.drive.freeClusters;
    }
    PlatSetDrive('Q', nullptr);
    EXPECT_EQ(GetDriveFreeKB("Q:\\"), -1);
}

// The 8-character label needs 9 bytes, so 8 fails with "err"; when "err" itself does not fit, as
// with 3 or 2 bytes, the buffer becomes empty instead. After every call, buf[size] must still be
// '#'.
TEST_F(UtilitiesTest, VolumeLabel) {
    struct Case {
        bool readable;
        size_t size;
        int result;
        const char* text;
    } cases[] = {
        {false, 3, 0, ""},        {false, 4, 0, "err"},
        {true, 9, 1, "QUIL_CD1"}, {true, 8, 0, "err"},  // label does not fit
        {true, 2, 0, ""},
    };
    for (const Case& c : cases) {
        PlatDriveInfo d = Drive(dtCdRom, 0, 8, 512, c.readable);
        PlatSetDrive('D', &d);
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(GetVolumeLabel("D:\\", buf, c.size), c.result) << c.size;
        EXPECT_STREQ(buf, c.text) << c.size;
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
    }
}

// CreateFolder returns 1 for a new folder, 2 for one that already exists under any case, and 0
// when the parent is missing. A removal succeeds once only, and a folder can be removed only after
// it is empty.
TEST_F(UtilitiesTest, FoldersAndFiles) {
    EXPECT_EQ(CreateFolder("INSTALL"), 1);
    EXPECT_EQ(CreateFolder("install"), 2);
    EXPECT_EQ(CreateFolder("NOPE\\DEEPER"), 0);
    EngineEnvWriteFile(root + "/INSTALL/A.TXT", "a");
    EXPECT_EQ(RemoveFolder("INSTALL"), 0);  // not empty
    EXPECT_EQ(RemoveFile("install\\a.txt"), 1);
    EXPECT_EQ(RemoveFile("INSTALL\\A.TXT"), 0);
    EXPECT_EQ(ChangeFolder("INSTALL"), 1);
    EXPECT_EQ(ChangeFolder("MISSING"), 0);
    EXPECT_EQ(ChangeFolder(".."), 1);
    EXPECT_EQ(RemoveFolder("INSTALL"), 1);
    EXPECT_FALSE(fs::exists(root + "/INSTALL"));
}

// Files are deleted and subfolders are kept, so GAME and its SUB stay. FLAT, which held only a
// file, is removed along with its file. A missing folder gives 0.
TEST_F(UtilitiesTest, DeleteFolderContents) {
    EngineEnvWriteFile(root + "/GAME/QUIL001.RES", "1");
    EngineEnvWriteFile(root + "/GAME/THEQUIL.EXE", "2");
    EngineEnvWriteFile(root + "/GAME/SUB/KEEP.TXT", "3");
    EXPECT_EQ(DeleteFolderContents("game"), 1);
    EXPECT_FALSE(fs::exists(root + "/GAME/QUIL001.RES"));
    EXPECT_FALSE(fs::exists(root + "/GAME/THEQUIL.EXE"));
    EXPECT_TRUE(fs::exists(root + "/GAME/SUB/KEEP.TXT"));

    EngineEnvWriteFile(root + "/FLAT/A", "1");
    EXPECT_EQ(DeleteFolderContents("FLAT"), 1);
    EXPECT_FALSE(fs::exists(root + "/FLAT"));

    EXPECT_EQ(DeleteFolderContents("MISSING"), 0);

    // A host file whose name holds backslashes is no way out of the folder.
    EngineEnvWriteFile(root + "/KEEP.TXT", "k");
    // The host name contains the literal characters "..\", which must stay part of the file name
    // inside ODD rather than lead to KEEP.TXT one level up.
    EngineEnvWriteFile(root + "/ODD/..\\KEEP.TXT", "o");
    EXPECT_EQ(DeleteFolderContents("ODD"), 1);
    EXPECT_TRUE(fs::exists(root + "/KEEP.TXT"));
}

TEST_F(UtilitiesTest, DeleteFolderContentsRefusesRoots) {
    EngineEnvWriteFile(root + "/c/PRECIOUS.TXT", "x");
    EngineEnvWriteFile(root + "/c/SUB/X", "x");
    EngineEnvWriteFile(root + "/TOP.TXT", "x");
    // Drive C resolves to the "c" folder under root, and F is mapped onto root itself, so every
    // root form in the list below lands inside the test folder.
    PlatSetDriveFolder('F', root.c_str());
    // Only roots inside the test folder are handed to the deletion itself.
    for (const char* folder :
         {"C:", "C:\\", "c:\\.", "C:\\SUB\\..", "C:\\SUB\\..\\..", "F:", "F:\\"}) {
        // Each of these forms resolves to a drive root, including those that climb back up with
        // "..", so each one is refused with 0 and nothing is deleted.
        EXPECT_EQ(DeleteFolderContents(folder), 0) << folder;
    }
    EXPECT_TRUE(fs::exists(root + "/c/PRECIOUS.TXT"));
    EXPECT_TRUE(fs::exists(root + "/TOP.TXT"));
    EXPECT_EQ(DeleteFolderContents("C:\\SUB"), 1);
    EXPECT_FALSE(fs::exists(root + "/c/SUB/X"));

    // The file-system root is checked without ever deleting from it.
    struct Case {
        const char* folder;
        bool root;
    } cases[] = {{"", true},          {"/", true},        {"//", true},   {"/tmp/..", true},
                 {"/usr/./..", true}, {"C:\\SUB", false}, {"/tmp", false}};
    // Empty, repeated-slash and dot-dot forms that normalise to "/" count as the file-system root;
    // a drive subfolder and /tmp do not.
    for (const Case& c : cases) EXPECT_EQ(IsDriveOrFileSystemRoot(c.folder), c.root) << c.folder;
}

TEST_F(UtilitiesTest, PathsIntoSmallBuffers) {
    char windows[PLAT_MAX_PATH];
    ASSERT_TRUE(PlatGetWindowsFolder(windows, sizeof windows));
    size_t len = std::strlen(windows);
    char buf[PLAT_MAX_PATH];
    std::strcpy(buf, "keep");
    // A size equal to the string length leaves no room for the zero, so the call fails and the
    // buffer keeps "keep".
    EXPECT_EQ(GetWindowsFolder(buf, len), 0);  // no room for the zero
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(GetWindowsFolder(buf, len + 1), 1);
    EXPECT_STREQ(buf, windows);

    // An 8-byte buffer fits "C:\QUIL" (7 characters plus the zero) but not the longer path; an
    // empty path fails as well.
    EXPECT_EQ(GetShortPath("C:\\Program Files\\The Quil", buf, 8), 0);
    EXPECT_EQ(GetShortPath("C:\\QUIL", buf, 8), 1);
    EXPECT_STREQ(buf, "C:\\QUIL");
    EXPECT_EQ(GetShortPath("", buf, 8), 0);
}

TEST_F(UtilitiesTest, Registry) {
    const char* key = "Software\\Tarnvale - The Quil\\cd1path";
    char buf[128];
    std::strcpy(buf, "junk");
    // A missing key gives 0 and empties the buffer.
    EXPECT_EQ(ReadRegistryString(key, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    // A key only under HKEY_CURRENT_USER is found.
    PlatRegCreateKey(hkCurrentUser, key);
    ASSERT_EQ(PlatRegWriteString(hkCurrentUser, key, nullptr, "E:\\"), regOk);
    EXPECT_EQ(ReadRegistryString(key, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "E:\\");

    // HKEY_LOCAL_MACHINE wins when both have it.
    EXPECT_EQ(WriteRegistryString(key, "D:\\"), 0);
    EXPECT_EQ(ReadRegistryString(key, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "D:\\");

    // A value that does not fit fails (install_type reads into 5 bytes).
    EXPECT_EQ(WriteRegistryString("Software\\Tarnvale - The Quil\\install_type", "12345"), 0);
    char level[5];
    // "12345" needs 6 bytes, so a 5-byte read fails, even though the key is spelt in different
    // case.
    EXPECT_EQ(ReadRegistryString("SOFTWARE\\Tarnvale - The Quil\\INSTALL_TYPE", level, 5), 0);

    // Deleting removes only the copy the write made, so the current-user value comes back; a
    // second delete then returns nonzero.
    EXPECT_EQ(DeleteRegistryKey(key), 0);
    EXPECT_EQ(ReadRegistryString(key, buf, sizeof buf), 1);  // the HKCU value is left
    EXPECT_STREQ(buf, "E:\\");
    EXPECT_NE(DeleteRegistryKey(key), 0);
}

TEST_F(UtilitiesTest, ProgramsFolder) {
    const char* shell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    char buf[64];
    // With no Programs value, the call returns 0 and still writes a fallback string, cut to fit
    // the buffer (3 characters plus the zero in 4 bytes).
    EXPECT_EQ(GetProgramsFolder(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "1a2s3d4f");
    char tiny[4];
    EXPECT_EQ(GetProgramsFolder(tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "1a2");

    PlatRegCreateKey(hkCurrentUser, shell);
    ASSERT_EQ(PlatRegWriteString(hkCurrentUser, shell, "Programs", "C:\\Start\\Programs"), regOk);
    EXPECT_EQ(GetProgramsFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\Start\\Programs");
    // The stored path does not fit in 4 bytes, so the call returns 0.
    EXPECT_EQ(GetProgramsFolder(tiny, sizeof tiny), 0);
}

TEST_F(UtilitiesTest, RunProgramPassesArgumentsWithoutShell) {
    if (!fs::exists("/usr/bin/touch")) GTEST_SKIP() << "no touch";
    // The space and semicolon must reach touch as one argument, so exactly one file with this
    // whole name should appear.
    std::string odd = root + "/a b;rm -rf x";
    const char* argv[] = {"touch", odd.c_str(), nullptr};
    EXPECT_EQ(RunProgram("/usr/bin/touch", argv), 1);
    // The child runs on its own: one file of exactly that name appears.
    for (int i = 0; i < 2000 && !fs::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fs::exists(odd));
    const char* none[] = {"nothing", nullptr};
    EXPECT_EQ(RunProgram("NOSUCH.EXE", none), 0);
    CloseExplorerWindows();  // a no-op on the host
}

}  // namespace
