// Layer III main-data reader, scale factors and Huffman decoding.
#include "tunemelt/layer3_huffman.h"

#include <algorithm>

#include "tunemelt/layer3.h"

namespace {

int mainDataPos;
int mainDataFirst;
int mainDataEnd;
uint32_t mainDataAccumulator;
int mainDataHeld;

// Bytes past the reservoir array read as 0; the position still advances so that the
// end test sees the overrun.
inline void LoadByte() {
    uint32_t byte = mainDataPos < reservoirSize ? mainDataReservoir[mainDataPos] : 0u;
    ++mainDataPos;
    mainDataAccumulator = (mainDataAccumulator << 8) | byte;
    mainDataHeld += 8;
}

inline void FillTo(int bits) {
    while (mainDataHeld < bits) LoadByte();
}

inline uint32_t PeekHuffmanBits(int n) {
    FillTo(11);
    return (mainDataAccumulator >> (mainDataHeld - n)) & ((1u << n) - 1);
}

inline void Consume(int n) {
    mainDataHeld -= n;
}

inline uint32_t ReadLinbits(int n) {
    FillTo(n + 2);
    mainDataHeld -= n;
    return (mainDataAccumulator >> mainDataHeld) & ((1u << n) - 1);
}

inline int ApplySign(int value) {
    return ReadMainDataBits(1) ? -value : value;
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
    mainDataPos = bytePos;
    mainDataFirst = bytePos;
    mainDataAccumulator = 0;
    mainDataHeld = 0;
}

void SetMainDataEnd(int bytePos) {
    mainDataEnd = bytePos;
}

int MainDataBitsRead() {
    return 8 * (mainDataPos - mainDataFirst) - mainDataHeld;
}

uint32_t ReadMainDataBits(int n) {
    if (n <= 0) return 0;
    if (mainDataHeld < n) {
        while (mainDataHeld <= 24) LoadByte();
    }
    mainDataHeld -= n;
    return (mainDataAccumulator >> mainDataHeld) & ((1u << n) - 1);
}

bool MainDataPastEnd() {
    return mainDataPos > mainDataEnd;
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

void DecodeBigValues(int32_t* lines, int first, int count, int table) {
    const HuffmanTableInfo& info = huffmanTables[table & 31];
    if (info.kind == 0) {
        std::fill(lines + first, lines + first + count, 0);
        return;
    }
    const int linbits = info.linbits;
    for (int i = first; i < first + count; i += 2) {
        const uint32_t* t = info.table;
        int w = static_cast<int>(t[0]);
        uint32_t e = t[1 + PeekHuffmanBits(w)];
        while ((e >> 24) == 0) {
            Consume(w);
            t += e & 0xFFFFFF;
            w = static_cast<int>(t[0]);
            e = t[1 + PeekHuffmanBits(w)];
        }
        Consume(static_cast<int>(e >> 24));
        int x = (e >> 8) & 0xFF;
        int y = (e >> 16) & 0xFF;
        if (x == 15 && linbits) x += ReadLinbits(linbits);
        if (x) x = ApplySign(x);
        if (y == 15 && linbits) y += ReadLinbits(linbits);
        if (y) y = ApplySign(y);
        lines[i] = x;
        lines[i + 1] = y;
        if (MainDataPastEnd()) return;
    }
}

int DecodeCount1(int32_t* lines, int first, int linesLeft, int bitsLeft, int tableSelect) {
    int quads = linesLeft / 4;
    int last = -1;
    int lastPattern = 0;
    int stored = -1;
    for (int q = 0; q < quads; ++q) {
        int value;
        if (tableSelect == 0) {
            if (bitsLeft <= 0) break;
            FillTo(10);
            int e = count1TableA[(mainDataAccumulator >> (mainDataHeld - 6)) & 63];
            Consume(e >> 8);
            bitsLeft -= e >> 8;
            value = e & 15;
        } else {
            if (bitsLeft < 4) break;
            FillTo(8);
            value = static_cast<int>(ReadMainDataBits(4)) ^ 15;
            bitsLeft -= 4;
        }
        int32_t* out = lines + first + 4 * q;
        for (int k = 0; k < 4; ++k) {
            int v = (value >> (3 - k)) & 1;
            if (v) {
                v = ApplySign(v);
                bitsLeft -= 1;
            }
            out[k] = v;
        }
        stored = q;
        if (value) {
            last = q;
            lastPattern = value;
        }
        if (MainDataPastEnd()) break;
    }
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
