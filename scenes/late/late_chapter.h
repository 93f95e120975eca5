// The late chapters (the city, the ship, the other world, the crystals and the epilogue):
// their scene cases, their placeholder-data manifests and their colours. Every late scene
// registers here.
#pragma once

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

#include <cstdint>

// What the late chapters reach in other layers, filled in app/.
struct LateChapterHooks {
    const uint16_t* greenRamp;     // the inventory's green text ramp (0x4FE0); white by default
    void (*shipStartMemorizer)();  // the ship chapter start's changes to the memorizer texts
};
extern LateChapterHooks lateChapterHooks;
// White ramp, no memorizer call.
void ResetLateChapterHooks();

// The enter cases, scripts and leave cases of the late scenes, and their figure tables.
void RegisterLateChapterScenes(SceneRegistry& registry);
// Their manifests for the data generator and the scene tests.
void RegisterLateChapterManifests(SceneManifestRegistry& registry);
// The chapters' own colours, as made.
void RegisterLateChapterColours();
