// The colony's wings off the two plazas: SLASH's lamp room (317), MARSHALL's office (318),
// the surveillance room (319), the guards' locker room (320), the book room (322), RITA's
// tarot room (324) and the passage to the secret chambers (325). None has a leave case.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterLampRoom(SceneRegistry& registry);
void RegisterOffice(SceneRegistry& registry);
void RegisterSurveillanceRoom(SceneRegistry& registry);
void RegisterLockerRoom(SceneRegistry& registry);
void RegisterBookRoom(SceneRegistry& registry);
void RegisterTarotRoom(SceneRegistry& registry);
void RegisterSecretDoor(SceneRegistry& registry);

// Their manifests for the data generator and the scene tests.
void RegisterWingManifests(SceneManifestRegistry& registry);
