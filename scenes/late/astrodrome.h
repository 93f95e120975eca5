// The second visit's way to the ship: scene 411, the speeder dock, and 410, the astrodrome
// (the guards' scene and the grey's implant); and the implant-gun shot over the panel.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/shared/idioms.h"

// The chapter tick of the shot: nothing while none runs.
void ImplantGunTick();

// The figures of group 410-411: their walk-area palette and the holomask's table.
extern ActorPalette astrodromePalette, astrodromeHolomaskColours;
void ResetAstrodromePalettes();

void RegisterAstrodromeScenes(SceneRegistry& registry);
void RegisterAstrodromeManifests(SceneManifestRegistry& registry);
