// Start-up settings, the one running copy, and whole runs of WinMain headless.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/cutscene_settings.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/threads.h"
#include "tests/engine/shell_test_env.h"

namespace {

// Registry key under local machine: WriteRegistry stores the install folder as its default value
// and puts install_type, cd1path and cd2path in subkeys below it.
const char* const kGameKey = "Software\\Tarnvale - The Quil";

// One row of the start-up table. It holds the program file name and command tail given to
// ReadStartupSettings, the install_type text to store, and the settings and working folder
// expected afterwards. A '@' in a text field is replaced by Expand.
struct StartCase {
    const char* program;
    const char* tail;
    const char* installTypeValue;  // nullptr: no key
    int32_t setupMode, trailerMode, noThreads, installType;
    const char* installFolder;           // "@" stands for the test's root folder
    const char* currentFolder;           // relative to the root ("" = the root)
    const char* aviPath = "/opt/quil/";  // the program's folder, or the path word as typed
};

// Setup1, setup2, SeTuP3 and SETUP (any letter case) give setupMode 2, SETUP4 gives 0, and a
// "/SETUP" tail gives 1. install_type "0" to "3" is read as it stands, a missing key gives -1, and
// "", "4" or "12" give -2 with the program's folder as install folder. With two /PATH words the
// last one wins: "D:\data" becomes install folder "D:\data\".
const StartCase kStartCases[] = {
    {"/opt/quil/setup2.exe", "", "1", 2, 0, 1, 1, "/opt/quil/", "QUILCD"},
    {"/opt/quil/SeTuP3.ExE", "", nullptr, 2, 0, 1, -1, "/opt/quil/", "QUILCD"},
    {"/opt/quil/SETUP4.EXE", "", "2", 0, 0, 0, 2, "C:\\QUIL\\", ""},
    {"/opt/quil/QUILANIM.EXE", "", "0", 0, 1, 1, 0, "C:\\QUIL\\", ""},
    {"/opt/quil/thequil", "/SETUP /NoThreads", "3", 1, 0, 1, 3, "C:\\QUIL\\", ""},
    {"/opt/quil/thequil", "/Trailer", "4", 0, 1, 1, -2, "/opt/quil/", ""},
    {"/opt/quil/thequil", "", "", 0, 0, 0, -2, "/opt/quil/", ""},
    {"/opt/quil/thequil", "", "12", 0, 0, 0, -2, "/opt/quil/", ""},
    {"/opt/quil/thequil", "/path", "1", 0, 0, 0, 1, "C:\\QUIL\\", ""},
    {"/opt/quil/thequil", "/PATH D:\\first /path D:\\data", nullptr, 0, 0, 0, -1, "D:\\data\\", "",
     "D:\\data"},
    {"/opt/quil/setup1.exe", "/path @/disc", "1", 2, 0, 1, 1, "@/disc/", "disc/QUILCD", "@/disc"},
    // Started through a link on the disc from another working folder: the disc's QUILCD.
    {"@/disc/SETUP.EXE", "", "1", 2, 0, 1, 1, "@/disc/", "disc/QUILCD", "@/disc/"},
};

// Builds on ShellTest, whose root is the test's own folder; Expand maps '@' onto that root.
class WinMainTest : public ShellTest {
protected:
    // cd1path, cd2path and the install folder are always written; install_type is skipped for
    // nullptr so a row can test the missing key.
    void WriteRegistry(const char* installTypeValue) {
        std::string key = kGameKey;
        if (installTypeValue)
            PlatRegWriteString(hkLocalMachine, (key + "\\install_type").c_str(), nullptr,
                               installTypeValue);
        PlatRegWriteString(hkLocalMachine, (key + "\\cd1path").c_str(), nullptr, "E:\\");
        PlatRegWriteString(hkLocalMachine, (key + "\\cd2path").c_str(), nullptr, "F:\\");
        PlatRegWriteString(hkLocalMachine, kGameKey, nullptr, "C:\\QUIL");
    }
    // Only the first '@' is replaced. With root "/tmp/r", "@/disc/" becomes "/tmp/r/disc/", and
    // text without '@' comes back unchanged.
    std::string Expand(const char* text) {
        std::string s = text;
        size_t at = s.find('@');
        if (at != std::string::npos) s.replace(at, 1, root);
        return s;
    }
};

// Each row gets a fresh fixture, so the globals, registry and working folder of one row cannot
// leak into the next.
TEST_F(WinMainTest, SwitchesProgramNamesAndRegistry) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(std::string(c.program) + " [" + c.tail + "]");
        TearDown();
        SetUp();
        // Both QUILCD folders exist so that a set-up row can change its working folder into either
        // one.
        std::filesystem::create_directories(root + "/QUILCD");
        std::filesystem::create_directories(root + "/disc/QUILCD");
        WriteRegistry(c.installTypeValue);
        PlatSetProgramFileName(Expand(c.program).c_str());
        EXPECT_TRUE(ReadStartupSettings(Expand(c.tail).c_str()));
        EXPECT_EQ(setupMode, c.setupMode);
        EXPECT_EQ(trailerMode, c.trailerMode);
        EXPECT_EQ(noThreads, c.noThreads);
        EXPECT_EQ(installType, c.installType);
        // Every row expects normal priority and no-disc mode.
        EXPECT_EQ(normalPriority, 1);
        EXPECT_EQ(noDiscMode, 1);
        EXPECT_STREQ(installFolder, Expand(c.installFolder).c_str());
        EXPECT_STREQ(aviPath, Expand(c.aviPath).c_str());
        // The base folder is aviPath with a separator added if it has none: '/' when the path
        // holds any '/', else '\'. So "D:\data" gives "D:\data\" and "@/disc" gives root +
        // "/disc/".
        std::string base = Expand(c.aviPath);
        if (base.back() != '/' && base.back() != '\\')
            base += base.find('/') != std::string::npos ? "/" : "\\";
        EXPECT_EQ(std::string(baseFolder), base) << "the folder the set-up starts from";
        char current[1024];
        PlatGetCurrentFolder(current, sizeof current);
        // An empty currentFolder means the root itself; weakly_canonical makes both sides
        // comparable despite symlinks or spelling.
        std::string want = c.currentFolder[0] ? root + "/" + c.currentFolder : root;
        EXPECT_EQ(std::filesystem::weakly_canonical(current),
                  std::filesystem::weakly_canonical(want));
    }
}

