// What the set-up needs of the platform: set-up mode's limit on changes, the execute
// permission of copies, refused registry writes, the Windows folder, programs started in the
// current folder, and the program-group converter with its desktop entries.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_groups.h"
#include "platform/registry.h"
#include "platform_fixture.h"
#include "tests/support/setup_ini.h"

namespace {

namespace fs = std::filesystem;

using SetupServices = PlatformTest;

// Registry key whose Programs value names the folder the converter writes groups into; the
// Converter fixture and each refusal case set it.
const char* const shellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// True only when the game path opens for writing and the one-byte write closes without error; used
// to probe whether the change limit lets a write through.
bool Writes(const std::string& gamePath) {
    std::FILE* f = PlatOpenFile(gamePath.c_str(), "wb");
    if (!f) return false;
    std::fputs("x", f);
    return std::fclose(f) == 0;
}

// With the limit on, every change outside the user folder and the named folders is refused, from
// new files and appends to renames and folder removal, while reading still works.
TEST_F(SetupServices, TheLimitRefusesChangesOutsideTheUserFolderAndNamedFolders) {
    // C: (root/c) lies outside the per-user folder (root/user) here.
    WriteHost("c/OLD.TXT", "old");
    WriteHost("c/KEEP/A.TXT", "a");
    const std::string user = root + "/user";
    PlatLimitChanges(true);
    EXPECT_FALSE(Writes("C:\\NEW.TXT"));
    EXPECT_EQ(PlatOpenFile("C:\\OLD.TXT", "ab"), nullptr);
    EXPECT_EQ(PlatOpenFile("C:\\OLD.TXT", "r+b"), nullptr);
    EXPECT_EQ(PlatCreateFolder("C:\\NEW"), pfFailed);
    // Asking for a folder that already exists gives pfExists even under the limit, since nothing
    // would change.
    EXPECT_EQ(PlatCreateFolder("C:\\KEEP"), pfExists);  // nothing changes
    EXPECT_FALSE(PlatRemoveFile("C:\\OLD.TXT"));
    EXPECT_FALSE(PlatRenameFile("C:\\OLD.TXT", "C:\\MOVED.TXT"));
    EXPECT_FALSE(PlatRemoveFolder("C:\\KEEP"));
    EXPECT_FALSE(Writes("ERROR.LOG"));                    // the current folder (root)
    std::FILE* read = PlatOpenFile("C:\\OLD.TXT", "rb");  // reading is no change
    ASSERT_NE(read, nullptr);
    std::fclose(read);

    // The per-user folder takes every change, but not through a link that leads out of it.
    EXPECT_TRUE(Writes(user + "/settings.txt"));
    EXPECT_EQ(PlatCreateFolder((user + "/made").c_str()), pfOk);
    // A link inside the user folder leading to C: must not carry writes, removals or renames out
    // through it.
    fs::create_directory_symlink(root + "/c", user + "/link");
    EXPECT_FALSE(Writes(user + "/link/VIA.TXT"));
    EXPECT_FALSE(PlatRemoveFile((user + "/link/OLD.TXT").c_str()));
    // A rename is refused when its destination is outside the allowed folders, even though its
    // source is inside.
    EXPECT_FALSE(PlatRenameFile((user + "/settings.txt").c_str(), "C:\\STOLEN.TXT"));
    EXPECT_TRUE(PlatInUserFolder((user + "/settings.txt").c_str()));
    EXPECT_FALSE(PlatInUserFolder((user + "/link/OLD.TXT").c_str()));
    EXPECT_FALSE(PlatInUserFolder("C:\\OLD.TXT"));

    // A named folder takes changes in it and below it, even before it exists.
    ASSERT_TRUE(PlatAllowChangesIn("C:\\INSTALL"));
    EXPECT_EQ(PlatCreateFolder("C:\\INSTALL"), pfOk);
    EXPECT_TRUE(Writes("C:\\INSTALL\\GAME.EXE"));
    EXPECT_EQ(PlatCreateFolder("C:\\INSTALL\\SUB"), pfOk);
    EXPECT_TRUE(PlatRemoveFolder("C:\\INSTALL\\SUB"));
    EXPECT_TRUE(PlatRemoveFile("C:\\INSTALL\\GAME.EXE"));
    EXPECT_FALSE(Writes("C:\\INSTALLED.TXT"));  // a name that only starts like it
    // A path that climbs out of the named folder with .. is judged by where it ends up, above that
    // folder, and refused.
    EXPECT_FALSE(Writes("C:\\INSTALL\\..\\NEW.TXT"));

    // Off again, and on again without the named folders.
    PlatLimitChanges(false);
    EXPECT_TRUE(Writes("C:\\NEW.TXT"));
    PlatLimitChanges(true);
    // Turning the limit back on has forgotten the folder named before.
    EXPECT_FALSE(Writes("C:\\INSTALL\\GAME.EXE"));
    // None of the refused changes reached the host files.
    EXPECT_EQ(ReadHost("c/OLD.TXT"), "old");
    EXPECT_FALSE(fs::exists(root + "/ERROR.LOG"));
    EXPECT_FALSE(fs::exists(root + "/c/STOLEN.TXT"));
    // Resetting the platform turns the limit off again.
    PlatResetForTests(root.c_str());
    EXPECT_TRUE(Writes("C:\\AFTER.TXT"));
}

// A source with execute bits gives the destination execute wherever it may be read, so 0640
// becomes 0750. A source without them clears them, so 0755 becomes 0644. Write bits stay as they
// were.
TEST_F(SetupServices, ACopyTakesTheExecutePermissionOfItsSource) {
    WriteHost("c/DISC/PROG", "#!/bin/sh\n");
    WriteHost("c/DISC/DATA", "data");
    WriteHost("c/GAME/PROG", "#!/bin/sh\n");
    WriteHost("c/GAME/DATA", "data");
    // 0555 leaves the source without write permission, like a file on a disc; its bits must still
    // copy.
    ASSERT_EQ(chmod((root + "/c/DISC/PROG").c_str(), 0555), 0);  // a read-only disc
    ASSERT_EQ(chmod((root + "/c/GAME/PROG").c_str(), 0640), 0);
    ASSERT_EQ(chmod((root + "/c/GAME/DATA").c_str(), 0755), 0);
    EXPECT_TRUE(PlatCopyExecutePermission("C:\\DISC\\PROG", "C:\\GAME\\PROG"));
    EXPECT_TRUE(PlatCopyExecutePermission("C:\\DISC\\DATA", "C:\\GAME\\DATA"));
    struct stat st {};
    ASSERT_EQ(stat((root + "/c/GAME/PROG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u) << "execute where it may be read, still writable";
    ASSERT_EQ(stat((root + "/c/GAME/DATA").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // A missing source or a missing destination each fails.
    EXPECT_FALSE(PlatCopyExecutePermission("C:\\DISC\\NONE", "C:\\GAME\\PROG"));
    EXPECT_FALSE(PlatCopyExecutePermission("C:\\DISC\\PROG", "C:\\GAME\\NONE"));
    PlatLimitChanges(true);
    // Changing permissions is a change, so it is refused under the limit outside the allowed
    // folders.
    EXPECT_FALSE(PlatCopyExecutePermission("C:\\DISC\\PROG", "C:\\GAME\\DATA"));
}

TEST_F(SetupServices, InjectedRegistryWriteFailuresRefuseValueWrites) {
    const char* key = "Software\\Tarnvale - The Quil";
    char buf[64];
    // After this call the first value write succeeds and the next two are refused with
    // regAccessDenied. Later writes succeed again, and key creation in between is not counted.
    PlatInjectRegistryWriteFailure(2, 1);
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, key, nullptr, "C:\\TV-QUIL"), regOk);
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, key, nullptr, "other"), regAccessDenied);
    EXPECT_EQ(PlatRegWriteDword(hkLocalMachine, key, "n", 5), regAccessDenied);
    EXPECT_EQ(PlatRegCreateKey(hkLocalMachine, "Software\\New"), regOk);  // keys are not values
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, key, nullptr, "third"), regOk);
    ASSERT_EQ(PlatRegReadString(hkLocalMachine, key, nullptr, buf, sizeof buf), regOk);
    EXPECT_STREQ(buf, "third");
    uint32_t n = 0;
    // The refused dword write left no value behind.
    EXPECT_EQ(PlatRegReadDword(hkLocalMachine, key, "n", &n), regNotFound);
    PlatInjectRegistryWriteFailure(1);
    PlatRegUseMemory();  // a new store forgets it
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, key, nullptr, "x"), regOk);
}

