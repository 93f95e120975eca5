/*
 * Sets up the game state at start-up and again after each load. InitGameState reads the settings
 * outside set-up mode, picks the first scene and fetches the hero's sprites. It runs the disc path
 * choice and disc check only once per run, guarded by gameStateStarted. Choosing the path,
 * searching for the disc and asking for it all go through saveEngineHooks, so their effect is
 * whatever the installed hooks do.
 */
#include "state/start_up_state.h"

#include <cstring>

#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "state/save_engine.h"
#include "state/settings.h"
#include "state/settings_file.h"

int32_t gameStateStarted = 0;

namespace {

constexpr int32_t mainMenuScene = 1;
constexpr int32_t setupScene = 51;
constexpr int32_t insertDiscScene = 8;
constexpr int32_t eitherDisc = 3;
constexpr int32_t startupDiscMask = 0x103;  // either disc; cancel quits
constexpr int32_t startupDiscReason = 3;

// The one-time disc choice and, below install level 2, the start-up disc check.
void ChooseDiscOnce() {
    saveEngineHooks.chooseFirstDiscPath(0);
    if (simCd) {
        // A simulated disc: the first path with '0' as its next-to-last character, twice.
        saveEngineHooks.chooseFirstDiscPath(1);
        const size_t length = std::strlen(cd1Path);
        // A path shorter than two characters has no next-to-last character and is left alone; for
        // a 5-character path, index 3 is replaced.
        if (length > 1) cd1Path[length - 2] = '0';
        std::memcpy(cd2Path, cd1Path, sizeof cd2Path);
    }
    if (setupMode || trailerMode || installType >= 2) return;
    if (saveEngineHooks.findGameDisc(eitherDisc)) return;
    // When neither disc is found, the current scene becomes the main menu before the request is
    // shown, and the insert-disc scene is queued as the next one.
    currentScene = mainMenuScene;
    saveEngineHooks.askForDisc(startupDiscMask, startupDiscReason);
    nextScene = insertDiscScene;
}

}  // namespace

void InitGameState() {
    if (!setupMode) ReadSettings();
    nextScene = mainMenuScene;
    currentScene = 0;
    if (trailerMode) startWithMenu = 0;
    if (setupMode)
        nextScene = setupScene;
    else if (startWithMenu == 0)
        saveEngineHooks.playCutscene(trailerCutscene);
    if (!gameStateStarted) {
        gameStateStarted = 1;
        ChooseDiscOnce();
    }
    saveEngineHooks.setDefaultWalking();
    if (setupMode || trailerMode) return;
    for (uint32_t i = 0; i < actorSpriteFetchCount; i++)
        saveEngineHooks.fetchResource(MakeResourceNumber(0, rtSprite, 20000 + i));
}
