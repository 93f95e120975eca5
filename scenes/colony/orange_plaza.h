// Scene 316, the orange fountain plaza.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterOrangePlaza(SceneRegistry& registry);
extern const SceneManifest orangePlazaManifest;
