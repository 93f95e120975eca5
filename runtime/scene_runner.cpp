/*
 * Runs one game frame through RunScene: a pending scene change or background reload first
 * (ChangeScene, NewIds), then the background and zone maps when purgeReferenceTime is not above 0
 * (LoadScene), then the clock, the input latch, GameTick, the clearing of used clicks, and last
 * the drawing and screen effects. NewIds sets purgeReferenceTime to 0 so that LoadScene runs in
 * the same frame, and LoadScene sets it again, so later frames skip the load. The sceneRunner
 * block holds the ids and the hotspot map shared by these steps. InitGame clears that block at
 * start-up, and ResetSceneRunner puts every word back for tests.
 */
#include "runtime/scene_runner.h"

#include <cstdlib>
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/fill.h"
#include "engine/game_clock.h"
#include "engine/renderer.h"
#include "engine/switches.h"
#include "engine/zone_map.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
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
int32_t easyModeChoice;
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

constexpr int32_t sceneWidth = 640;
constexpr int32_t sceneHeight = 480;
constexpr uint32_t imageHeaderSize = 256;

// Little-endian 16-bit read: the low byte comes first.
uint32_t ReadU16(const uint8_t* at) {
    return at[0] | (at[1] << 8);
}

// A background block that holds its header and every pixel the header promises.
bool WholeImage(const uint8_t* block, uint32_t size) {
    if (block == nullptr || size < imageHeaderSize) return false;
    // Width sits at byte 192 and height at byte 194, with two bytes per pixel. The product is
    // 64-bit, so 65535 x 65535 cannot overflow. A 640 x 480 image needs 256 + 614400 bytes.
    uint64_t pixels = uint64_t{ReadU16(block + 192)} * ReadU16(block + 194);
    // The size check above keeps this subtraction from wrapping.
    return (size - imageHeaderSize) / 2 >= pixels;
}

// Whole seconds of game time since secondsBase; a gap of more than 10 seconds
// (or a clock that went back) counts nothing.
void CountSeconds() {
    // The clock counts 65536 units a second. With a gap of 3.5 seconds, d is 3 and the base moves
    // on by exactly 3 seconds, so the half second carries into the next count.
    int32_t d = GameTimeDiff(gameClock, secondsBase) >> 16;
    if (d < 0 || d > 10) {
        secondsBase = gameClock;
        d = 0;
    }
    gameSeconds += d;
    secondsBase = GameTimeAdd(secondsBase, d * 65536);
}

// The scene change of steps 2b to 2g: false when the leave case refused it.
bool ChangeScene() {
    // Without an open inventory panel, hovering is blocked across the change. A frozen panel is
    // closed.
    if (inventoryPanelState == 0) inventoryHoverBlock = 1;
    if (inventoryFrozen) {
        inventoryPanelState = 0;
        inventoryFrozen = 0;
    }
    reloadBackground = 0;
    zoneMapIndex = 2;
    backgroundIndex = 0;
    // The script is taken away before LeaveScene. RunScene puts savedSceneScript back at its end,
    // so a refused change keeps the old script. An accepted change keeps the one EnterScene
    // installed, because RunScene saves it again first.
    savedSceneScript = sceneScript;
    sceneScript = nullptr;
    sceneScriptResult = LeaveScene(currentScene);
    if (sceneScriptResult != 0) return false;
    std::memset(disabledZones, 0, sizeof disabledZones);
    // The entered scene's walk map is loaded before EnterScene runs, so its enter case already
    // sees that map.
    sceneRunner.walkZoneMapId = MakeResourceNumber(nextScene, rtZoneMap, 1);
    resourceQuiet = 1;
    walkZoneMap = GetResource(sceneRunner.walkZoneMapId, &walkZoneMapSize);
    // The clock and gameSeconds are brought up to date before the enter case runs, so the case
    // sees current time.
    UpdateGameClock();
    CountSeconds();
    sceneScriptResult = EnterScene(nextScene);
    // arrivalHotspot is cleared only after EnterScene, so the enter case's QueueArrivalClick can
    // still read it.
    arrivalHotspot = 0;
    zoneMapIndex = 2;
    return true;
}

