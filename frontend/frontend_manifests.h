// Manifests of the front-end screens (scenes 1, 3-8 and 51): their zones, sprites and sounds.
#pragma once
#include "runtime/scene_manifest.h"

void RegisterFrontEndManifests(SceneManifestRegistry& registry);
