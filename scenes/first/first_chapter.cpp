/*
 * Registers the first chapter with the runtime in three separate passes: scene handlers by scene
 * number, data manifests, and colour tables. Each pass adds the chapter's own scenes or tables
 * directly and hands the laboratory, vent-maze and base-room groups to their own registration
 * functions.
 */
#include "scenes/first/first_chapter.h"

#include "runtime/colour_tables.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/robot_console.h"
#include "scenes/first/robot_room.h"
#include "scenes/first/scenes.h"
#include "scenes/first/vent_maze.h"

void RegisterFirstChapterScenes(SceneRegistry& registry) {
    // A null first card label is taken as unset hooks, which then get their defaults before any
    // scene is registered; hooks that app/ set beforehand are kept.
    if (firstChapterHooks.firstCardLabel == nullptr) ResetFirstChapterHooks();
    RegisterScene(registry, 101, EnterScene101, Scene101);
    RegisterScene(registry, 102, EnterScene102, Scene102);
    RegisterScene(registry, 103, EnterScene103, Scene103);
    RegisterScene(registry, 104, EnterScene104, Scene104);
    RegisterScene(registry, 151, EnterScene151, Scene151);
    RegisterLabScenes(registry);
    RegisterScene(registry, 110, EnterScene110, Scene110);
    RegisterScene(registry, 153, EnterScene153, Scene153, LeaveScene153);
    RegisterVentMazeScenes(registry);
    RegisterBaseRoomScenes(registry);
}

void RegisterFirstChapterManifests(SceneManifestRegistry& registry) {
    registry.Add(wakeRoomManifest);
    registry.Add(corpseRoomManifest);
    registry.Add(bodiesCorridorManifest);
    registry.Add(medRoomManifest);
    registry.Add(medConsoleManifest);
    RegisterLabManifests(registry);
    registry.Add(robotRoomManifest);
    registry.Add(robotConsoleManifest);
    RegisterVentMazeManifests(registry);
    RegisterBaseRoomManifests(registry);
}

void RegisterFirstChapterColours() {
    RegisterWakeRoomColours();
    // The robot room's colours are reset before its light table is handed over with its count.
    ResetRobotRoomColours();
    RegisterColourTable(robotRoomLightColours, robotRoomLightColourCount);
    RegisterBaseRoomColours();
}