// Step 3c: the ids of the scene's pictures, to be loaded this frame.
void NewIds() {
    reloadBackground = 0;
    clipRect = ClipRect{0, 0, sceneWidth, sceneHeight};
    sceneRunner.backgroundId = MakeResourceNumber(currentScene, rtBackground, backgroundIndex);
    // A reference time of 0 makes RunScene call LoadScene in this same frame.
    purgeReferenceTime = 0;
    sceneRunner.walkZoneMapId = MakeResourceNumber(currentScene, rtZoneMap, 1);
    sceneRunner.hotspotZoneMapId = MakeResourceNumber(currentScene, rtZoneMap, zoneMapIndex);
}

// Step 4: the background and the zone maps of a scene's first frame or a
// reload. 1, or the frame's error result. Nothing points at an old image after a
// failure.
int32_t LoadScene() {
    // A reference time above 0 stops later frames from loading again until NewIds clears it.
    purgeReferenceTime = resourceClock;
    backgroundPixels = nullptr;
    sceneRunner.backgroundImage = nullptr;
    sceneRunner.backgroundImageSize = 0;
    uint32_t size = 0;
    resourceQuiet = 1;
    uint8_t* image = GetResource(sceneRunner.backgroundId, &size);
    if (closingAfterError) return -1;
    // A missing or short image falls back to background 0 of scene 99. Only when that one is
    // unusable as well does the frame return -1.
    if (!WholeImage(image, size)) {
        image = GetResource(MakeResourceNumber(99, rtBackground, 0), &size);
        if (!WholeImage(image, size)) return -1;
    }
    resourceQuiet = 1;
    walkZoneMap = GetResource(sceneRunner.walkZoneMapId, &walkZoneMapSize);
    sceneRunner.hotspotZoneMap =
        GetResource(sceneRunner.hotspotZoneMapId, &sceneRunner.hotspotZoneMapSize);
    // A missing walk map is allowed, but a missing hotspot map ends the frame with -3.
    if (sceneRunner.hotspotZoneMap == nullptr) return -3;
    if (ReadU16(image + 192) != sceneWidth || ReadU16(image + 194) != sceneHeight) {
        FatalError("Scene resolution must be 640x480 pixels");
        return -4;
    }
    sceneRunner.backgroundImage = image;
    sceneRunner.backgroundImageSize = size;
    auto* pixels = reinterpret_cast<uint16_t*>(image + imageHeaderSize);
    constexpr int32_t count = sceneWidth * sceneHeight;
    // Converted once (the mark), in the same pass that copies it into the back buffer.
    uint16_t* screen = screenPixels;
    // Header byte 196 marks pixels already converted in place, so a block kept in memory is never
    // converted twice. When the conversion also filled the screen, screen is set to null so that
    // the copy below is skipped.
    if (convert555 && image[196] == 0) {
        image[196] = 1;
        if (screen != nullptr) {
            for (int32_t i = 0; i < count; ++i)
                screen[i] = pixels[i] = ConvertPixelTo555(pixels[i]);
            screen = nullptr;
        } else {
            for (int32_t i = 0; i < count; ++i) pixels[i] = ConvertPixelTo555(pixels[i]);
        }
    }
    backgroundPixels = pixels;
    screenPitch = sceneWidth;
    screenHeight = sceneHeight;
    if (screen != nullptr) std::memcpy(screen, pixels, count * sizeof(uint16_t));
    displayListCount = 0;
    return 1;
}

