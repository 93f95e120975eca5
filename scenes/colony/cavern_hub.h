// Scene 301, the cavern hub.
#pragma once
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterCavernHub(SceneRegistry& registry);
extern const SceneManifest cavernHubManifest;
