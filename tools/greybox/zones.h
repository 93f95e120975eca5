// Zone maps at half resolution: painted from a manifest's zones, run-coded for the engine,
// and the points the layout file names for clicking each zone.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/scene_manifest.h"

// Zones 0-63 over half-resolution cells, row by row.
struct ZoneRaster {
    int halfWidth = 0, halfHeight = 0;
    std::vector<uint8_t> cells;
    ZoneRaster(int hw, int hh) : halfWidth(hw), halfHeight(hh), cells(size_t(hw) * hh, 0) {}
    // The zone at a point in full-resolution coordinates (0 outside).
    int At(int x, int y) const;
    uint8_t& Cell(int hx, int hy) { return cells[size_t(hy) * halfWidth + hx]; }
};

// A hotspot map (or a window map): rectangles first, in order, then the seeded zones' cells
// within their reach. `map` selects the zones of that hotspot map (0: all, for windows).
ZoneRaster PaintHotspots(int width, int height, std::span<const HotspotZoneSpec> zones, int map);
// The default hotspot map: zones 1-63 on an 8 x 8 grid of 80 x 60 cells (cell 0 is none).
ZoneRaster DefaultHotspots();
// The walk map: rectangles, then the floor cells nearest to each seed.
ZoneRaster PaintWalkZones(std::span<const WalkZoneSpec> zones, std::span<const ManifestRect> floor);
// The default walk map: zone 1 over the lower half.
ZoneRaster DefaultWalkZones();

// The resource bytes of a raster.
std::vector<uint8_t> EncodeZoneMap(const ZoneRaster& raster);

// A point of `zone` in the raster: `wanted` when it lies in the zone (and clear of the
// rectangles), else the nearest such point; else the nearest point of the zone at all.
// False when the zone has no cell.
bool FindClickPoint(const ZoneRaster& raster, int zone, ManifestPoint wanted,
                    std::span<const ManifestRect> keepClear, ManifestPoint* point);
