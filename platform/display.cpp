// The display and its surfaces, all in memory. Backends show the primary
// surface through their present hook.
#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/backend.h"
#include "platform/platform_internal.h"

// Raised only in Presented. PlatCreateDisplay and PlatResetDisplay zero it, but PlatReleaseDisplay
// does not.
uint32_t platPrimaryUpdates = 0;

static bool displayExists = false;
static bool format555 = false;
static int displayBits = 16;
// Also held in `surfaces`, which owns every live surface; this pointer only tells which of them
// FreeSurface must screenshot.
static PlatSurface* primary = nullptr;
static std::vector<PlatSurface*> surfaces;
// Test hooks set by PlatSetCopyNotSupported and cleared by PlatResetDisplay.
static bool fastNotSupported = false;
static bool stretchNotSupported = false;

static PlatPixelFormat FormatFor(int bits) {
    // 5-5-5 when PlatSetPixelFormat555 asked for it, else 5-6-5; 24 and 32 bits both use 8-8-8
    // masks, and no format has an alpha mask.
    if (bits == 16)
        return format555 ? PlatPixelFormat{16, 0x7C00, 0x03E0, 0x001F, 0}
                         : PlatPixelFormat{16, 0xF800, 0x07E0, 0x001F, 0};
    return PlatPixelFormat{bits, 0xFF0000, 0x00FF00, 0x0000FF, 0};
}

// 2, 3 or 4 bytes for the three depths the display accepts.
static int BytesPerPixel(const PlatSurface* s) {
    return s->format.bitsPerPixel / 8;
}

static bool SetupPixels(PlatSurface* s, int width, int height, int bits) {
    s->format = FormatFor(bits);
    s->width = width;
    s->height = height;
    // Rows are packed with no padding: 640 pixels at 16 bits give a pitch of 1280.
    s->pitch = width * (bits / 8);
    // The new buffer is zero-filled and the old one is freed only once it exists, so a failed
    // allocation leaves the old pixels in place.
    uint8_t* pixels = new (std::nothrow) uint8_t[static_cast<size_t>(s->pitch) * height]();
    if (!pixels) return false;
    delete[] s->pixels;
    s->pixels = pixels;
    return true;
}

static PlatResult NewSurface(int width, int height, bool isPrimary, PlatSurface** out) {
    if (!out) return prInvalidArgs;
    *out = nullptr;
    if (!displayExists) return prGeneric;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return prInvalidArgs;
    PlatSurface* s = new (std::nothrow) PlatSurface{};
    if (!s) return prOutOfMemory;
    if (!SetupPixels(s, width, height, displayBits)) {
        delete s;
        return prOutOfMemory;
    }
    s->isPrimary = isPrimary;
    // Registration is what lets Known accept the pointer and PlatReleaseDisplay free it.
    surfaces.push_back(s);
    *out = s;
    return prOk;
}

// The screen's last picture goes to QUIL_SCREENSHOT whenever the primary
// surface is released (the devices go at exit, whatever releases them first).
static void WriteScreenshot(const PlatSurface* s) {
    const char* shot = std::getenv("QUIL_SCREENSHOT");
    if (shot && *shot && !PlatWriteSurfacePng(s, shot))
        std::fprintf(stderr, "thequil: cannot write the screenshot %s\n", shot);
}

static void FreeSurface(PlatSurface* s) {
    // Only the primary gets a screenshot, taken before its pixels are freed.
    if (s == primary) {
        WriteScreenshot(s);
        primary = nullptr;
    }
    delete[] s->pixels;
    delete s;
}

static void Presented(PlatSurface* s) {
    // Offscreen surfaces never count as shown; primary changes are counted and passed to the
    // backend's present hook, if any.
    if (!s->isPrimary) return;
    ++platPrimaryUpdates;
    if (platBackendHooks && platBackendHooks->present) platBackendHooks->present(s);
}

