/*
 * Draws figure sprites. DrawFigure picks a colour table, decodes the run-coded frame into the
 * 32-bit figureBuffer through figurePalette32, lets ApplyFigureAlpha set alpha bytes and
 * CutFigureByMask clear masked pixels, then hands the buffer to StretchFigureToScreen with the
 * target rectangle. In the scene given to RegisterFigureSplitTables, a figure crossing a
 * depth-dependent screen row is drawn with its upper table above that row and its registered lower
 * table below, with three blended rows between. The shared buffers are cleared at each DrawFigure
 * call.
 */
#include "engine/figure.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/sprite_draw.h"
#include "engine/sprite_runs.h"

uint32_t figureBuffer[figureWidth * figureHeight];
uint32_t figurePalette32[256];
uint16_t splitBlendTables[3][figureColourCount];
uint32_t stretchAccumulator[640 * 2];
FigureHooks figureHooks;
FigureSplitPair figureSplitTables[maxFigureSplitTables];
int32_t figureSplitCount;
int32_t figureSplitScene;

namespace {

constexpr int32_t splitDepth = 364;  // at and below this depth a figure is wholly below the line

// Saturates instead of wrapping, so a rectangle far off screen keeps its sign.
int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
}

// Clamped to ±2047 pixels so the product stays within a signed 32-bit 12.20 value.
int32_t ToFixed(int64_t pixels) {
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, -2047, 2047) * fixedOne);
}

// Expands a figure colour table into figurePalette32: alpha 0x7F, each channel moved to the
// top of its byte with the free low bits set.
void ExpandPalette(const uint16_t* table) {
    // E.g. 5-6-5 black gives 0x7F070307 and white 0x7FFFFFFF.
    for (int32_t v = 0; v < figureColourCount; ++v) {
        uint32_t c = table[v], r, g, b;
        if (pixelFormat555) {
            r = ((c >> 10) & 31) * 8 + 7;
            g = ((c >> 5) & 31) * 8 + 7;
        } else {
            r = (c >> 11) * 8 + 7;
            g = ((c >> 5) & 63) * 4 + 3;
        }
        b = (c & 31) * 8 + 7;
        figurePalette32[v] = 0x7F000000u | r << 16 | g << 8 | b;
    }
}

// DecodeD0Row without a bounds test per byte: every byte covers at least one pixel, so a row
// reads at most `width` bytes.
template <class Put>
inline bool DecodeD0RowQuick(RunCursor& in, int32_t width, Put&& put) {
    // With fewer than width bytes left, the checked decoder handles the row.
    if (in.end - in.p < width) return DecodeD0Row(in, width, put);
    const uint8_t* p = in.p;
    for (int32_t col = 0; col < width;) {
        const uint8_t b = *p++;
        // A byte of 0x30 or more is one pixel of value b - 0x30; a smaller byte skips 0x30 - b
        // columns, e.g. 0x2E skips two.
        if (b >= 0x30) {
            put(col++, b - 0x30);
        } else {
            col += 0x30 - b;
        }
    }
    in.p = p;
    return true;
}

const uint16_t* LowerTableOf(const uint16_t* upper) {
    // Matched by pointer, first pair wins; null means the table has no lower partner and the
    // figure isn't split.
    for (int32_t i = 0; i < figureSplitCount; ++i) {
        if (figureSplitTables[i].upper == upper) return figureSplitTables[i].lower;
    }
    return nullptr;
}

// Decodes the 0xD0 frame into figureBuffer at its offsets, each row with the table of its
// group: rows below `split` - 2 with upper, three mixed rows, then lower.
void DecodeFigure(const SpriteFrame& f, const uint16_t* upper, const uint16_t* lower,
                  int32_t split) {
    const SpriteFrameHeader* h = f.header;
    // Any other frame leaves figureBuffer as DrawFigure cleared it, so nothing shows.
    if (FrameMethod(h) != dmRunCoded || f.pixelBytes < 1 || f.pixels[0] != d0Coding) return;
    const uint16_t* groups[5] = {upper, splitBlendTables[0], splitBlendTables[1],
                                 splitBlendTables[2], lower};
    // First row of each group; e.g. split 10 gives rows 0-7 upper, rows 8, 9 and 10 blended, row
    // 11 onward lower.
    const int32_t starts[5] = {0, split - 2, split - 1, split, split + 1};
    int32_t group = -1;
    const int32_t x0 = h->xOffset;
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < h->height; ++r) {
        int32_t want = 0;
        if (lower != nullptr) {
            while (want < 4 && r >= starts[want + 1]) ++want;
        }
        // The palette is expanded again only on a change of group, at most five times per frame.
        if (want != group) {
            group = want;
            ExpandPalette(groups[group]);
        }
        int32_t y = h->yOffset + r;
        bool inside = y >= 0 && y < figureHeight;
        // Rows outside the box are decoded only to step past them.
        uint32_t* row = inside ? figureBuffer + static_cast<int64_t>(y) * figureWidth : nullptr;
        bool more;
        if (inside && x0 >= 0 && x0 + h->width <= figureWidth) {
            uint32_t* out = row + x0;
            more = DecodeD0RowQuick(in, h->width,
                                    [out](int32_t c, int32_t v) { out[c] = figurePalette32[v]; });
        } else {
            more = DecodeD0Row(in, h->width, [&](int32_t c, int32_t v) {
                int32_t x = x0 + c;
                if (inside && x >= 0 && x < figureWidth) row[x] = figurePalette32[v];
            });
        }
        // Truncated data ends decoding; the rows after it stay clear.
        if (!more) break;
    }
}

}  // namespace

