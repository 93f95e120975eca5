#include <chrono>
#include <cstdlib>
#include <thread>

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

// A fixed step (demo time) moves the virtual clock instead of QUIL_CLOCK_STEP_MS, only where
// that is set; headless frames of the fixed step are never held back.
TEST_F(RunControls, AFixedStepReplacesTheClockStep) {
    struct Case {
        uint32_t clockStep, fixedStep, wantPerPass;
    } cases[] = {{16, 33, 33}, {50, 33, 33}, {20, 0, 20}, {0, 33, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockStep);
        platClockStepMs = c.clockStep;
        PlatSetFixedStep(c.fixedStep);
        EXPECT_EQ(PlatFixedStep(), c.fixedStep);
        const uint32_t before = PlatTickCount();
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < 10; ++pass) {
            PlatLoopPass();
            PlatPaceFixedStep();
        }
        EXPECT_EQ(PlatTickCount() - before, 10 * c.wantPerPass);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
    PlatResetRunControls(false);
    EXPECT_EQ(PlatFixedStep(), 0u);
}

// In a window the frames of a fixed step keep to it in real time; one that comes more than a
// step late goes at once, and the next keeps a whole step after it (no catching up).
TEST_F(RunControls, AWindowPacesFramesOfTheFixedStep) {
    static const PlatBackendHooks window{"window", nullptr, nullptr, nullptr, nullptr,
                                         nullptr,  nullptr, nullptr, nullptr};
    platBackendHooks = &window;
    PlatUseVirtualClock(false);
    using Clock = std::chrono::steady_clock;
    PlatSetFixedStep(20);
    const auto start = Clock::now();
    for (int frame = 0; frame < 6; ++frame) PlatPaceFixedStep();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    const auto late = Clock::now();
    PlatPaceFixedStep();
    const auto lateDone = Clock::now();
    EXPECT_LT(lateDone - late, std::chrono::milliseconds(15)) << "a late frame is not held";
    PlatPaceFixedStep();
    EXPECT_GE(Clock::now() - lateDone, std::chrono::milliseconds(19));
    platBackendHooks = nullptr;
    PlatUseVirtualClock(true);
}

TEST_F(RunControls, NothingWithoutSettings) {
    PlatSurface* none = nullptr;
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(PlatFramePresented(none));
    PlatLoopPass();
    EXPECT_EQ(PlatTickCount(), 0u);
}

}  // namespace
