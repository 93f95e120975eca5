// Layer III main-data reader, scale factors and Huffman decoding.
#include "tunemelt/layer3_huffman.h"

#include <algorithm>
#include <cstring>

#include "tunemelt/layer3.h"

namespace {

// The main-data reader takes eight bytes at a time into a 64-bit buffer, most significant bit
// first. The past-end test is defined by a reader that tops up a 32-bit accumulator byte by
// byte as each read asks (at least 11 bits before a Huffman lookup, n + 2 before n escape
// bits, and up to more than 24 whenever a plain read finds too few); `loaded` follows the bits
// such a reader would have taken, so that decoding stops at the same place.
struct MainDataReader {
    uint64_t bits;  // unread bits at the top; below them, bits of the bytes that follow
    int held;       // unread bits in `bits`
    int pos;        // next byte to take
    int consumed;   // bits read since the first byte
    int loaded;     // bits the byte-by-byte reader would have taken
};

MainDataReader mainData;
int mainDataFirst;
int mainDataEnd;

// At least 56 bits held. Bytes past the reservoir array read as 0. Inside the array the top-up
// has no branch on the bits held: it is cheaper to take nothing than to guess.
inline void Refill(MainDataReader& r) {
    if (r.pos + 8 <= reservoirSize) {
        uint64_t word;
        std::memcpy(&word, mainDataReservoir + r.pos, 8);
        r.bits |= __builtin_bswap64(word) >> r.held;
        int bytes = (63 - r.held) >> 3;
        r.pos += bytes;
        r.held += 8 * bytes;
        return;
    }
    while (r.held < 56) {
        uint64_t byte = r.pos < reservoirSize ? mainDataReservoir[r.pos] : 0u;
        ++r.pos;
        r.bits |= byte << (56 - r.held);
        r.held += 8;
    }
}

// The byte-by-byte reader topping up to at least n bits.
inline void NoteFill(MainDataReader& r, int n) {
    if (r.loaded < r.consumed + n) r.loaded = (r.consumed + n + 7) & ~7;
}

// The byte-by-byte reader's plain read of n bits: with fewer held, it tops up past 24.
inline void NoteRead(MainDataReader& r, int n) {
    if (r.loaded < r.consumed + n) r.loaded = (r.consumed + 25 + 7) & ~7;
}

// The next n bits (1 to 32) without reading them; at least n held.
inline uint32_t Peek(const MainDataReader& r, int n) {
    return static_cast<uint32_t>(r.bits >> (64 - n));
}

inline void Consume(MainDataReader& r, int n) {
    r.bits <<= n;
    r.held -= n;
    r.consumed += n;
}

inline uint32_t Take(MainDataReader& r, int n) {
    uint32_t v = Peek(r, n);
    Consume(r, n);
    return v;
}

inline bool PastEnd(const MainDataReader& r) {
    return mainDataFirst + (r.loaded >> 3) > mainDataEnd;
}

// A sign bit for a nonzero value; at least one bit held.
inline int ApplySign(MainDataReader& r, int value) {
    NoteRead(r, 1);
    return Take(r, 1) ? -value : value;
}

// Lookup by the next ten bits, built from the code tables: most pairs and quadruples decode
// with their sign bits in one step. A pair entry holds the bits to take (0-3), the bits the
// byte-by-byte reader tops up to from the pair's start (4-8), the kind (9-10: 0 a whole pair
// with signs, 1 the code only, escapes and signs to follow, 2 a code longer than ten bits) and
// x and y (16-23, 24-31; signed for kind 0). A quadruple entry holds the bits to take with the
// signs (0-3), the pattern vwxy (4-7) and the four values, two bits each (8-15: 1 is +1, 3 is
// -1).
constexpr int fastBits = 10;
constexpr int fastKindPair = 0;
constexpr int fastKindCode = 1;
constexpr int fastKindLong = 2;
uint32_t fastPairTables[15][1 << fastBits];
uint16_t fastQuadTables[2][1 << fastBits];
const uint32_t* fastPairTableOf[32];
bool fastTablesPending = true;

// The code at the top of `index` (fastBits wide) through one multi-level table.
uint32_t FastPairEntry(const uint32_t* table, bool escapes, uint32_t index) {
    int offset = 0;
    int reach = 11;
    const uint32_t* t = table;
    for (;;) {
        int w = static_cast<int>(t[0]);
        uint32_t bits = offset + w <= fastBits ? (index >> (fastBits - offset - w))
                                               : (index << (offset + w - fastBits));
        uint32_t e = t[1 + (bits & ((1u << w) - 1))];
        if ((e >> 24) == 0) {
            offset += w;
            reach = offset + 11;
            t += e & 0xFFFFFF;
            continue;
        }
        int length = offset + static_cast<int>(e >> 24);
        if (length > fastBits) return static_cast<uint32_t>(fastKindLong) << 9;
        int x = (e >> 8) & 0xFF;
        int y = (e >> 16) & 0xFF;
        int signs = (x != 0) + (y != 0);
        uint32_t head = static_cast<uint32_t>(reach) << 4;
        if ((escapes && (x == 15 || y == 15)) || length + signs > fastBits) {
            return length | head | (fastKindCode << 9) | (x << 16) | (y << 24);
        }
        int at = fastBits - length;
        if (x && ((index >> --at) & 1)) x = -x;
        if (y && ((index >> --at) & 1)) y = -y;
        return (length + signs) | head | (static_cast<uint32_t>(x & 0xFF) << 16) |
               (static_cast<uint32_t>(y & 0xFF) << 24);
    }
}

// Table A by its 6-bit codes, table B by 4 bits inverted; the signs follow either way.
uint16_t FastQuadEntry(int tableSelect, uint32_t index) {
    int length;
    int pattern;
    if (tableSelect == 0) {
        int e = count1TableA[index >> (fastBits - 6)];
        length = e >> 8;
        pattern = e & 15;
    } else {
        length = 4;
        pattern = static_cast<int>(index >> (fastBits - 4)) ^ 15;
    }
    int values = 0;
    for (int k = 0; k < 4; ++k) {
        if (!((pattern >> (3 - k)) & 1)) continue;
        bool negative = (index >> (fastBits - 1 - length)) & 1;
        ++length;
        values |= (negative ? 3 : 1) << (2 * k);
    }
    return static_cast<uint16_t>(length | pattern << 4 | values << 8);
}

void BuildFastTables() {
    int built = 0;
    for (int n = 0; n < 32; ++n) {
        const HuffmanTableInfo& info = huffmanTables[n];
        fastPairTableOf[n] = nullptr;
        if (info.kind == 0) continue;
        for (int m = 0; m < n; ++m) {
            if (huffmanTables[m].table == info.table) fastPairTableOf[n] = fastPairTableOf[m];
        }
        if (fastPairTableOf[n]) continue;
        uint32_t* fast = fastPairTables[built++];
        for (uint32_t i = 0; i < (1u << fastBits); ++i) {
            fast[i] = FastPairEntry(info.table, info.linbits > 0, i);
        }
        fastPairTableOf[n] = fast;
    }
    for (int select = 0; select < 2; ++select) {
        for (uint32_t i = 0; i < (1u << fastBits); ++i) {
            fastQuadTables[select][i] = FastQuadEntry(select, i);
        }
    }
    fastTablesPending = false;
}

const int8_t slenMpeg1[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}, {1, 1}, {1, 2}, {1, 3},
                                 {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 2}, {4, 3}};

