/*
 * Locks two off-screen stretch surfaces for the caller to write into, and copies them stretched
 * onto the back buffer. Source pixels of value 0 are left out of the copy. The order is: lock a
 * surface (it comes back blank), write its pixels, unlock it, then blit it. The blit unlocks the
 * back buffer for the stretched copy and locks it again, storing the new address in screenPixels.
 * A back-buffer pointer taken before a blit must therefore be read again after it.
 */
#include "engine/stretch_surface.h"

#include <cstring>

#include "engine/devices.h"
#include "engine/draw_state.h"
#include "platform/display.h"

namespace {

int32_t LockStretch(PlatSurface* surface, StretchSurfaceDesc* desc) {
    *desc = {};
    if (surface == nullptr) return static_cast<int32_t>(prInvalidArgs);
    // Fills the whole surface with 0. If that fill fails, the pixels are zeroed by memset once
    // locked, so a successful lock returns a blank surface.
    PlatResult filled = PlatFillSurface(surface, nullptr, 0, bfWait);
    uint8_t* pixels = nullptr;
    int pitch = 0;
    PlatResult r = PlatLockSurface(surface, nullptr, bfWait, &pixels, &pitch);
    if (PlatFailed(r)) return static_cast<int32_t>(r);
    // The pitch from the lock is used here as a byte count per row.
    if (PlatFailed(filled)) memset(pixels, 0, static_cast<size_t>(pitch) * surface->height);
    desc->pixels = reinterpret_cast<uint16_t*>(pixels);
    desc->pitch = pitch;
    desc->width = surface->width;
    desc->height = surface->height;
    return 0;
}

void UnlockStretch(PlatSurface* surface) {
    if (surface != nullptr) PlatUnlockSurface(surface);
}

// Clips the screen rectangle and blits the surface into it. A cut small surface loses the
// source columns and rows that fell off; a cut large one is squeezed into what is left.
// Clipping at the left keeps the right edge where it was (x + w - 1).
int32_t BlitStretch(PlatSurface* surface, bool cutSource, int32_t x, int32_t y, int32_t w,
                    int32_t h) {
    if (backBuffer == nullptr || surface == nullptr) return static_cast<int32_t>(prInvalidArgs);
    PlatUnlockSurface(backBuffer);
    const int64_t screenW = backBuffer->width, screenH = backBuffer->height;
    const int64_t sw = surface->width, sh = surface->height;
    int64_t dx = x, dw = w, dh = h;
    int64_t srcLeft = 0, srcRight = sw, srcBottom = sh;
    if (w > 0 && h > 0) {
        if (dx < 0) {
            dw = dx + dw;
            dx = 0;
            // Example: x -10, w 100, surface width 50 gives srcLeft 10 * 50 / 100 = 5 and a drawn
            // width of 90.
            if (cutSource) srcLeft = -int64_t{x} * sw / w;
        }
        if (dx + dw > screenW) {
            dw = screenW - dx;
            // Example: screen width 640, x 600, w 100, surface width 50 gives srcRight 40 * 50 /
            // 100 = 20.
            if (cutSource) srcRight = (screenW - x) * sw / w;
        }
        if (int64_t{y} + h > screenH) {
            dh = screenH - y;
            if (cutSource) srcBottom = (screenH - y) * sh / h;
        }
    }
    if (srcRight > sw) srcRight = sw;
    if (srcBottom > sh) srcBottom = sh;
    // Nothing is copied when clipping leaves no area, but the back buffer is still locked again
    // below.
    if (dw > 0 && dh > 0 && srcRight > srcLeft && srcBottom > 0) {
        PlatRect to{static_cast<int>(dx), y, static_cast<int>(dx + dw), static_cast<int>(y + dh)};
        PlatRect from{static_cast<int>(srcLeft), 0, static_cast<int>(srcRight),
                      static_cast<int>(srcBottom)};
        // Colour key 0 on the source: its pixels of value 0 are not copied.
        PlatSetColourKey(surface, true, 0);
        PlatResult r = PlatStretchCopy(backBuffer, &to, surface, &from, bfWait | bfColourKey);
        if (PlatFailed(r)) return static_cast<int32_t>(r);
    }
    uint8_t* pixels = nullptr;
    PlatResult r = PlatLockSurface(backBuffer, nullptr, bfWait, &pixels, nullptr);
    if (PlatFailed(r)) return static_cast<int32_t>(r);
    screenPixels = reinterpret_cast<uint16_t*>(pixels);
    return 0;
}

}  // namespace

int32_t LockSmallStretchSurface(StretchSurfaceDesc* desc) {
    return LockStretch(smallStretchSurface, desc);
}

int32_t LockLargeStretchSurface(StretchSurfaceDesc* desc) {
    return LockStretch(largeStretchSurface, desc);
}

void UnlockSmallStretchSurface() {
    UnlockStretch(smallStretchSurface);
}

void UnlockLargeStretchSurface() {
    UnlockStretch(largeStretchSurface);
}

int32_t BlitSmallStretchSurface(int32_t x, int32_t y, int32_t w, int32_t h) {
    return BlitStretch(smallStretchSurface, true, x, y, w, h);
}

int32_t BlitLargeStretchSurface(int32_t x, int32_t y, int32_t w, int32_t h) {
    return BlitStretch(largeStretchSurface, false, x, y, w, h);
}
