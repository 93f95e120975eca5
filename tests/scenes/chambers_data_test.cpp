// The chambers' generated data fit their scripts: every walk target whose action waits for a
// zone lies in that zone, and the scene table's checks name none of the chambers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/zone_map.h"
#include "runtime/scene_registry.h"
#include "tests/scenes/colony_env.h"

namespace {

// Checks the chambers' generated data against the scripts that use them. Each scene is entered
// from a given neighbour and all zones are reopened. Every listed walk target must then lie in the
// walk zone its action waits for. A second test parses the text report of CheckSceneRegistry word
// by word and requires that no chamber's scene number appears in it.
struct Target {
    int16_t x, y;
    int32_t zone;
};
struct SceneTargets {
    int32_t scene, from;
    std::vector<Target> targets;
};

// Each row is a scene, the scene it is entered from, and the walk targets with the zone each must
// fall in.
TEST(ChambersData, WalkTargetsLieInTheirActionsZones) {
    const SceneTargets scenes[] = {
        {350,
         301,
         {{140, 460, 1},
          {324, 464, 3},
          {514, 466, 4},
          {151, 440, 7},
          {326, 446, 6},
          {507, 447, 5},
          {23, 466, 19}}},
        {326, 325, {{587, 326, 1}, {173, 361, 8}}},
        {327,
         325,
         {{555, 389, 1},
          {625, 389, 3},
          {395, 341, 5},
          {330, 339, 17},
          {342, 298, 6},
          {338, 317, 6}}},
        {328, 327, {{599, 341, 1}, {337, 323, 3}}},
    };
    ColonyGame game({326, 327, 328, 350});
    for (const SceneTargets& s : scenes) {
        game.EnterScene(s.scene, {}, s.from);
        // Without this, a shut door's doorway zone would be disabled and GetWalkZoneAt would not
        // report its number.
        std::fill(std::begin(disabledZones), std::end(disabledZones), 0);  // shut doorways too
        for (const Target& t : s.targets) {
            SCOPED_TRACE(testing::Message()
                         << "scene " << s.scene << " (" << t.x << "," << t.y << ")");
            EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
        }
    }
}

TEST(ChambersData, TheSceneTableNamesNoChamber) {
    ColonyGame game({});
    // A zero-filled buffer reads as no words if CheckSceneRegistry writes nothing.
    char report[4096] = {};
    CheckSceneRegistry(gameScenes, report, sizeof report);
    std::istringstream words(report);
    std::string word;
    while (words >> word) {
        // A trailing ';' is dropped, so "326;" still matches 326.
        if (word.back() == ';') word.pop_back();
        for (int32_t scene : {326, 327, 328, 329, 350, 351, 352, 353, 354})
            EXPECT_NE(word, std::to_string(scene)) << report;
    }
}

}  // namespace