// install_type "4" gives -2, leaves cd1Path empty and falls back to the program's folder, and no
// message box appears.
TEST_F(WinMainTest, BadInstallLevelSkipsTheOtherKeys) {
    WriteRegistry("4");
    PlatSetProgramFileName("/opt/quil/thequil");
    ASSERT_TRUE(ReadStartupSettings(""));  // no-disc mode: no box, start goes on
    EXPECT_EQ(installType, -2);
    EXPECT_STREQ(cd1Path, "");
    EXPECT_STREQ(installFolder, "/opt/quil/");
    EXPECT_EQ(PlatMessageBoxCount(), 0);
}

// A 3000-character path word leaves aviPath and installFolder empty, not cut short, and start-up
// still reports success.
TEST_F(WinMainTest, OverlongPathWordsNeverOverflow) {
    std::string word(3000, 'x');
    PlatSetProgramFileName("/opt/quil/thequil");
    ASSERT_TRUE(ReadStartupSettings(("/path " + word).c_str()));
    EXPECT_STREQ(aviPath, "");
    EXPECT_STREQ(installFolder, "");
}

// The claim made here stands in for an already running copy. WinMain then returns 0 without a
// window and queues exactly one come-forward request.
TEST_F(WinMainTest, SecondCopyHandsOverAndEnds) {
    ASSERT_TRUE(PlatClaimSingleInstance(kWindowClassName));  // the first copy
    PlatSetProgramFileName("/opt/quil/thequil");
    EXPECT_EQ(WinMain(""), 0);
    EXPECT_FALSE(PlatWindowExists());
    EXPECT_TRUE(PlatPollInstanceRequests());   // the first copy is asked to come forward
    EXPECT_FALSE(PlatPollInstanceRequests());  // once
}

// Frames from a scene hook that quits after a few frames.
int32_t framesToQuit;
// Each frame advances gameClock by 1024 and returns 1. With framesToQuit at 5, the fifth call sets
// quitRequest, which the statistics report as "Frames=5".
int32_t QuittingScene() {
    gameClock += 1024;
    if (--framesToQuit <= 0) quitRequest = 1;
    return 1;
}

// The root holds no resources, so start-up fails on RESDIR.DAT. The error reaches both the log and
// a message box, WinMain returns 1, and closingAfterError is set.
TEST_F(WinMainTest, EmptyFolderEndsWithTheResourceError) {
    PlatSetProgramFileName("/opt/quil/thequil");
    EXPECT_EQ(WinMain(""), 1);
    EXPECT_NE(ErrorLog().find("InitResource (RESDIR.DAT)"), std::string::npos);
    EXPECT_NE(std::string(PlatLastMessageBoxText()).find("InitResource (RESDIR.DAT)"),
              std::string::npos);
    EXPECT_EQ(closingAfterError, 1);
}

