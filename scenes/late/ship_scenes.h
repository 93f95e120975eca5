// The ship's rooms of this file set: the scanner passage (514) and the elevator cabin (512),
// the sprite palettes and figure tables of the ship's rooms.
#pragma once
#include <cstdint>

#include "runtime/scene_registry.h"
#include "scenes/shared/idioms.h"

void EnterScene512(int32_t);
int32_t Scene512();
void EnterScene514(int32_t);
int32_t Scene514();

// The sprite palette of the cargo bay, which the scanner passage shares.
extern ActorPalette cargoBayPalette;

// Registers 512 and 514 and the figure tables of the ship's scene groups.
void RegisterShipScenes(SceneRegistry& registry);
// The ship's palettes and figure tables back to their made colours.
void ResetShipPalettes();
