// Resampling of the figure buffer onto the screen in 12.20 fixed point. Each screen pixel sums
// its overlapping pieces of source pixels, each weighted by the covered share of the screen
// pixel in 1/256; the sums are blended over the screen by their alpha.
#include <algorithm>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/figure.h"
#include "engine/row_check.h"

namespace {

constexpr int64_t sliver = 5000;  // remainders this small (about 1/210 pixel) are dropped
constexpr int32_t coarseStep = 0x33333;
constexpr int32_t maxScreenColumns = 640;

// 8-bit channels of a screen pixel and back.
struct Rgb {
    uint32_t r, g, b;
};

template <bool f555>
ROW_HELPER inline Rgb Unpack(uint32_t p) {
    if (f555) return {((p >> 10) & 31) << 3, ((p >> 5) & 31) << 3, (p & 31) << 3};
    return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

template <bool f555>
ROW_HELPER inline uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    if (f555) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

ROW_HELPER inline uint32_t Saturate(uint32_t c) {
    return c < 255 ? c : 255;
}

// Writes one accumulated value (8-bit channels, alpha a) over a screen pixel: below 4 the
// screen stays, from 124 the colour is written alone, in between the screen shows through.
template <bool f555>
ROW_HELPER inline uint16_t Blend(uint16_t screen, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t k = a >= 124 ? 0 : 32 - ((a + 3) >> 2);
    const Rgb p = Unpack<f555>(screen);
    r = Saturate(r + (p.r * k >> 5));
    g = Saturate(g + (p.g * k >> 5));
    b = Saturate(b + (p.b * k >> 5));
    return a < 4 ? screen : Pack<f555>(r, g, b);
}

// The pieces of one source row across the screen columns, in column order: each runs to the
// next screen or source column boundary. The same for every band of a figure.
constexpr int32_t maxStretchPieces = figureWidth + maxScreenColumns + 8;

// A coarse sum holds four 16-bit lanes: blue, red, green, alpha from the low end.
constexpr uint64_t laneMask = 0x00FF00FF00FF00FFull;
constexpr uint64_t alphaRound = 128ull << 48;

struct StretchWalk {
    int32_t w, first, end;
    bool coarse;
    int32_t pieceCount;
    int64_t rowStep;  // the band of rowStepWeight
    // The source row in use and the pieces of its non-transparent span (the others would add
    // nothing).
    int32_t spreadRow;
    int32_t spanBegin, spanEnd;
};

struct Piece {
    uint32_t width;  // fixed point, at most one pixel
    // The weights of a band of one whole source row (sy high), the most frequent band of a
    // shrunk figure, and of a whole screen row, that of an enlarged one.
    uint32_t rowStepWeight, fullRowWeight;
    int16_t column;
    uint8_t source;
};

// The walk's arrays, each an object of its own so that the sanitizer build fences each.
Piece pieces[maxStretchPieces];
int32_t firstPiece[figureWidth + 1];  // first piece of each source column and beyond
uint64_t spread[figureWidth];         // the source row in use over the lanes of a coarse sum
uint64_t sums[maxScreenColumns];

// Pieces run in column order: the columns of [begin, end) are those from the first's to the
// last's, and their source pixels likewise.
ROW_HELPER inline int32_t ColumnsOf(int32_t begin, int32_t end) {
    return pieces[end - 1].column + 1 - pieces[begin].column;
}
ROW_HELPER inline int32_t SourcesOf(int32_t begin, int32_t end) {
    return pieces[end - 1].source + 1 - pieces[begin].source;
}

// Remainders of a screen column below the sliver size are dropped.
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
            Piece& p = pieces[s.pieceCount++];
            p.width = static_cast<uint32_t>(piece);
            p.column = static_cast<int16_t>(col);
            p.source = static_cast<uint8_t>(source);
        }
    }
    for (int32_t c = 0, k = 0; c <= figureWidth; ++c) {
        while (k < s.pieceCount && pieces[k].source < c) ++k;
        firstPiece[c] = k;
    }
}

