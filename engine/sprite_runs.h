// Decoders for run-coded frame rows. They read only between p and end, and a row ends once
// its pixels and skips reach the frame's width (a run that overshoots is cut there).
#pragma once
#include <cstdint>

struct RunCursor {
    const uint8_t* p;
    const uint8_t* end;
};

// 0xFA coding: 0-4 skip 5-b pixels, 5 skips the next byte's count, 6-255 is index b-5.
// Calls put(column, index) per pixel. False when the data ran out before the row's end.
template <class Put>
inline bool DecodeFaRow(RunCursor& c, int32_t width, Put&& put) {
    int32_t col = 0;
    while (col < width) {
        if (c.p >= c.end) return false;
        uint8_t b = *c.p++;
        if (b <= 4) {
            col += 5 - b;
        } else if (b == 5) {
            if (c.p >= c.end) return false;
            col += *c.p++;
        } else {
            put(col, b - 5);
            ++col;
        }
    }
    return true;
}

// 0xD0 coding: below 0x30 skips 0x30-b pixels, else value b-0x30 (0-207).
template <class Put>
inline bool DecodeD0Row(RunCursor& c, int32_t width, Put&& put) {
    int32_t col = 0;
    while (col < width) {
        if (c.p >= c.end) return false;
        uint8_t b = *c.p++;
        if (b < 0x30) {
            col += 0x30 - b;
        } else {
            put(col, b - 0x30);
            ++col;
        }
    }
    return true;
}

inline void IgnoreRunPixel(int32_t, int32_t) {}
