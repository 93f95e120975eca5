// Shared set-up of the runtime tests: a fresh headless platform rooted in a
// temporary folder, clean shell, resource, runtime and story words, default
// hooks, and an empty scene registry of the test's own in use.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/fatal_error.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/winmain.h"
#include "runtime/colour_tables.h"
#include "runtime/conversation.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "state/save_request.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"

class RuntimeTest : public ::testing::Test {
protected:
    std::string root;
    SceneRegistry registry{};

    void SetUp() override {
        root = EngineEnvSetUp();
        ResetAll();
        sceneRegistry = &registry;
    }
    void TearDown() override {
        ResetAll();
        sceneRegistry = &gameScenes;
        EngineEnvTearDown();
    }
    std::string ErrorLog() const { return EngineEnvReadFile(root + "/ERROR.LOG"); }

private:
    void ResetAll() {
        ResetResourceState();
        ResetShellState();
        ResetShellHooks();
        ResetRuntimeHooks();
        ResetSceneRunner();
        ResetScreenEffects();
        ResetColourTables();
        ResetStoryState();
        ResetConversationMachinery();
        ResetConversationBlocks();
        ResetDialogConditions();
        saveLoadRequest = 0;
        randomState = 4;
        randomShift = 0;
    }
};
