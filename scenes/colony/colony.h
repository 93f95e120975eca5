// The colony chapter: its scene cases and its placeholder-data manifests.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

// The enter cases and scripts of the colony scenes.
void RegisterColonyScenes(SceneRegistry& registry);
// Their manifests for the data generator and the scene tests.
void RegisterColonyManifests(SceneManifestRegistry& registry);