// Coarse mode: a new source row's pixels spread over the lanes of a coarse sum, and the pieces
// of its non-transparent span (the others would add nothing). What the row's bands read is
// checked here, once a row: the same pieces, sums and lanes for each of them.
ROW_HELPER inline void UseSourceRow(StretchWalk& s, int32_t srcRow) {
    s.spreadRow = srcRow;
    const uint32_t* src = figureBuffer + srcRow * figureWidth;
    CheckRow(src, sizeof *src * s.w, "the figure");
    CheckRow(firstPiece, sizeof *firstPiece * (s.w + 1), "the pieces");
    int32_t left = 0, right = s.w;
    while (left < right && src[left] == 0) ++left;
    while (right > left && src[right - 1] == 0) --right;
    const int32_t begin = s.spanBegin = firstPiece[left], end = s.spanEnd = firstPiece[right];
    if (begin >= end) return;
    CheckRow(pieces + begin, sizeof *pieces * (end - begin), "the pieces");
    CheckRow(sums + pieces[begin].column, sizeof *sums * ColumnsOf(begin, end), "the sums");
    CheckRow(spread + pieces[begin].source, sizeof *spread * SourcesOf(begin, end),
             "the spread row");
    CheckRow(spread + left, sizeof *spread * (right - left), "the spread row");
    for (int32_t c = left; c < right; ++c) {
        const uint32_t p = src[c];
        spread[c] = (p & 0x00FF00FFu) | uint64_t{p & 0xFF00FF00u} << 24;
    }
}

// Each piece adds (channel x weight) >> 8 per channel, alpha rounded. A weight is at most 256
// and the weights of one screen pixel add up to at most 256, so no lane carries into the next
// and the colour sums stay within 8 bits (alpha is taken modulo 256).
enum class Weight { band, rowStep, fullRow };

template <Weight weight>
ROW_HELPER inline void AddPieces(const StretchWalk& s, uint64_t band) {
    const uint64_t round = alphaRound, mask = laneMask;
    for (int32_t k = s.spanBegin, end = s.spanEnd; k < end; ++k) {
        const Piece& p = pieces[k];
        const uint64_t w = weight == Weight::rowStep   ? p.rowStepWeight
                           : weight == Weight::fullRow ? p.fullRowWeight
                                                       : (uint64_t{p.width} * band) >> 32;
        sums[p.column] += ((spread[p.source] * w + round) >> 8) & mask;
    }
}

void WeighPieces(StretchWalk& s, int64_t sy) {
    s.rowStep = sy;
    for (int32_t k = 0; k < s.pieceCount; ++k) {
        pieces[k].rowStepWeight = static_cast<uint32_t>((uint64_t{pieces[k].width} * sy) >> 32);
        pieces[k].fullRowWeight = pieces[k].width >> 12;
    }
}

ROWS_CHECKED_WHOLE __attribute__((noinline)) void AccumulateCoarse(StretchWalk& s, int32_t srcRow,
                                                                   int64_t band) {
    if (s.spreadRow != srcRow) UseSourceRow(s, srcRow);
    if (band == s.rowStep) {
        AddPieces<Weight::rowStep>(s, 0);
    } else if (band == fixedOne) {
        AddPieces<Weight::fullRow>(s, 0);
    } else {
        AddPieces<Weight::band>(s, static_cast<uint64_t>(band));
    }
}

// Fine mode: two 32-bit sums per column, (blue, red) and (green, alpha) times the weight in
// 16-bit halves; each column's sums kept in registers until the column changes.
ROWS_CHECKED_WHOLE void AccumulateFine(const StretchWalk& s, int32_t srcRow, int64_t band) {
    const uint32_t* src = figureBuffer + srcRow * figureWidth;
    CheckRow(src, sizeof *src * s.w, "the figure");
    CheckRow(firstPiece, sizeof *firstPiece * (s.w + 1), "the pieces");
    int32_t left = 0, right = s.w;
    while (left < right && src[left] == 0) ++left;
    while (right > left && src[right - 1] == 0) --right;
    const int32_t begin = firstPiece[left], end = firstPiece[right];
    if (begin >= end) return;
    CheckRow(pieces + begin, sizeof *pieces * (end - begin), "the pieces");
    CheckRow(src + pieces[begin].source, sizeof *src * SourcesOf(begin, end), "the figure");
    int32_t column = pieces[begin].column;
    CheckRow(stretchAccumulator + 2 * column,
             sizeof *stretchAccumulator * 2 * ColumnsOf(begin, end), "the sums");
    uint32_t lo = 0, hi = 0;
    for (int32_t k = begin; k < end; ++k) {
        if (pieces[k].column != column) {
            stretchAccumulator[2 * column] += lo;
            stretchAccumulator[2 * column + 1] += hi;
            lo = hi = 0;
            column = pieces[k].column;
        }
        const uint32_t p = src[pieces[k].source];
        const uint32_t wt = static_cast<uint32_t>((int64_t{pieces[k].width} * band) >> 32);
        lo += (p & 0x00FF00FFu) * wt;
        hi += ((p >> 8) & 0x00FF00FFu) * wt;
    }
    stretchAccumulator[2 * column] += lo;
    stretchAccumulator[2 * column + 1] += hi;
}

