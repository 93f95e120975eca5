// The ship's rooms with BLOOM's booth and the ship's consoles: their registration and their
// placeholder data.
#pragma once

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterShipRooms(SceneRegistry& registry);
void RegisterShipRoomManifests(SceneManifestRegistry& registry);

// Scene 516, the cryo booth.
void EnterScene516(int32_t);
int32_t Scene516();
int32_t LeaveScene516(int32_t);

// Scene 507, the life-support room.
void EnterScene507(int32_t);
int32_t Scene507();
int32_t LeaveScene507(int32_t);
// Its placeholder data.
void RegisterLifeSupportManifest(SceneManifestRegistry& registry);

// A request to the ship computer: into the message word when it is free, else behind it. A
// code already posted is not posted twice; a queued one moves up into a free message word.
void PostComputerRequest(int32_t code);