// Steps 7 to 11: the raw input latched into the frame input, the drag, the
// hotspot under the cursor.
void LatchInput() {
    // While input is locked, the buttons are parked and the game sees none of them.
    leftButtonHeld = rawLeftDown;
    leftClick = latchedLeftClick = rawLeftClick;
    rightClick = latchedRightClick = rawRightClick;
    if (inputLocked) {
        parkedLeftButton = leftButtonHeld;
        parkedLeftClick = leftClick;
        parkedRightButton = rightClick;
        leftButtonHeld = leftClick = rightClick = dragState = buttonDownTime = 0;
    }
    // During a drag the game sees no left button. Once dragState reaches 2, the drag ends. If the
    // hint time is still set and nothing used the drag, the drag counts as a left click.
    if (dragState != 0) {
        leftButtonHeld = rawLeftClick = rawLeftDown = leftClick = 0;
        if (dragState >= 2) {
            dragState = 0;
            if (dragHintTime != 0 && dragConsumed == 0)
                rawLeftClick = latchedLeftClick = leftClick = 1;
        }
        dragConsumed = 0;
    }
    if (leftButtonHeld) {
        arrivalHotspot = 0;
        if (buttonDownTime == 0) buttonDownTime = gameClock;
        // A drag starts only while the button is held.
        int32_t distance = std::abs(cursorX - pressX) + std::abs(cursorY - pressY);
        // The drag threshold is Manhattan distance. Moving 2 right and 1 down gives 3, which
        // starts a drag. Drags happen only in scenes above 99, and the cursor snaps back to the
        // press point.
        if (dragState == 0 && distance > 2 && currentScene > 99 && dragDisabled == 0) {
            dragState = 1;
            leftClick = leftButtonHeld = buttonDownTime = 0;
            dragHintTime = GameTimeAdd(gameClock, 65536);
            dragConsumed = 0;
            cursorX = pressX;
            cursorY = pressY;
        }
    }
    cursorHotspot = 0;
    // A raw click takes the press position. A queued hotspot click fires only when no scene change
    // is pending, and otherwise it waits.
    if (rawLeftClick) {
        cursorX = rawPressX;
        cursorY = rawPressY;
    } else if (queuedHotspotClick != 0 && nextScene == currentScene) {
        cursorHotspot = queuedHotspotClick;
        leftClick = 1;
        queuedHotspotClick = 0;
    }
    // The map is read at screen coordinates shifted by the clip origin.
    if (cursorHotspot == 0) {
        cursorHotspot = ZoneInMap(sceneRunner.hotspotZoneMap, sceneRunner.hotspotZoneMapSize,
                                  cursorX + clipRect.left, cursorY + clipRect.top);
    }
    // A click during a fade hold ends the hold and is swallowed.
    if (fadeHoldTime != 0 && (rawLeftClick || rawRightClick)) {
        fadeHoldTime = leftClick = rightClick = effectNextTime = 0;
    }
}

}  // namespace

int32_t RunScene() {
    if (reloadBackground && nextScene == currentScene) {
        NewIds();
    } else if (nextScene != currentScene) {
        // A target scene below 1 stops the frame with 0 and leaves the request pending.
        if (nextScene < 1) return 0;
        if (ChangeScene()) {
            savedSceneScript = sceneScript;
            currentScene = nextScene;
            NewIds();
        }
        // After a refused change, the request is dropped and the old script is restored.
        nextScene = currentScene;
        sceneScript = savedSceneScript;
    }
    if (purgeReferenceTime <= 0) {
        int32_t loaded = LoadScene();
        if (loaded != 1) return loaded;
    }
    EraseDisplayList();
    displayListCount = 0;
    UpdateGameClock();
    CountSeconds();
    LatchInput();

    GameTick();

    // Raw flags are cleared only when they were latched this frame. A click that arrives during
    // the tick survives into the next frame.
    if (latchedLeftClick) {
        buttonDownTime = 0;
        rawLeftClick = 0;
    }
    if (latchedRightClick) rawRightClick = 0;
    parkedLeftClick = parkedRightButton = leftClick = rightClick = 0;

    // When the tick asked for a new scene or a reload, nothing is drawn.
    if (nextScene != currentScene || reloadBackground) return 0;
    // Layer 0 of the display list is drawn before the effects unless gameOverEffectStep is 2 or
    // more. Layer 1 is drawn after them.
    if (gameOverEffectStep < 2 && screenPixels != nullptr) RenderDisplayList(0);
    if (!StepScreenEffects()) return 0;
    if (screenPixels != nullptr) RenderDisplayList(1);
    // The mask clears bit 5 of every screen pixel.
    if (pal15 && !pixelFormat555) AndScreen(0xFFDF);
    return 1;
}

int32_t InitGame() {
    // The story state is reset before the runner block, in this order.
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
    gameSeconds = entryPoint = arrivalHotspot = scriptedWalk = easyModeChoice = 0;
    std::memset(disabledZones, 0, sizeof disabledZones);
    ClearRunnerBlock();
}
