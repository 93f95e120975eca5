// The colour a given part of the way from one colour to another, packed for the
// display: the front-end screens fade the line at y 449 with it.
#pragma once
#include <cstdint>

// Components 0-31 each (green too has five places here). A step of 0 or less
// gives the first colour, a step of `steps` or more the second; between them
// each component is c1 + (c2 - c1) * step / steps in floating point, the sum
// truncated. Packed 5-6-5 (green doubled, its lowest place 0) or 5-5-5 by
// pixelFormat555; nothing is clamped or masked.
int32_t BlendColour(int32_t red1, int32_t green1, int32_t blue1, int32_t red2, int32_t green2,
                    int32_t blue2, int32_t step, int32_t steps);
