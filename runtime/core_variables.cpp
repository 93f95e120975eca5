#include "runtime/core_variables.h"

#include <algorithm>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/story_state.h"

namespace {

constexpr int32_t loadedClock = 4096;  // one sixteenth of a second
constexpr int32_t newGameScene = 101;
constexpr int32_t newGameSceneLeft = 100;
constexpr uint32_t savedSlotId = 19;
constexpr uint32_t scriptedWalkId = 20;

// Ids 1-14 in order; id 10 is not used.
int32_t* const coreWords[] = {
    &gameSeconds,   &playTimeBase,   &leftClickCount, &rightClickCount,   &currentScene,
    &nextScene,     &entryPoint,     &arrivalHotspot, &helpRequest,       nullptr,
    &cutsceneSpeed, &aviCharDelayMs, &subtitleHoldMs, &subtitleLineParam,
};

void ResetCoreVariables() {
    gameSeconds = rightClickCount = leftClickCount = currentScene = nextScene = 0;
    helpRequest = arrivalHotspot = entryPoint = cutsceneState = savedGameSlot = 0;
    gameOverEffectStep = inputLocked = gameOverSoundPlayed = pendingGameOverLine = 0;
    gameOverLine = sequenceActive = scriptedWalk = playTimeBase = 0;
    cutsceneSpeed = 1000;
    aviCharDelayMs = 20;
    subtitleHoldMs = 4000;
    subtitleLineParam = 80;
}

// The frame state every load starts from: the saved scene is entered anew.
void StartLoadedFrame() {
    currentLine = clickedLine = afterLoadLine;
    ClearTransientState();
    gameClock = secondsBase = loadedClock;
    RestartGameClock(loadedClock);
    reloadBackground = currentScene = walkAction = cursorHotspot = sceneScriptResult = 0;
    shiftWalkMode = closingAfterError = playerBusy = playerActor.queuedWalk = 0;
    noUseCountdown = inventoryRequest = framesPresented = 0;
    lastSentenceFrame = -1;  // the frames are counted afresh: no frame has its line yet
    if (nextScene == 0) {
        nextScene = newGameScene;
        currentScene = newGameSceneLeft;
    }
}

// The seconds count and the click counts a damaged save may carry, held to what play can reach:
// 2^30 seconds is 34 years, so the counts and every deadline made from gameSeconds stay far
// from the end of an int.
constexpr int32_t countCeiling = 1 << 30;

void RangeRestoredCounts() {
    for (int32_t* count : {&gameSeconds, &leftClickCount, &rightClickCount})
        *count = std::clamp(*count, 0, countCeiling);
}

int32_t Plus(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void SyncCoreVariables(int32_t newGame) {
    const bool saving = saveLoadRequest == saveLoadSave;
    if (!saving) ResetCoreVariables();
    if (!newGame) {
        const int32_t ownBase = playTimeBase;
        if (saving) {
            // The save carries the total to the nearest second; the game keeps its base.
            playTimeBase = Plus(playTimeBase, (int64_t{gameClock} + 32768) / 65536);
            settingsChangedMask = 0;
        }
        gameBlockKeyBase = coreKeyBase;
        for (uint32_t id = 1; id <= 14; id++)
            if (int32_t* word = coreWords[id - 1]) SyncGameBlock(id, *word);
        if (saving && saveSlot > 0) savedGameSlot = saveSlot;
        SyncGameBlock(savedSlotId, savedGameSlot);
        SyncGameBlock(scriptedWalkId, scriptedWalk);
        gameBlockKeyBase = 0;
        if (!saving) {
            saveSlot = Plus(savedGameSlot, 1);
            if (saveSlot == firstNormalSlot) saveSlot = 1;
        }
        if (saving) playTimeBase = ownBase;
        if (!saving) RangeRestoredCounts();
    }
    if (!saving) StartLoadedFrame();
    settingsChangedMask = 0;
}
