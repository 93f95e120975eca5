// The laboratories and the laser-fight corridor: the sample laboratory (105), the power
// failure (106), the dark laboratory (107), the laser-fight door (108) and the ring-lock
// door room (109), with the laser fight's tick.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/first/chapter.h"

// Registers the five scenes' cases and LaserFightTick's slot.
void RegisterLabScenes(SceneRegistry& registry);
// Registers the five scenes' manifests.
void RegisterLabManifests(SceneManifestRegistry& registry);

void EnterSampleLab(int32_t scene);
int32_t Scene105();
void EnterPowerFailure(int32_t scene);
int32_t Scene106();
void EnterDarkLab(int32_t scene);
int32_t Scene107();
void EnterLaserDoor(int32_t scene);
int32_t Scene108();
void EnterRingDoorRoom(int32_t scene);
int32_t Scene109();

// ---- Shared by the rooms.

// The fight's music on entering 108 or 109: theme 1 while the robot wears the necklace,
// else a hard cut to one of the fight's three pieces unless theme 8 already plays.
void StartFightMusic();
// The corridor's figure palette (108 and 109).
extern ActorPalette corridorPalette;
