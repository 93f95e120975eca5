// Every story module's scene manifests and the runtime's computed resources, registered in a
// fixed order. A chapter that adds manifests adds its registration call here.
#pragma once
#include "runtime/scene_manifest.h"

void RegisterStoryManifests(SceneManifestRegistry& registry);