void RegisterFigureSplitTables(int32_t scene, const FigureSplitPair* pairs, int32_t count) {
    figureSplitScene = scene;
    // A negative count registers nothing; the pairs are copied, so the caller's array need not
    // outlive the call.
    figureSplitCount = std::clamp(count, 0, maxFigureSplitTables);
    for (int32_t i = 0; i < figureSplitCount; ++i) figureSplitTables[i] = pairs[i];
}

// Averages two colours per channel: each is halved with the bit that would cross into the next
// channel masked off, then the low bits add back a rounding one; e.g. 5-6-5 red 31 and black give
// red 16.
uint16_t MixFigureColours(uint16_t a, uint16_t b) {
    uint32_t m = pixelFormat555 ? 0x3DEF : 0x7BEF;
    uint32_t n = pixelFormat555 ? 0x0421 : 0x0821;
    return static_cast<uint16_t>(((a >> 1) & m) + ((b >> 1) & m) + ((a | b) & n));
}

void DrawFigure(DLREC* rec, const SpriteFrame& f) {
    const SpriteFrameHeader* h = f.header;
    uint16_t* upper = rec->extra;
    // A record without a table uses the scene's figure table; with neither, nothing is drawn and
    // x1 marks it.
    if (upper == nullptr && figureHooks.sceneFigureColourTable != nullptr) {
        upper = figureHooks.sceneFigureColourTable();
    }
    if (upper == nullptr || h == nullptr) {
        rec->x1 = nothingDrawn;
        return;
    }
    memset(figureBuffer, 0, sizeof figureBuffer);
    memset(figurePalette32, 0, sizeof figurePalette32);

    uint16_t* lower = nullptr;
    int32_t split = 0;
    int32_t scene = figureHooks.currentScene != nullptr ? figureHooks.currentScene() : 0;
    // Splitting applies only in the registered scene and only to a table that has a lower partner.
    if (figureSplitScene != 0 && scene == figureSplitScene) {
        if (const uint16_t* l = LowerTableOf(upper)) {
            lower = const_cast<uint16_t*>(l);
            // At split depth or deeper the whole figure takes the lower table.
            if (rec->Z >= splitDepth) {
                upper = lower;
                lower = nullptr;
            } else {
                // The line's screen row moves down as depth falls: 192 at depth 364, 280 at depth
                // 296.
                double line = 192 + (splitDepth - rec->Z) * 88.0 / 68;
                int32_t top = rec->y1 - h->yOffset;
                int32_t bottom = top + rec->height;
                int32_t lineRow = static_cast<int32_t>(line);
                if (lineRow <= top) {
                    upper = lower;
                    lower = nullptr;
                } else if (bottom <= lineRow) {
                    lower = nullptr;
                } else {
                    // Maps the line from screen rows to frame rows: frame height 100 drawn 200
                    // high from row 100 with the line at 200 gives split 50.
                    split = static_cast<int32_t>((h->height - 1) * (line - top) / rec->height + 1);
                    // Too near the top for the blended rows, the figure is all lower; with fewer
                    // than three rows from split to the bottom, it is all upper.
                    if (split < 3) {
                        upper = lower;
                        lower = nullptr;
                    } else if (split + 3 > h->height) {
                        lower = nullptr;
                    }
                }
            }
        }
    }
    // Tables are converted in place before blending, so the mixes apply the 5-5-5 masks to 5-5-5
    // colours.
    if (convert555) {
        ConvertColourTableTo555(upper, figureColourCount);
        if (lower != nullptr) ConvertColourTableTo555(lower, figureColourCount);
    }
    if (lower != nullptr) {
        // Three steps from upper to lower: about three quarters upper, half, about three quarters
        // lower.
        for (int32_t i = 0; i < figureColourCount; ++i) {
            uint16_t mid = MixFigureColours(upper[i], lower[i]);
            splitBlendTables[0][i] = MixFigureColours(upper[i], mid);
            splitBlendTables[1][i] = mid;
            splitBlendTables[2][i] = MixFigureColours(lower[i], mid);
        }
    }
    DecodeFigure(f, upper, lower, split);

    // The mask runs after alpha so cut pixels end fully zero, alpha byte included.
    if (rec->alphaNo != 0) {
        ApplyFigureAlpha(figureBuffer, figurePitchBytes, figureHeight, rec->alphaNo, rec->alphaFr);
    }
    ResourceNumber mask = SpriteExMaskNumber(*rec);
    if (mask != 0) CutFigureByMask(figureBuffer, figurePitchBytes, figureHeight, mask, rec->mode);

    // The record now holds the drawn area: the position less the frame offsets, extended by the
    // target size.
    int32_t x1 = rec->x1 - h->xOffset, y1 = rec->y1 - h->yOffset;
    rec->x1 = Clamp16(x1);
    rec->y1 = Clamp16(y1);
    rec->x2 = Clamp16(int64_t{x1} + rec->width);
    rec->y2 = Clamp16(int64_t{y1} + rec->height);
    // A 12.20 rectangle set by the caller overrides the pixel one, and the drawn area grows by one
    // pixel at the right and bottom.
    if (rec->fixedWidth > 0) {
        StretchFigureToScreen(figureWidth, figureHeight, rec->fixedX, rec->fixedY, rec->fixedWidth,
                              rec->fixedHeight);
        rec->x2 = Clamp16(int64_t{rec->x2} + 1);
        rec->y2 = Clamp16(int64_t{rec->y2} + 1);
    } else {
        StretchFigureToScreen(figureWidth, figureHeight, ToFixed(x1), ToFixed(y1),
                              ToFixed(rec->width), ToFixed(rec->height));
    }
}

