// BlendColour: the ends, the truncated sum between them, both pixel formats.
#include "frontend/colour_blend.h"

#include <gtest/gtest.h>

#include "engine/draw_state.h"

namespace {

// Sets pixelFormat555 for the guard's scope and puts the old value back on exit, so one case's
// format does not leak into later cases or tests.
struct FormatGuard {
    explicit FormatGuard(int32_t format) : saved(pixelFormat555) { pixelFormat555 = format; }
    ~FormatGuard() { pixelFormat555 = saved; }
    int32_t saved;
};

// One component from c1 to c2 (all three the same), read back from the 5-5-5 red field.
int32_t Red555(int32_t c1, int32_t c2, int32_t step, int32_t steps) {
    // Format 1 packs red in bits 10 and up. With green and blue 0 at both ends, shifting right by
    // 10 leaves just the blended red.
    FormatGuard format(1);
    return BlendColour(c1, 0, 0, c2, 0, 0, step, steps) >> 10;
}

TEST(BlendColour, PacksByThePixelFormat) {
    struct Case {
        int32_t format;
        int32_t red1, green1, blue1, red2, green2, blue2, step, steps;
        int32_t packed;
    };
    // Format 0 packs red << 11 | green << 6 | blue. For example 19, 21, 11 gives 0x9800 + 0x540 +
    // 0xB = 0x9D4B. A component is not masked, so red 40 shifts to 40 << 11.
    const Case cases[] = {
        {0, 31, 31, 31, 0, 0, 0, 0, 10, 0xFFDF},  // bit 5 clear: green 31 shows as 62
        {1, 31, 31, 31, 0, 0, 0, 0, 10, 0x7FFF},
        {0, 19, 21, 11, 16, 0, 0, 19660, 39321, 0x8A85},
        {1, 19, 21, 11, 16, 0, 0, 19660, 39321, 0x4545},
        {0, 19, 21, 11, 16, 0, 0, 0, 39321, 0x9D4B},  // the menu's resting colour
        {0, 0, 0, 0, 31, 31, 31, 5, 5, 0xFFDF},
        {0, 7, 9, 3, 7, 9, 3, 1234, 39321, 7 << 11 | 9 << 6 | 3},  // equal colours
        {0, 40, 0, 0, 0, 0, 0, 0, 1, 40 << 11},                    // not masked
    };
    for (const Case& c : cases) {
        FormatGuard format(c.format);
        EXPECT_EQ(
            BlendColour(c.red1, c.green1, c.blue1, c.red2, c.green2, c.blue2, c.step, c.steps),
            c.packed)
            << c.format << " step " << c.step;
    }
}

TEST(BlendColour, StepsAtBothEndsAndTheTruncatedSumBetween) {
    struct Case {
        int32_t from, to, step, steps;
        int32_t component;
    };
    // A step at or below 0 gives the first colour, even when steps is 0. A step at or past steps,
    // or steps at or below 0 with a positive step, gives the second. Between them the value is
    // truncated: 16 + 3 × 13107 / 39321 is exactly 17, while 13106 truncates to 16.
    const Case cases[] = {
        {19, 16, 0, 39321, 19},     {19, 16, -5, 39321, 19},    {19, 16, 39321, 39321, 16},
        {19, 16, 50000, 39321, 16}, {19, 16, 1, 0, 16},         {19, 16, 1, -3, 16},
        {19, 16, -1, 0, 19},        {19, 16, 1, 39321, 18},     {19, 16, 13107, 39321, 18},
        {19, 16, 13108, 39321, 17}, {19, 16, 19660, 39321, 17}, {19, 16, 26215, 39321, 16},
        {16, 19, 13106, 39321, 16}, {16, 19, 13107, 39321, 17}, {16, 19, 39320, 39321, 18},
        {16, 19, 39321, 39321, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Red555(c.from, c.to, c.step, c.steps), c.component)
            << c.from << " to " << c.to << " at " << c.step << " of " << c.steps;
}

}  // namespace
