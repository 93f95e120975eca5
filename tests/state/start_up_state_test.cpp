// The start-up game state: the first scene by mode, the one-time disc steps, the actors'
// walking defaults and the sprites fetched, with recorders in place of the runtime.
#include "tests/state/save_engine_env.h"

namespace {

// Fixture over SaveEngineTest. SetUp clears settingsFileRead and startWithMenu so that each test
// starts as a fresh run. TearDown zeroes the set-up, trailer and simulated-disc globals and both
// disc paths, because these outlive the test and would otherwise carry into later ones.
class StartUpState : public SaveEngineTest {
protected:
    void SetUp() override {
        SaveEngineTest::SetUp();
        settingsFileRead = 0;  // a new run
        startWithMenu = 0;
    }
    void TearDown() override {
        // These globals are reset here and not in SetUp, so a test that sets them keeps them for
        // its whole body, including every loop iteration.
        setupMode = trailerMode = simCd = 0;
        cd1Path[0] = cd2Path[0] = 0;
        SaveEngineTest::TearDown();
    }
    // The sprite fetches a normal start records, in order: twelve numbers from (7 << 16) + 20000.
    // That is 458752 + 20000 = 478752 up to 478763, each recorded as "fetch N".
    static std::vector<std::string> Fetches() {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < 12; i++)
            out.push_back("fetch " + std::to_string((7u << 16) + 20000 + i));
        return out;
    }
    // Keeps the recorded calls that do not begin with "fetch". rfind with position 0 is a prefix
    // test, so a call merely containing "fetch" later still counts as a non-fetch.
    std::vector<std::string> WithoutFetches() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("fetch", 0) != 0) out.push_back(c);
        return out;
    }
    // The counterpart of WithoutFetches: keeps the calls that do begin with "fetch", in recorded
    // order, so the pair can be compared separately.
    std::vector<std::string> OnlyFetches() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("fetch", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(StartUpState, TheFirstSceneFollowsTheMode) {
    struct Case {
        const char* what;
        int32_t setup, trailer;
        bool settingsFile;  // false: none can be read or made
        int32_t nextScene;
        std::vector<std::string> calls;  // besides the fetches
        bool fetches;
    };
    const Case cases[] = {
        {"with a settings file", 0, 0, true, 1, {"path 0", "walking"}, true},
        {"without one", 0, 0, false, 1, {"cutscene 15", "path 0", "walking"}, true},
        {"trailer mode", 0, 1, true, 1, {"cutscene 15", "path 0", "walking"}, false},
        {"set-up mode", 1, 0, true, 51, {"path 0", "walking"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings file is removed before each case so that whether one exists afterwards
        // reflects only that case's InitGameState.
        std::filesystem::remove(Here("THEQUIL.INI"));
        ResetSaveEngine();
        settingsFileRead = 0;
        startWithMenu = 0;
        calls.clear();
        setupMode = c.setup;
        trailerMode = c.trailer;
        // Failing write opens for both "." and "C:\\" leaves no place to create the settings file.
        // They are cleared right after InitGameState so the failure cannot reach the next case.
        if (!c.settingsFile) {
            PlatInjectWriteOpenFailure(".");
            PlatInjectWriteOpenFailure("C:\\");
        }
        // Both scenes start at 33 so the checks prove InitGameState wrote them. In every case
        // currentScene becomes 0 and nextScene becomes 1, or 51 in set-up mode.
        nextScene = currentScene = 33;
        InitGameState();
        PlatClearFileFailures();
        EXPECT_EQ(nextScene, c.nextScene);
        EXPECT_EQ(currentScene, 0);
        EXPECT_EQ(WithoutFetches(), c.calls);
        // Only the first two cases, the normal starts with or without a settings file, fetch the
        // twelve sprites. Trailer and set-up mode fetch none.
        EXPECT_EQ(OnlyFetches(), c.fetches ? Fetches() : std::vector<std::string>{});
        // Set-up mode reads no settings and so makes no file.
        EXPECT_EQ(Exists(Here("THEQUIL.INI")), c.settingsFile && !c.setup);
    }
}

// Install type 1 with no disc found. The first call looks for the disc ("find 3"), asks ("ask 259
// 3") and sets currentScene 1 and nextScene 8. The second call repeats none of this and records
// only "walking".
TEST_F(StartUpState, TheDiscIsLookedForOnTheFirstCallOnly) {
    installType = 1;
    discFound = 0;
    startWithMenu = 1;
    settingsFileRead = 1;
    InitGameState();
    EXPECT_EQ(currentScene, 1);
    EXPECT_EQ(nextScene, 8);
    EXPECT_EQ(WithoutFetches(),
              (std::vector<std::string>{"path 0", "find 3", "ask 259 3", "walking"}));
    calls.clear();
    InitGameState();
    EXPECT_EQ(currentScene, 0);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(WithoutFetches(), std::vector<std::string>{"walking"});

    // No check at install level 2 and above, in set-up and trailer mode, or with a disc.
    struct Case {
        int32_t level, setup, trailer, found;
    };
    // Each case is (level, setup, trailer, found), and none asks or goes to scene 8. "find 3" is
    // still recorded for a level below 2 outside set-up and trailer mode, which here is only
    // {0,0,0,1}. For example {2,0,0,0} expects 0 finds and {0,0,0,1} expects 1.
    for (const Case& c : {Case{2, 0, 0, 0}, Case{3, 0, 0, 0}, Case{0, 1, 0, 0}, Case{0, 0, 1, 0},
                          Case{0, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.level << c.setup << c.trailer << c.found);
        // Resetting the engine makes each case a first call again; otherwise the once-only look
        // would never be recorded for {0,0,0,1}.
        ResetSaveEngine();
        calls.clear();
        installType = c.level;
        setupMode = c.setup;
        trailerMode = c.trailer;
        discFound = c.found;
        InitGameState();
        EXPECT_NE(nextScene, 8);
        EXPECT_EQ(Count("ask 259 3"), 0);
        EXPECT_EQ(Count("find 3"), c.level < 2 && !c.setup && !c.trailer ? 1 : 0);
    }
}

// In simulated-disc mode the first path "E:\\SIM1\\" comes out as "E:\\SIM0\\", with the character
// before its trailing backslash set to '0'. The second path is replaced by the first, and "path 1"
// is recorded once.
TEST_F(StartUpState, ASimulatedDiscUsesTheFirstPathTwice) {
    std::strcpy(cd1Path, "E:\\SIM1\\");
    std::strcpy(cd2Path, "F:\\");
    simCd = 1;
    settingsFileRead = 1;
    InitGameState();
    EXPECT_STREQ(cd1Path, "E:\\SIM0\\");
    EXPECT_STREQ(cd2Path, "E:\\SIM0\\");
    EXPECT_EQ(Count("path 1"), 1);
    // A one-character path is left alone.
    ResetSaveEngine();
    // With the one-character path "E" nothing is changed, but cd2Path is still overwritten by the
    // first path; it held "E:\\SIM0\\" before this call.
    std::strcpy(cd1Path, "E");
    InitGameState();
    EXPECT_STREQ(cd1Path, "E");
    EXPECT_STREQ(cd2Path, "E");
}

}  // namespace