// The Windows folder defaults to C:\WINDOWS, which exists on the host after the reset. A name set
// for it is returned exactly as given, trailing backslash included, and nullptr restores the
// default.
TEST_F(SetupServices, TheWindowsFolderCanBeNamed) {
    char buf[64];
    ASSERT_TRUE(PlatGetWindowsFolder(buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_TRUE(fs::is_directory(root + "/c/WINDOWS"));
    PlatSetWindowsFolder("C:\\WINDOWS\\");
    ASSERT_TRUE(PlatGetWindowsFolder(buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\WINDOWS\\");
    // Five bytes cannot hold the name and its terminator, so the call fails.
    EXPECT_FALSE(PlatGetWindowsFolder(buf, 5));
    PlatSetWindowsFolder(nullptr);
    ASSERT_TRUE(PlatGetWindowsFolder(buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\WINDOWS");
}

// A program starts in the platform's current folder, not in the process's working folder.
TEST_F(SetupServices, AProgramStartsInTheCurrentFolder) {
    // The script writes its working folder into the file named by its first argument.
    WriteHost("c/GAME/THEQUIL.EXE", "#!/bin/sh\npwd > \"$1\"\n");
    ASSERT_EQ(chmod((root + "/c/GAME/THEQUIL.EXE").c_str(), 0755), 0);
    const std::string out = root + "/where.txt";
    // The folder is given in lower case but resolves to the host's GAME folder.
    ASSERT_TRUE(PlatChangeFolder("C:\\game"));
    const char* argv[] = {"THEQUIL.EXE", out.c_str(), nullptr};
    const int pid = PlatStartProgram("C:\\GAME\\THEQUIL.EXE", argv);
    ASSERT_GT(pid, 0);
    int code = -1;
    ASSERT_TRUE(PlatWaitProgram(pid, &code));
    EXPECT_EQ(code, 0);
    // pwd shows the host path of the platform's current folder, not the test process's folder.
    EXPECT_EQ(ReadHost("where.txt"), root + "/c/GAME\n");
}

// ---- The program-group converter.

const char* const setupIni = setupIniSample;

// Groups come from the progman.groups section, each key naming a section of items, and sections
// not listed there are ignored. An item gives its title, command and folder. The quoted title
// keeps its comma, and the command and folder keep theirs unquoted.
TEST_F(SetupServices, SetupIniIsReadIntoGroupsAndItems) {
    const std::string text = std::string(setupIni) +
                             "[other]\nnot an item\n"
                             "[progman.groups]\ngroup2=Second/Group\n[GROUP2]\n"
                             "\"A, B\", C:\\My Games,old\\X.EXE -a -b,,0,, \"C:\\My Games,old\"\n"
                             "broken line\n\"no folder\", C:\\X.EXE\n";
    const auto groups = PlatParseProgramGroups(text.data(), text.size());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Tarnvale - The Quil");
    ASSERT_EQ(groups[0].items.size(), 3u);
    // None of the sample's own items is bad.
    EXPECT_EQ(groups[0].badItems, 0);
    EXPECT_EQ(groups[0].items[0].title, "The Quil");
    EXPECT_EQ(groups[0].items[0].command, "C:\\TV-QUIL\\THEQUIL.EXE /simcd");
    EXPECT_EQ(groups[0].items[0].folder, "C:\\TV-QUIL");
    EXPECT_EQ(groups[0].items[1].title, "Uninstall/Reinstall");
    EXPECT_EQ(groups[0].items[2].command, "C:\\TV-QUIL\\MANUAL.DOC");
    EXPECT_EQ(groups[1].name, "Second/Group");
    ASSERT_EQ(groups[1].items.size(), 1u);
    EXPECT_EQ(groups[1].items[0].title, "A, B");
    EXPECT_EQ(groups[1].items[0].command, "C:\\My Games,old\\X.EXE -a -b");
    EXPECT_EQ(groups[1].items[0].folder, "C:\\My Games,old");
    // The line with no commas and the item with no folder are both skipped and counted as bad for
    // the second group.
    EXPECT_EQ(groups[1].badItems, 2);
}

// A program becomes an Application entry. Its Exec quotes the host path and each argument, puts
// two backslashes before $ and `, and doubles %. A .doc command becomes a Link entry with a
// percent-encoded file URL. A command on an unmapped drive gives no entry.
TEST_F(SetupServices, DesktopEntriesQuoteWhatTheirRulesReserve) {
    std::string text;
    // The item is given as title, command and folder; drive C: maps to the host's root/c.
    ASSERT_TRUE(PlatDesktopEntry({"Run \"it\"", "C:\\A $B\\`C`%\\GO.EXE /x y", "C:\\A $B"}, &text));
    const std::string host = root + "/c/A $B";
    EXPECT_EQ(text,
              "[Desktop Entry]\nType=Application\nName=Run \"it\"\n"
              "Exec=\"" +
                  root +
                  "/c/A \\\\$B/\\\\`C\\\\`%%/GO.EXE\" \"/x\" \"y\"\n"
                  "Path=" +
                  host + "\nTerminal=false\n");
    // A leading space in the name is written as \s; in the URL a space becomes %20 and a % becomes
    // %25.
    ASSERT_TRUE(PlatDesktopEntry({" Manual", "C:\\Docs 1\\read me%.doc", "C:\\Docs 1"}, &text));
    EXPECT_EQ(text, "[Desktop Entry]\nType=Link\nName=\\sManual\nURL=file://" + root +
                        "/c/Docs%201/read%20me%25.doc\n");
    EXPECT_FALSE(PlatDesktopEntry({"x", "Q:\\UNMAPPED.EXE", "C:\\"}, &text));
}

// Starts as the program does at start-up: C: mapped into the per-user folder, and the registry's
// Programs folder inside it, so the converter may write there.
class Converter : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // As at start: C: inside the per-user folder.
        fs::create_directories(root + "/user/c/WINDOWS");
        // C: now maps to root/user/c instead of root/c, which lies outside the user folder.
        PlatSetDriveFolder('C', (root + "/user/c").c_str());
        PlatRegWriteString(hkCurrentUser, shellFolders, "Programs",
                           "C:\\WINDOWS\\Start Menu\\Programs");
        // Where the sample's group should land: the mapped Programs folder plus the group's name.
        group = root + "/user/c/WINDOWS/Start Menu/Programs/Tarnvale - The Quil";
    }
    std::string group;  // the group's folder, host path
};

TEST_F(Converter, MakesOneEntryPerItemInTheGroupFolder) {
    WriteHost("user/c/WINDOWS/SETUP.INI", setupIni);
    WriteHost("user/c/TV-QUIL/THEQUIL.EXE", "x");
    ASSERT_TRUE(PlatConvertProgramGroups());
    size_t entries = 0;
    // Only regular files count, so there must be exactly one entry for each of the sample's three
    // items.
    for (const auto& e : fs::directory_iterator(group)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 3u);
    // ReadHost takes a path relative to root, so root and its slash are cut off the front of the
    // group path.
    const std::string gameEntry = ReadHost(group.substr(root.size() + 1) + "/The Quil.desktop");
    EXPECT_NE(gameEntry.find("Exec=\"" + root + "/user/c/TV-QUIL/THEQUIL.EXE\" \"/simcd\"\n"),
              std::string::npos)
        << gameEntry;
    // The slash in "Uninstall/Reinstall", a path separator on the host, becomes a dash in the file
    // name.
    EXPECT_TRUE(fs::exists(group + "/Uninstall-Reinstall.desktop"));
    EXPECT_TRUE(fs::exists(group + "/The Quil Manual.desktop"));
    // Again: the entries are written over.
    EXPECT_TRUE(PlatConvertProgramGroups());
}

// A title or group name holding a NUL byte ends at it: the entry keeps its ".desktop" name.
// A title that starts with one is no name: that item is refused and the run reports it.
TEST_F(Converter, ANulByteEndsATitleOrAGroupName) {
    using namespace std::string_literals;
    WriteHost("user/c/TV-QUIL/THEQUIL.EXE", "x");
    // The s suffix makes these literals std::string, so the NUL bytes inside them are written to
    // the file instead of ending the text.
    WriteHost("user/c/WINDOWS/SETUP.INI",
              "[progman.groups]\ngroup1=Tarnvale - The Quil\0tail\n[group1]\n"
              "\"The Quil\0.sh\", C:\\TV-QUIL\\THEQUIL.EXE,,0,, \"C:\\TV-QUIL\"\n"s);
    ASSERT_TRUE(PlatConvertProgramGroups());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(group)) names.push_back(e.path().filename());
    // A single file: the title ended at its NUL, so no name with the text after it was made.
    EXPECT_EQ(names, std::vector<std::string>{"The Quil.desktop"});
    EXPECT_NE(
        ReadHost(group.substr(root.size() + 1) + "/The Quil.desktop").find("\nName=The Quil\n"),
        std::string::npos);

    WriteHost("user/c/WINDOWS/SETUP.INI",
              "[progman.groups]\ngroup1=G\n[group1]\n"
              "\"\0x\", C:\\TV-QUIL\\THEQUIL.EXE,,0,, \"C:\\TV-QUIL\"\n"s);
    // A title that begins with NUL is empty, so the item is refused and the run fails, leaving the
    // group's folder empty.
    EXPECT_FALSE(PlatConvertProgramGroups());
    const std::string g = root + "/user/c/WINDOWS/Start Menu/Programs/G";
    EXPECT_TRUE(fs::is_empty(g));
}

// Each case must fail and write nowhere: not in the outside folder, and not even the Start Menu
// folder under the mapped C:.
TEST_F(Converter, RefusesWhatItCannotDoSafely) {
    struct Case {
        const char* what;
        const char* ini;       // nullptr: no file
        const char* programs;  // the registry's Programs folder
    };
    const std::string outside = root + "/elsewhere";
    // The cases cover no input, a Programs folder outside the per-user folder either directly or
    // through a link, a group name that would climb out of Programs, and an item that cannot be
    // parsed.
    const Case cases[] = {
        {"no SETUP.INI", nullptr, "C:\\WINDOWS\\Start Menu\\Programs"},
        {"Programs outside the per-user folder", setupIni, outside.c_str()},
        {"Programs through a link out of it", setupIni, "C:\\LINK"},
        {"a group named ..", "[progman.groups]\ngroup1=..\n[group1]\n", "C:\\P"},
        {"an item it cannot read", "[progman.groups]\ngroup1=G\n[group1]\nnonsense\n", "C:\\P"},
    };
    fs::create_directories(outside);
    // C:\LINK lies inside the per-user C: but leads to the outside folder.
    fs::create_directory_symlink(outside, root + "/user/c/LINK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without SETUP.INI and writes its own only if it has one.
        fs::remove(root + "/user/c/WINDOWS/SETUP.INI");
        if (c.ini) WriteHost("user/c/WINDOWS/SETUP.INI", c.ini);
        PlatRegWriteString(hkCurrentUser, shellFolders, "Programs", c.programs);
        EXPECT_FALSE(PlatConvertProgramGroups());
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_FALSE(fs::exists(root + "/user/c/WINDOWS/Start Menu"));
    }
}

}  // namespace
