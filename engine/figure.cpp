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
constexpr int64_t sliver = 5000;     // remainders this small (about 1/210 pixel) are dropped
constexpr int32_t coarseStep = 0x33333;

int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
}

int32_t ToFixed(int64_t pixels) {
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, -2047, 2047) * fixedOne);
}

// Expands a figure colour table into figurePalette32: alpha 0x7F, each channel moved to the
// top of its byte with the free low bits set.
void ExpandPalette(const uint16_t* table) {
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

const uint16_t* LowerTableOf(const uint16_t* upper) {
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
    if (FrameMethod(h) != dmRunCoded || f.pixelBytes < 1 || f.pixels[0] != d0Coding) return;
    const uint16_t* groups[5] = {upper, splitBlendTables[0], splitBlendTables[1],
                                 splitBlendTables[2], lower};
    const int32_t starts[5] = {0, split - 2, split - 1, split, split + 1};
    int32_t group = -1;
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < h->height; ++r) {
        int32_t want = 0;
        if (lower != nullptr) {
            while (want < 4 && r >= starts[want + 1]) ++want;
        }
        if (want != group) {
            group = want;
            ExpandPalette(groups[group]);
        }
        int32_t y = h->yOffset + r;
        bool inside = y >= 0 && y < figureHeight;
        uint32_t* row = figureBuffer + static_cast<int64_t>(y) * figureWidth;
        bool more = DecodeD0Row(in, h->width, [&](int32_t c, int32_t v) {
            int32_t x = h->xOffset + c;
            if (inside && x >= 0 && x < figureWidth) row[x] = figurePalette32[v];
        });
        if (!more) break;
    }
}

SpriteFrame FetchFrame(ResourceNumber no, int32_t frame) {
    uint32_t size = 0;
    uint8_t* block = GetResource(no, &size);
    return FindSpriteFrame(block, size, frame);
}

// 8-bit channels of a screen pixel and back.
void Unpack(uint16_t p, uint32_t* r, uint32_t* g, uint32_t* b) {
    if (pixelFormat555) {
        *r = ((p >> 10) & 31) << 3;
        *g = ((p >> 5) & 31) << 3;
    } else {
        *r = (p >> 11) << 3;
        *g = ((p >> 5) & 63) << 2;
    }
    *b = (p & 31) << 3;
}

uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    if (pixelFormat555) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// One source column's share of one screen column, the same for every band of a figure.
struct StretchPiece {
    int32_t source;
    int32_t column;
    int64_t width;  // fixed point
};
constexpr int32_t maxStretchPieces = figureWidth + 640 + 8;

struct StretchWalk {
    int32_t w, first, end;
    bool coarse;
    int32_t pieceCount;
    StretchPiece pieces[maxStretchPieces];
    int32_t firstPiece[figureWidth + 1];  // first piece of each source column and beyond
};

// Walks one source row across the screen columns: each piece runs to the next screen or
// source column boundary; remainders of a screen column below the sliver size are dropped.
void BuildPieces(StretchWalk& s, int64_t x0, int64_t sx) {
    s.pieceCount = 0;
    int64_t x = x0, bx = ((x0 >> 20) + 1) << 20, tx = x0 + sx;
    for (int32_t c = 0; c < s.w && s.pieceCount < maxStretchPieces;) {
        int64_t col = x >> 20;
        if (col >= s.end) break;
        int32_t source = c;
        int64_t piece;
        if (bx < tx) {
            piece = bx - x;
            x = bx;
            bx += fixedOne;
        } else {
            piece = tx - x;
            x = tx;
            tx += sx;
            ++c;
            if (bx - x < sliver) {
                x = bx;
                bx += fixedOne;
            }
        }
        if (col >= s.first && piece > 0) {
            s.pieces[s.pieceCount++] = {source, static_cast<int32_t>(col), piece};
        }
    }
    for (int32_t c = 0, k = 0; c <= figureWidth; ++c) {
        while (k < s.pieceCount && s.pieces[k].source < c) ++k;
        s.firstPiece[c] = k;
    }
}

