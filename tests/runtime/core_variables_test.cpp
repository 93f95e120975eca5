// The core variables as gameblocks: their ids and order, the play-time rounding, the slot
// cycle, and the frame state every load starts from.
#include <cstring>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/window_proc.h"
#include "runtime/actors.h"
#include "runtime/core_variables.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "tests/runtime/runtime_test_env.h"

// The included header reads this name, so it has to be defined just above it.
#define STORY_WORDS_FILE "runtime/lines.words"
#include "state/declare_story_words.h"

namespace {

// Each test starts from empty cutscene settings, save engine and game block store, slot 1, a zero
// play-time base and zeroed click and game-over counters, so the saved values and blocks are only
// the ones a test sets.
class CoreVariables : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetCutsceneSettings();
        ResetSaveEngine();
        ClearGameBlockStore();
        saveSlot = 1;
        playTimeBase = 0;
        leftClickCount = rightClickCount = gameOverSoundPlayed = pendingGameOverLine = 0;
    }
    void TearDown() override {
        ResetCutsceneSettings();
        ResetSaveEngine();
        // Leaves no save or load request pending for the next test.
        saveLoadRequest = saveLoadNone;
        RuntimeTest::TearDown();
    }
    // The store is emptied first, so gameBlockCount and the block indexes count only this save's
    // blocks.
    static void Save() {
        saveLoadRequest = saveLoadSave;
        ClearGameBlockStore();
        SyncCoreVariables(0);
    }
    // newGame 1 is the new-game mark: defaults are set and the store is not read.
    static void Load(int32_t newGame = 0) {
        saveLoadRequest = saveLoadLoad;
        SyncCoreVariables(newGame);
    }
    // Scans the saved blocks for the core key of id; 0xDEADBEEF is only a not-found mark that no
    // test expects.
    static uint32_t Stored(uint32_t id) {
        for (int32_t i = 0; i < gameBlockCount; i++)
            if (saveBuffer.gameBlocks[i].key == coreKeyBase + id)
                return saveBuffer.gameBlocks[i].value;
        return 0xDEADBEEF;
    }
};

TEST_F(CoreVariables, AreSavedInIdOrder) {
    gameSeconds = 1001;
    playTimeBase = 1002;
    leftClickCount = 1003;
    rightClickCount = 1004;
    currentScene = 1005;
    nextScene = 1006;
    entryPoint = 1007;
    arrivalHotspot = 1008;
    helpRequest = 1009;
    saveSlot = 7;
    scriptedWalk = 1;
    settingsChangedMask = 0x12;
    Save();
    // Ids 10 and 15 to 18 get no block; 11 to 14 carry values this test does not set.
    const uint32_t ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 19, 20};
    const uint32_t values[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                               1009, 1000, 20,   4000, 80,   7,    1};
    ASSERT_EQ(gameBlockCount, 15);
    for (int32_t i = 0; i < 15; i++) {
        SCOPED_TRACE(ids[i]);
        const GameBlock& b = saveBuffer.gameBlocks[i];
        EXPECT_EQ(b.key, 0xCC0000 + ids[i]);
        EXPECT_EQ(b.key2, 0u);
        EXPECT_EQ(b.key3, 0u);
        EXPECT_EQ(b.value, values[i]);
    }
    // Saving also clears the settings mask and records slot 7 as savedGameSlot.
    EXPECT_EQ(gameBlockKeyBase, 0u);
    EXPECT_EQ(settingsChangedMask, 0);
    EXPECT_EQ(savedGameSlot, 7);
}

