// A load carried out by the main loop: the request is taken between frames, and the next
// frame enters the loaded scene through its enter case.
#include "engine/devices.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "platform/window.h"
#include "runtime/scene_registry.h"
#include "tests/app/game_env.h"
#include "tests/support/background_fixture.h"
#include "tests/support/zone_map_fixture.h"

namespace {

// Adds scene 105 to GameTest's setup: its background and two zone maps are installed, and a
// registry whose only scene is 105 records each enter call. A real window with DirectX is created
// so IdlePass can present frames.
class MainLoopLoad : public GameTest {
protected:
    SceneRegistry registry{};
    // Static so the captureless enter callback can push into it; cleared in each SetUp.
    static inline std::vector<int32_t> entered;

    void SetUp() override {
        GameTest::SetUp();
        ResourceFixture fixture;
        AddStartUpResources(fixture);
        fixture.Add(MakeResourceNumber(105, rtBackground, 0),
                    PlainBackgroundImage(640, 480, 0x1234));
        fixture.Add(MakeResourceNumber(105, rtZoneMap, 1), UniformZoneMap(320, 240, {{320, 1}}));
        fixture.Add(MakeResourceNumber(105, rtZoneMap, 2), UniformZoneMap(320, 240, {{320, 2}}));
        ASSERT_EQ(fixture.Install(root + "/game"), 1);
        entered.clear();
        RegisterScene(
            registry, 105, [](int32_t scene) { entered.push_back(scene); }, nullptr);
        sceneRegistry = &registry;
        shellHooks.runScene = RunScene;
        noSound = 1;
        ASSERT_TRUE(PlatCreateWindow(kWindowClassName, "The Quil", MainWindowProc));
        ASSERT_EQ(InitDirectX(), 1);
        windowActive = 1;
    }
    void TearDown() override {
        ShutdownDirectX();
        // The global registry is pointed back at gameScenes so later tests don't reach this
        // fixture's local registry after it is gone.
        sceneRegistry = &gameScenes;
        GameTest::TearDown();
    }
};

// A save holding only the 0xCC0006 block with 105 is loaded by the main loop. One idle pass takes
// the request, enters scene 105 once and presents one frame. A second pass does not enter it
// again, and neither pass writes an error log in either folder.
TEST_F(MainLoopLoad, TheNextFrameEntersTheLoadedScene) {
    SaveFixture core;
    core.blocks = {{0xCC0006, 0, 0, 105}};
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL005.SAV"), BuildSaveFile(core)));
    loadSlot = 5;
    saveLoadRequest = saveLoadLoad;
    ASSERT_TRUE(IdlePass());
    EXPECT_EQ(saveLoadRequest, saveLoadNone);
    EXPECT_EQ(entered, std::vector<int32_t>{105});
    EXPECT_EQ(currentScene, 105);
    EXPECT_EQ(nextScene, 105);
    EXPECT_EQ(framesPresented, 1);
    ASSERT_TRUE(IdlePass());
    EXPECT_EQ(entered, std::vector<int32_t>{105});
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_FALSE(std::filesystem::exists(Here("ERROR.LOG")));
    EXPECT_FALSE(std::filesystem::exists(root + "/ERROR.LOG"));
}

}  // namespace
