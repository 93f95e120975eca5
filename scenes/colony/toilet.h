// Scene 323, the toilet.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

// Adds scene 323 to the registry and its door to 315.
void RegisterToilet(SceneRegistry& registry);
extern const SceneManifest toiletManifest;
