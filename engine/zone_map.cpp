/*
 * Looks up zone numbers in run-coded maps. A map starts with a 4-byte header holding the half
 * width and half height. Next comes one 16-bit offset per half-resolution row, counted in 16-bit
 * words after the header, which points at that row's runs. Each run word holds a 10-bit length
 * with the zone in the bits above it.
 */
#include "engine/zone_map.h"

#include <cstring>

const uint8_t* walkZoneMap = nullptr;
uint32_t walkZoneMapSize = 0;
uint8_t disabledZones[zoneCount];

namespace {

uint16_t Read16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

}  // namespace

int32_t ZoneInMap(const uint8_t* map, uint32_t mapSize, int32_t x, int32_t y) {
    if (map == nullptr || mapSize < 4) return 0;
    int32_t halfWidth = Read16(map), halfHeight = Read16(map + 2);
    if (x < 0 || y < 0 || x >= 2 * halfWidth || y >= 2 * halfHeight) return 0;
    // For example, point (101, 40) reads half row 20 and walks to half column 50.
    int32_t hx = x / 2, hy = y / 2;
    uint64_t slot = 4 + 2ull * hy;
    if (slot + 2 > mapSize) return 0;
    uint64_t pos = 4 + 2ull * Read16(map + slot);
    for (; pos + 2 <= mapSize; pos += 2) {
        uint16_t run = Read16(map + pos);
        int32_t length = run & 0x3FF;
        // With runs of length 30 and then 40, hx 50 passes the first run and 20 < 40 returns the
        // second run's zone.
        if (hx < length) return run >> 10;
        hx -= length;
    }
    return 0;
}

int32_t GetZoneAt(ResourceNumber map, int32_t x, int32_t y) {
    uint32_t size = 0;
    uint8_t* block = GetResource(map, &size);
    if (block == nullptr) return -1;
    return ZoneInMap(block, size, x, y);
}

int32_t GetWalkZoneAt(int32_t x, int32_t y) {
    int32_t zone = ZoneInMap(walkZoneMap, walkZoneMapSize, x, y);
    // A zone is a 16-bit word shifted right by 10, so it stays in 0..63 and indexes disabledZones
    // within bounds.
    return disabledZones[zone] != 0 ? 0 : zone;
}