// The written ResourceFixture lets start-up succeed. WinMain still returns 1 after a normal quit,
// and only the run with shiftHeld set shows the statistics box.
TEST_F(WinMainTest, StatisticsBoxOnlyWithShiftHeldAtTheQuit) {
    for (int shift = 0; shift <= 1; ++shift) {
        SCOPED_TRACE(shift);
        TearDown();
        SetUp();
        ResourceFixture fixture;
        fixture.Write(root);
        PlatSetProgramFileName("/opt/quil/thequil");
        shellHooks.runScene = QuittingScene;
        framesToQuit = 5;
        shiftHeld = shift;
        EXPECT_EQ(WinMain(""), 1);
        EXPECT_EQ(closingAfterError, 0);
        if (shift) {
            ASSERT_EQ(PlatMessageBoxCount(), 1);
            std::string text = PlatLastMessageBoxText();
            EXPECT_EQ(text.rfind("Frames=5, Time=", 0), 0u) << text;
            EXPECT_NE(text.find("AVAIL AFTER, LOAD="), std::string::npos);
        } else {
            EXPECT_EQ(PlatMessageBoxCount(), 0);
        }
    }
}

// Frames from a scene hook that closes the window, or has a signal close it, after a few frames.
int32_t framesToClose;
// Chooses whether ClosingScene raises SIGTERM or posts msgClose.
bool closeBySignal;
// The test is "== 0" rather than "<= 0", so the close happens once, on the fifth frame, and later
// frames do not repeat it.
int32_t ClosingScene() {
    gameClock += 1024;
    if (--framesToClose == 0) {
        if (closeBySignal)
            std::raise(SIGTERM);
        else
            PlatPostMessage(msgClose, 0, 0);
    }
    return 1;
}

// A window close shows the statistics box; a close by a signal (SIGTERM, a terminal's Ctrl-C)
// shows none: the statistics go to standard error and the program ends.
TEST_F(WinMainTest, AClosedWindowShowsTheStatisticsASignalWritesThem) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "window closed");
        TearDown();
        SetUp();
        ResourceFixture fixture;
        fixture.Write(root);
        PlatSetProgramFileName("/opt/quil/thequil");
        // Handlers are installed before the scene raises SIGTERM, and the default handlers are put
        // back after the run so later tests are unaffected.
        PlatCloseOnSignals();
        shellHooks.runScene = ClosingScene;
        framesToClose = 5;
        closeBySignal = bySignal;
        // Standard error is captured because both paths write the statistics there; only the
        // window close also shows them in a box.
        testing::internal::CaptureStderr();
        EXPECT_EQ(WinMain(""), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        EXPECT_EQ(closingAfterError, 0);
        const size_t statistics = err.find("Frames=5, Time=");
        ASSERT_NE(statistics, std::string::npos) << err;
        EXPECT_NE(err.find("AVAIL AFTER, LOAD=", statistics), std::string::npos) << err;
        if (bySignal) {
            EXPECT_EQ(PlatMessageBoxCount(), 0);
            EXPECT_EQ(err.find("[message box]"), std::string::npos) << err;
        } else {
            ASSERT_EQ(PlatMessageBoxCount(), 1);
            EXPECT_EQ(std::string(PlatLastMessageBoxText()).rfind("Frames=5, Time=", 0), 0u);
        }
    }
}

// In set-up mode the path word "D:\foo" gets a '\' before QUILCD. After the resource error, no
// sound thread exists and onePass is 0.
TEST_F(WinMainTest, SetupModeFilmFolderGetsItsSeparator) {
    PlatSetProgramFileName("/opt/quil/SETUP2.EXE");
    EXPECT_EQ(WinMain("/path D:\\foo"), 1);  // no RESDIR.DAT: ends on the error
    EXPECT_STREQ(aviPath, "D:\\foo\\QUILCD");
    EXPECT_EQ(soundThreadHandle, nullptr);
    EXPECT_EQ(onePass, 0);
}

