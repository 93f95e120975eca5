#include <cstdlib>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/platform_internal.h"
#include "platform_fixture.h"

namespace {

using RunControls = PlatformTest;

TEST_F(RunControls, ClockStepsScreenshotsAndExitFrame) {
    std::string shot = root + "/shots/run.png";
    std::filesystem::create_directories(root + "/shots");
    setenv("QUIL_EXIT_AFTER_FRAMES", "5", 1);
    setenv("QUIL_SCREENSHOT_EVERY", "2", 1);
    setenv("QUIL_SCREENSHOT", shot.c_str(), 1);
    PlatResetRunControls(true);
    unsetenv("QUIL_EXIT_AFTER_FRAMES");
    unsetenv("QUIL_SCREENSHOT_EVERY");
    unsetenv("QUIL_SCREENSHOT");

    ASSERT_EQ(PlatCreateDisplay(), prOk);
    PlatSurface* primary = nullptr;
    ASSERT_EQ(PlatCreatePrimarySurface(&primary), prOk);
    for (int frame = 1; frame <= 4; ++frame) EXPECT_FALSE(PlatFramePresented(primary)) << frame;
    EXPECT_TRUE(PlatFramePresented(primary));
    EXPECT_FALSE(std::filesystem::exists(root + "/shots/run_000001.png"));
    EXPECT_TRUE(std::filesystem::exists(root + "/shots/run_000002.png"));
    EXPECT_TRUE(std::filesystem::exists(root + "/shots/run_000004.png"));
    // Film pictures are written on a count of their own and are no frames.
    for (int picture = 1; picture <= 3; ++picture) PlatFilmPicturePresented(primary);
    EXPECT_FALSE(std::filesystem::exists(root + "/shots/run_film_000001.png"));
    EXPECT_TRUE(std::filesystem::exists(root + "/shots/run_film_000002.png"));
    EXPECT_FALSE(std::filesystem::exists(root + "/shots/run_film_000003.png"));
    EXPECT_FALSE(std::filesystem::exists(root + "/shots/run_000006.png"));
    EXPECT_TRUE(PlatFramePresented(primary));
    EXPECT_TRUE(std::filesystem::exists(root + "/shots/run_000006.png"));

    platClockStepMs = 16;
    PlatLoopPass();
    PlatLoopPass();
    EXPECT_EQ(PlatTickCount(), 32u);
}

TEST_F(RunControls, NothingWithoutSettings) {
    PlatSurface* none = nullptr;
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(PlatFramePresented(none));
    PlatLoopPass();
    EXPECT_EQ(PlatTickCount(), 0u);
}

}  // namespace
