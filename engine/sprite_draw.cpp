/*
 * Draws sprite frames into 16-bit surfaces in several forms: raw 16-bit pixels, 8-bit indices
 * through a colour table, 0xFA run-coded rows, run-coded frames blended through a 0xD0 alpha
 * frame, two-index tints, frames doubled in size, and 1-bit masks over the screen. Each routine
 * first checks that the frame's data fits its block (RawFits, IsCoded, CheckD0Frame). It then cuts
 * the rows and columns to those ClipToSurface finds on the surface. Run-coded rows are decoded
 * from the first row even when the top is clipped, because a row's byte length is only known by
 * decoding it. Also converts frames and colour tables to 5-5-5 in place.
 */
#include "engine/sprite_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/row_check.h"
#include "engine/sprite_runs.h"

// Scratch space for one row of alpha values, cleared and refilled for every sprite row in
// DrawRleWithAlphaFrame. It is one global shared by every call.
uint8_t alphaRowBuffer[alphaRowSize];

namespace {

// Frame columns [c0, c1) and rows [r0, r1) that land on the surface.
struct Visible {
    int32_t c0, c1, r0, r1;
    bool Empty() const { return c0 >= c1 || r0 >= r1; }
};

// Example: surface width 640, x = -5, 20 columns gives c0 5 and c1 20; x = 630 gives c0 0 and c1
// 10. Null pixels make the result empty.
Visible ClipToSurface(const PixelSurface& s, int32_t x, int32_t y, int32_t cols, int32_t rows) {
    Visible v;
    v.c0 = std::max(0, -x);
    v.c1 = std::min(cols, s.width - x);
    v.r0 = std::max(0, -y);
    v.r1 = std::min(rows, s.height - y);
    if (s.pixels == nullptr) v.c1 = v.c0;
    return v;
}

int32_t RowsToDraw(const SpriteFrame& f, int32_t rows) {
    // Rows beyond the frame's height are not drawn, and a negative count draws none.
    return std::clamp<int32_t>(rows, 0, f.header->height);
}

// The frame holds width x height raw pixels of the given size.
bool RawFits(const SpriteFrame& f, int32_t bytesPerPixel) {
    if (f.header == nullptr || f.header->width < 1 || f.header->height < 1) return false;
    // Computed in 64 bits: 32767 * 32767 * 2 would overflow 32.
    int64_t need = int64_t{f.header->width} * f.header->height * bytesPerPixel;
    return need <= f.pixelBytes;
}

bool IsCoded(const SpriteFrame& f, uint8_t mark) {
    // Only the mark byte is checked here; DecodeFaRow and DecodeD0Row stop at the block's end for
    // every later byte.
    return f.header != nullptr && f.header->width >= 1 && f.header->height >= 1 &&
           f.pixelBytes >= 1 && f.pixels[0] == mark;
}

ROWS_CHECKED_WHOLE void DrawDirect(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y,
                                   int32_t rows, int32_t cols, bool opaque) {
    if (!RawFits(f, 2) || FrameIsPaletted(f.header)) return;
    int32_t w = f.header->width;
    // cols cuts the drawn width for the cropped variants, but the source row stride stays the full
    // width w.
    Visible v = ClipToSurface(s, x, y, std::min(cols, w), RowsToDraw(f, rows));
    if (v.Empty()) return;
    const StoredPixel* src = reinterpret_cast<const StoredPixel*>(f.pixels);
    for (int32_t r = v.r0; r < v.r1; ++r) {
        const StoredPixel* in = src + int64_t{r} * w;
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        CheckRow(in + v.c0, (v.c1 - v.c0) * sizeof *in, "the frame");
        CheckRow(out + x + v.c0, (v.c1 - v.c0) * sizeof *out, "the surface");
        if (opaque) {
            memcpy(out + x + v.c0, in + v.c0, (v.c1 - v.c0) * sizeof(uint16_t));
            continue;
        }
        // Without a branch a row goes through in whole vectors; a transparent pixel writes
        // back what the screen holds.
        for (int32_t c = v.c0; c < v.c1; ++c) out[x + c] = in[c] != 0 ? in[c] : out[x + c];
    }
}

void DrawPaletted(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                  int32_t cols, const StoredPixel* colours, bool transparent) {
    // Indices reach 255, so colours needs 256 entries. A table from FindSpriteFrame was checked to
    // 512 bytes.
    if (colours == nullptr || !RawFits(f, 1) || !FrameIsPaletted(f.header)) return;
    int32_t w = f.header->width;
    Visible v = ClipToSurface(s, x, y, std::min(cols, w), RowsToDraw(f, rows));
    if (v.Empty()) return;
    for (int32_t r = v.r0; r < v.r1; ++r) {
        const uint8_t* in = f.pixels + int64_t{r} * w;
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        if (!transparent) {
            for (int32_t c = v.c0; c < v.c1; ++c) out[x + c] = colours[in[c]];
            continue;
        }
        for (int32_t c = v.c0; c < v.c1; ++c) out[x + c] = in[c] != 0 ? colours[in[c]] : out[x + c];
    }
}

void DebugPrint(const char*) {}

}  // namespace

