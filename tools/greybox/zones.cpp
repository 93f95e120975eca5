#include "tools/greybox/zones.h"

#include <algorithm>
#include <climits>

#include "tests/support/zone_map_fixture.h"

namespace {

void PaintRect(ZoneRaster& r, const ManifestRect& rect, int zone) {
    // Screen edges are halved and clamped to the raster; worked: left 5 and right 11 paint cells 2
    // to 4. A later rectangle overwrites an earlier one where they overlap.
    for (int hy = std::max(rect.top / 2, 0); hy < std::min(rect.bottom / 2, r.halfHeight); hy++)
        for (int hx = std::max(rect.left / 2, 0); hx < std::min(rect.right / 2, r.halfWidth); hx++)
            r.Cell(hx, hy) = static_cast<uint8_t>(zone);
}

struct Seed {
    int zone;
    ManifestPoint at;
    int reach;  // 0: no limit
};

// Each unpainted cell inside `area` (any cell when empty) gets the zone of its nearest seed,
// measured from the cell's screen point, when that seed reaches it.
void PaintSeeds(ZoneRaster& r, const std::vector<Seed>& seeds, std::span<const ManifestRect> area) {
    if (seeds.empty()) return;
    for (int hy = 0; hy < r.halfHeight; hy++)
        for (int hx = 0; hx < r.halfWidth; hx++) {
            const int x = 2 * hx, y = 2 * hy;
            if (r.Cell(hx, hy) != 0) continue;
            if (!area.empty() && std::none_of(area.begin(), area.end(), [&](const ManifestRect& a) {
                    return a.Contains(x, y);
                }))
                continue;
            // Only a strictly smaller squared distance replaces the best, so a tie goes to the
            // earlier seed.
            int best = -1;
            long bestDistance = LONG_MAX;
            for (size_t i = 0; i < seeds.size(); i++) {
                const long dx = x - seeds[i].at.x, dy = y - seeds[i].at.y;
                const long d = dx * dx + dy * dy;
                if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
            }
            // Only the nearest seed's reach is tested; a cell beyond it stays 0.
            const long reach = seeds[best].reach;
            if (reach == 0 || bestDistance <= reach * reach)
                r.Cell(hx, hy) = static_cast<uint8_t>(seeds[best].zone);
        }
}

}  // namespace

int ZoneRaster::At(int x, int y) const {
    // Takes screen coordinates; anything off the map reads 0.
    if (x < 0 || y < 0 || x >= 2 * halfWidth || y >= 2 * halfHeight) return 0;
    return cells[size_t(y / 2) * halfWidth + x / 2];
}

ZoneRaster PaintHotspots(int width, int height, std::span<const HotspotZoneSpec> zones, int map) {
    ZoneRaster r(width / 2, height / 2);
    std::vector<Seed> seeds;
    for (const HotspotZoneSpec& z : zones) {
        // With map 0 every zone is used; otherwise only zones with a matching map are.
        if (map != 0 && z.map != map) continue;
        if (!z.rect.Empty())
            PaintRect(r, z.rect, z.zone);
        else
            seeds.push_back({z.zone, z.seed, z.reach});
    }
    // Hotspot seeds may fill any unpainted cell on the map.
    PaintSeeds(r, seeds, {});
    return r;
}

ZoneRaster DefaultHotspots() {
    ZoneRaster r(320, 240);
    // Zones 1-63 tile a 640 x 480 screen in 80 x 60 blocks, zone z at column z mod 8 and row z /
    // 8; zone 10 covers x 160-239 and y 60-119. The top-left block stays 0.
    for (int z = 1; z < 64; z++) {
        const int16_t x = static_cast<int16_t>(80 * (z % 8)),
                      y = static_cast<int16_t>(60 * (z / 8));
        PaintRect(r, {x, y, static_cast<int16_t>(x + 80), static_cast<int16_t>(y + 60)}, z);
    }
    return r;
}

ZoneRaster PaintWalkZones(std::span<const WalkZoneSpec> zones,
                          std::span<const ManifestRect> floor) {
    ZoneRaster r(320, 240);
    std::vector<Seed> seeds;
    for (const WalkZoneSpec& z : zones) {
        if (!z.rect.Empty())
            PaintRect(r, z.rect, z.zone);
        else
            seeds.push_back({z.zone, z.seed, 0});
    }
    static constexpr ManifestRect lowerHalf[] = {{0, 240, 640, 480}};
    // Seeds fill only the floor, or the lower half of the screen when no floor is given;
    // rectangles paint wherever they lie.
    PaintSeeds(r, seeds, floor.empty() ? std::span<const ManifestRect>(lowerHalf) : floor);
    return r;
}

ZoneRaster DefaultWalkZones() {
    ZoneRaster r(320, 240);
    PaintRect(r, {0, 240, 640, 480}, 1);
    return r;
}

std::vector<uint8_t> EncodeZoneMap(const ZoneRaster& raster) {
    std::vector<ZoneRow> rows(raster.halfHeight);
    for (int hy = 0; hy < raster.halfHeight; hy++) {
        const uint8_t* row = &raster.cells[size_t(hy) * raster.halfWidth];
        // Each row becomes runs of equal cells: 0 0 0 5 5 gives (3, 0) then (2, 5).
        for (int hx = 0; hx < raster.halfWidth;) {
            int run = 1;
            while (hx + run < raster.halfWidth && row[hx + run] == row[hx]) run++;
            rows[hy].push_back({run, row[hx]});
            hx += run;
        }
    }
    return BuildZoneMap(raster.halfWidth, raster.halfHeight, rows);
}

bool FindClickPoint(const ZoneRaster& raster, int zone, ManifestPoint wanted,
                    std::span<const ManifestRect> keepClear, ManifestPoint* point) {
    const auto clear = [&](int x, int y) {
        return std::none_of(keepClear.begin(), keepClear.end(),
                            [&](const ManifestRect& r) { return r.Contains(x, y); });
    };
    // The first pass accepts only points clear of every keepClear rectangle, and the second
    // accepts any point in the zone. In each pass wanted is kept if it lies in the zone; otherwise
    // the nearest cell's even screen point is taken, with ties going to the earlier cell in row
    // order. False means the zone has no cells.
    for (bool needClear : {true, false}) {
        if (raster.At(wanted.x, wanted.y) == zone && (!needClear || clear(wanted.x, wanted.y))) {
            *point = wanted;
            return true;
        }
        long bestDistance = LONG_MAX;
        for (int hy = 0; hy < raster.halfHeight; hy++)
            for (int hx = 0; hx < raster.halfWidth; hx++) {
                const int x = 2 * hx, y = 2 * hy;
                if (raster.cells[size_t(hy) * raster.halfWidth + hx] != zone) continue;
                if (needClear && !clear(x, y)) continue;
                const long dx = x - wanted.x, dy = y - wanted.y;
                if (dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    *point = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
                }
            }
        if (bestDistance != LONG_MAX) return true;
    }
    return false;
}
