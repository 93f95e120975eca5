// Every scene of the first chapter (the 88 of the scene table from 101 to 299) runs 300 frames
// on the generated data, entered as after a load: no fatal error, and never more than the
// display list's 100 records in a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/scene_registry.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

std::vector<int32_t> FirstChapterScenes() {
    std::vector<int32_t> scenes;
    for (const SceneTableRow& row : sceneTable)
        if (row.scene >= 101 && row.scene <= 299) scenes.push_back(row.scene);
    return scenes;
}

TEST(FirstChapterSmoke, EverySceneRunsThreeHundredFrames) {
    const std::vector<int32_t> scenes = FirstChapterScenes();
    ASSERT_EQ(scenes.size(), 88u);
    for (int32_t scene : scenes) {
        SCOPED_TRACE(scene);
        FirstChapterGame game(true, scenes);
        if (FindSceneCase(gameScenes, scene) == nullptr) {
            ADD_FAILURE() << "no case for scene " << scene;
            continue;
        }
        game.SmokeRun(scene);
    }
}

}  // namespace