// Busy and lock checks shared by fills and copies.
static PlatResult Ready(PlatSurface* s, uint32_t flags) {
    // A locked surface refuses every fill and copy until PlatUnlockSurface.
    if (s->locked) return prSurfaceBusy;
    // Each non-waiting call uses up one busy count and fails, while bfWait clears all of them:
    // with busyCount 2, two calls without bfWait give prStillDrawing and the third goes ahead.
    if (s->busyCount > 0) {
        if (!(flags & bfWait)) {
            --s->busyCount;
            return prStillDrawing;
        }
        s->busyCount = 0;
    }
    return prOk;
}

static bool Known(const PlatSurface* s) {
    // Linear search, so any pointer not made by NewSurface is turned away before it is
    // dereferenced.
    return s && std::find(surfaces.begin(), surfaces.end(), s) != surfaces.end();
}

static PlatRect Whole(const PlatSurface* s) {
    return PlatRect{0, 0, s->width, s->height};
}

// The rectangle must be non-empty and lie wholly within the surface; callers reject rather than
// clip on this test.
static bool Inside(const PlatRect& r, const PlatSurface* s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s->width && r.bottom <= s->height &&
           r.left < r.right && r.top < r.bottom;
}

// Pixels are little-endian; any width other than 2 or 3 is read as 4 bytes.
static uint32_t ReadPixel(const uint8_t* p, int bytes) {
    switch (bytes) {
        case 2:
            return static_cast<uint32_t>(p[0] | (p[1] << 8));
        case 3:
            return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        default:
            return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
                   (static_cast<uint32_t>(p[3]) << 24);
    }
}

