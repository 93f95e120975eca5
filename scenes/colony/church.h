// The colony church: the chapter tick that rings the bell for the mass, the mass itself (310),
// the church entrance (311), the PREACHER's room (312), the altar (313) and the church area
// with its picture sequence (309, 314).
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/colony/locker.h"

// Every frame of the game tick: the diary's tile board let go outside the diary (329); the
// bell, the grace time and the move to the mass (scenes 301-399 only).
void ColonyChapterTick();

// The preaching figure's step after a frame was added: the frame and direction it turns to
// for a pick of 0-12 (Random of 13), and whether a pause follows.
struct PreacherPose {
    int32_t frame, dir;
    bool pause;
};
PreacherPose NextPreacherPose(int32_t frame, int32_t dir, int32_t pick);

// The closet's locker of scene 312.
extern const Locker closetLocker;

void RegisterChurchScenes(SceneRegistry& registry);
// Each scene's own registration (with the doors it binds), which RegisterChurchScenes calls.
void RegisterMassScene(SceneRegistry& registry);
void RegisterEntranceScene(SceneRegistry& registry);
void RegisterAltarScene(SceneRegistry& registry);
void RegisterChurchAreaScenes(SceneRegistry& registry);
void RegisterPreachersRoomScene(SceneRegistry& registry);
void RegisterChurchManifests(SceneManifestRegistry& registry);
