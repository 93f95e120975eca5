// The SDL window's picture placement and the mapping of window positions back
// to game pixels (pure arithmetic, no window needed).
#include <gtest/gtest.h>

#include "platform/sdl/sdl_internal.h"

namespace {

// Each case gives a window size and the expected rectangle for the 640x480 picture, scaled to the
// largest 4:3 fit and centred. For example, 1920x1080 gives 1440x1080 at x=(1920-1440)/2=240, and
// 800x1000 gives 800x600 at y=(1000-600)/2=200. A zero window still gets a 1x1 picture.
TEST(SdlPicture, ScaledWithItsAspectRatioAndCentred) {
    struct Case {
        int w, h, x, y, pw, ph;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},
        {1280, 960, 0, 0, 1280, 960},
        {1920, 1080, 240, 0, 1440, 1080},
        {800, 1000, 0, 200, 800, 600},
        {0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int32_t x, y, w, h;
        PlatSdlPictureRect(c.w, c.h, &x, &y, &w, &h);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.pw);
        EXPECT_EQ(h, c.ph);
    }
}

// Positions inside the picture divide by its scale and round down, as 201/2=100 at 1280x960. Those
// left of or above it clamp to 0, and those past it clamp to 639 or 479. At 1920x1080, y=500 gives
// 500*480/1080=222.
TEST(SdlPicture, MousePositionsMapBackToGamePixels) {
    struct Case {
        int w, h, mx, my, gx, gy;
    } cases[] = {
        {640, 480, 100, 120, 100, 120}, {1280, 960, 201, 241, 100, 120},
        {1920, 1080, 240, 0, 0, 0},     {1920, 1080, 1679, 1079, 639, 479},
        {1920, 1080, 10, 500, 0, 222},  {1920, 1080, 1900, -5, 639, 0},
    };
    for (const Case& c : cases) {
        int32_t gx, gy;
        PlatSdlMapMouse(c.w, c.h, c.mx, c.my, &gx, &gy);
        EXPECT_EQ(gx, c.gx) << c.mx << "," << c.my;
        EXPECT_EQ(gy, c.gy);
    }
}

}  // namespace
