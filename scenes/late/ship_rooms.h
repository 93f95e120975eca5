// The ship's rooms with BLOOM's booth and the ship's consoles: their registration and their
// placeholder data.
#pragma once

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterShipRooms(SceneRegistry& registry);
void RegisterShipRoomManifests(SceneManifestRegistry& registry);
