/*
 * Zone maps: a 320x240 map with three runs per row, a 24-row map whose runs shift by three per row
 * but always sum to 320, and a 4x3 map.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/zone_map_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(UniformZoneMap(320, 240, {{100, 1}, {120, 2}, {100, 3}}));
    std::vector<ZoneRow> rows;
    for (int y = 0; y < 24; ++y) rows.push_back({{y * 3, 0}, {50, y % 64}, {270 - y * 3, 63}});
    seeds.Add(BuildZoneMap(320, 24, rows));
    seeds.Add(UniformZoneMap(4, 3, {{2, 5}}));  // smaller than the screen
}