static void WritePixel(uint8_t* p, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

PlatResult PlatCreateDisplay() {
    // A second call keeps the current mode and surfaces.
    if (displayExists) return prOk;
    displayExists = true;
    displayBits = 16;
    platPrimaryUpdates = 0;
    return prOk;
}

void PlatReleaseDisplay() {
    // The vector is cleared only after the loop, so FreeSurface can run on every entry and still
    // write the primary's screenshot.
    for (PlatSurface* s : surfaces) FreeSurface(s);
    surfaces.clear();
    primary = nullptr;
    displayExists = false;
    displayBits = 16;
}

bool PlatDisplayExists() {
    return displayExists;
}
void PlatSetPixelFormat555(bool on) {
    format555 = on;
}
int PlatDisplayBits() {
    return displayBits;
}

PlatResult PlatSetDisplayMode(int width, int height, int bitsPerPixel) {
    if (!displayExists) return prGeneric;
    if (width != PLAT_SCREEN_WIDTH || height != PLAT_SCREEN_HEIGHT) return prNotSupported;
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return prNotSupported;
    // Only the primary is reallocated in the new depth. Offscreen surfaces keep their old one, so
    // CopyReady rejects copies between them and the primary until they are made again.
    if (primary && primary->locked) return prSurfaceBusy;
    if (primary && !SetupPixels(primary, primary->width, primary->height, bitsPerPixel))
        return prOutOfMemory;
    displayBits = bitsPerPixel;
    return prOk;
}

PlatResult PlatCreatePrimarySurface(PlatSurface** out) {
    // At most one primary exists at a time.
    if (primary) {
        if (out) *out = nullptr;
        return prGeneric;
    }
    PlatResult r = NewSurface(PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, true, out);
    // `primary` is set only on success; on failure NewSurface has already nulled *out.
    if (r == prOk) primary = *out;
    return r;
}

PlatResult PlatCreateSurface(int width, int height, PlatSurface** out) {
    return NewSurface(width, height, false, out);
}

void PlatReleaseSurface(PlatSurface* s) {
    auto it = std::find(surfaces.begin(), surfaces.end(), s);
    // A pointer not in the list is ignored.
    if (it == surfaces.end()) return;
    surfaces.erase(it);
    FreeSurface(s);
}

void PlatGetPixelFormat(const PlatSurface* s, PlatPixelFormat* out) {
    *out = s ? s->format : PlatPixelFormat{};
}

void PlatSetColourKey(PlatSurface* s, bool on, uint32_t key) {
    if (!s) return;
    s->hasColourKey = on;
    s->colourKey = key;
}

PlatResult PlatLockSurface(PlatSurface* s, const PlatRect* r, uint32_t flags, uint8_t** pixels,
                           int* pitch) {
    // `*pixels` is nulled before any later failure, so a caller never keeps a stale pointer.
    if (!Known(s) || !pixels) return prInvalidArgs;
    *pixels = nullptr;
    // The test hook's result takes precedence over the lock and busy checks.
    if (s->failLock) return s->failLock;
    PlatResult ready = Ready(s, flags);
    if (ready != prOk) return ready;
    PlatRect area = r ? *r : Whole(s);
    if (!Inside(area, s)) return prInvalidArgs;
    // The pointer starts at the rectangle's corner: left 10 and top 2 at 16 bits with pitch 1280
    // give offset 2*1280+10*2 = 2580.
    s->locked = 1;
    *pixels = s->pixels + area.top * s->pitch + area.left * BytesPerPixel(s);
    if (pitch) *pitch = s->pitch;
    return prOk;
}

PlatResult PlatUnlockSurface(PlatSurface* s) {
    if (!Known(s)) return prInvalidArgs;
    if (!s->locked) return prNotLocked;
    s->locked = 0;
    // An unlock counts as a change to the screen.
    Presented(s);
    return prOk;
}

PlatResult PlatFillSurface(PlatSurface* s, const PlatRect* r, uint32_t colour, uint32_t flags) {
    if (!Known(s)) return prInvalidArgs;
    PlatResult ready = Ready(s, flags);
    if (ready != prOk) return ready;
    PlatRect a = r ? *r : Whole(s);
    // A fill clips instead of rejecting; a rectangle wholly outside writes nothing but is still
    // counted as shown.
    a.left = std::max(a.left, 0);
    a.top = std::max(a.top, 0);
    a.right = std::min(a.right, s->width);
    a.bottom = std::min(a.bottom, s->height);
    int bytes = BytesPerPixel(s);
    for (int y = a.top; y < a.bottom; ++y) {
        uint8_t* row = s->pixels + y * s->pitch;
        // Only the colour's low bytes are written, as many as the depth has.
        for (int x = a.left; x < a.right; ++x) WritePixel(row + x * bytes, bytes, colour);
    }
    Presented(s);
    return prOk;
}

// Checks shared by both copies.
static PlatResult CopyReady(PlatSurface* dst, PlatSurface* src, uint32_t flags) {
    if (!Known(dst) || !Known(src)) return prInvalidArgs;
    // No format conversion is done: both surfaces must have the same depth.
    if (dst->format.bitsPerPixel != src->format.bitsPerPixel) return prInvalidArgs;
    PlatResult r = Ready(dst, flags);
    // A surface copied onto itself is checked only once, so it uses up at most one busy count.
    if (r == prOk && src != dst) r = Ready(src, flags);
    return r;
}

// Copies src's rectangle `from` (inside src) onto dst's rectangle `to`, nearest
// pixel, clipped to dst; keyed copies skip pixels equal to src's colour key.
static PlatResult CopyRect(PlatSurface* dst, const PlatRect& to, PlatSurface* src,
                           const PlatRect& from, uint32_t flags) {
    int dw = to.right - to.left, dh = to.bottom - to.top;
    int sw = from.right - from.left, sh = from.bottom - from.top;
    // The source was already checked by Inside in both callers; only the destination can be empty
    // here.
    if (dw <= 0 || dh <= 0) return prInvalidArgs;
    // Clipping changes only the destination range, and source positions are still measured from
    // to.left and to.top, so a rectangle cut off on the left skips the matching source columns.
    int x0 = std::max(to.left, 0), x1 = std::min(to.right, dst->width);
    int y0 = std::max(to.top, 0), y1 = std::min(to.bottom, dst->height);
    int bytes = BytesPerPixel(dst);
    // Source rows, taken first when both are one surface.
    std::vector<uint8_t> copy;
    const uint8_t* base = src->pixels + from.top * src->pitch + from.left * bytes;
    int pitch = src->pitch;
    // Copying within one surface works from a snapshot, so overlapping areas read the original
    // pixels and not ones just written.
    if (src == dst) {
        copy.resize(static_cast<size_t>(sw) * bytes * sh);
        for (int y = 0; y < sh; ++y)
            std::memcpy(&copy[static_cast<size_t>(y) * sw * bytes], base + y * pitch,
                        static_cast<size_t>(sw) * bytes);
        base = copy.data();
        pitch = sw * bytes;
    }
    bool keyed = (flags & bfColourKey) != 0;
    uint32_t key = src->colourKey;
    for (int y = y0; y < y1; ++y) {
        // Nearest row, computed in 64 bits to avoid overflow: a source 240 rows high drawn into
        // 480 rows maps destination row 5 to source row 2.
        int sy = static_cast<int>(static_cast<int64_t>(y - to.top) * sh / dh);
        const uint8_t* srow = base + sy * pitch;
        uint8_t* drow = dst->pixels + y * dst->pitch;
        // Unkeyed rows of equal width are copied whole; this is every fast copy without
        // bfColourKey.
        if (!keyed && sw == dw) {
            std::memcpy(drow + x0 * bytes, srow + (x0 - to.left) * bytes,
                        static_cast<size_t>(x1 - x0) * bytes);
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            int sx = static_cast<int>(static_cast<int64_t>(x - to.left) * sw / dw);
            uint32_t v = ReadPixel(srow + sx * bytes, bytes);
            // The key is compared with the raw pixel value, and the source's hasColourKey flag is
            // not consulted.
            if (keyed && v == key) continue;
            WritePixel(drow + x * bytes, bytes, v);
        }
    }
    Presented(dst);
    return prOk;
}

PlatResult PlatFastCopy(PlatSurface* dst, int x, int y, PlatSurface* src, const PlatRect* srcRect,
                        uint32_t flags) {
    if (fastNotSupported) return prNotSupported;
    PlatResult ready = CopyReady(dst, src, flags);
    if (ready != prOk) return ready;
    PlatRect from = srcRect ? *srcRect : Whole(src);
    if (!Inside(from, src)) return prInvalidArgs;
    // The destination has the size of the source rectangle, so CopyRect never scales a fast copy.
    PlatRect to{x, y, x + from.right - from.left, y + from.bottom - from.top};
    return CopyRect(dst, to, src, from, flags);
}

PlatResult PlatStretchCopy(PlatSurface* dst, const PlatRect* dstRect, PlatSurface* src,
                           const PlatRect* srcRect, uint32_t flags) {
    if (stretchNotSupported) return prNotSupported;
    PlatResult ready = CopyReady(dst, src, flags);
    if (ready != prOk) return ready;
    PlatRect from = srcRect ? *srcRect : Whole(src);
    if (!Inside(from, src)) return prInvalidArgs;
    // With no destination rectangle, the source is stretched over all of dst.
    PlatRect to = dstRect ? *dstRect : Whole(dst);
    return CopyRect(dst, to, src, from, flags);
}

void PlatSetCopyNotSupported(bool fast, bool stretch) {
    fastNotSupported = fast;
    stretchNotSupported = stretch;
}

void PlatResetDisplay() {
    // Releasing the display here can also write the QUIL_SCREENSHOT picture if a primary still
    // exists.
    PlatReleaseDisplay();
    format555 = false;
    fastNotSupported = false;
    stretchNotSupported = false;
    platPrimaryUpdates = 0;
}
