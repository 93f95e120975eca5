// The settings file THEQUIL.INI: first run, fallback folder, the reader's checks, the
// writer's lines and the live and file copies of the doubled settings.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/cutscene_settings.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "platform/files.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "tests/support/engine_env.h"
#include "tests/support/first_run_settings.h"

namespace {

// The exact text WriteSettings produces after a first run with the fixture's values. The first
// test compares the whole file against it.
const char* const firstRunLines = firstRunSettingsLines;

// Returned by the session hook that LiveAndFileCopies installs. SetUp zeroes it.
int32_t sessionMask = 0;

// Each test gets a fresh engine environment with a game folder and a C: folder side by side under
// root. SetUp makes the game folder current, marks the file unread and sets many settings to
// values reading would change, so each test can see what reading set.
class SettingsFile : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        root = EngineEnvSetUp();
        // The game's folder beside C:'s, not above it.
        std::filesystem::create_directory(root + "/game");
        PlatChangeFolder((root + "/game").c_str());
        StartRun();
        filesGameSlot = 0;
        lastUsedGameSlot = 0;
        loadSlot = 0;
        startWithMenu = 0;
        musicVolume = soundVolume = 0;
        autoincrementGameSlot = 1;
        showStatusAndIcon = 0;
        aviCharDelayMs = aviSubtitlesOn = 0;
        // Puts the film settings back to a starting program's values, 20 and 1 for the delay and
        // the subtitles, as the first test checks.
        ResetCutsceneSettings();
        // Drops hooks such as the session-mask function so none carries into the next test.
        ResetSettingsHooks();
        sessionMask = 0;
    }
    void TearDown() override {
        ResetSettingsHooks();
        trailerMode = 0;
        settingsFileRead = 0;
        EngineEnvTearDown();
    }
    // A new run of the program: the settings file is read again.
    static void StartRun() { settingsFileRead = 0; }
    std::string Here() const { return root + "/game/THEQUIL.INI"; }
    std::string OnC() const { return root + "/c/THEQUIL.INI"; }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
    bool NoTemporaryFiles() const { return !Exists(Here() + ".TMP") && !Exists(OnC() + ".TMP"); }
    static std::string Line(const std::string& all, const std::string& key) {
        const size_t at = all.find("\n" + key + "=");
        if (at == std::string::npos) return "<none>";
        return all.substr(at + 1, all.find('\n', at + 1) - at - 1);
    }
};