PixelSurface ScreenSurface() {
    // Width is the pitch, so every column up to the pitch counts as writable.
    return {screenPixels, screenPitch, screenPitch, screenHeight};
}

void DrawDirectFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows) {
    if (f.header != nullptr) DrawDirect(f, s, x, y, rows, f.header->width, false);
}

void DrawDirectCropped(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                       int32_t visibleWidth) {
    // A visibleWidth above the frame's width is cut back to the width by the min in DrawDirect.
    if (visibleWidth >= 1) DrawDirect(f, s, x, y, rows, visibleWidth, false);
}

void DrawOpaqueRows(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows) {
    if (f.header != nullptr) DrawDirect(f, s, x, y, rows, f.header->width, true);
}

void DrawPalettedFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                       const StoredPixel* colours, bool transparent) {
    if (f.header != nullptr) DrawPaletted(f, s, x, y, rows, f.header->width, colours, transparent);
}

void DrawPalettedCropped(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                         int32_t visibleWidth, const StoredPixel* colours) {
    if (visibleWidth >= 1) DrawPaletted(f, s, x, y, rows, visibleWidth, colours, true);
}

bool DrawRleFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                  const StoredPixel* colours) {
    if (!IsCoded(f, faCoding) || colours == nullptr) return false;
    int32_t w = f.header->width;
    int32_t n = RowsToDraw(f, rows);
    Visible v = ClipToSurface(s, x, y, w, n);
    if (v.Empty()) return true;
    // Decoding starts after the 0xFA mark byte and may read up to the end of the block.
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    // Rows above r0 are decoded and dropped to move the cursor; rows from r1 on are never read.
    for (int32_t r = 0; r < v.r1; ++r) {
        if (r < v.r0) {
            if (!DecodeFaRow(in, w, IgnoreRunPixel)) break;
            continue;
        }
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        bool more;
        // Whole width visible: the decoder only calls put with columns below w, so no per-pixel
        // check is needed.
        if (v.c0 == 0 && v.c1 == w) {
            uint16_t* row = out + x;
            more = DecodeFaRow(
                in, w, [row, colours](int32_t c, int32_t index) { row[c] = colours[index]; });
        } else {
            more = DecodeFaRow(in, w, [&](int32_t c, int32_t index) {
                if (c >= v.c0 && c < v.c1) out[x + c] = colours[index];
            });
        }
        // Data ended early: the remaining rows stay undrawn and the call still returns true.
        if (!more) break;
    }
    return true;
}

int CheckD0Frame(const SpriteFrame& f) {
    if (f.header == nullptr) return alphaOutsideResource;
    if (f.header->width < 1 || f.header->height < 1) return alphaEmpty;
    if (FrameMethod(f.header) != dmRunCoded) return alphaNotRunCoded;
    if (f.pixelBytes < 1 || f.pixels[0] != d0Coding) return alphaNotD0;
    return alphaDrawn;
}

