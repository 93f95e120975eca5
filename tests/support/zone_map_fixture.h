// Builder for zone-map resources: half width, half height, row offsets, then each row's runs
// (low 10 bits length in half-resolution pixels, top 6 bits zone).
#pragma once
#include <cstdint>
#include <vector>

struct ZoneRun {
    int length;  // half-resolution pixels, 0-1023
    int zone;    // 0-63
};
using ZoneRow = std::vector<ZoneRun>;

// One row per half-resolution row. Equal rows share their runs, as a packer would.
std::vector<uint8_t> BuildZoneMap(int halfWidth, int halfHeight, const std::vector<ZoneRow>& rows);
// Every row the same.
std::vector<uint8_t> UniformZoneMap(int halfWidth, int halfHeight, const ZoneRow& row);
