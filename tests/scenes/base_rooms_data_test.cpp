// The generated data of rooms 111-118 and 154-156 fit their scripts: no click point lies in a
// rectangle the script tests itself, and the rooms pass the registry check. (Their walk targets
// are checked with the first rooms'.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runtime/scene_registry.h"
#include "scenes/first/base_rooms.h"
#include "tests/scenes/base_rooms_env.h"

namespace {

TEST(BaseRoomsData, NoClickPointInTheScriptsOwnRectangles) {
    const SceneManifest* manifests[] = {&capsuleReportManifest, &tilePuzzleManifest,
                                        &hangarManifest};
    BaseRoomsGame game(false);
    for (const SceneManifest* m : manifests) {
        for (int zone = 1; zone < 64; zone++) {
            int x = 0, y = 0;
            if (!game.LayoutPoint(m->scene, 2, zone, &x, &y)) continue;
            SCOPED_TRACE(testing::Message() << "scene " << m->scene << " zone " << zone);
            for (const ManifestRect& r : m->codeRects) EXPECT_FALSE(r.Contains(x, y));
        }
    }
}

// The rooms are registered as the table of scenes has them: each with its case and script,
// 113 with its leave case; the registry check names none of them.
TEST(BaseRoomsData, TheRoomsPassTheRegistryCheck) {
    BaseRoomsGame game(false);
    const int32_t rooms[] = {111, 112, 113, 114, 115, 116, 117, 118, 154, 155, 156};
    for (int32_t scene : rooms) {
        SCOPED_TRACE(scene);
        const SceneCase* c = FindSceneCase(gameScenes, scene);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c->enter, nullptr);
        EXPECT_NE(c->script, nullptr);
        EXPECT_EQ(c->leave != nullptr, scene == 113);
    }
    char report[4096] = {};
    CheckSceneRegistry(gameScenes, report, sizeof report);
    std::istringstream words(report);
    std::string word;
    while (words >> word) {
        if (word.back() == ';') word.pop_back();
        for (int32_t scene : rooms) EXPECT_NE(word, std::to_string(scene)) << report;
    }
}

}  // namespace