TEST_F(CoreVariables, PlayTimeIsStoredToTheNearestSecond) {
    struct Case {
        int32_t clock;
        uint32_t stored;
    };
    // Stored seconds are the base plus gameClock over 65536, rounded half up: 235930 is about 3.6,
    // so 104; 209715 is about 3.2, so 103; 32767 is just under half, so 100; 32768 is exactly
    // half, so 101.
    const Case cases[] = {{235930, 104}, {209715, 103}, {32767, 100}, {32768, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        playTimeBase = 100;
        gameClock = c.clock;
        Save();
        EXPECT_EQ(Stored(2), c.stored);
        EXPECT_EQ(playTimeBase, 100);
    }
    // Loaded, the total is the new base.
    Load();
    EXPECT_EQ(playTimeBase, 101);
}

TEST_F(CoreVariables, ALoadedGameSavesIntoTheNextSlot) {
    struct Case {
        int32_t savedTo;      // saveSlot at the save
        int32_t lastSavedTo;  // savedGameSlot before it (the game's last save elsewhere)
        int32_t nextSlot;     // saveSlot after the load
    };
    // Traced: slot 2 gives 3 and 12 gives 13, 4 goes round to 1, and with slot 0 the last save's
    // slot counts instead, 12 giving 13 and 0 giving 1; in {3, 9, 4} the nonzero slot wins over 9.
    const Case cases[] = {{4, 0, 1}, {2, 0, 3}, {12, 0, 13}, {0, 12, 13}, {0, 0, 1}, {3, 9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedTo << " after " << c.lastSavedTo);
        savedGameSlot = c.lastSavedTo;
        saveSlot = c.savedTo;
        Save();
        // Setting 77 shows that the slot after Load comes from the store, not from what was there
        // before.
        saveSlot = 77;
        Load();
        EXPECT_EQ(saveSlot, c.nextSlot);
    }
    // A new game keeps the slot the player was at.
    saveSlot = 3;
    Load(1);
    EXPECT_EQ(saveSlot, 3);
}

TEST_F(CoreVariables, ALoadEntersTheSavedSceneAnew) {
    nextScene = currentScene = 105;
    entryPoint = 2;
    cutsceneSpeed = 500;
    aviCharDelayMs = 60;
    Save();
    // The running game has moved on.
    nextScene = currentScene = 130;
    entryPoint = 9;
    // Every word below is made nonzero before the load, so each check for 0 proves that the load
    // reset it.
    gameOverLine = gameOverEffectStep = gameOverSoundPlayed = pendingGameOverLine = 3;
    inputLocked = sequenceActive = cutsceneState = 1;
    reloadBackground = cursorHotspot = sceneScriptResult = shiftWalkMode = 1;
    inventoryRequest = framesPresented = helpRequest = 1;
    walkAction = playerBusy = playerActor.queuedWalk = noUseCountdown = 1;
    gameClock = 900000;
    secondsBase = 800000;
    currentLine = clickedLine = 0x4C000005;
    lineStartTime = 5;  // transient
    settingsChangedMask = 4;
    Load();
    EXPECT_EQ(nextScene, 105);
    // currentScene 0 with nextScene 105 makes the saved scene be entered again rather than
    // continued.
    EXPECT_EQ(currentScene, 0);
    EXPECT_EQ(entryPoint, 2);
    EXPECT_EQ(cutsceneSpeed, 500);
    EXPECT_EQ(aviCharDelayMs, 60);
    for (int32_t word : {gameOverLine, gameOverEffectStep, gameOverSoundPlayed, pendingGameOverLine,
                         inputLocked, sequenceActive, cutsceneState, reloadBackground,
                         cursorHotspot, sceneScriptResult, shiftWalkMode, inventoryRequest,
                         framesPresented, helpRequest, lineStartTime, settingsChangedMask})
        EXPECT_EQ(word, 0);
    // The clock, its resume value and the seconds base all restart at 4096, not at the running
    // game's 900000 and 800000.
    EXPECT_EQ(gameClock, 4096);
    EXPECT_EQ(clockResumeValue, 4096);
    EXPECT_EQ(secondsBase, 4096);
    EXPECT_EQ(currentLine, 0x100307);
    EXPECT_EQ(clickedLine, 0x100307);
    EXPECT_EQ(gameBlockKeyBase, 0u);
}

TEST_F(CoreVariables, ANewGameStartsInScene101) {
    // With the mark nothing is read, even where the store holds values.
    nextScene = 105;
    Save();
    cutsceneSpeed = 300;
    playTimeBase = 50;
    // The values in the store and the ones set by hand are both overridden: next scene 101,
    // current scene 100, cutscene speed 1000 and play-time base 0.
    Load(1);
    EXPECT_EQ(nextScene, 101);
    EXPECT_EQ(currentScene, 100);
    EXPECT_EQ(cutsceneSpeed, 1000);
    EXPECT_EQ(playTimeBase, 0);
    // A save without core variables comes out the same way.
    ClearGameBlockStore();
    Load();
    EXPECT_EQ(nextScene, 101);
    EXPECT_EQ(currentScene, 100);
    EXPECT_EQ(subtitleHoldMs, 4000);
    EXPECT_EQ(subtitleLineParam, 80);
}

}  // namespace
