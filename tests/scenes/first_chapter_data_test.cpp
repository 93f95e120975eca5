// The first chapter's generated data fit their scripts: every walk target whose action waits
// for a zone lies in that zone, 101's ring round the door leaves out the start and the retreat,
// and no click point of 101 lies where the sphere drifts.
#include <gtest/gtest.h>

#include <span>

#include "engine/zone_map.h"
#include "tests/scenes/base_rooms_env.h"

namespace {

// A screen point in the room's pixel coordinates and the walk zone the zone map must give there.
struct Target {
    int16_t x, y;
    int32_t zone;
};
// A scene, the scene it is entered from (passed as `from` to EnterScene), and the points to check
// once it has been entered.
struct SceneTargets {
    int32_t scene, from;
    std::vector<Target> targets;
};

// All scenes are entered in turn on the same game. GetWalkZoneAt takes no scene, so it reads
// whichever room was entered last; each row's points are therefore checked right after its own
// EnterScene and before the next.
void ExpectWalkTargets(FirstChapterGame& game, std::span<const SceneTargets> scenes) {
    for (const SceneTargets& s : scenes) {
        game.EnterScene(s.scene, {}, s.from);
        for (const Target& t : s.targets) {
            // Tags any failure with its scene and point, so a single wrong entry in the long
            // tables below can be found.
            SCOPED_TRACE(testing::Message()
                         << "scene " << s.scene << " (" << t.x << "," << t.y << ")");
            EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
        }
    }
}

// Each row's zone is the one that row's action waits for. A target that lands in a neighbouring
// zone would fail here even if it is only a few pixels off.
TEST(FirstChapterData, WalkTargetsLieInTheirActionsZones) {
    const SceneTargets scenes[] = {
        {101,
         102,
         {{342, 308, 9},
          {246, 328, 7},
          {164, 327, 1},
          {564, 325, 4},
          {396, 357, 3},
          {412, 303, 10},
          {394, 335, 5},
          {137, 362, 2}}},
        {102,
         101,
         {{423, 236, 2},
          {131, 305, 1},
          {109, 302, 10},
          {355, 293, 6},
          {276, 361, 7},
          {357, 369, 7},
          {315, 364, 7},
          {393, 343, 8},
          {374, 323, 13}}},
        {103,
         102,
         {{344, 320, 1},
          {348, 320, 1},
          {460, 320, 3},
          {263, 294, 5},
          {335, 374, 11},
          {301, 374, 11},
          {269, 374, 11}}},
        {104,
         102,
         {{53, 343, 3},
          {52, 334, 4},
          {148, 328, 5},
          {365, 336, 6},
          {386, 330, 7},
          {549, 405, 8},
          {203, 340, 10},
          {422, 403, 12},
          {218, 366, 14},
          {177, 394, 15},
          {507, 370, 16},
          {186, 334, 19}}},
        {151,
         104,
         {{160, 451, 1},
          {147, 424, 1},
          {230, 404, 6},
          {408, 379, 3},
          {277, 467, 8},
          {304, 466, 8},
          {313, 394, 4},
          {302, 395, 4},
          {448, 437, 7}}},
    };
    // The default scene list (101, 102, 103, 104, 151) is exactly the five scenes in the table.
    FirstChapterGame game;
    ExpectWalkTargets(game, scenes);
}

// Rooms 111-118 and 154-155; the places the hero is put lie in the floor's zone 20, where no
// action waits.
TEST(FirstChapterData, TheLaterRoomsWalkTargetsLieInTheirActionsZones) {
    // Places where the hero is put are checked against this zone, not against an action's zone.
    constexpr int32_t floorZone = 20;
    const SceneTargets rooms[] = {
        {111,
         112,
         {{521, 363, 3},
          {329, 465, 3},
          {418, 344, 5},
          {162, 342, 6},
          {256, 316, 7},
          {241, 311, 8},
          {283, 335, 4},
          {473, 354, floorZone},
          {210, 421, floorZone}}},
        {112,
         111,
         {{327, 345, 7},
          {368, 345, 7},
          {505, 353, 3},
          {494, 358, 1},
          {74, 379, 6},
          {87, 385, 5},
          {73, 395, 5}}},
        {113, 114, {{272, 396, 3}, {275, 401, 3}, {284, 398, 5}, {310, 461, 4}}},
        {114, 113, {{392, 299, 1}, {378, 312, 3}, {220, 462, 4}}},
        {115, 114, {{485, 363, 3}, {509, 357, floorZone}, {301, 405, floorZone}}},
        {116, 115, {{500, 406, 3}, {429, 384, 2}, {335, 377, 6}, {462, 398, floorZone}}},
        {154, 155, {{200, 432, 3}, {520, 432, 3}, {520, 421, floorZone}}},
        {155,
         154,
         {{444, 314, 10},
          {420, 314, 10},
          {441, 319, 12},
          {472, 328, 11},
          {506, 336, 7},
          {635, 331, 9},
          {445, 354, 5},
          {542, 363, 6},
          {371, 396, 4},
          {326, 345, 14},
          {379, 325, 13},
          {68, 399, 1},
          {115, 424, 2},
          {274, 424, 16},
          {180, 424, floorZone}}},
    };
    // These rooms are entered on BaseRoomsGame, not FirstChapterGame, whose default scene list
    // holds only 101-104 and 151.
    BaseRoomsGame game(false);
    ExpectWalkTargets(game, rooms);
}

TEST(FirstChapterData, TheRingRoundTheDoorOf101) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    // Samples every second pixel: x 370..460 gives 46 columns and y 280..330 gives 26 rows, so
    // 1196 points. More than 50 of them must fall in zone 6.
    int ring = 0;
    for (int y = 280; y <= 330; y += 2)
        for (int x = 370; x <= 460; x += 2) ring += GetWalkZoneAt(x, y) == 6;
    EXPECT_GT(ring, 50);
    // These are 101's zone-2 and zone-5 targets from the first test's table. The ring must not
    // cover them.
    EXPECT_NE(GetWalkZoneAt(137, 362), 6);
    EXPECT_NE(GetWalkZoneAt(394, 335), 6);
    // Zones 1-63 are tried. LayoutPoint with kind 2 gives a zone's click point (WalkZonePoint uses
    // kind 1), and zones without one are skipped.
    for (int zone = 1; zone < 64; zone++) {
        int x = 0, y = 0;
        if (!game.LayoutPoint(101, 2, zone, &x, &y)) continue;
        SCOPED_TRACE(zone);
        // Half-open box: x 100..449, y 50..129.
        EXPECT_FALSE(x >= 100 && x < 450 && y >= 50 && y < 130) << "a click point under the sphere";
    }
}

}  // namespace