void ApplyFigureAlpha(uint32_t* buffer, int32_t pitchBytes, int32_t rows, ResourceNumber alphaNo,
                      int32_t alphaFrame) {
    SpriteFrame f = GetSpriteFrameData(alphaNo, alphaFrame);
    // Only frames that CheckD0Frame reports as alphaDrawn are applied; otherwise the buffer is
    // left as it is.
    if (buffer == nullptr || CheckD0Frame(f) != alphaDrawn) return;
    const int32_t pitch = pitchBytes / 4;
    const SpriteFrameHeader* h = f.header;
    const int32_t x0 = h->xOffset, width = h->width;
    uint32_t alphaBytes[figureColourCount];  // each value's alpha byte, in place
    for (int32_t a = 0; a < figureColourCount; ++a) {
        // Value a gets alpha 4 * (32 - a) + 3 kept to a byte: 0 gives 131, 1 gives 127.
        alphaBytes[a] = (static_cast<uint32_t>(4 * (32 - a) + 3) & 0xFF) << 24;
    }
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < h->height; ++r) {
        int32_t y = h->yOffset + r;
        bool inside = y >= 0 && y < rows;
        uint32_t* row = inside ? buffer + static_cast<int64_t>(y) * pitch : nullptr;
        bool more;
        if (inside && x0 >= 0 && x0 + width <= pitch) {
            uint32_t* out = row + x0;
            more = DecodeD0RowQuick(in, width, [&](int32_t c, int32_t a) {
                // Only the top byte changes; the colour decoded earlier stays.
                out[c] = (out[c] & 0x00FFFFFFu) | alphaBytes[a];
            });
        } else {
            more = DecodeD0Row(in, width, [&](int32_t c, int32_t a) {
                int32_t x = x0 + c;
                if (inside && x >= 0 && x < pitch) row[x] = (row[x] & 0x00FFFFFFu) | alphaBytes[a];
            });
        }
        if (!more) break;
    }
}

template <typename Pixel>
void CutByMaskFrame(Pixel* image, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                    int32_t maskFrame) {
    SpriteFrame f = GetSpriteFrameData(maskNo, maskFrame);
    const SpriteFrameHeader* h = f.header;
    if (image == nullptr || h == nullptr || h->width < 1 || h->height < 1) return;
    if (FrameMethod(h) != dmMask) return;
    // Pitch in pixels of whichever type is cut; a 96-wide mask has 12 bytes a row.
    const int32_t pitch = pitchBytes / int32_t{sizeof(Pixel)};
    const int32_t rowBytes = h->width / 8;
    const int32_t cols = std::min(pitch, figureWidth);
    // Each row's 95 bits are read from its start, so a mask narrower than 96 takes its last
    // columns from the next row's first bytes; nothing past the mask's own data is read.
    const int64_t dataBytes = std::min<int64_t>(int64_t{rowBytes} * h->height, f.pixelBytes);
    for (int32_t r = 0; r < std::min<int32_t>(rows, h->height); ++r) {
        const int64_t start = int64_t{r} * rowBytes;
        for (int32_t k = 0; k < cols; ++k) {
            const int64_t byte = start + k / 8;
            if (byte >= dataBytes) break;
            // Bits are read low bit first; a set bit clears the pixel.
            if ((f.pixels[byte] >> (k & 7)) & 1) image[int64_t{r} * pitch + k] = 0;
        }
    }
}
template void CutByMaskFrame(uint32_t*, int32_t, int32_t, ResourceNumber, int32_t);
template void CutByMaskFrame(uint16_t*, int32_t, int32_t, ResourceNumber, int32_t);

void CutFigureByMask(uint32_t* buffer, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                     int32_t maskFrame) {
    CutByMaskFrame(buffer, pitchBytes, rows, maskNo, maskFrame);
}
