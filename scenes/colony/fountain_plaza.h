// Scene 315, the fountain plaza, with MARSHALL's ambush.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterFountainPlaza(SceneRegistry& registry);
extern const SceneManifest fountainPlazaManifest;
