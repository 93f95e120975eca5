// The two offscreen surfaces through which the display stretches a sprite: the 95x168 small
// surface (16-bit figures, op 0x31) and the 200x200 large one (8-bit frames, op 0x32). The
// renderer clears and locks one, draws the frame into it, unlocks it and blits it stretched
// and colour-keyed (0 is transparent) onto the back buffer. A blit unlocks the back buffer and
// locks it again, so screenPixels may change.
#pragma once
#include <cstdint>

constexpr int32_t smallStretchWidth = 95;
constexpr int32_t smallStretchHeight = 168;
constexpr int32_t largeStretchSize = 200;

// A locked stretch surface.
struct StretchSurfaceDesc {
    uint16_t* pixels;
    int32_t pitch;  // bytes a row
    int32_t width;
    int32_t height;
};

// 0 when cleared and locked (desc filled), else the display's error.
int32_t LockSmallStretchSurface(StretchSurfaceDesc* desc);
int32_t LockLargeStretchSurface(StretchSurfaceDesc* desc);
void UnlockSmallStretchSurface();
void UnlockLargeStretchSurface();

// Stretches the surface onto the screen rectangle (x, y, w, h), clipped to the screen. The
// small surface drops the source columns and rows that fall off; the large one squeezes its
// whole area into the visible part. 0 when the back buffer is locked again (screenPixels
// updated), else the error of the blit (back buffer left unlocked) or of the lock.
int32_t BlitSmallStretchSurface(int32_t x, int32_t y, int32_t w, int32_t h);
int32_t BlitLargeStretchSurface(int32_t x, int32_t y, int32_t w, int32_t h);
