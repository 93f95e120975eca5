// The church scenes' generated data fit their scripts: every walk target whose action waits
// for a zone lies in that zone.
#include <gtest/gtest.h>

#include "engine/zone_map.h"
#include "tests/scenes/colony_env.h"

namespace {

struct Target {
    int16_t x, y;
    int32_t zone;
};
struct SceneTargets {
    int32_t scene, from;
    std::vector<Target> targets;
};

TEST(ChurchData, WalkTargetsLieInTheirActionsZones) {
    const SceneTargets scenes[] = {
        {311, 301, {{115, 387, 1}, {384, 354, 3}, {591, 387, 4}, {368, 358, 5}}},
        {312, 311, {{309, 326, 1}, {310, 325, 1}, {311, 320, 3}, {369, 324, 4}, {241, 347, 5}}},
        {313, 311, {{457, 311, 1}, {574, 457, 3}, {178, 336, 4}}},
        {314, 316, {{607, 355, 3}, {18, 298, 4}}},
    };
    ColonyGame game({311, 312, 313, 314});
    for (const SceneTargets& s : scenes) {
        game.EnterScene(s.scene, {}, s.from);
        for (const Target& t : s.targets) {
            SCOPED_TRACE(testing::Message()
                         << "scene " << s.scene << " (" << t.x << "," << t.y << ")");
            EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
        }
    }
}

}  // namespace