// Adds a share of the screen pixel to c rather than mixing the two; a is cut so the brightest
// channel of c cannot pass 31. Example in 5-6-5: c 0x0841 (r 1, g 2, b 1), p 0xFFFF, a 16 gives r
// 1 + 15 = 16, g 2 + 31 = 33 and b 16. No channel carries into the next.
uint16_t BlendAlphaPixel(uint16_t c, uint16_t p, int32_t a) {
    if (a == 0) return c;
    int32_t rs = pixelFormat555 ? 10 : 11, gm = pixelFormat555 ? 31 : 63;
    int32_t r = c >> rs, g = (c >> 5) & gm, b = c & 31;
    int32_t g5 = pixelFormat555 ? g : g >> 1;
    a = std::min(a, 31 - std::max({r, g5, b}));
    if (a <= 0) return c;
    r += ((p >> rs) & 31) * a / 32;
    g += ((p >> 5) & gm) * a / 32;
    b += (p & 31) * a / 32;
    return static_cast<uint16_t>((r << rs) | (g << 5) | b);
}

int DrawRleWithAlphaFrame(const SpriteFrame& f, const SpriteFrame& alpha, PixelSurface s, int32_t x,
                          int32_t y, int32_t rows, const StoredPixel* colours) {
    int check = CheckD0Frame(alpha);
    if (check != alphaDrawn) return check;
    if (!IsCoded(f, faCoding) || colours == nullptr) return alphaDrawn;
    int32_t w = f.header->width;
    // Alpha is kept only for columns below alphaRowSize; wider columns blend with 0, so c is drawn
    // unchanged.
    int32_t kept = std::min(w, alphaRowSize);
    int32_t n = RowsToDraw(f, rows);
    Visible v = ClipToSurface(s, x, y, w, n);
    if (v.Empty()) return alphaDrawn;

    int32_t aw = alpha.header->width;
    int32_t alphaRowsLeft = alpha.header->height;
    RunCursor ain{alpha.pixels + 1, alpha.pixels + alpha.pixelBytes};
    // Alpha rows above the sprite's first row are passed over.
    for (int32_t skip = f.header->yOffset - alpha.header->yOffset; skip > 0 && alphaRowsLeft > 0;
         --skip, --alphaRowsLeft) {
        // If the alpha data runs out here, setting 1 lets the loop's decrement bring it to 0,
        // ending both the skip and any later alpha reads.
        if (!DecodeD0Row(ain, aw, IgnoreRunPixel)) alphaRowsLeft = 1;
    }
    // Example: alpha xOffset 10, sprite xOffset 4 gives shift 6, so alpha column 0 lands on sprite
    // column 6.
    int32_t shift = alpha.header->xOffset - f.header->xOffset;  // alpha column k -> sprite column

    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < v.r1; ++r) {
        // Cleared every row, so columns the alpha row skips, and all rows after the alpha ends,
        // get 0.
        memset(alphaRowBuffer, 0, kept);
        // The alpha row is decoded even for clipped sprite rows, so the two cursors stay on the
        // same row.
        if (alphaRowsLeft > 0) {
            --alphaRowsLeft;
            bool more = DecodeD0Row(ain, aw, [&](int32_t k, int32_t a) {
                int32_t c = k + shift;
                if (c >= 0 && c < kept) alphaRowBuffer[c] = static_cast<uint8_t>(a);
            });
            if (!more) alphaRowsLeft = 0;
        }
        if (r < v.r0) {
            if (!DecodeFaRow(in, w, IgnoreRunPixel)) break;
            continue;
        }
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        bool more = DecodeFaRow(in, w, [&](int32_t c, int32_t index) {
            if (c < v.c0 || c >= v.c1) return;
            int32_t a = c < kept ? alphaRowBuffer[c] : 0;
            out[x + c] = BlendAlphaPixel(colours[index], out[x + c], a);
        });
        if (!more) break;
    }
    return alphaDrawn;
}

int DrawRleWithAlpha(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                     const StoredPixel* colours, ResourceNumber alphaNo, int32_t alphaFrame) {
    uint32_t size = 0;
    uint8_t* block = GetResource(alphaNo, &size);
    if (block == nullptr) return alphaDrawn;
    return DrawRleWithAlphaFrame(f, FindSpriteFrame(block, size, alphaFrame), s, x, y, rows,
                                 colours);
}

