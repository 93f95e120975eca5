// The colonists' chambers: the corridor (350), the hero's own chamber (351), the second chamber
// (352), the freezer chamber (353) and its pictures (354); the secret chambers behind 325
// (326-328) and the diary on the notebook table (329).
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

#include <cstdint>

#include "engine/resource.h"

// A cabinet door of a chamber: frame 0 shut to 15 open, moved by its motion one frame every
// 1/15 s; a frame that leaves 1-14 stops it. Drawn at depth 10 at (0, 0).
void StepCabinetDoor(int32_t& frame, int32_t& motion, int32_t& time, ResourceNumber sprite);

void RegisterChambersScenes(SceneRegistry& registry);
void RegisterChambersManifests(SceneManifestRegistry& registry);
// Each scene's own registration, which RegisterChambersScenes calls.
void RegisterCorridorScene(SceneRegistry& registry);
void RegisterOwnChamberScene(SceneRegistry& registry);
void RegisterSecondChamberScene(SceneRegistry& registry);
void RegisterPhotoChamberScene(SceneRegistry& registry);
void RegisterFreezerChamberScene(SceneRegistry& registry);
void RegisterSensorWallScene(SceneRegistry& registry);
void RegisterNotebookTableScene(SceneRegistry& registry);
void RegisterChamberPicturesScene(SceneRegistry& registry);
void RegisterDiaryScene(SceneRegistry& registry);