// Adds every piece of a source row, weighted by its share of the screen pixel. Pieces come in
// column order, so each column's sum is kept in registers until the column changes.
// Transparent pixels and zero weights add zero, so the loop needs no tests for them.
// Only the pieces of the row's non-transparent span are walked; the others would add zero.
template <bool coarse>
void AccumulateBand(const StretchWalk& s, const uint32_t* src, int64_t band) {
    int32_t left = 0, right = s.w;
    while (left < right && src[left] == 0) ++left;
    while (right > left && src[right - 1] == 0) --right;
    const int32_t begin = s.firstPiece[left], end = s.firstPiece[right];
    if (begin >= end) return;
    int32_t column = s.pieces[begin].column;
    uint32_t lo = 0, hi = 0;
    for (int32_t k = begin; k < end; ++k) {
        const StretchPiece& piece = s.pieces[k];
        if (piece.column != column) {
            stretchAccumulator[2 * column] += lo;
            if (!coarse) stretchAccumulator[2 * column + 1] += hi;
            lo = hi = 0;
            column = piece.column;
        }
        const uint32_t p = src[piece.source];
        const uint32_t wt = static_cast<uint32_t>((piece.width * band) >> 32);
        if (coarse) {
            // Blue and red truncated, green truncated and alpha rounded, each in its byte;
            // green's low bits cannot carry into alpha's rounding.
            uint32_t rb = ((p & 0x00FF00FFu) * wt >> 8) & 0x00FF00FFu;
            uint32_t ga = ((p >> 8) & 0x00FF00FFu) * wt;
            lo += rb + (ga & 0xFF00u) + ((ga + 0x800000u) & 0xFF000000u);
        } else {
            lo += (p & 0x00FF00FFu) * wt;
            hi += ((p >> 8) & 0x00FF00FFu) * wt;
        }
    }
    stretchAccumulator[2 * column] += lo;
    if (!coarse) stretchAccumulator[2 * column + 1] += hi;
}

void WriteRow(const StretchWalk& s, int32_t row) {
    uint16_t* out = screenPixels + static_cast<int64_t>(row) * screenPitch;
    for (int32_t col = s.first; col < s.end; ++col) {
        uint32_t r, g, b, a;
        if (s.coarse) {
            uint32_t v = stretchAccumulator[2 * col];
            stretchAccumulator[2 * col] = 0;
            b = v & 0xFF;
            g = (v >> 8) & 0xFF;
            r = (v >> 16) & 0xFF;
            a = v >> 24;
        } else {
            uint32_t lo = stretchAccumulator[2 * col], hi = stretchAccumulator[2 * col + 1];
            stretchAccumulator[2 * col] = stretchAccumulator[2 * col + 1] = 0;
            b = (lo & 0xFFFF) >> 8;
            r = (lo >> 16) >> 8;
            g = std::min<uint32_t>(((hi & 0xFFFF) + 128) >> 8, 255);
            a = ((hi >> 16) + 128) >> 8;
        }
        if (a < 4) continue;
        if (a < 124) {
            uint32_t k = 32 - ((a + 3) >> 2), pr, pg, pb;
            Unpack(out[col], &pr, &pg, &pb);
            r = std::min<uint32_t>(r + pr * k / 32, 255);
            g = std::min<uint32_t>(g + pg * k / 32, 255);
            b = std::min<uint32_t>(b + pb * k / 32, 255);
        }
        out[col] = Pack(r, g, b);
    }
}

}  // namespace

void RegisterFigureSplitTables(int32_t scene, const FigureSplitPair* pairs, int32_t count) {
    figureSplitScene = scene;
    figureSplitCount = std::clamp(count, 0, maxFigureSplitTables);
    for (int32_t i = 0; i < figureSplitCount; ++i) figureSplitTables[i] = pairs[i];
}

uint16_t MixFigureColours(uint16_t a, uint16_t b) {
    uint32_t m = pixelFormat555 ? 0x3DEF : 0x7BEF;
    uint32_t n = pixelFormat555 ? 0x0421 : 0x0821;
    return static_cast<uint16_t>(((a >> 1) & m) + ((b >> 1) & m) + ((a | b) & n));
}

