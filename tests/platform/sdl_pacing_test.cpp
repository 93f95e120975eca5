// The SDL backend presents at most once a refresh of the display (vsync, or a floor of one
// refresh where a present does not wait), here on SDL's dummy video driver, which has no vsync.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform_fixture.h"

namespace {

using SdlPacing = PlatformTest;

TEST_F(SdlPacing, PresentsComeAtMostOnceARefresh) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("QUIL_BACKEND");
    const PlatBackendHooks* sdl = PlatSdlBackend();
    if (!sdl) {
        unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no SDL backend in this build";
    }
    ASSERT_TRUE(sdl->init());
    ASSERT_EQ(PlatCreateDisplay(), prOk);
    PlatSurface* picture = nullptr;
    ASSERT_EQ(PlatCreateSurface(640, 480, &picture), prOk);
    sdl->present(picture);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; i++) sdl->present(picture);
    const auto took = std::chrono::steady_clock::now() - start;
    sdl->shutdown();
    PlatReleaseDisplay();
    unsetenv("SDL_VIDEODRIVER");
    // 30 refreshes of a display of at most 70 Hz, less the floor's slack of 1 ms each.
    EXPECT_GE(took, std::chrono::milliseconds(30 * (1000 / 70 - 1)));
}

}  // namespace