// Eight screen pixels at a time: the channel sums spread over 16-bit lanes, blended and packed
// as Blend does for one.
typedef int16_t Channels __attribute__((vector_size(16)));
typedef uint16_t ScreenLanes __attribute__((vector_size(16)));

template <bool f555>
ROW_HELPER inline ScreenLanes PackLanes(Channels r, Channels g, Channels b) {
    const ScreenLanes ur = (ScreenLanes)r, ug = (ScreenLanes)g, ub = (ScreenLanes)b;
    if (f555) return (ur >> 3) << 10 | (ug >> 3) << 5 | ub >> 3;
    return (ur >> 3) << 11 | (ug >> 2) << 5 | ub >> 3;
}

typedef uint64_t Halves __attribute__((vector_size(16)));

ROW_HELPER inline bool NoLane(Channels c) {
    const Halves halves = (Halves)c;
    return (halves[0] | halves[1]) == 0;
}

template <bool f555>
ROW_HELPER inline ScreenLanes BlendLanes(ScreenLanes screen, Channels r, Channels g, Channels b,
                                         Channels a) {
    // Whole groups that leave the screen or cover it need no blending.
    if (NoLane(a >= 4)) return screen;
    if (NoLane(a < 124)) return PackLanes<f555>(r, g, b);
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
    const ScreenLanes packed = PackLanes<f555>(r, g, b);
    const ScreenLanes keep = (ScreenLanes)(a < 4);
    return (screen & keep) | (packed & ~keep);
}

// A figure at a whole-pixel position and of its own size: each screen pixel is covered by one
// source pixel at weight 256, so its sums are that pixel's channels.

// Interleaving two vectors' low or high halves by 16-bit lanes or by halves: the shuffles the
// vector units do in one step.
ROW_HELPER inline ScreenLanes Low16(ScreenLanes a, ScreenLanes b) {
    return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
}
ROW_HELPER inline ScreenLanes High16(ScreenLanes a, ScreenLanes b) {
    return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
}
ROW_HELPER inline ScreenLanes Low64(ScreenLanes a, ScreenLanes b) {
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11);
}
ROW_HELPER inline ScreenLanes High64(ScreenLanes a, ScreenLanes b) {
    return __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15);
}

