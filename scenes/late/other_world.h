// The other world, scenes 801-806: the arrival, the path, the abyss, the runes (film 23),
// the portal and the flow (film 24 into the crystal network).
#pragma once

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

// The walk-area palettes of 801, 802, 803 and 804-806 back to their colours as made.
void ResetOtherWorldPalettes();

void RegisterOtherWorldScenes(SceneRegistry& registry);
void RegisterOtherWorldManifests(SceneManifestRegistry& registry);
