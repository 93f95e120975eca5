// Walk maps and actors for the walking tests: floors drawn as rectangles of zone
// 1 on a 640x480 map, the first walk area of the game's scenes, and an actor
// standing with the start-up walking parameters.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/walk_area.h"
#include "tests/support/zone_map_fixture.h"

struct FloorRect {
    int left, top, right, bottom;  // full-resolution pixels, right and bottom excluded
    int zone = 1;
};

// A 640x480 walk map: zone 0 but for the rectangles (later ones on top).
inline std::vector<uint8_t> FloorMap(const std::vector<FloorRect>& rects) {
    std::vector<ZoneRow> rows;
    for (int hy = 0; hy < 240; hy++) {
        int zones[320] = {};
        for (const FloorRect& r : rects) {
            if (2 * hy < r.top || 2 * hy >= r.bottom) continue;
            for (int hx = r.left / 2; hx < r.right / 2; hx++) zones[hx] = r.zone;
        }
        ZoneRow row;
        for (int hx = 0; hx < 320; hx++) {
            if (!row.empty() && row.back().zone == zones[hx]) {
                row.back().length++;
            } else {
                row.push_back({1, zones[hx]});
            }
        }
        rows.push_back(row);
    }
    return BuildZoneMap(320, 240, rows);
}

// Holds a map and installs it as the walk map for the test's lifetime.
class InstalledWalkMap {
public:
    explicit InstalledWalkMap(std::vector<uint8_t> map) : data(std::move(map)) {
        walkZoneMap = data.data();
        walkZoneMapSize = static_cast<uint32_t>(data.size());
    }
    ~InstalledWalkMap() {
        walkZoneMap = nullptr;
        walkZoneMapSize = 0;
    }
    InstalledWalkMap(const InstalledWalkMap&) = delete;
    InstalledWalkMap& operator=(const InstalledWalkMap&) = delete;

private:
    std::vector<uint8_t> data;
};

// The first walk area of the game's scenes: a figure on row 400 is 225 pixels high.
inline void SetFirstWalkArea(const uint16_t* points = nullptr, float figureHeight = 225) {
    SetWalkArea(3107, 161.965f, 2558, -53, 2559, 160, figureHeight, points, nullptr);
}

// A standing actor with the start-up walking parameters.
inline void PlaceStanding(ActorRecord& a, float x, float y, int32_t facing = 0) {
    a = {};
    a.state = 1;
    a.frame = 31;
    a.frameStep = 2184;
    a.turnStep = 4096;
    a.idleStep = 6000;
    a.frameWidth = 95;
    a.frameHeight = 168;
    a.keepInWalkMap = 1;
    a.spareSpeed = 138.0f;
    a.walkSpeed = 110.681f;
    a.walkSpeedDivisor = 153.0f;
    a.heightFactor = 1.0f;
    a.hotX = 47.5f;
    a.hotY = 156.7f;
    a.x = x;
    a.y = y;
    a.facing = facing;
    a.targetFacing = -1;
    a.destFacing = -1;
}