// SetAutorunPolicy(0) writes 0xFF. The first restore, of a value that was absent, writes 0x95 and
// leaves savedAutorunPolicy at 0x10000. A second restore then leaves the later value 7 alone.
TEST_F(WinMainTest, AutorunPolicyIsRestoredOnce) {
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    PlatRegCreateKey(hkCurrentUser, key);
    SetAutorunPolicy(0);
    uint32_t value = 0;
    ASSERT_EQ(PlatRegReadDword(hkCurrentUser, key, "NoDriveTypeAutoRun", &value), regOk);
    EXPECT_EQ(value, 0xFFu);
    RestoreAutorunPolicy();
    PlatRegReadDword(hkCurrentUser, key, "NoDriveTypeAutoRun", &value);
    EXPECT_EQ(value, 0x95u);  // absent at start: written back as 0x95
    EXPECT_EQ(savedAutorunPolicy, 0x10000u);
    PlatRegWriteDword(hkCurrentUser, key, "NoDriveTypeAutoRun", 7);
    RestoreAutorunPolicy();
    PlatRegReadDword(hkCurrentUser, key, "NoDriveTypeAutoRun", &value);
    EXPECT_EQ(value, 7u);
}

// Record the state at the moment ShutDownProgram calls the shutdownGame hook.
bool threadParkedAtShutdownGame, displayThereAtShutdownGame;
int32_t CheckingShutdownGame() {
    threadParkedAtShutdownGame = PlatThreadSuspended(soundThreadHandle);
    displayThereAtShutdownGame = PlatDisplayExists();
    return 1;
}

// The sound thread must already be suspended, and the display still present, when shutdownGame
// runs. Only after that are the thread handle cleared and the display gone.
TEST_F(WinMainTest, ShutDownParksTheSoundThreadBeforeAnyDeviceGoes) {
    OpenDevices();
    ASSERT_EQ(StartSoundThread(), 1);
    shellHooks.shutdownGame = CheckingShutdownGame;
    threadParkedAtShutdownGame = displayThereAtShutdownGame = false;
    EXPECT_EQ(ShutDownProgram(), 1);
    EXPECT_TRUE(threadParkedAtShutdownGame);
    EXPECT_TRUE(displayThereAtShutdownGame);
    EXPECT_EQ(soundThreadHandle, nullptr);
    EXPECT_FALSE(PlatDisplayExists());
}

}  // namespace

namespace {

// Set-up mode refuses every change outside the per-user folder and the install folder, so a
// fatal error leaves no ERROR.LOG on the disc (mode 2) or in the working folder (mode 1).
TEST_F(WinMainTest, SetupModeWritesNothingOutsideTheUserFolder) {
    struct Case {
        const char* program;
        const char* tail;
        const char* logFolder;  // where the log would land, below the root
    };
    // One case enters set-up through the SETUP.EXE name, where the log would go under QUILCD. The
    // other uses a "/setup" tail, where the log would go in the root.
    for (const Case& c : {Case{"SETUP.EXE", "", "/QUILCD"}, Case{"thequil", "/setup", ""}}) {
        SCOPED_TRACE(c.program);
        TearDown();
        SetUp();
        std::filesystem::create_directories(root + "/QUILCD");
        PlatSetProgramFileName((root + "/" + c.program).c_str());
        EXPECT_EQ(WinMain(c.tail), 1);  // no RESDIR.DAT: ends on the error
        EXPECT_NE(std::string(errorText).find("InitResource (RESDIR.DAT)"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(root + c.logFolder + "/ERROR.LOG"));
        // The base folder is the program's folder with a trailing '/'.
        EXPECT_STREQ(baseFolder, (root + "/").c_str());
    }
}

// Run: the shut-down starts the installed game in the install folder (the platform's current
// folder, not the process's working folder).
TEST_F(WinMainTest, RunStartsTheGameInItsFolder) {
    const std::string out = root + "/started.txt";
    // A shell script in place of THEQUIL.EXE records its working folder, writing to a temporary
    // name and then moving it so the poll never reads a partial file.
    EngineEnvWriteFile(root + "/c/TV-QUIL/THEQUIL.EXE",
                       "#!/bin/sh\npwd > '" + out + ".tmp'; mv '" + out + ".tmp' '" + out + "'\n");
    // owner_all includes the execute bit the script needs to run.
    std::filesystem::permissions(root + "/c/TV-QUIL/THEQUIL.EXE",
                                 std::filesystem::perms::owner_all);
    OpenDevices();
    setupMode = 0x65;
    // "C:\TV-QUIL" is expected to resolve to root + "/c/TV-QUIL", where the script lies.
    std::snprintf(setupPathText, sizeof setupPathText, "C:\\TV-QUIL");
    EXPECT_EQ(ShutDownProgram(), 1);
    // The started program runs on its own, so the poll waits up to 1000 × 10 ms, about ten
    // seconds, for its file.
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(EngineEnvReadFile(out), root + "/c/TV-QUIL\n");
}

}  // namespace