TEST_F(SettingsFile, FirstRunCreatesTheFileAndWritesEveryLine) {
    // The live film values a program starts with are the defaults too.
    EXPECT_EQ(aviCharDelayMs, 20);
    EXPECT_EQ(aviSubtitlesOn, 1);
    // Before the file is read, exit writes nothing.
    WriteSettings();
    EXPECT_FALSE(Exists(Here()));
    // With no file, reading creates an empty THEQUIL.INI in the game folder and applies the
    // defaults.
    ReadSettings();
    ASSERT_TRUE(Exists(Here()));
    EXPECT_EQ(EngineEnvReadFile(Here()), "");
    EXPECT_EQ(startWithMenu, 1);
    EXPECT_EQ(showStatusAndIcon, 1);
    EXPECT_EQ(aviPath[0], 0);
    // Once the file has been read, exit writes every setting as its own line.
    WriteSettings();
    EXPECT_EQ(EngineEnvReadFile(Here()), firstRunLines);
    EXPECT_FALSE(Exists(OnC()));
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(SettingsFile, AnUnwritableFolderFallsBackToDriveC) {
    // Writes under the current folder fail: the file on C: is read and written.
    EngineEnvWriteFile(OnC(), "MusicVolume=-700\nStartWithMenu=0\n");
    // Opening files for writing under "." now fails, so reading and writing use the file under C:
    // and the game folder gets none.
    PlatInjectWriteOpenFailure(".");
    ReadSettings();
    EXPECT_FALSE(Exists(Here()));
    EXPECT_EQ(musicVolume, -700);
    EXPECT_EQ(startWithMenu, 0);
    musicVolume = -800;
    WriteSettings();
    EXPECT_FALSE(Exists(Here()));
    const std::string written = EngineEnvReadFile(OnC());
    EXPECT_EQ(Line(written, "MusicVolume"), "MusicVolume=-800");
    EXPECT_EQ(Line(written, "StartWithMenu"), "StartWithMenu=0");
    EXPECT_TRUE(NoTemporaryFiles());

    // Both folders fail: without files nothing is read or written and nothing is said.
    std::filesystem::remove(OnC());
    // With C: blocked too and its file removed, reading finds nothing. startWithMenu keeps the
    // earlier 0 instead of taking a default, and writing creates neither file.
    PlatInjectWriteOpenFailure("C:\\");
    StartRun();
    ReadSettings();
    EXPECT_EQ(startWithMenu, 0);
    WriteSettings();
    EXPECT_FALSE(Exists(Here()));
    EXPECT_FALSE(Exists(OnC()));

    // A file in a folder that cannot be written is still read, and kept as it was.
    EngineEnvWriteFile(Here(), "SoundVolume=-900\n");
    StartRun();
    ReadSettings();
    EXPECT_EQ(soundVolume, -900);
    EXPECT_EQ(startWithMenu, 1);
    soundVolume = -100;
    WriteSettings();
    EXPECT_EQ(EngineEnvReadFile(Here()), "SoundVolume=-900\n");
    EXPECT_FALSE(Exists(OnC()));
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(SettingsFile, AFailedWriteAtExitKeepsTheOldFile) {
    const std::string old = std::string(firstRunLines) + "Unknown=1\n";
    ReadSettings();
    // Short writes that stop after 0, 50 and 300 bytes. Each time the old file, unknown line
    // included, must stay byte for byte, and no temporary file may be left.
    for (int64_t bytes : {0, 50, 300}) {
        SCOPED_TRACE(bytes);
        EngineEnvWriteFile(Here(), old);
        musicVolume = -1234;
        PlatInjectShortWrite(bytes);
        WriteSettings();
        // Cleared inside the loop so the next case, and the final write, run without the failure.
        PlatClearFileFailures();
        EXPECT_EQ(EngineEnvReadFile(Here()), old);
        EXPECT_FALSE(Exists(OnC()));
        EXPECT_TRUE(NoTemporaryFiles());
    }
    // The same write without the failure goes through.
    WriteSettings();
    EXPECT_EQ(Line(EngineEnvReadFile(Here()), "MusicVolume"), "MusicVolume=-1234");
}

TEST_F(SettingsFile, ReaderChecksEachValue) {
    // With these 124 characters put before the key on one line, the case below still sets
    // MusicVolume.
    const std::string longKey(124, 'x');
    struct Case {
        std::string file;
        const int32_t* value;
        int32_t expected;
    };
    // Keys match in any case. A value is read after optional spaces and a sign, up to the first
    // non-digit, so "  -300x" gives -300 and "-400=3" gives -400. Values past 32 bits stick at
    // INT32_MAX or INT32_MIN. Values outside a setting's range are clamped (volume -20000 becomes
    // -10000) or replaced (delay 150 becomes 20, play mode 3 becomes 4). A space before the key
    // stops the match, and of two lines for one key the later wins.
    const Case cases[] = {
        {"musicvolume=-20000\n", &musicVolume, -10000},
        {"MusicVolume=500\n", &musicVolume, 0},
        {"MusicVolume=-99999999999\n", &musicVolume, -10000},
        {"MusicVolume=  -300x\n", &musicVolume, -300},
        {"MusicVolume=-400=3\n", &musicVolume, -400},
        {" MusicVolume=-400\n", &musicVolume, 0},
        {longKey + "MusicVolume=-400\n", &musicVolume, -400},
        {"SoundVolume=-2500\r\n", &soundVolume, -2500},
        {"AVIVOLUME=-300", &aviVolume, -300},
        {"AviCharDelayMs=150\n", &aviCharDelayMs, 20},
        {"AviCharDelayMs=-5\n", &aviCharDelayMs, 20},
        {"AviCharDelayMs=100\n", &aviCharDelayMs, 100},
        {"AviCharDelayMs=0\n", &aviCharDelayMs, 0},
        {"AviPlayMode=3\n", &aviPlayMode, 4},
        {"AviPlayMode=2\n", &aviPlayMode, 2},
        {"AviColors=2\n", &aviColors, 2},
        {"AviColors=3\n", &aviColors, 0},
        {"AviSubtitlesOn=0\n", &aviSubtitlesOn, 0},
        {"AviSubtitlesOn=-3\n", &aviSubtitlesOn, 1},
        {"AviInitialSoundReadSamples=99999999999\n", &aviInitialSoundReadSamples, INT32_MAX},
        {"PlayedAvisMask=-99999999999999999999999\n", &playedAvisMask, INT32_MIN},
        {"PlayedAvisMask=+12\n", &playedAvisMask, 12},
        {"AviIncrementalReadWaitMs=abc\n", &aviIncrementalReadWaitMs, 0},
        {"LastUsedGameSlot=12345\n", &lastUsedGameSlot, 0},
        {"LastUsedGameSlot=12345\n", &fileSettings.lastUsedGameSlot, 0},
        {"LastUsedGameSlot=12345\n", &loadSlot, 0},
        {"LastUsedGameSlot=12\n", &lastUsedGameSlot, 12},
        {"LastUsedGameSlot=12\n", &fileSettings.lastUsedGameSlot, 12},
        {"LastUsedGameSlot=12\n", &loadSlot, 12},
        {"MusicVolume=-1\n", &loadSlot, 5},  // no LastUsedGameSlot line: loadSlot stays
        {"LastUsedCD=2\n", &lastUsedCD, 2},
        {"LastUsedCD=10000\n", &lastUsedCD, 0},
        {"AutoincrementGameSlot=0\n", &autoincrementGameSlot, 0},
        {"FilesGameSlot=9990\n", &filesGameSlot, 9990},
        {"FilesGameSlot=-10\n", &filesGameSlot, 0},
        {"Footsteps=\n", &footsteps, 1},
        {"Footsteps\n", &footsteps, 1},
        {"Footsteps=0\n", &footsteps, 0},
        {"WalkerDumb=7\n", &walkerDumb, 1},
        {"PlayVideoOnly=1\n", &playVideoOnly, 1},
        {"ShowStatusAndIcon=0\n", &showStatusAndIcon, 0},
        {"StartWithMenu=0\n", &startWithMenu, 0},
        {"StartWithMenu=5\n", &startWithMenu, 1},
        {"MusicVolume=-1\n", &startWithMenu, 1},
        {"StartWithMenu=0\r\nStartWithMenu=1\r\n", &startWithMenu, 1},
    };
    // loadSlot is set to 5 before each read. The cases can then show whether a LastUsedGameSlot
    // line sets it (12 gives 12, 12345 gives 0) or its absence leaves it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EngineEnvWriteFile(Here(), c.file);
        loadSlot = 5;
        StartRun();
        ReadSettings();
        EXPECT_EQ(*c.value, c.expected);
    }
}

// The reader adds a backslash when the path lacks one and never doubles one already there. Spaces
// inside the value are kept, an empty value stays empty, and a file with no AviPath line clears
// the old path to empty.
TEST_F(SettingsFile, AviPathEndsInABackslash) {
    struct Case {
        std::string file;
        std::string path;
    };
    const Case cases[] = {
        {"AviPath=D:\\Films\n", "D:\\Films\\"},
        {"aviPATH=D:\\Films\\\r\n", "D:\\Films\\"},
        {"AviPath= two words \n", " two words \\"},
        {"AviPath=\n", ""},
        {"MusicVolume=0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Preset to a non-empty path so each case shows that reading replaces it.
        std::strcpy(aviPath, "LEFT\\");
        EngineEnvWriteFile(Here(), c.file);
        StartRun();
        ReadSettings();
        EXPECT_EQ(std::string(aviPath), c.path);
    }
}

TEST_F(SettingsFile, TheMenuChoiceIsKept) {
    // The extras screen turns the menu off; the next run starts with the trailer.
    ReadSettings();
    EXPECT_EQ(startWithMenu, 1);
    startWithMenu = 0;
    // The write stores 0, and the next run reads it back.
    WriteSettings();
    StartRun();
    ReadSettings();
    EXPECT_EQ(startWithMenu, 0);

    // Trailer mode turns it off for its own run only.
    EngineEnvWriteFile(Here(), "StartWithMenu=1\n");
    trailerMode = 1;
    StartRun();
    ReadSettings();
    startWithMenu = 0;
    // With trailerMode set, the file keeps its 1 although the live value is 0.
    WriteSettings();
    EXPECT_EQ(Line(EngineEnvReadFile(Here()), "StartWithMenu"), "StartWithMenu=1");
    trailerMode = 0;
}

TEST_F(SettingsFile, IsReadOncePerRun) {
    EngineEnvWriteFile(Here(), "MusicVolume=-300\n");
    ReadSettings();
    EXPECT_EQ(musicVolume, -300);
    EngineEnvWriteFile(Here(), "MusicVolume=-100\n");
    musicVolume = -50;
    // The second read in a run is skipped: the hand-set live value stays, and fileSettings keeps
    // -300 from the first read.
    ReadSettings();
    EXPECT_EQ(musicVolume, -50);
    EXPECT_EQ(fileSettings.musicVolume, -300);
}

TEST_F(SettingsFile, LiveAndFileCopies) {
    EngineEnvWriteFile(Here(), "PlayedAvisMask=16\n");
    ReadSettings();
    // The hook supplies the films seen this session. 16 from the file and 5 from the hook are
    // written as 21, the bits of both.
    settingsHooks.sessionAvisMask = [] { return sessionMask; };
    sessionMask = 5;
    musicVolume = -2000;
    WriteSettings();
    const std::string written = EngineEnvReadFile(Here());
    EXPECT_EQ(Line(written, "MusicVolume"), "MusicVolume=-2000");
    EXPECT_EQ(Line(written, "PlayedAvisMask"), "PlayedAvisMask=21");
    // Writing also copies the live values into fileSettings.
    EXPECT_EQ(fileSettings.musicVolume, -2000);

    // A load re-applies the file values: all seven.
    fileSettings = {1, 55, 0, -1, -2, -3, 0, 77};
    ApplyFileSettings();
    EXPECT_EQ(aviPlayMode, 1);
    EXPECT_EQ(aviCharDelayMs, 55);
    EXPECT_EQ(aviSubtitlesOn, 0);
    EXPECT_EQ(musicVolume, -1);
    EXPECT_EQ(soundVolume, -2);
    EXPECT_EQ(aviVolume, -3);
    EXPECT_EQ(autoincrementGameSlot, 0);
    EXPECT_EQ(lastUsedGameSlot, 0);  // not one of the seven

    // Capturing takes them back, with lastUsedGameSlot; without the hook no mask is added.
    aviPlayMode = 2;
    aviCharDelayMs = 30;
    aviSubtitlesOn = 1;
    musicVolume = -10;
    soundVolume = -20;
    aviVolume = -30;
    autoincrementGameSlot = 1;
    lastUsedGameSlot = 42;
    ResetSettingsHooks();
    playedAvisMask = 64;
    CaptureLiveSettings();
    const FileSettings f = fileSettings;
    EXPECT_EQ(f.aviPlayMode, 2);
    EXPECT_EQ(f.aviCharDelayMs, 30);
    EXPECT_EQ(f.aviSubtitlesOn, 1);
    EXPECT_EQ(f.musicVolume, -10);
    EXPECT_EQ(f.soundVolume, -20);
    EXPECT_EQ(f.aviVolume, -30);
    EXPECT_EQ(f.autoincrementGameSlot, 1);
    EXPECT_EQ(f.lastUsedGameSlot, 42);
    EXPECT_EQ(playedAvisMask, 64);
}

// Every setting gets a value unlike the fixture's starting ones and goes out to the file and back.
// The second write must match the first byte for byte, so nothing is lost or reordered between
// reading and writing.
TEST_F(SettingsFile, EverySettingSurvivesARoundTrip) {
    struct Value {
        int32_t* live;
        int32_t value;
    };
    const Value values[] = {
        {&aviPlayMode, 2},
        {&aviColors, 1},
        {&aviCharDelayMs, 7},
        {&aviSubtitlesOn, 0},
        {&aviInitialSoundReadSamples, 11025},
        {&aviInitialSoundWaitMs, 100},
        {&aviIncrementalReadSamples, 4410},
        {&aviIncrementalReadWaitMs, 5},
        {&playedAvisMask, 0x40001},
        {&musicVolume, -100},
        {&soundVolume, -200},
        {&aviVolume, -300},
        {&lastUsedGameSlot, 17},
        {&lastUsedCD, 2},
        {&autoincrementGameSlot, 0},
        {&filesGameSlot, 30},
        {&footsteps, 0},
        {&walkerDumb, 0},
        {&playVideoOnly, 1},
        {&startWithMenu, 0},
        {&showStatusAndIcon, 0},
    };
    ReadSettings();
    std::strcpy(aviPath, "E:\\MOVIES\\");
    for (const Value& v : values) *v.live = v.value;
    WriteSettings();
    const std::string first = EngineEnvReadFile(Here());

    // What a fresh program holds, then a new run reads the file.
    ResetCutsceneSettings();
    musicVolume = soundVolume = 0;
    autoincrementGameSlot = 1;
    lastUsedGameSlot = loadSlot = filesGameSlot = 0;
    StartRun();
    ReadSettings();
    EXPECT_STREQ(aviPath, "E:\\MOVIES\\");
    // The streamed index names the entry of values that failed.
    for (const Value& v : values) EXPECT_EQ(*v.live, v.value) << (&v - values);
    // A read points loadSlot at the LastUsedGameSlot value, 17 here.
    EXPECT_EQ(loadSlot, 17);
    WriteSettings();
    EXPECT_EQ(EngineEnvReadFile(Here()), first);
}

}  // namespace
