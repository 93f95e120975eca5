// Scene 372, the colony departure: the communicator call over the two talking figures, and
// either the way back or the farewell to the colony.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterDeparture(SceneRegistry& registry);
extern const SceneManifest departureManifest;
