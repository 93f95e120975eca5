// The display: a 640x480 screen with a primary surface, and surfaces in
// memory with lock/unlock, colour fills and copies. The game mode is 16 bits
// per pixel in 5-6-5 or 5-5-5; films may switch to 24 or 32 bits.
#pragma once
#include <cstdint>

#include "platform/result.h"

constexpr int PLAT_SCREEN_WIDTH = 640;
constexpr int PLAT_SCREEN_HEIGHT = 480;

struct PlatRect {
    int left, top, right, bottom;  // right and bottom exclusive
};

struct PlatPixelFormat {
    int bitsPerPixel;  // 16, 24 or 32
    uint32_t redMask, greenMask, blueMask, alphaMask;
};

struct PlatSurface {
    int width, height;
    int pitch;  // bytes a row
    PlatPixelFormat format;
    uint8_t* pixels;  // owned; valid while locked (tests may read it any time)
    int locked;       // 1 while locked
    bool isPrimary;
    bool hasColourKey;
    uint32_t colourKey;  // source colour key for keyed copies
    // Test hooks: the next `busyCount` non-waiting locks and copies give
    // prStillDrawing; a non-zero `failLock` is returned by every lock.
    int busyCount;
    PlatResult failLock;
};

// Display object: creates it with the game mode (640x480x16).
PlatResult PlatCreateDisplay();
void PlatReleaseDisplay();  // releases every surface too
bool PlatDisplayExists();

// 5-5-5 instead of 5-6-5 for 16-bit modes (before PlatCreateDisplay; headless
// reads QUIL_PIXEL_FORMAT=555).
void PlatSetPixelFormat555(bool on);

// Display mode; only 640x480 at 16, 24 or 32 bits (else prNotSupported). The
// primary surface takes the new format and its old pixels are lost.
PlatResult PlatSetDisplayMode(int width, int height, int bitsPerPixel);
int PlatDisplayBits();

// Surfaces. The primary is the screen; other surfaces are offscreen memory in
// the display's current pixel format (the back buffer: 640x480, pitch 1280).
PlatResult PlatCreatePrimarySurface(PlatSurface** out);
PlatResult PlatCreateSurface(int width, int height, PlatSurface** out);
void PlatReleaseSurface(PlatSurface* s);
void PlatGetPixelFormat(const PlatSurface* s, PlatPixelFormat* out);
void PlatSetColourKey(PlatSurface* s, bool on, uint32_t key);

// Flags for lock, fill and copies.
enum PlatBlitFlags : uint32_t {
    bfWait = 1,       // wait instead of prStillDrawing
    bfColourKey = 2,  // skip source pixels equal to the source's colour key
};

// Lock a rectangle (nullptr: all): *pixels points at its top-left pixel.
PlatResult PlatLockSurface(PlatSurface* s, const PlatRect* r, uint32_t flags, uint8_t** pixels,
                           int* pitch);
PlatResult PlatUnlockSurface(PlatSurface* s);

// Colour fill of a rectangle (nullptr: all) with a raw pixel value.
PlatResult PlatFillSurface(PlatSurface* s, const PlatRect* r, uint32_t colour, uint32_t flags);
// Unscaled copy of srcRect (nullptr: all of src) to (x, y) of dst; clipped.
PlatResult PlatFastCopy(PlatSurface* dst, int x, int y, PlatSurface* src, const PlatRect* srcRect,
                        uint32_t flags);
// General copy, stretched from srcRect to dstRect (nullptr: whole surfaces),
// nearest pixel; with bfColourKey source pixels equal to the key are skipped.
PlatResult PlatStretchCopy(PlatSurface* dst, const PlatRect* dstRect, PlatSurface* src,
                           const PlatRect* srcRect, uint32_t flags);

// Test hook: the next copies give prNotSupported (fast, stretched).
void PlatSetCopyNotSupported(bool fast, bool stretch);

// Writes a surface as an 8-bit RGB PNG file at a host path (through a
// temporary file). Runs with QUIL_SCREENSHOT get the primary surface written
// there whenever it is released (at exit, and when the game loses the front).
bool PlatWriteSurfacePng(const PlatSurface* s, const char* hostPath);

// Number of times the primary surface has been shown (a copy or fill onto it,
// or its unlock) since the display was created.
extern uint32_t platPrimaryUpdates;
