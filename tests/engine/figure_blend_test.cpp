// The unused figure-image helpers: colour adding, mask cut and alpha blends of 16-bit images.
#include "engine/figure_blend.h"

#include <gtest/gtest.h>

#include "tests/engine/renderer_test_env.h"

namespace {

using FigureBlendTest = RendererTest;

TEST_F(FigureBlendTest, AddScaledColourAddsAShareOfEachChannelUpToItsMaximum) {
    // Each case gives the pixel format, the two pixels, the amount and the expected pixel. The
    // expected values add b's channel times amount / 32, rounded down, to a's and cap it at the
    // channel's maximum: for example green 2 + 63 * 16 / 32 = 2 + 31.
    struct Case {
        int format555;
        uint16_t a, b;
        int amount;
        uint16_t result;
    } cases[] = {
        {0, 0x0841, 0xFFFF, 16, (1 + 15) << 11 | (2 + 31) << 5 | (1 + 15)},
        {0, 0xF800, 0xFFFF, 31, 0xF800 | (61 << 5) | 30},  // red stays at its maximum
        {0, 0, 0xFFFF, 16, 0},                             // a is 0
        {0, 0x0841, 0xFFFF, 32, 0},                        // amount above 31
        {0, 0x0841, 0xFFFF, 0, 0x0841},
        {1, 0x0421, 0x7FFF, 16, (1 + 15) << 10 | (1 + 15) << 5 | (1 + 15)},
    };
    for (const Case& c : cases) {
        // AddScaledColour reads the packing from this global, so it is set before each call.
        pixelFormat555 = c.format555;
        EXPECT_EQ(AddScaledColour(c.a, c.b, c.amount), c.result) << c.amount;
    }
}

TEST_F(FigureBlendTest, ImagesAreCutAndBlendedWithTheScreen) {
    ResourceNumber mask =
        AddSpriteResource(1, {MaskFrame({std::string(8, '#') + std::string(88, '.')})});
    // One alpha pixel of value 16 at (3, 2) of the image once the offsets apply; the -1 beside it
    // is skipped.
    FixtureFrame alphaFrame = D0Frame(2, 1, {{16, -1}});
    alphaFrame.xOffset = 3;
    alphaFrame.yOffset = 2;
    ResourceNumber alpha = AddSpriteResource(2, {alphaFrame});
    InstallSprites();
    std::vector<uint16_t> image(95 * 168, 0x0841);
    // The pitch is in bytes, 95 pixels of 2 each. Only the mask's first row exists, and its 8 set
    // bits clear pixels 0-7.
    CutImageByMask(image.data(), 190, 168, mask, 1);
    EXPECT_EQ(image[7], 0);
    EXPECT_EQ(image[8], 0x0841);
    EXPECT_EQ(image[95], 0x0841);

    // The image pixel at (3, 2) takes 16/32 of this white screen pixel, giving the same sum as the
    // first AddScaledColour case.
    At(10 + 3, 20 + 2) = 0xFFFF;
    BlendAlphaFrame(image.data(), 190, 168, alpha, 1, 10, 20);
    EXPECT_EQ(image[2 * 95 + 3], (1 + 15) << 11 | (2 + 31) << 5 | (1 + 15));
    EXPECT_EQ(image[2 * 95 + 4], 0x0841);  // skipped by the alpha frame

    std::fill(image.begin(), image.end(), 0x0841);
    At(100 + 7, 200 + 5) = 0xFFFF;  // (3.5 * 190 / 95, 2.5 * 336 / 168)
    BlendAlphaFrameStretched(image.data(), 190, 168, alpha, 1, 100, 200, 190, 336);
    EXPECT_EQ(image[2 * 95 + 3], (1 + 15) << 11 | (2 + 31) << 5 | (1 + 15));
    // This call has no expectation; it only has to return.
    BlendAlphaFrame(image.data(), 190, 168, alpha, 1, 637, 478);  // screen point off the screen
}

}  // namespace
