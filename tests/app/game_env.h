// Shared set-up of the game's wiring tests: a fresh headless platform whose current folder
// holds the start-up resources, every layer's words at their start values, and the hooks
// filled as the program fills them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/save_engine_hooks.h"
#include "engine/cutscene_settings.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "items/memorizer_texts.h"
#include "platform/files.h"
#include "runtime/actor_records.h"
#include "runtime/core_variables.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/start_up_state.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/save_file_builder.h"

// Base fixture for the game tests. SetUp gives a fresh engine environment with every layer reset,
// the save engine installed, a colony-reset counter hook, and the start-up resources in root/game.
// TearDown resets everything again before tearing the environment down.
class GameTest : public ::testing::Test {
protected:
    std::string root;
    // Static so the captureless lambda hook can count into it; ResetAll sets it back to 0.
    static inline int colonyResets = 0;

    // ResetAll, which resets the hook tables, runs first; the save engine and the colony hook are
    // installed after it.
    void SetUp() override {
        root = EngineEnvSetUp();
        ResetAll();
        InstallSaveEngine();
        runtimeHooks.resetColonyCharacters = [] { colonyResets++; };
        ResourceFixture fixture;
        AddStartUpResources(fixture);
        // A fatal assertion in SetUp skips the test body, so no test runs with its resources
        // missing.
        ASSERT_EQ(fixture.Install(root + "/game"), 1);
        settingsFileRead = 1;  // read at start-up
        // With startWithMenu 1 InitGameState plays no trailer, and with installType 3 (2 or above)
        // it skips the disc check.
        startWithMenu = 1;
        installType = 3;
    }
    void TearDown() override {
        ResetAll();
        EngineEnvTearDown();
    }

    std::string Here(const char* name) const { return root + "/game/" + name; }

    // A request carried out as the main loop does it.
    static int32_t Request(int32_t request) {
        // Each call clears the last error before SaveGame and the request after it, so it starts
        // and ends with no request pending, whatever SaveGame left.
        saveLoadRequest = request;
        closingAfterError = 0;
        errorText[0] = 0;
        const int32_t result = SaveGame();
        saveLoadRequest = saveLoadNone;
        return result;
    }
    static int32_t SaveInto(int32_t slot) {
        saveSlot = slot;
        return Request(saveLoadSave);
    }
    static int32_t LoadFrom(int32_t slot) {
        loadSlot = slot;
        // Every load runs with memorySnapshot at 0.
        memorySnapshot = 0;
        return Request(saveLoadLoad);
    }

    // Every story variable away from its new-game value.
    static void ScrambleStoryWords() {
        // Each element gets value + 1234 + k, so none equals its new-game value and array elements
        // differ from each other.
        for (int32_t i = 0; i < storyWordCount; i++) {
            const StoryWord& w = storyWords[i];
            if (!w.variable) continue;
            for (int32_t k = 0; k < w.count; k++) w.variable[k] = w.value + 1234 + k;
        }
    }
    // Names of the story variables not at their new-game values.
    static std::vector<std::string> WordsAwayFromNewGame() {
        std::vector<std::string> out;
        // Array elements are compared with 0, not with value, because array rows carry value 0; a
        // name is listed once for each element that differs.
        for (int32_t i = 0; i < storyWordCount; i++) {
            const StoryWord& w = storyWords[i];
            if (!w.variable) continue;
            for (int32_t k = 0; k < w.count; k++)
                if (w.variable[k] != (w.count == 1 ? w.value : 0)) out.push_back(w.name);
        }
        return out;
    }
    // The registry key of a story word.
    static SaveFixtureBlock KeyOf(const char* name, uint32_t value) {
        // FindStoryWord's result is used unchecked, so name must be a declared word; the key is
        // the owner's k1 with k2 and k3 of the first element.
        const StoryWord* w = FindStoryWord(name);
        return {storyOwnerKeys[static_cast<int>(w->owner)].key1, w->key.key2, w->key.key3, value};
    }
    static int32_t RegistryBlocks() {
        int32_t count = 0, live = 0;
        const SavedVariable* registry = SavedVariableRegistry(&count);
        // Only entries with a variable are counted, so retired keys are left out.
        for (int32_t i = 0; i < count; i++) live += registry[i].variable != nullptr;
        return live;
    }

private:
    static void ResetAll() {
        // Puts every layer back to its start values, in this order; noDiscMode is set again after
        // ResetDiscState.
        ResetResourceState();
        ResetShellState();
        ResetShellHooks();
        ResetMainLoopState();
        ResetRuntimeHooks();
        ResetSceneRunner();
        ResetScreenEffects();
        ResetInventoryLists();
        ResetDiscState();
        noDiscMode = 1;  // as the program always runs
        ResetSaveEngine();
        ResetSaveEngineHooks();
        ResetSettingsHooks();
        ResetCutsceneSettings();
        ResetStoryState();
        // Actor records are value-initialised in place through their pointers.
        for (ActorRecord* a : actorRecords) *a = ActorRecord{};
        memorizerTexts = initialMemorizerTexts;
        leftClickCount = rightClickCount = 0;
        settingsFileRead = 0;
        shiftHeld = 0;
        colonyResets = 0;
    }
};
