// Helpers for 16-bit figure images that the game keeps without using: a cut by a 1-bit mask,
// and blends of an image with the screen by an alpha frame, in place or for an image that
// will be stretched.
#pragma once
#include <cstdint>

#include "engine/resource.h"

// Per channel the smaller of a + b * amount / 32 and the channel's maximum, in the display's
// format; 0 when a is 0 or the amount is above 31.
uint16_t AddScaledColour(uint16_t a, uint16_t b, int32_t amount);

// Clears the pixels of a 95x168 image (rows pitchBytes apart, `rows` of them) under the set
// bits of a 1-bit mask frame covering the whole box.
void CutImageByMask(uint16_t* image, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                    int32_t maskFrame);

// Every image pixel under a value a of the alpha frame (0xD0, placed at its offsets) becomes
// AddScaledColour (pixel, the screen pixel at (x + column, y + row), a); points off the
// screen leave the pixel.
void BlendAlphaFrame(uint16_t* image, int32_t pitchBytes, int32_t rows, ResourceNumber alphaNo,
                     int32_t alphaFrame, int32_t x, int32_t y);
// The same for a 95x168 image that will be stretched to width x height at (x, y): the screen
// point of (column, row) is (x + (column + 0.5) * width / 95, y + (row + 0.5) * height / 168).
void BlendAlphaFrameStretched(uint16_t* image, int32_t pitchBytes, int32_t rows,
                              ResourceNumber alphaNo, int32_t alphaFrame, int32_t x, int32_t y,
                              int32_t width, int32_t height);
