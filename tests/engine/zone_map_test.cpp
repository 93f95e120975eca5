/*
 * Checks ZoneInMap's lookup of run-coded zone maps at half resolution, and that truncated,
 * inconsistent or random blocks give zone 0 or an in-range zone without reading past the block.
 * GetWalkZoneAt reads the map through the walkZoneMap and walkZoneMapSize globals and reports
 * disabledZones entries as 0. GetZoneAt fetches a map by resource number from an installed fixture
 * and gives -1 when the map is absent.
 */
#include "engine/zone_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/fatal_error.h"
#include "engine/resource.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/zone_map_fixture.h"

namespace {

// hw 320, hh 240: row 10 one run of zone 5, the other rows (100, zone 1), (220, zone 2).
std::vector<uint8_t> SceneMap() {
    // Each row is 100 pixels of zone 1 then 220 of zone 2, filling hw 320.
    std::vector<ZoneRow> rows(240, ZoneRow{{100, 1}, {220, 2}});
    rows[10] = {{320, 5}};
    return BuildZoneMap(320, 240, rows);
}

// Coordinates are halved before lookup. (639,21) falls at (319,10) in row 10's zone-5 run. (199,0)
// gives x 99, the last pixel of zone 1, and (200,0) gives x 100, in zone 2. x 640, y 480 or any
// negative coordinate lies outside the map and gives 0.
TEST(ZoneMapTest, LooksUpHalfResolutionRuns) {
    std::vector<uint8_t> map = SceneMap();
    struct Case {
        int x, y, zone;
    } cases[] = {
        {639, 21, 5},  {640, 21, 0}, {0, 20, 5}, {199, 0, 1}, {200, 0, 2},
        {639, 479, 2}, {0, 480, 0},  {-1, 0, 0}, {0, -1, 0},  {199, 22, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneInMap(map.data(), map.size(), c.x, c.y), c.zone) << c.x << "," << c.y;
    }
}

// The same query (6,0), that is (3,0), reads zone 9 in the good map. Every broken copy must give 0
// instead, while (6,2), that is (3,1), still gives 9.
TEST(ZoneMapTest, MalformedMapsGiveZeroInsideTheBlock) {
    std::vector<uint8_t> good = UniformZoneMap(4, 2, {{2, 7}, {2, 9}});
    struct Case {
        const char* what;
        std::vector<uint8_t> map;
    } cases[] = {
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
        {"cut in the offsets", std::vector<uint8_t>(good.begin(), good.begin() + 6)},
        {"cut in the runs", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"offset past the end", good},
        {"runs too short", UniformZoneMap(4, 2, {{1, 7}})},
    };
    cases[3].map[4] = 0xFF;  // row 0's offset
    for (const Case& c : cases) {
        // A fresh block of exactly the map's size, so ASan sees any read past it.
        auto* block = new uint8_t[c.map.size()];
        memcpy(block, c.map.data(), c.map.size());
        EXPECT_EQ(ZoneInMap(block, c.map.size(), 6, 0), 0) << c.what;
        delete[] block;
    }
    EXPECT_EQ(ZoneInMap(good.data(), good.size(), 6, 2), 9);
    EXPECT_EQ(ZoneInMap(nullptr, 0, 0, 0), 0);
}

// The fixed seed makes the 2000 rounds repeat exactly. Any result must lie in 0 to zoneCount - 1.
TEST(ZoneMapTest, RandomBytesNeverReadOutsideTheBlock) {
    std::mt19937 random(4);
    for (int round = 0; round < 2000; ++round) {
        size_t size = random() % 64;
        auto* block = new uint8_t[size + 1];
        for (size_t i = 0; i < size; ++i) block[i] = static_cast<uint8_t>(random());
        // Header bytes of 0-7 keep width and height small, so many of the coordinates tried, -4 to
        // 35, fall inside the map.
        if (size >= 4)
            block[0] = block[1] = block[2] = block[3] = static_cast<uint8_t>(random() % 8);
        for (int k = 0; k < 8; ++k) {
            int32_t zone = ZoneInMap(block, size, static_cast<int>(random() % 40) - 4,
                                     static_cast<int>(random() % 40) - 4);
            EXPECT_TRUE(zone >= 0 && zone < zoneCount);
        }
        delete[] block;
    }
}

// An 8-wide, 2-high map whose rows run zone 1 (2 pixels), zone 3 (2) and zone 63 (4). TearDown
// clears the globals so no later test sees this map.
class WalkZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = UniformZoneMap(8, 2, {{2, 1}, {2, 3}, {4, 63}});
        walkZoneMap = map.data();
        walkZoneMapSize = map.size();
        memset(disabledZones, 0, sizeof disabledZones);
    }
    void TearDown() override {
        walkZoneMap = nullptr;
        walkZoneMapSize = 0;
        memset(disabledZones, 0, sizeof disabledZones);
    }
    std::vector<uint8_t> map;
};

// (4,0) halves to x 2, in zone 3, and (8,3) or (15,3) land in zone 63 on row 1. A disabled zone,
// or a null map, reads as 0.
TEST_F(WalkZoneTest, DisabledZonesReadAsZero) {
    disabledZones[3] = 1;
    EXPECT_EQ(GetWalkZoneAt(0, 0), 1);
    EXPECT_EQ(GetWalkZoneAt(4, 0), 0);
    EXPECT_EQ(GetWalkZoneAt(8, 3), 63);
    disabledZones[3] = 0;
    EXPECT_EQ(GetWalkZoneAt(4, 0), 3);
    disabledZones[63] = 1;
    EXPECT_EQ(GetWalkZoneAt(15, 3), 0);
    walkZoneMap = nullptr;
    EXPECT_EQ(GetWalkZoneAt(0, 0), 0);
}

using ZoneMapResourceTest = ResourceTest;

TEST_F(ZoneMapResourceTest, GetZoneAtFetchesTheMap) {
    ResourceFixture fixture;
    ResourceNumber number = MakeResourceNumber(101, rtZoneMap, 2);
    fixture.Add(number, SceneMap(), 1);
    Install(fixture);
    EXPECT_EQ(GetZoneAt(number, 639, 21), 5);
    EXPECT_EQ(GetZoneAt(number, 200, 0), 2);
    resourceQuiet = 1;
    // Index 3 was never added to the fixture, so the lookup gives -1.
    EXPECT_EQ(GetZoneAt(MakeResourceNumber(101, rtZoneMap, 3), 0, 0), -1);
}

}  // namespace
