#include "runtime/scene_runner.h"

#include <cstring>

#include "engine/draw_state.h"
#include "engine/zone_map.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/scene_registry.h"
#include "state/story_state.h"

SceneScript savedSceneScript;
int32_t backgroundIndex;
int32_t zoneMapIndex = 2;
int32_t queuedHotspotClick;
int32_t secondsBase;
int32_t sceneScriptResult;
int32_t gameSeconds;
int32_t entryPoint;
int32_t arrivalHotspot;
int32_t scriptedWalk;
SceneRunnerState sceneRunner;

namespace {

// The runner's block: its own ids and maps, and the engine's drawing state it sets.
void ClearRunnerBlock() {
    sceneRunner = SceneRunnerState{};
    backgroundPixels = nullptr;
    walkZoneMap = nullptr;
    walkZoneMapSize = 0;
    clipRect = ClipRect{0, 0, 640, 480};
}

}  // namespace

int32_t InitGame() {
    FixFontSpacing();
    ResetStoryState();
    ClearRunnerBlock();
    return 1;
}

int32_t ShutdownGame() {
    SaveSettingsOnExit();
    return 1;
}

void ResetSceneRunner() {
    leftClick = rightClick = leftButtonHeld = cursorHotspot = 0;
    dragConsumed = dragHintTime = dragDisabled = 0;
    parkedLeftClick = parkedRightButton = parkedLeftButton = 0;
    latchedLeftClick = latchedRightClick = 0;
    savedSceneScript = nullptr;
    backgroundIndex = 0;
    zoneMapIndex = 2;
    queuedHotspotClick = secondsBase = sceneScriptResult = 0;
    gameSeconds = entryPoint = arrivalHotspot = scriptedWalk = 0;
    std::memset(disabledZones, 0, sizeof disabledZones);
    ClearRunnerBlock();
}
