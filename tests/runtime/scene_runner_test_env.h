// A scene runner on fixture data: a 640 x 480 screen of the test's own,
// scenes made of plain backgrounds and zone maps, input through the input
// handler and both clocks through the platform's virtual clock.
#pragma once
#include <memory>
#include <vector>

#include "engine/resource.h"
#include "engine/window_proc.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "runtime/frame_input.h"
#include "tests/runtime/runtime_test_env.h"
#include "tests/support/background_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/zone_map_fixture.h"

class SceneRunnerTest : public RuntimeTest {
protected:
    std::unique_ptr<FixtureScreen> screen;
    ResourceFixture fixture;

    void SetUp() override {
        RuntimeTest::SetUp();
        screen = std::make_unique<FixtureScreen>();
        PlatSetVirtualTicks(100000);
        Move(400, 300);  // clear of the tick's quick corners and of the pixels the tests read
    }
    void TearDown() override {
        screen.reset();
        RuntimeTest::TearDown();
    }

    // Hotspot map: zone 3 everywhere but half-resolution row 100, which holds zone 1
    // in x 0-49, zone 9 at x 50 and zone 2 beyond (screen (100, 200) is zone 9,
    // (300, 200) zone 2).
    static std::vector<uint8_t> HotspotMap() {
        std::vector<ZoneRow> rows(240, ZoneRow{{320, 3}});
        rows[100] = {{50, 1}, {1, 9}, {269, 2}};
        return BuildZoneMap(320, 240, rows);
    }
    // A scene: a plain background n.3.0 of `colour`, a walk map and the hotspot map.
    void AddScene(int scene, uint16_t colour) {
        fixture.Add(MakeResourceNumber(scene, rtBackground, 0),
                    PlainBackgroundImage(640, 480, colour));
        fixture.Add(MakeResourceNumber(scene, rtZoneMap, 1), UniformZoneMap(320, 240, {{320, 1}}));
        fixture.Add(MakeResourceNumber(scene, rtZoneMap, 2), HotspotMap());
    }
    void Install() { ASSERT_EQ(fixture.Install(root), 1); }

    // One frame, `ms` milliseconds after the last.
    int32_t Frame(uint32_t ms = 20) {
        PlatStepVirtualTicks(ms);
        return RunScene();
    }
    // Enters a scene from nowhere (as after a load) and runs its first frame.
    int32_t Enter(int32_t scene) {
        currentScene = 0;
        nextScene = scene;
        return Frame();
    }

    static void Move(int x, int y) {
        HandleInputMessage(msgMouseMove, 0, static_cast<uint32_t>(x) | (uint32_t(y) << 16));
    }
    static void Press() { HandleInputMessage(msgLButtonDown, 1, 0); }
    static void Release() { HandleInputMessage(msgLButtonUp, 0, 0); }
    static void RightClick() {
        HandleInputMessage(msgRButtonDown, 2, 0);
        HandleInputMessage(msgRButtonUp, 0, 0);
    }
};