// Scale factors per part, by table row and block kind (long, short, mixed).
const int8_t scaleFactorCounts[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},
    {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}},
    {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},
    {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}},
};

}  // namespace

void InitMainDataReader(int bytePos) {
    mainData = {0, 0, bytePos, 0, 0};
    mainDataFirst = bytePos;
}

void SetMainDataEnd(int bytePos) {
    mainDataEnd = bytePos;
}

int MainDataBitsRead() {
    return mainData.consumed;
}

uint32_t ReadMainDataBits(int n) {
    if (n <= 0) return 0;
    NoteRead(mainData, n);
    Refill(mainData);
    return Take(mainData, n);
}

bool MainDataPastEnd() {
    return PastEnd(mainData);
}

void ReadScaleFactorsMpeg1(int32_t* sf, const int32_t* granule0Factors, const Layer3SideInfo& side,
                           int scfsi, int granule) {
    int slen1 = slenMpeg1[side.scalefacCompress & 15][0];
    int slen2 = slenMpeg1[side.scalefacCompress & 15][1];
    if (side.blockType == 2) {
        int band = 0;
        if (side.mixedBlockFlag) {
            for (int b = 0; b < 8; ++b) sf[b] = ReadMainDataBits(slen1);
            band = 3;
        }
        for (; band < 12; ++band) {
            int slen = band < 6 ? slen1 : slen2;
            for (int w = 0; w < 3; ++w) sf[23 + 13 * w + band] = ReadMainDataBits(slen);
        }
        return;
    }
    static const int groupStart[5] = {0, 6, 11, 16, 21};
    for (int group = 0; group < 4; ++group) {
        int slen = group < 2 ? slen1 : slen2;
        bool copy = granule == 1 && ((scfsi >> (3 - group)) & 1);
        for (int b = groupStart[group]; b < groupStart[group + 1]; ++b) {
            sf[b] = copy ? granule0Factors[b] : static_cast<int32_t>(ReadMainDataBits(slen));
        }
    }
}