void DrawFigure(DLREC* rec, const SpriteFrame& f) {
    const SpriteFrameHeader* h = f.header;
    uint16_t* upper = rec->extra;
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
    if (figureSplitScene != 0 && scene == figureSplitScene) {
        if (const uint16_t* l = LowerTableOf(upper)) {
            lower = const_cast<uint16_t*>(l);
            if (rec->Z >= splitDepth) {
                upper = lower;
                lower = nullptr;
            } else {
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
                    split = static_cast<int32_t>((h->height - 1) * (line - top) / rec->height + 1);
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
    if (convert555) {
        ConvertColourTableTo555(upper, figureColourCount);
        if (lower != nullptr) ConvertColourTableTo555(lower, figureColourCount);
    }
    if (lower != nullptr) {
        for (int32_t i = 0; i < figureColourCount; ++i) {
            uint16_t mid = MixFigureColours(upper[i], lower[i]);
            splitBlendTables[0][i] = MixFigureColours(upper[i], mid);
            splitBlendTables[1][i] = mid;
            splitBlendTables[2][i] = MixFigureColours(lower[i], mid);
        }
    }
    DecodeFigure(f, upper, lower, split);

    if (rec->alphaNo != 0) {
        ApplyFigureAlpha(figureBuffer, figurePitchBytes, figureHeight, rec->alphaNo, rec->alphaFr);
    }
    ResourceNumber mask = SpriteExMaskNumber(*rec);
    if (mask != 0) CutFigureByMask(figureBuffer, figurePitchBytes, figureHeight, mask, rec->mode);

    int32_t x1 = rec->x1 - h->xOffset, y1 = rec->y1 - h->yOffset;
    rec->x1 = Clamp16(x1);
    rec->y1 = Clamp16(y1);
    rec->x2 = Clamp16(int64_t{x1} + rec->width);
    rec->y2 = Clamp16(int64_t{y1} + rec->height);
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
    SpriteFrame f = FetchFrame(alphaNo, alphaFrame);
    if (buffer == nullptr || CheckD0Frame(f) != alphaDrawn) return;
    const int32_t pitch = pitchBytes / 4;
    const SpriteFrameHeader* h = f.header;
    RunCursor in{f.pixels + 1, f.pixels + f.pixelBytes};
    for (int32_t r = 0; r < h->height; ++r) {
        int32_t y = h->yOffset + r;
        bool inside = y >= 0 && y < rows;
        bool more = DecodeD0Row(in, h->width, [&](int32_t c, int32_t a) {
            int32_t x = h->xOffset + c;
            if (!inside || x < 0 || x >= pitch) return;
            uint32_t& p = buffer[static_cast<int64_t>(y) * pitch + x];
            uint32_t alpha = static_cast<uint32_t>(4 * (32 - a) + 3) & 0xFF;
            p = (p & 0x00FFFFFFu) | alpha << 24;
        });
        if (!more) break;
    }
}

void CutFigureByMask(uint32_t* buffer, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                     int32_t maskFrame) {
    SpriteFrame f = FetchFrame(maskNo, maskFrame);
    const SpriteFrameHeader* h = f.header;
    if (buffer == nullptr || h == nullptr || h->width < 1 || h->height < 1) return;
    if (FrameMethod(h) != dmMask) return;
    const int32_t pitch = pitchBytes / 4;
    const int32_t rowBytes = h->width / 8;
    const int32_t cols = std::min(pitch, figureWidth);
    // Only bits inside the mask's rows and data count: a short or narrow mask cuts less.
    for (int32_t r = 0; r < std::min<int32_t>(rows, h->height); ++r) {
        const int64_t start = int64_t{r} * rowBytes;
        for (int32_t k = 0; k < cols; ++k) {
            int64_t byte = start + k / 8;
            if (k / 8 >= rowBytes || byte >= f.pixelBytes) break;
            if ((f.pixels[byte] >> (k & 7)) & 1) buffer[int64_t{r} * pitch + k] = 0;
        }
    }
}

void StretchFigureToScreen(int32_t w, int32_t h, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
    if (screenPixels == nullptr || width <= 0 || height <= 0) return;
    w = std::min(w, figureWidth);
    h = std::min(h, figureHeight);
    if (w < 1 || h < 1) return;
    static StretchWalk s;  // the renderer runs on one thread; no allocation while drawing
    s.w = w;
    s.first = std::max(0, x >> 20);
    s.end = static_cast<int32_t>(
        std::min<int64_t>(std::min(screenPitch, 640), (int64_t{x} + width + fixedOne) >> 20));
    if (s.end - s.first < 1) return;
    const int64_t sx = width / w, sy = height / h;
    s.coarse = sx > coarseStep;
    BuildPieces(s, x, sx);
    for (int32_t c = s.first; c < s.end; ++c) {
        stretchAccumulator[2 * c] = stretchAccumulator[2 * c + 1] = 0;
    }
    // Bands: each is the overlap of one source row with one screen row.
    int64_t py = y, by = ((int64_t{y} >> 20) + 1) << 20, ty = int64_t{y} + sy;
    for (int32_t srcRow = 0; srcRow < h;) {
        int64_t row = py >> 20;
        if (row >= screenHeight) break;
        int64_t band;
        bool complete = false;
        const uint32_t* src = figureBuffer + srcRow * figureWidth;
        if (by < ty) {
            band = by - py;
            py = by;
            by += fixedOne;
            complete = true;
        } else {
            band = ty - py;
            py = ty;
            ty += sy;
            ++srcRow;
            if (by - py < sliver) {
                py = by;
                by += fixedOne;
                complete = true;
            }
        }
        if (row < 0) continue;
        if (band > 0) {
            if (s.coarse) {
                AccumulateBand<true>(s, src, band);
            } else {
                AccumulateBand<false>(s, src, band);
            }
        }
        if (complete) WriteRow(s, static_cast<int32_t>(row));
    }
    // A last row covered only in part is not written; leave the accumulator clean.
    for (int32_t c = s.first; c < s.end; ++c) {
        stretchAccumulator[2 * c] = stretchAccumulator[2 * c + 1] = 0;
    }
}
