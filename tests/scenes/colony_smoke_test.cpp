// Every colony scene that has its case (of the scene table's 300-399) runs 300 frames on the
// generated data, entered as after a load: no fatal error, and never more than the display
// list's 100 records in a frame. Each colony scene's issue adds its scene by registering it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/scene_registry.h"
#include "tests/scenes/colony_env.h"

namespace {

std::vector<int32_t> RegisteredColonyScenes() {
    std::vector<int32_t> scenes;
    for (const SceneTableRow& row : sceneTable)
        if (row.scene >= 300 && row.scene <= 399 && FindSceneCase(gameScenes, row.scene) != nullptr)
            scenes.push_back(row.scene);
    return scenes;
}

TEST(ColonySmoke, EveryRegisteredSceneRunsThreeHundredFrames) {
    std::vector<int32_t> scenes;
    {
        ColonyGame probe({});  // the game's registry is filled at start-up
        scenes = RegisteredColonyScenes();
    }
    ASSERT_FALSE(scenes.empty());
    for (int32_t scene : scenes) {
        SCOPED_TRACE(scene);
        ColonyGame game(scenes);
        game.SmokeRun(scene);
    }
}

}  // namespace
