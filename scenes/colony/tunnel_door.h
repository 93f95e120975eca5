// Scene 321, the tunnel door.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterTunnelDoor(SceneRegistry& registry);
extern const SceneManifest tunnelDoorManifest;
