// The colonists' chambers: the corridor (350), the hero's own chamber (351), the second chamber
// (352), the freezer chamber (353) and its pictures (354).
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterChambersScenes(SceneRegistry& registry);
void RegisterChambersManifests(SceneManifestRegistry& registry);
// Each scene's own registration, which RegisterChambersScenes calls.
void RegisterCorridorScene(SceneRegistry& registry);
void RegisterOwnChamberScene(SceneRegistry& registry);
void RegisterSecondChamberScene(SceneRegistry& registry);
void RegisterPhotoChamberScene(SceneRegistry& registry);
void RegisterFreezerChamberScene(SceneRegistry& registry);
void RegisterSensorWallScene(SceneRegistry& registry);
void RegisterChamberPicturesScene(SceneRegistry& registry);
