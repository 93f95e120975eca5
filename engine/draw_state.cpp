/*
 * Starting values: a 640x480 5-6-5 screen, full-screen clip, no pixel buffers yet.
 */
#include "engine/draw_state.h"

uint16_t* screenPixels = nullptr;
int32_t screenPitch = 640;
int32_t screenHeight = 480;
uint16_t* backgroundPixels = nullptr;
ClipRect clipRect = {0, 0, 640, 480};
DLREC* renderingRecord = nullptr;
int32_t pixelFormat555 = 0;
int32_t convert555 = 0;