// kind is always set; mask stays 0 except for modes 1 to 3.
void TintForMode(int32_t mode, int32_t* kind, uint16_t* mask) {
    static const uint16_t masks565[3] = {0x07FF, 0xF81F, 0xFFE0};
    static const uint16_t masks555[3] = {0x03FF, 0x7C1F, 0x7FE0};
    *mask = 0;
    if (mode >= 1 && mode <= 3) {
        *kind = tintMasked;
        *mask = (pixelFormat555 ? masks555 : masks565)[mode - 1];
    } else {
        *kind = mode == 4 ? tintPaint : tintXor;
    }
}

void DrawTintedFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                     uint16_t colour1, uint16_t colour2, int32_t kind, uint16_t mask) {
    if (!RawFits(f, 1)) return;
    int32_t w = f.header->width;
    Visible v = ClipToSurface(s, x, y, w, RowsToDraw(f, rows));
    if (v.Empty()) return;
    // Xor keeps the whole screen value and flips it by the colour. Masked clears the channels
    // outside the mask first. Example: mask 0x07FF, screen 0xFFFF, colour 0 gives 0x07FF, so red
    // is dropped.
    if (kind == tintXor) mask = 0xFFFF;
    if (kind == tintPaint) {
        colour1 = colour2;
        mask = 0;  // painting: (screen AND 0) XOR colour is the colour
    }
    for (int32_t r = v.r0; r < v.r1; ++r) {
        const uint8_t* in = f.pixels + int64_t{r} * w;
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        // Branch-free so that a row goes through in whole vectors; other indices write back
        // what the screen holds.
        for (int32_t c = v.c0; c < v.c1; ++c) {
            const uint8_t i = in[c];
            const uint16_t screen = out[x + c];
            const uint16_t tinted =
                static_cast<uint16_t>((screen & mask) ^ (i == 1 ? colour1 : colour2));
            // Indices other than 1 and 2 write back the screen value unchanged.
            out[x + c] = i == 1 || i == 2 ? tinted : screen;
        }
    }
}

void DrawDoubled(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows) {
    if (f.header == nullptr || FrameIsPaletted(f.header) || !RawFits(f, 2)) return;
    int32_t w = f.header->width;
    int32_t n = RowsToDraw(f, rows);
    if (w > 320 || n > 240) return;
    // Clipping is done in destination pixels; each source pixel fills a 2x2 block, read back at
    // c/2 and r/2. Example: c0 3 reads from source column 1.
    Visible v = ClipToSurface(s, x, y, 2 * w, 2 * n);
    if (v.Empty()) return;
    const StoredPixel* src = reinterpret_cast<const StoredPixel*>(f.pixels);
    for (int32_t r = v.r0; r < v.r1; ++r) {
        const StoredPixel* in = src + int64_t{r / 2} * w;
        uint16_t* out = s.pixels + int64_t{y + r} * s.pitch;
        for (int32_t c = v.c0; c < v.c1; ++c) out[x + c] = in[c / 2];
    }
}

static void ApplyMask(const SpriteFrame& m, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, bool restore) {
    if (m.header == nullptr || renderingRecord == nullptr || screenPixels == nullptr) return;
    if (restore && backgroundPixels == nullptr) return;
    if (left > right || top > bottom) return;
    // width/8 bytes per mask row; columns past the last whole byte have no bits.
    int32_t rowBytes = m.header->width / 8;
    int32_t height = m.header->height;
    if (rowBytes < 1 || height < 1 || int64_t{rowBytes} * height > m.pixelBytes) return;
    // The rectangle is widened to 8-column groups. Example: left 13, right 21 gives columns 8 to
    // 23. When left equals right on a multiple of 8, l equals r and nothing is done.
    int32_t l = left & ~7;
    int32_t r = (right + 7) & ~7;
    if (r - l < 8) return;
    int32_t x1 = renderingRecord->x1, y1 = renderingRecord->y1;
    // Mask bytes are counted from renderingRecord's x1, and bit k of a byte is screen column x +
    // k, low bit first.
    int32_t firstByte = (l - x1) / 8;
    // bottom is inclusive; rows outside the screen or the mask are passed over.
    for (int32_t y = std::max(top, 0); y <= bottom && y < screenHeight; ++y) {
        int32_t maskRow = y - y1;
        if (maskRow < 0 || maskRow >= height) continue;
        const uint8_t* bits = m.pixels + int64_t{maskRow} * rowBytes;
        int64_t line = int64_t{y} * screenPitch;
        for (int32_t x = l, b = firstByte; x < r && x < screenPitch; x += 8, ++b) {
            if (b < 0 || b >= rowBytes || bits[b] == 0) continue;
            for (int32_t k = 0; k < 8; ++k) {
                int32_t sx = x + k;
                if ((bits[b] >> k & 1) == 0 || sx < 0 || sx >= screenPitch) continue;
                // The background is read at the same index as the screen, so it must share the
                // screen's pitch and height.
                screenPixels[line + sx] = restore ? backgroundPixels[line + sx] : 0;
            }
        }
    }
}

