/*
 * Shrinks a 16-bit surface into a save's 96 × 72 thumbnail and formats the save's time stamp.
 * MakeThumbnail picks the hook's surface or the back buffer and passes it to MakeThumbnailOf,
 * which locks it, averages blocks of it and unlocks it. A lock failure, a format other than 16
 * bits, or a surface or pitch smaller than the screen gives the failed pattern instead.
 */
#include "engine/thumbnail.h"

#include "engine/devices.h"

#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/local_time.h"

PlatSurface* (*thumbnailSourceHook)();

namespace {

void FillFailedPattern(uint8_t* dest) {
    for (size_t i = 0; i < kThumbnailBytes; i += 4) {
        dest[i] = 0x0F;
        dest[i + 1] = 0;
        dest[i + 2] = 0;
        dest[i + 3] = 0;
    }
}

}  // namespace

void MakeThumbnailOf(PlatSurface* surface, uint8_t* dest) {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    if (surface == nullptr || PlatLockSurface(surface, nullptr, bfWait, &pixels, &pitch) != prOk) {
        FillFailedPattern(dest);
        return;
    }
    PlatPixelFormat format;
    PlatGetPixelFormat(surface, &format);
    if (format.bitsPerPixel != 16 || surface->width < PLAT_SCREEN_WIDTH ||
        surface->height < PLAT_SCREEN_HEIGHT || pitch < PLAT_SCREEN_WIDTH * 2) {
        PlatUnlockSurface(surface);
        FillFailedPattern(dest);
        return;
    }
    // A green mask of 0x03E0 means 5-5-5; any other mask is read as 5-6-5.
    bool is555 = format.greenMask == 0x03E0;
    const uint32_t redMask = is555 ? 0x7C00 : 0xF800;
    const uint32_t greenMask = is555 ? 0x03E0 : 0x07E0;
    const uint32_t blueMask = 0x001F;

    uint8_t* out = dest;
    for (int r = 0; r < kThumbnailHeight; ++r) {
        // Blocks start every 6.666667 pixels and are 7 wide, so column 95 covers x 633 to 639 and
        // row 71 covers y 473 to 479.
        int y0 = static_cast<int>(r * 6.666667);
        for (int c = 0; c < kThumbnailWidth; ++c) {
            int x0 = static_cast<int>(c * 6.666667);
            uint32_t red = 0, green = 0, blue = 0;
            for (int y = y0; y < y0 + 7; ++y) {
                const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
                for (int x = x0; x < x0 + 7; ++x) {
                    uint16_t p;
                    std::memcpy(&p, row + x * 2, 2);
                    // Channels are summed in place; dividing by 49 can leave bits below a field,
                    // which the masks then drop.
                    red += p & redMask;
                    green += p & greenMask;
                    blue += p & blueMask;
                }
            }
            red = red / 49 > redMask ? redMask : red / 49;
            green = green / 49 > greenMask ? greenMask : green / 49;
            blue = blue / 49 > blueMask ? blueMask : blue / 49;
            auto pixel = static_cast<uint16_t>((red & redMask) | (green & greenMask) | blue);
            *out++ = static_cast<uint8_t>(pixel & 0xFF);
            *out++ = static_cast<uint8_t>(pixel >> 8);
        }
    }
    PlatUnlockSurface(surface);
}

void MakeThumbnail(uint8_t* dest) {
    MakeThumbnailOf(thumbnailSourceHook ? thumbnailSourceHook() : backBuffer, dest);
}

void MakeTimeStamp(char* dest) {
    PlatLocalTime t;
    PlatGetLocalTime(&t);
    char text[96];
    // For a 4-digit year the text is 15 characters long, so dest needs 16 bytes.
    std::snprintf(text, sizeof text, "%04d%02d%02d%c%02d%02d%02d", t.year, t.month, t.day,
                  's' + t.weekday, t.hour, t.minute, t.second);
    std::memcpy(dest, text, 15);
    dest[15] = 0;
}
