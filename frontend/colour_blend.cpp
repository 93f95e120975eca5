/*
 * Mixes two colours component by component for a given step, then packs the result in the
 * display's 5-5-5 or 5-6-5 form.
 */
#include "frontend/colour_blend.h"

#include "engine/draw_state.h"

namespace {

int32_t Between(int32_t from, int32_t to, int32_t step, int32_t steps) {
    const double product = (static_cast<double>(to) - from) * step;
    // The sum is truncated toward zero. Going from 0 to 31 at step 1 of 3 gives 10.33, so 10;
    // going from 31 down to 0 gives 20.67, so 20.
    return static_cast<int32_t>(from + product / steps);
}

}  // namespace

int32_t BlendColour(int32_t red1, int32_t green1, int32_t blue1, int32_t red2, int32_t green2,
                    int32_t blue2, int32_t step, int32_t steps) {
    int32_t red = red1, green = green1, blue = blue1;
    if (step > 0) {
        // This is checked before any division, so a steps value of 0 or less with a positive step
        // gives the second colour and never reaches Between.
        if (step >= steps) {
            red = red2;
            green = green2;
            blue = blue2;
        } else {
            red = Between(red1, red2, step, steps);
            green = Between(green1, green2, step, steps);
            blue = Between(blue1, blue2, step, steps);
        }
    }
    // Shifts of unsigned values: the components are not masked.
    const auto r = static_cast<uint32_t>(red), g = static_cast<uint32_t>(green),
               b = static_cast<uint32_t>(blue);
    if (pixelFormat555) return static_cast<int32_t>(r << 10 | g << 5 | b);
    // For example, (31, 31, 31) packs to 0xF800 | 0x7C0 | 0x1F = 0xFFDF, which leaves green's
    // lowest place 0.
    return static_cast<int32_t>(r << 11 | g << 6 | b);
}
