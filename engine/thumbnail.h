// The 96 x 72 picture every save carries, and the save's time stamp.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlatSurface;

inline constexpr int kThumbnailWidth = 96;
inline constexpr int kThumbnailHeight = 72;
inline constexpr size_t kThumbnailBytes = kThumbnailWidth * kThumbnailHeight * 2;  // 13,824

// The surface MakeThumbnail shrinks: the device's back buffer, unless a test sets this
// hook; with no surface at all the thumbnail is the failed-lock pattern.
extern PlatSurface* (*thumbnailSourceHook)();

// Shrinks the current frame to 96 x 72 16-bit pixels (little-endian, row by
// row, in the display's pixel format): each pixel averages a 7 x 7 block.
// A surface that cannot be locked gives the pattern 0x0000000F repeated.
void MakeThumbnail(uint8_t* dest);
void MakeThumbnailOf(PlatSurface* surface, uint8_t* dest);

// Local date and time as "YYYYMMDDwHHMMSS" (w = 's' + weekday, 's' Sunday)
// and a terminating zero: 16 bytes.
void MakeTimeStamp(char* dest);