template <bool f555>
ROWS_CHECKED_WHOLE void CopyUnscaled(int32_t w, int32_t h, int32_t x0, int32_t y0) {
    const int32_t c0 = std::max(0, -x0);
    const int32_t c1 = std::min(w, std::min(screenPitch, maxScreenColumns) - x0);
    const int32_t r0 = std::max(0, -y0), r1 = std::min(h, screenHeight - y0);
    for (int32_t r = r0; r < r1; ++r) {
        const uint32_t* src = figureBuffer + r * figureWidth;
        uint16_t* out = screenPixels + static_cast<int64_t>(y0 + r) * screenPitch + x0;
        if (c1 > c0) {
            CheckRow(src + c0, sizeof *src * (c1 - c0), "the figure");
            CheckRow(out + c0, sizeof *out * (c1 - c0), "the screen");
        }
        int32_t c = c0;
        for (; c + 8 <= c1; c += 8) {
            // Each pixel as two 16-bit lanes, blue and green, then red and alpha.
            ScreenLanes u0, u1, screen;
            memcpy(&u0, src + c, sizeof u0);
            memcpy(&u1, src + c + 4, sizeof u1);
            const ScreenLanes t0 = Low16(u0, u1), t1 = High16(u0, u1);
            const ScreenLanes e = Low16(t0, t1), o = High16(t0, t1);
            const Channels bg = (Channels)Low16(e, o), ra = (Channels)High16(e, o);
            memcpy(&screen, out + c, sizeof screen);
            screen = BlendLanes<f555>(screen, ra & 0xFF, (Channels)((ScreenLanes)bg >> 8),
                                      bg & 0xFF, (Channels)((ScreenLanes)ra >> 8));
            memcpy(out + c, &screen, sizeof screen);
        }
        for (; c < c1; ++c) {
            const uint32_t p = src[c];
            out[c] = Blend<f555>(out[c], (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
        }
    }
}

template <bool f555>
ROWS_CHECKED_WHOLE void WriteCoarseRow(const StretchWalk& s, int32_t row) {
    uint16_t* out = screenPixels + static_cast<int64_t>(row) * screenPitch;
    CheckRow(out + s.first, sizeof *out * (s.end - s.first), "the screen");
    CheckRow(sums + s.first, sizeof *sums * (s.end - s.first), "the sums");
    int32_t col = s.first;
    for (; col + 8 <= s.end; col += 8) {
        // Two columns' sums a vector; gathered into one vector per channel. Copied a vector at a
        // time: GCC's sanitizer build would call memcpy and memset for all four.
        ScreenLanes v[4], screen;
        const ScreenLanes cleared = {};
        for (int32_t i = 0; i < 4; ++i) {
            memcpy(&v[i], sums + col + 2 * i, sizeof v[i]);
            memcpy(sums + col + 2 * i, &cleared, sizeof cleared);
        }
        const ScreenLanes t0 = Low16(v[0], v[1]), t1 = High16(v[0], v[1]);
        const ScreenLanes t2 = Low16(v[2], v[3]), t3 = High16(v[2], v[3]);
        const ScreenLanes br0 = Low16(t0, t1), ga0 = High16(t0, t1);
        const ScreenLanes br1 = Low16(t2, t3), ga1 = High16(t2, t3);
        const Channels b = (Channels)Low64(br0, br1), r = (Channels)High64(br0, br1);
        const Channels g = (Channels)Low64(ga0, ga1), a = (Channels)High64(ga0, ga1);
        memcpy(&screen, out + col, sizeof screen);
        screen = BlendLanes<f555>(screen, r, g, b, a & 0xFF);
        memcpy(out + col, &screen, sizeof screen);
    }
    for (; col < s.end; ++col) {
        const uint64_t v = sums[col];
        sums[col] = 0;
        out[col] =
            Blend<f555>(out[col], (v >> 16) & 0xFF, (v >> 32) & 0xFF, v & 0xFF, (v >> 48) & 0xFF);
    }
}

template <bool f555>
ROWS_CHECKED_WHOLE void WriteFineRow(const StretchWalk& s, int32_t row) {
    uint16_t* out = screenPixels + static_cast<int64_t>(row) * screenPitch;
    CheckRow(out + s.first, sizeof *out * (s.end - s.first), "the screen");
    CheckRow(stretchAccumulator + 2 * s.first, sizeof *stretchAccumulator * 2 * (s.end - s.first),
             "the sums");
    for (int32_t col = s.first; col < s.end; ++col) {
        const uint32_t lo = stretchAccumulator[2 * col], hi = stretchAccumulator[2 * col + 1];
        stretchAccumulator[2 * col] = stretchAccumulator[2 * col + 1] = 0;
        const uint32_t b = (lo & 0xFFFF) >> 8, r = (lo >> 16) >> 8;
        const uint32_t g = Saturate(((hi & 0xFFFF) + 128) >> 8);
        const uint32_t a = ((hi >> 16) + 128) >> 8;
        out[col] = Blend<f555>(out[col], r, g, b, a);
    }
}

void WriteScreenRow(const StretchWalk& s, int32_t row) {
    if (pixelFormat555) {
        s.coarse ? WriteCoarseRow<true>(s, row) : WriteFineRow<true>(s, row);
    } else {
        s.coarse ? WriteCoarseRow<false>(s, row) : WriteFineRow<false>(s, row);
    }
}

void ClearSums(const StretchWalk& s) {
    for (int32_t c = s.first; c < s.end; ++c) {
        stretchAccumulator[2 * c] = stretchAccumulator[2 * c + 1] = 0;
        sums[c] = 0;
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
    if (sx == fixedOne && sy == fixedOne && (x & (fixedOne - 1)) == 0 &&
        (y & (fixedOne - 1)) == 0) {
        pixelFormat555 ? CopyUnscaled<true>(w, h, x >> 20, y >> 20)
                       : CopyUnscaled<false>(w, h, x >> 20, y >> 20);
        return;
    }
    s.coarse = sx > coarseStep;
    BuildPieces(s, x, sx);
    s.spreadRow = -1;
    if (s.coarse) WeighPieces(s, sy);
    ClearSums(s);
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
            if (s.coarse) {
                AccumulateCoarse(s, bandRow, band);
            } else {
                AccumulateFine(s, bandRow, band);
            }
        }
        if (complete) WriteScreenRow(s, static_cast<int32_t>(row));
    }
    // A last row covered only in part is not written; leave the sums clean.
    ClearSums(s);
}
