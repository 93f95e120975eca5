// Drawing state shared by the display-list renderer and the drawing routines.
#pragma once
#include <cstdint>

struct DLREC;

// Scene-window clip rectangle; right and bottom are exclusive.
struct ClipRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

extern uint16_t* screenPixels;      // the locked back buffer
extern int32_t screenPitch;         // row length in pixels (640)
extern int32_t screenHeight;        // row count (480)
extern uint16_t* backgroundPixels;  // the scene's background, same layout as the screen
extern ClipRect clipRect;           // (0, 0, 640, 480) during play
extern DLREC* renderingRecord;      // the record being drawn

// Display pixel format: both 1 when the back buffer is 5-5-5, else 0 (5-6-5).
// pixelFormat555 drives the one-time conversion of colour tables and thumbnails,
// convert555 the conversion of images as they are drawn.
extern int32_t pixelFormat555;
extern int32_t convert555;

// 5-6-5 to 5-5-5: blue stays, red and the upper five green bits move down by one.
constexpr uint16_t ConvertPixelTo555(uint16_t c) {
    return static_cast<uint16_t>(((c >> 1) & 0x7FE0) | (c & 0x1F));
}
