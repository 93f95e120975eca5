// Scene 302, the control room.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterControlRoom(SceneRegistry& registry);
extern const SceneManifest controlRoomManifest;
