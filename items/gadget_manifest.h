// The gadget close-ups' placeholder data: their sprites as large as their hover boxes and
// the zone maps of their buttons. Tied to no scene.
#pragma once
#include "runtime/scene_manifest.h"

void RegisterGadgetManifests(SceneManifestRegistry& registry);