void RestoreBackgroundThroughMask(const SpriteFrame& mask, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom) {
    ApplyMask(mask, left, top, right, bottom, true);
}

void DrawMaskFrame(const SpriteFrame& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ApplyMask(mask, x1, y1, x2, y2, false);
}

int DecodeFrameIndicesFrom(const SpriteFrame& f, uint8_t* buffer, int32_t pitch, int32_t rows) {
    int check = CheckD0Frame(f);
    if (check != alphaDrawn) return check;
    int32_t w = f.header->width;
    int32_t x0 = f.header->xOffset, y0 = f.header->yOffset;
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    // Every row is decoded to keep the cursor in step; rows outside the buffer write nothing.
    for (int32_t r = 0; r < f.header->height; ++r) {
        int32_t y = y0 + r;
        bool inside = y >= 0 && y < rows;
        bool more = DecodeD0Row(in, w, [&](int32_t c, int32_t value) {
            int32_t x = x0 + c;
            if (inside && x >= 0 && x < pitch) {
                // Only decoded values are written; bytes below 0x30 skip positions, leaving the
                // buffer's bytes there as they were.
                buffer[int64_t{y} * pitch + x] = static_cast<uint8_t>(value);
            }
        });
        if (!more) break;
    }
    return alphaDrawn;
}

int DecodeFrameIndices(ResourceNumber no, int32_t frame, uint8_t* buffer, int32_t pitch,
                       int32_t rows) {
    uint32_t size = 0;
    uint8_t* block = GetResource(no, &size);
    if (block == nullptr) return alphaDrawn;
    return DecodeFrameIndicesFrom(FindSpriteFrame(block, size, frame), buffer, pitch, rows);
}

void DumpAlphaOverflow(const uint16_t* image, const uint8_t* alpha, int32_t width, int32_t height) {
    char line[96];
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Both arrays use width as their row stride. brightest reads a 5-6-5 pixel with green
            // cut to its top five bits. It flags alpha on an empty pixel, or a brightest channel
            // plus alpha above 31.
            uint16_t p = image[y * width + x];
            int32_t a = alpha[y * width + x];
            int32_t brightest = std::max({p >> 11, (p >> 6) & 31, p & 31});
            if ((p == 0 && a != 0) || brightest + a > 31) {
                snprintf(line, sizeof line, "alpha overflow at (%d,%d): %04x + %d", x, y, p, a);
                DebugPrint(line);
            }
        }
    }
}

void ConvertFrameTo555(const SpriteFrame& f) {
    if (f.header == nullptr || FrameIsPaletted(f.header) || FrameMethod(f.header) == dmMask) return;
    if ((f.header->flags & sfConverted) != 0 || !RawFits(f, 2)) return;
    // Set before converting, so a second call returns early. The flag lives in the block's header,
    // next to the converted data.
    f.header->flags |= sfConverted;
    int64_t count = int64_t{f.header->width} * f.header->height;
    StoredPixel* p = reinterpret_cast<StoredPixel*>(f.pixels);
    for (int64_t i = 0; i < count; ++i) p[i] = ConvertPixelTo555(p[i]);
}

void ConvertColourTableTo555(StoredPixel* table, int32_t count) {
    // Entry 0 serves as the mark and loses its colour: 0 means not yet converted, and afterwards
    // it is 1. A table whose entry 0 is not 0 is never converted.
    if (table == nullptr || table[0] != 0) return;
    for (int32_t i = 0; i < count; ++i) table[i] = ConvertPixelTo555(table[i]);
    table[0] = 1;
}