void ReadScaleFactorsMpeg2(int32_t* sf, Layer3SideInfo& side, int intensityChannel,
                           IntensityRecord* record) {
    int sfc = side.scalefacCompress;
    int slen[4] = {0, 0, 0, 0};
    int row;
    side.preflag = 0;
    if (!intensityChannel) {
        if (sfc < 400) {
            slen[0] = (sfc >> 4) / 5;
            slen[1] = (sfc >> 4) % 5;
            slen[2] = (sfc % 16) >> 2;
            slen[3] = sfc % 4;
            row = 0;
        } else if (sfc < 500) {
            int s = sfc - 400;
            slen[0] = (s >> 2) / 5;
            slen[1] = (s >> 2) % 5;
            slen[2] = s % 4;
            row = 1;
        } else {
            int s = sfc - 500;
            slen[0] = s / 3;
            slen[1] = s % 3;
            row = 2;
            side.preflag = 1;
        }
    } else {
        int s = sfc / 2;
        if (s < 180) {
            slen[0] = s / 36;
            slen[1] = (s % 36) / 6;
            slen[2] = s % 6;
            row = 3;
        } else if (s < 244) {
            int t = s - 180;
            slen[0] = t >> 4;
            slen[1] = (t >> 2) % 4;
            slen[2] = t % 4;
            row = 4;
        } else {
            int t = s - 244;
            slen[0] = t / 3;
            slen[1] = t % 3;
            row = 5;
        }
    }
    int kind = side.blockType == 2 ? (side.mixedBlockFlag ? 2 : 1) : 0;
    const int8_t* counts = scaleFactorCounts[row][kind];
    int longBand = 0;
    int shortBand = kind == 2 ? 3 : 0;
    int longEnd[4];
    int shortEnd[4];
    for (int part = 0; part < 4; ++part) {
        int n = counts[part];
        while (n > 0) {
            if (kind == 0 || (kind == 2 && longBand < 6)) {
                sf[longBand++] = ReadMainDataBits(slen[part]);
                n -= 1;
            } else {
                for (int w = 0; w < 3; ++w) {
                    sf[23 + 13 * w + shortBand] = ReadMainDataBits(slen[part]);
                }
                ++shortBand;
                n -= 3;
            }
        }
        longEnd[part] = longBand;
        shortEnd[part] = kind == 2 && shortBand == 3 ? 3 : shortBand;
    }
    if (intensityChannel && record) {
        for (int part = 0; part < 4; ++part) {
            record->longPartEnd[part] = longEnd[part];
            record->shortPartEnd[part] = shortEnd[part];
            record->slen[part] = slen[part];
        }
        record->intensityScale = sfc % 2;
    }
}

// One pair through the multi-level table from its first level.
inline uint32_t SlowPairCode(MainDataReader& r, const uint32_t* t) {
    int w = static_cast<int>(t[0]);
    NoteFill(r, 11);
    uint32_t e = t[1 + Peek(r, w)];
    while ((e >> 24) == 0) {
        Consume(r, w);
        t += e & 0xFFFFFF;
        w = static_cast<int>(t[0]);
        NoteFill(r, 11);
        e = t[1 + Peek(r, w)];
    }
    Consume(r, static_cast<int>(e >> 24));
    return e;
}

inline int EscapeAndSign(MainDataReader& r, int value, int linbits) {
    if (value == 15 && linbits) {
        NoteFill(r, linbits + 2);
        value += Take(r, linbits);
    }
    return value ? ApplySign(r, value) : 0;
}

