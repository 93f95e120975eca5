// Shared set-up of the save engine's tests: a fresh headless platform with the game's
// folder beside C:'s, the save engine's words at their start values, and recorders in
// every hook, which note each call in `calls` ("actors 1", "core 0", "disc 105", ...).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/cutscene_settings.h"
#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "platform/files.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/start_up_state.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/save_file_builder.h"

// Each test gets a fresh root with a game folder that becomes the current folder, the save engine
// and settings reset, and hooks that only record their calls.
class SaveEngineTest : public ::testing::Test {
protected:
    std::string root;
    // Static because the hook lambdas capture nothing; SetUp clears it, so each test sees only its
    // own calls.
    static inline std::vector<std::string> calls;
    static inline int32_t discThere = 1;  // what the disc checks report
    // This is what findGameDisc reports. SetUp sets both disc flags back to 1.
    static inline int32_t discFound = 1;

    void SetUp() override {
        root = EngineEnvSetUp();
        std::filesystem::create_directory(root + "/game");
        // Relative names such as QUIL003.SAV resolve in this folder, which is also where Here
        // builds its paths.
        PlatChangeFolder((root + "/game").c_str());
        ResetSaveEngine();
        ResetSaveEngineHooks();
        ResetCutsceneSettings();
        ResetSettingsHooks();
        calls.clear();
        discThere = discFound = 1;
        // Every hook is replaced, so calls shows the order of the engine's calls.
        // rangeRestoredRecords is the one hook that records nothing.
        saveEngineHooks = {
            .syncActorRecords = [](int32_t n) { Note("actors", n); },
            .syncCoreVariables = [](int32_t n) { Note("core", n); },
            .syncItemLists = [](int32_t n) { Note("lists", n); },
            .syncGadgetTexts = [](int32_t n) { Note("gadgets", n); },
            .resetColonyCharacters = [] { Note("colony"); },
            .resetShipFlagPointers = [] { Note("ship pointers"); },
            .rangeRestoredRecords = [] {},
            .checkDiscForScene =
                [](int32_t scene) {
                    Note("disc", scene);
                    return discThere;
                },
            .playCutscene = [](int32_t n) { Note("cutscene", n); },
            .findGameDisc =
                [](int32_t mask) {
                    Note("find", mask);
                    return discFound;
                },
            .chooseFirstDiscPath = [](int32_t always) { Note("path", always); },
            .askForDisc = [](int32_t mask, int32_t reason) { Note("ask", mask, reason); },
            .setDefaultWalking = [] { Note("walking"); },
            .fetchResource = [](uint32_t number) { Note("fetch", static_cast<int64_t>(number)); },
        };
        ResetStoryState();
        // Each test starts from scene 0 and the start-up words below. The load-order test expects
        // nextScene to stay at start-up's main menu.
        currentScene = nextScene = 0;
        shiftHeld = 0;
        simCd = 0;
        installType = 3;
        pixelFormat555 = 0;
        settingsFileRead = 1;  // read at start-up
        startWithMenu = 1;
    }
    void TearDown() override {
        ResetSaveEngine();
        ResetSaveEngineHooks();
        ResetSettingsHooks();
        ResetCutsceneSettings();
        ResetStoryState();
        settingsFileRead = 0;
        pixelFormat555 = 0;
        EngineEnvTearDown();
    }

    static void Note(const char* what) { calls.push_back(what); }
    static void Note(const char* what, int64_t a) {
        calls.push_back(std::string(what) + " " + std::to_string(a));
    }
    static void Note(const char* what, int64_t a, int64_t b) {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    // Only exact matches count, so "actors 0" and "actors 1" are kept apart.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::string Here(const char* name) const { return root + "/game/" + name; }
    // The tests look under root/c for files the engine writes to drive C:.
    std::string OnC(const char* name) const { return root + "/c/" + name; }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    // Carries out a request as the main loop does (the loop clears the request after).
    int32_t Request(int32_t request) {
        // The error state is cleared because SaveGame does nothing while closingAfterError is set.
        // Without this, a failure from an earlier request would block this one.
        saveLoadRequest = request;
        closingAfterError = 0;
        errorText[0] = 0;
        // Returns SaveGame's result, a status line such as gameSavedLine, or 0.
        return SaveGame();
    }
};
