// The ship's rooms of the consoles: the cockpit (504), the vitrifax room (511) and the ship
// computer's screen (515); their registration and their placeholder data.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void EnterScene504(int32_t);
int32_t Scene504();
int32_t LeaveScene504(int32_t);
void EnterScene511(int32_t);
int32_t Scene511();
void EnterScene515(int32_t);
int32_t Scene515();

void RegisterShipConsoles(SceneRegistry& registry);
void RegisterShipConsoleManifests(SceneManifestRegistry& registry);