void DecodeBigValues(int32_t* lines, int first, int count, int table) {
    const HuffmanTableInfo& info = huffmanTables[table & 31];
    if (info.kind == 0) {
        std::fill(lines + first, lines + first + count, 0);
        return;
    }
    if (fastTablesPending) BuildFastTables();
    const uint32_t* fast = fastPairTableOf[table & 31];
    const int linbits = info.linbits;
    MainDataReader r = mainData;
    // A pair takes at most 19 code bits, twice 13 escape bits and two sign bits.
    for (int i = first; i < first + count; i += 2) {
        Refill(r);
        uint32_t f = fast[Peek(r, fastBits)];
        int x;
        int y;
        int kind = (f >> 9) & 3;
        if (kind != fastKindLong) {
            NoteFill(r, (f >> 4) & 31);
            Consume(r, f & 15);
        }
        if (kind == fastKindPair) {
            x = static_cast<int8_t>(f >> 16);
            y = static_cast<int8_t>(f >> 24);
        } else {
            int codeX = (f >> 16) & 0xFF;
            int codeY = static_cast<int>(f >> 24);
            if (kind == fastKindLong) {
                uint32_t e = SlowPairCode(r, info.table);
                codeX = (e >> 8) & 0xFF;
                codeY = (e >> 16) & 0xFF;
            }
            x = EscapeAndSign(r, codeX, linbits);
            y = EscapeAndSign(r, codeY, linbits);
        }
        lines[i] = x;
        lines[i + 1] = y;
        if (PastEnd(r)) break;
    }
    mainData = r;
}

int DecodeCount1(int32_t* lines, int first, int linesLeft, int bitsLeft, int tableSelect) {
    if (fastTablesPending) BuildFastTables();
    const uint16_t* fast = fastQuadTables[tableSelect ? 1 : 0];
    // The byte-by-byte reader tops up to 10 bits before a table A code, 8 before table B's.
    const int reach = tableSelect ? 8 : 10;
    const int lowest = tableSelect ? 4 : 1;
    int quads = linesLeft / 4;
    int last = -1;
    int lastPattern = 0;
    int stored = -1;
    MainDataReader r = mainData;
    for (int q = 0; q < quads; ++q) {
        if (bitsLeft < lowest) break;
        Refill(r);
        NoteFill(r, reach);
        int f = fast[Peek(r, fastBits)];
        Consume(r, f & 15);
        bitsLeft -= f & 15;
        int value = (f >> 4) & 15;
        int32_t* out = lines + first + 4 * q;
        for (int k = 0; k < 4; ++k) {
            int code = (f >> (8 + 2 * k)) & 3;
            out[k] = (code & 1) - (code & 2);
        }
        stored = q;
        if (value) {
            last = q;
            lastPattern = value;
        }
        if (PastEnd(r)) break;
    }
    mainData = r;
    if (bitsLeft < 0 && stored >= 0)
        std::fill(lines + first + 4 * stored, lines + first + 4 * stored + 4, 0);
    if (last < 0) return 0;
    return 4 * (last + 1) - ((lastPattern & 3) == 0 ? 2 : 0);
}

int DecodeHuffmanLines(int32_t* lines, const Layer3SideInfo& side, int channelStartBits) {
    int bigLines = std::min(2 * side.bigValues, layer3.maxLines);
    int region1 = std::min<int>(longBandStart[std::min(side.region0Count + 1, 22)], bigLines);
    int region2 = std::min<int>(
        longBandStart[std::min(side.region0Count + side.region1Count + 2, 22)], bigLines);
    region2 = std::max(region2, region1);
    DecodeBigValues(lines, 0, region1, side.tableSelect[0]);
    if (!MainDataPastEnd()) DecodeBigValues(lines, region1, region2 - region1, side.tableSelect[1]);
    if (!MainDataPastEnd())
        DecodeBigValues(lines, region2, bigLines - region2, side.tableSelect[2]);
    if (MainDataPastEnd()) return bigLines;
    int bitsLeft = side.part23Length - (MainDataBitsRead() - channelStartBits);
    return bigLines + DecodeCount1(lines, bigLines, layer3.maxLines - bigLines, bitsLeft,
                                   side.count1TableSelect);
}
