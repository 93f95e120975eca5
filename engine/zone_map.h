// Zone maps (rtZoneMap): zone numbers 0-63 over the scene at half resolution, run-coded by
// rows. Map 1 of a scene is its walk map, the hotspot map is map 2 unless the scene says else.
#pragma once
#include <cstdint>

#include "engine/resource.h"

constexpr int zoneCount = 64;

extern const uint8_t* walkZoneMap;  // the scene's walk map block, null until a scene is entered
extern uint32_t walkZoneMapSize;    // its size in bytes
extern uint8_t disabledZones[zoneCount];  // nonzero switches a walk-map zone off

// Zone at screen point (x, y) of a map block: 0 outside the map or where its rows or runs
// are malformed (offsets past the block, runs that end before the point).
int32_t ZoneInMap(const uint8_t* map, uint32_t mapSize, int32_t x, int32_t y);

// Zone at (x, y) of a zone-map resource; -1 when it cannot be fetched.
int32_t GetZoneAt(ResourceNumber map, int32_t x, int32_t y);

// Zone at (x, y) of the walk map; 0 without a walk map or where the zone is switched off.
int32_t GetWalkZoneAt(int32_t x, int32_t y);
