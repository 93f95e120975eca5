// The scene runner: one game frame (scene change, background and zone maps,
// input latch, game tick, drawing and screen effects), the scene state and the
// game's start-up and shut-down hooks. currentScene, nextScene, sceneScript and
// reloadBackground are the shell's words (engine/shell_state.h).
#pragma once
#include <cstdint>

#include "engine/resource.h"
#include "engine/shell_state.h"

// Scene state.
extern SceneScript savedSceneScript;  // the script across a scene change
extern int32_t backgroundIndex;       // background variant scene.3.n; 0 on each scene change
extern int32_t zoneMapIndex;          // hotspot map scene.4.n; 2 on each scene change
extern int32_t queuedHotspotClick;    // a hotspot the next frame clicks by itself (0 none)
extern int32_t secondsBase;           // gameClock up to which gameSeconds is counted
extern int32_t sceneScriptResult;     // results of LeaveScene, EnterScene and the script

// Core variables: plain globals that the save engine syncs.
extern int32_t gameSeconds;     // whole seconds of play, for story timers
extern int32_t entryPoint;      // the exit the leaving script took; the entered scene reads it
extern int32_t arrivalHotspot;  // a hotspot the entered scene clicks by itself (0 none)
extern int32_t scriptedWalk;    // the player walks under script control

// The difficulty the main menu chose for the next new game (1 easy). Not a story word:
// it outlives the new game's reset, and the new game's first scene takes it into easyMode.
extern int32_t easyModeChoice;

// The runner's own block, cleared as a whole by InitGame. The background's
// pixels, the walk map and the clip rectangle are the engine's drawing state
// (backgroundPixels, walkZoneMap, clipRect).
struct SceneRunnerState {
    ResourceNumber backgroundId;
    ResourceNumber walkZoneMapId;     // scene.4.1
    ResourceNumber hotspotZoneMapId;  // scene.4.zoneMapIndex
    uint8_t* backgroundImage;         // the image block: 256-byte header, then the pixels
    uint32_t backgroundImageSize;
    const uint8_t* hotspotZoneMap;
    uint32_t hotspotZoneMapSize;
};
extern SceneRunnerState sceneRunner;

// One frame into the locked back buffer (screenPixels): 1 show it; 0 nothing to
// show; -1 no background image; -3 no hotspot map; -4 a background not 640 x 480.
int32_t RunScene();

// Start-up: font spacing, the story state's new-game values, the runner's block. 1.
int32_t InitGame();
// Shut-down: the settings file (SaveSettingsOnExit). 1.
int32_t ShutdownGame();

// Every word of the frame input, the scene state and the runner back to its
// value at program start (tests).
void ResetSceneRunner();
