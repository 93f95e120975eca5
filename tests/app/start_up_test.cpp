// The start-up game state with the runtime's film and disc requests behind it.
#include "tests/app/game_env.h"

namespace {

// Every test starts as a new run without the start-with-menu setting, and ends with set-up and
// trailer modes off so a case's mode does not carry on.
class StartUpWired : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        settingsFileRead = 0;  // a new run
        startWithMenu = 0;
    }
    void TearDown() override {
        setupMode = trailerMode = 0;
        GameTest::TearDown();
    }
};

TEST_F(StartUpWired, TheFirstSceneFollowsTheSettingsAndTheMode) {
    struct Case {
        const char* what;
        int32_t setup, trailer;
        bool settingsFile;  // false: none can be read or made
        int32_t nextScene, film;
    };
    // A settings file gives scene 1; none, or trailer mode, gives scene 5 with film 15; set-up
    // mode gives 51 and writes no settings file.
    const Case cases[] = {
        {"with a settings file", 0, 0, true, 1, 0},
        {"without one", 0, 0, false, 5, 15},
        {"trailer mode", 0, 1, true, 5, 15},
        {"set-up mode", 1, 0, true, 51, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Here("THEQUIL.INI"));
        settingsFileRead = 0;
        startWithMenu = 0;
        cutsceneToPlay = 0;
        setupMode = c.setup;
        trailerMode = c.trailer;
        if (!c.settingsFile) {
            // Both places the settings file could be made refuse to open, so none is written; the
            // failures are cleared right after the call.
            PlatInjectWriteOpenFailure(".");
            PlatInjectWriteOpenFailure("C:\\");
        }
        InitGameState();
        PlatClearFileFailures();
        EXPECT_EQ(nextScene, c.nextScene);
        EXPECT_EQ(currentScene, 0);
        EXPECT_EQ(cutsceneToPlay, c.film);
        EXPECT_EQ(std::filesystem::exists(Here("THEQUIL.INI")), c.settingsFile && !c.setup);
        EXPECT_EQ(errorText[0], 0) << errorText;
    }
}

TEST_F(StartUpWired, WithoutADiscTheFirstSceneIsTheInsertDiscScreen) {
    installType = 1;
    noDiscMode = 0;
    std::strcpy(cd1Path, "D:\\");
    std::strcpy(cd2Path, "E:\\");
    // No disc is ever found, so the start shows the insert-disc screen: scene 1 now, with scene 8
    // to follow.
    saveEngineHooks.findGameDisc = [](int32_t) { return 0; };
    settingsFileRead = 1;
    startWithMenu = 1;
    InitGameState();
    EXPECT_EQ(discPath, cd1Path);
    EXPECT_EQ(currentScene, 1);
    EXPECT_EQ(neededDiscMask, 0x103);
    EXPECT_EQ(discWaitReason, 3);
    EXPECT_EQ(nextScene, 8);
    // A second call (every load makes one) asks for no disc.
    neededDiscMask = discWaitReason = 0;
    InitGameState();
    EXPECT_EQ(neededDiscMask, 0);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(currentScene, 0);
    // Emptied so later tests start with no disc paths.
    cd1Path[0] = cd2Path[0] = 0;
}

}  // namespace
