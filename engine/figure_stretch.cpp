// Resampling of the figure buffer onto the screen in 12.20 fixed point. Each screen pixel sums
// its overlapping pieces of source pixels, each weighted by the covered share of the screen
// pixel in 1/256; the sums are blended over the screen by their alpha.
#include <algorithm>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/figure.h"

namespace {

constexpr int64_t sliver = 5000;  // remainders this small (about 1/210 pixel) are dropped
constexpr int32_t coarseStep = 0x33333;
constexpr int32_t maxScreenColumns = 640;

// Two pixels as 16-bit lanes: blue, green, red, alpha of the first, then of the second.
typedef uint16_t PixelLanes __attribute__((vector_size(16)));
typedef uint8_t PixelBytes __attribute__((vector_size(8)));

// 8-bit channels of a screen pixel and back.
template <bool f555>
inline void Unpack(uint16_t p, uint32_t* r, uint32_t* g, uint32_t* b) {
    if (f555) {
        *r = ((p >> 10) & 31) << 3;
        *g = ((p >> 5) & 31) << 3;
    } else {
        *r = (p >> 11) << 3;
        *g = ((p >> 5) & 63) << 2;
    }
    *b = (p & 31) << 3;
}

template <bool f555>
inline uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    if (f555) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// Writes one accumulated value (8-bit channels, alpha a) over a screen pixel: below 4 the
// screen stays, from 124 the colour is written alone, in between the screen shows through.
template <bool f555>
inline uint16_t Blend(uint16_t screen, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t k = a >= 124 ? 0 : 32 - ((a + 3) >> 2);
    uint32_t pr, pg, pb;
    Unpack<f555>(screen, &pr, &pg, &pb);
    r = std::min<uint32_t>(r + (pr * k >> 5), 255);
    g = std::min<uint32_t>(g + (pg * k >> 5), 255);
    b = std::min<uint32_t>(b + (pb * k >> 5), 255);
    return a < 4 ? screen : Pack<f555>(r, g, b);
}

// One source column's share of one screen column, the same for every band of a figure.
struct StretchPiece {
    int32_t source;
    int32_t column;
    int64_t width;  // fixed point
};
constexpr int32_t maxStretchPieces = figureWidth + maxScreenColumns + 8;

// The pieces of one screen column, padded with empty ones (width 0 adds nothing). In the
// coarse mode a source pixel is wider than 0.2 screen pixel, so at most 6 pieces share one.
constexpr int32_t maxSlots = 8;
struct ColumnSlots {
    uint32_t width[maxSlots];
    uint8_t source[maxSlots];
};

struct StretchWalk {
    int32_t w, first, end;
    bool coarse;
    int32_t pieceCount;
    int32_t slotPairs;  // 0: a column has more pieces than slots; walk the piece list
    StretchPiece pieces[maxStretchPieces];
    int32_t firstPiece[figureWidth + 1];  // first piece of each source column and beyond
    ColumnSlots slots[maxScreenColumns];
    // Screen columns reached by the non-transparent pixels of each source row.
    int32_t rowFirst[figureHeight], rowEnd[figureHeight];
    PixelLanes sums[maxScreenColumns];  // coarse sums of the screen row, two halves each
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

// Sorts the pieces into per-column slots for the coarse mode.
void BuildSlots(StretchWalk& s) {
    int32_t counts[maxScreenColumns] = {};
    int32_t most = 1;
    for (int32_t c = s.first; c < s.end; ++c) s.slots[c] = ColumnSlots{};
    for (int32_t k = 0; k < s.pieceCount; ++k) {
        const StretchPiece& p = s.pieces[k];
        int32_t n = counts[p.column]++;
        most = std::max(most, n + 1);
        if (n >= maxSlots) continue;
        s.slots[p.column].width[n] = static_cast<uint32_t>(p.width);
        s.slots[p.column].source[n] = static_cast<uint8_t>(p.source);
    }
    s.slotPairs = most > maxSlots ? 0 : (most + 1) / 2;
}

// The columns that each source row's non-transparent span reaches; the others add nothing.
void FindRowSpans(StretchWalk& s, int32_t h) {
    for (int32_t r = 0; r < h; ++r) {
        const uint32_t* src = figureBuffer + r * figureWidth;
        int32_t left = 0, right = s.w;
        while (left < right && src[left] == 0) ++left;
        while (right > left && src[right - 1] == 0) --right;
        const int32_t begin = s.firstPiece[left], end = s.firstPiece[right];
        s.rowFirst[r] = s.rowEnd[r] = 0;
        if (begin < end) {
            s.rowFirst[r] = s.pieces[begin].column;
            s.rowEnd[r] = s.pieces[end - 1].column + 1;
        }
    }
}

inline uint16_t Weight(uint32_t width, int64_t band) {
    return static_cast<uint16_t>((uint64_t{width} * static_cast<uint64_t>(band)) >> 32);
}

inline PixelLanes Widen(uint32_t p0, uint32_t p1) {
    const uint64_t both = p0 | uint64_t{p1} << 32;
    PixelBytes bytes;
    memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, PixelLanes);
}

// Coarse mode: each piece adds (channel x weight) >> 8, alpha rounded. A weight is at most 256
// and the weights of one screen pixel add up to at most 256, so the 16-bit lanes never carry
// and the colour sums stay within 8 bits (alpha is taken modulo 256 when written).
template <int32_t pairs>
void AccumulateSlots(StretchWalk& s, const uint32_t* src, int64_t band, int32_t c0, int32_t c1) {
    const PixelLanes round = {0, 0, 0, 128, 0, 0, 0, 128};
    for (int32_t c = c0; c < c1; ++c) {
        const ColumnSlots& k = s.slots[c];
        PixelLanes sum = {};
        for (int32_t j = 0; j < 2 * pairs; j += 2) {
            const uint16_t w0 = Weight(k.width[j], band), w1 = Weight(k.width[j + 1], band);
            const PixelLanes wt = {w0, w0, w0, w0, w1, w1, w1, w1};
            sum += (Widen(src[k.source[j]], src[k.source[j + 1]]) * wt + round) >> 8;
        }
        s.sums[c] += sum;
    }
}

void AccumulateSlotBand(StretchWalk& s, int32_t srcRow, int64_t band) {
    const uint32_t* src = figureBuffer + srcRow * figureWidth;
    const int32_t c0 = s.rowFirst[srcRow], c1 = s.rowEnd[srcRow];
    switch (s.slotPairs) {
        case 1:
            return AccumulateSlots<1>(s, src, band, c0, c1);
        case 2:
            return AccumulateSlots<2>(s, src, band, c0, c1);
        case 3:
            return AccumulateSlots<3>(s, src, band, c0, c1);
        default:
            return AccumulateSlots<4>(s, src, band, c0, c1);
    }
}

// Eight screen pixels at a time: the channel sums spread over 16-bit lanes, blended and packed
// as Blend does for one.
typedef int16_t Channels __attribute__((vector_size(16)));
typedef uint16_t ScreenLanes __attribute__((vector_size(16)));

template <bool f555>
inline ScreenLanes BlendLanes(ScreenLanes screen, Channels r, Channels g, Channels b, Channels a) {
    const Channels k = (32 - ((a + 3) >> 2)) & (a < 124);
    Channels pr, pg, pb;
    if (f555) {
        pr = (Channels)(((screen >> 10) & 31) << 3);
        pg = (Channels)(((screen >> 5) & 31) << 3);
    } else {
        pr = (Channels)((screen >> 11) << 3);
        pg = (Channels)(((screen >> 5) & 63) << 2);
    }
    pb = (Channels)((screen & 31) << 3);
    r += (pr * k) >> 5;
    g += (pg * k) >> 5;
    b += (pb * k) >> 5;
    r = (r & ~(r > 255)) | (255 & (r > 255));
    g = (g & ~(g > 255)) | (255 & (g > 255));
    b = (b & ~(b > 255)) | (255 & (b > 255));
    ScreenLanes ur = (ScreenLanes)r, ug = (ScreenLanes)g, ub = (ScreenLanes)b, packed;
    if (f555) {
        packed = (ur >> 3) << 10 | (ug >> 3) << 5 | ub >> 3;
    } else {
        packed = (ur >> 3) << 11 | (ug >> 2) << 5 | ub >> 3;
    }
    const ScreenLanes keep = (ScreenLanes)(a < 4);
    return (screen & keep) | (packed & ~keep);
}

template <bool f555>
void WriteSlotRow(StretchWalk& s, int32_t row) {
    uint16_t* out = screenPixels + static_cast<int64_t>(row) * screenPitch;
    int32_t col = s.first;
    for (; col + 8 <= s.end; col += 8) {
        Channels r, g, b, a;
        for (int32_t i = 0; i < 8; ++i) {
            const PixelLanes v = s.sums[col + i];
            b[i] = static_cast<int16_t>(v[0] + v[4]);
            g[i] = static_cast<int16_t>(v[1] + v[5]);
            r[i] = static_cast<int16_t>(v[2] + v[6]);
            a[i] = static_cast<int16_t>((v[3] + v[7]) & 0xFF);
            s.sums[col + i] = PixelLanes{};
        }
        ScreenLanes screen;
        memcpy(&screen, out + col, sizeof screen);
        screen = BlendLanes<f555>(screen, r, g, b, a);
        memcpy(out + col, &screen, sizeof screen);
    }
    for (; col < s.end; ++col) {
        const PixelLanes v = s.sums[col];
        s.sums[col] = PixelLanes{};
        out[col] =
            Blend<f555>(out[col], v[2] + v[6], v[1] + v[5], v[0] + v[4], (v[3] + v[7]) & 0xFFu);
    }
}

// The piece list walked in column order, each column's sum kept in registers until the column
// changes: the fine mode (two 32-bit sums per column, (blue, red) and (green, alpha) times
// the weight) and the coarse mode when a column has more pieces than slots.
template <bool coarse>
void AccumulateBand(const StretchWalk& s, int32_t srcRow, int64_t band) {
    const uint32_t* src = figureBuffer + srcRow * figureWidth;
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
            // Blue and red truncated, green truncated and alpha rounded, each in its byte.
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

template <bool f555>
void WriteRow(const StretchWalk& s, int32_t row) {
    uint16_t* out = screenPixels + static_cast<int64_t>(row) * screenPitch;
    for (int32_t col = s.first; col < s.end; ++col) {
        uint32_t r, g, b, a;
        uint32_t lo = stretchAccumulator[2 * col], hi = stretchAccumulator[2 * col + 1];
        stretchAccumulator[2 * col] = stretchAccumulator[2 * col + 1] = 0;
        if (s.coarse) {
            b = lo & 0xFF;
            g = (lo >> 8) & 0xFF;
            r = (lo >> 16) & 0xFF;
            a = lo >> 24;
        } else {
            b = (lo & 0xFFFF) >> 8;
            r = (lo >> 16) >> 8;
            g = std::min<uint32_t>(((hi & 0xFFFF) + 128) >> 8, 255);
            a = ((hi >> 16) + 128) >> 8;
        }
        out[col] = Blend<f555>(out[col], r, g, b, a);
    }
}

void WriteScreenRow(StretchWalk& s, int32_t row) {
    const bool slots = s.coarse && s.slotPairs > 0;
    if (pixelFormat555) {
        slots ? WriteSlotRow<true>(s, row) : WriteRow<true>(s, row);
    } else {
        slots ? WriteSlotRow<false>(s, row) : WriteRow<false>(s, row);
    }
}

void ClearSums(StretchWalk& s) {
    for (int32_t c = s.first; c < s.end; ++c) {
        stretchAccumulator[2 * c] = stretchAccumulator[2 * c + 1] = 0;
        s.sums[c] = PixelLanes{};
    }
}

}  // namespace

void StretchFigureToScreen(int32_t w, int32_t h, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
    if (screenPixels == nullptr || width <= 0 || height <= 0) return;
    w = std::min(w, figureWidth);
    h = std::min(h, figureHeight);
    if (w < 1 || h < 1) return;
    static StretchWalk s;  // the renderer runs on one thread; no allocation while drawing
    s.w = w;
    s.first = std::max(0, x >> 20);
    s.end = static_cast<int32_t>(std::min<int64_t>(std::min(screenPitch, maxScreenColumns),
                                                   (int64_t{x} + width + fixedOne) >> 20));
    if (s.end - s.first < 1) return;
    const int64_t sx = width / w, sy = height / h;
    s.coarse = sx > coarseStep;
    BuildPieces(s, x, sx);
    if (s.coarse) {
        BuildSlots(s);
        if (s.slotPairs > 0) FindRowSpans(s, h);
    }
    ClearSums(s);
    const bool slots = s.coarse && s.slotPairs > 0;
    // Bands: each is the overlap of one source row with one screen row.
    int64_t py = y, by = ((int64_t{y} >> 20) + 1) << 20, ty = int64_t{y} + sy;
    for (int32_t srcRow = 0; srcRow < h;) {
        int64_t row = py >> 20;
        if (row >= screenHeight) break;
        const int32_t bandRow = srcRow;
        int64_t band;
        bool complete = false;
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
            if (slots) {
                AccumulateSlotBand(s, bandRow, band);
            } else if (s.coarse) {
                AccumulateBand<true>(s, bandRow, band);
            } else {
                AccumulateBand<false>(s, bandRow, band);
            }
        }
        if (complete) WriteScreenRow(s, static_cast<int32_t>(row));
    }
    // A last row covered only in part is not written; leave the sums clean.
    ClearSums(s);
}
