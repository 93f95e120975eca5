// The ship's lower rooms: the cargo bay (502) with its container and the REPTOID, the deck
// (503), the equipment storage (505), the fog room (506), the follow-me walk (508), the
// landing (509), scene 510, the junction (513) and the corridor (519).
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/shared/idioms.h"

void EnterScene502(int32_t);
int32_t Scene502();
int32_t LeaveScene502(int32_t);
void EnterScene503(int32_t);
int32_t Scene503();
int32_t LeaveScene503(int32_t);
void EnterScene505(int32_t);
int32_t Scene505();
void EnterScene506(int32_t);
int32_t Scene506();
int32_t LeaveScene506(int32_t);
void EnterScene508(int32_t);
int32_t Scene508();
int32_t LeaveScene508(int32_t);
void EnterScene509(int32_t);
int32_t Scene509();
int32_t LeaveScene509(int32_t);
void EnterScene510(int32_t);
int32_t Scene510();
void EnterScene513(int32_t);
int32_t Scene513();
int32_t LeaveScene513(int32_t);
void EnterScene519(int32_t);
int32_t Scene519();
int32_t LeaveScene519(int32_t);

// The sprite palettes the deck, junction, landing and corridor share, and the fog room's,
// which the follow-me walk shares.
extern ActorPalette deckPalette;
extern ActorPalette fogRoomPalette;

void RegisterLowerShipRooms(SceneRegistry& registry);
void RegisterLowerShipRoomManifests(SceneManifestRegistry& registry);
