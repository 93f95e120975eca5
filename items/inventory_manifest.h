// The inventory's placeholder data: the 77 item icons with their masks, the inventory
// icon's variants and mask, the panel with its zone map, and the panel's and the items'
// sounds. Tied to no scene.
#pragma once
#include "runtime/scene_manifest.h"

void RegisterInventoryManifests(SceneManifestRegistry& registry);
