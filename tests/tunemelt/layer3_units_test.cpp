// Layer III building blocks: code tables, count1 and escape decoding, requantisation, stereo,
// the hybrid transforms against their formulas, and frame-level handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/layer3.h"
#include "tunemelt/layer3_huffman.h"
#include "tunemelt/mpeg_header.h"
#include "tunemelt/synthesis.h"

namespace {

// A code word with its bits right-aligned in bits and its size in length.
struct Code {
    uint32_t bits;
    int length;
};

// Every (x, y) of a table with the code that leads to it.
void CollectCodes(const uint32_t* table, uint32_t prefix, int prefixLength,
                  std::map<std::pair<int, int>, std::set<std::pair<uint32_t, int>>>* codes) {
    // table[0] is the number of bits w this level looks up; entries 1 to 2^w pack the code length
    // in bits 24-31, y in 16-23, x in 8-15 and a value count in 0-7. A length of 0 makes the low
    // 24 bits an offset to a subtable that reads w' more bits.
    int w = static_cast<int>(table[0]);
    for (uint32_t i = 0; i < (1u << w); ++i) {
        uint32_t e = table[1 + i];
        int length = static_cast<int>(e >> 24);
        if (length == 0) {
            CollectCodes(table + (e & 0xFFFFFF), (prefix << w) | i, prefixLength + w, codes);
            continue;
        }
        // A leaf shorter than w is repeated for every suffix, so it can never be longer than the
        // bits this level reads.
        ASSERT_LE(length, w);
        // The code is the prefix followed by the top length bits of i. For example, with w = 4,
        // length 2 and i = 0b1011, the code is prefix << 2 | 0b10; the repeated entries collapse
        // to one in the set.
        uint32_t code = (prefix << length) | (i >> (w - length));
        int x = (e >> 8) & 0xFF;
        int y = (e >> 16) & 0xFF;
        // The low byte must equal the number of nonzero values, which is the number of sign bits
        // that follow the code.
        ASSERT_EQ(static_cast<int>(e & 0xFF), (x != 0) + (y != 0));
        (*codes)[{x, y}].insert({code, prefixLength + length});
    }
}

// Takes the smallest code of the pair; codes.at throws std::out_of_range if the table has no such
// pair.
Code CodeOf(int table, int x, int y) {
    std::map<std::pair<int, int>, std::set<std::pair<uint32_t, int>>> codes;
    CollectCodes(huffmanTables[table].table, 0, 0, &codes);
    auto it = *codes.at({x, y}).begin();
    return {it.first, it.second};
}

// Packs values most significant bit first. For example, Put(0b101, 3) on an empty packer gives the
// byte 0xA0 and bits 3.
struct BitPacker {
    std::vector<uint8_t> bytes;
    int bits = 0;
    void Put(uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (bits % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (bits % 8));
            ++bits;
        }
    }
};

// Zeroing the whole reservoir first makes any read past the packed bits see zeros. The reader
// starts at byte 0, and the end is set far beyond any test's data.
void LoadReservoir(const BitPacker& p) {
    std::memset(mainDataReservoir, 0, sizeof mainDataReservoir);
    std::memcpy(mainDataReservoir, p.bytes.data(), p.bytes.size());
    InitMainDataReader(0);
    SetMainDataEnd(1000);
}

// Set-up for a 44.1 kHz stream: single channel, or joint stereo.
void SetUp441(bool stereo) {
    // 0x90 selects 128 kbit/s at 44.1 kHz; the last byte is 0x44 for joint stereo or 0xC4 for a
    // single channel.
    const uint8_t bytes[4] = {0xFF, 0xFB, 0x90, static_cast<uint8_t>(stereo ? 0x44 : 0xC4)};
    MpegFrameHeader header{};
    int size = ParseFrameHeader(bytes, 4, &header);
    ASSERT_TRUE(InitLayer3(header, size, 0, 0, 0, 22050));
}

TEST(Layer3Huffman, EveryTableIsACompletePrefixCodeOverItsValues) {
    // Each entry is a table number and the count of values per axis, so a complete table has dim ×
    // dim pairs.
    const std::pair<int, int> tables[] = {{1, 2},  {2, 3},   {3, 3},   {5, 4},   {6, 4},
                                          {7, 6},  {8, 6},   {9, 6},   {10, 8},  {11, 8},
                                          {12, 8}, {13, 16}, {15, 16}, {16, 16}, {24, 16}};
    for (auto [table, dim] : tables) {
        std::map<std::pair<int, int>, std::set<std::pair<uint32_t, int>>> codes;
        CollectCodes(huffmanTables[table].table, 0, 0, &codes);
        EXPECT_EQ(static_cast<int>(codes.size()), dim * dim) << "table " << table;
        double kraft = 0;
        for (auto& [value, set] : codes) {
            EXPECT_EQ(set.size(), 1u) << "table " << table;
            // For a prefix code the Kraft sum of 2^-length reaches exactly 1 only when no code
            // word is left unused. For example, two codes of length 1 give 0.5 + 0.5.
            kraft += std::ldexp(1.0, -set.begin()->second);
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0) << "table " << table;
    }
    // Tables 0, 4 and 14 carry kind 0, the kind the round-trip test below skips.
    for (int t : {0, 4, 14}) EXPECT_EQ(huffmanTables[t].kind, 0);
    EXPECT_EQ(huffmanTables[23].linbits, 13);
    EXPECT_EQ(huffmanTables[31].linbits, 13);
}

TEST(Layer3Huffman, EscapeWithAllOnesAndSigns) {
    SetUp441(false);
    // An x of 15 in a table with linbits is an escape: 15 plus the 13-bit extension 8191 gives
    // 8206, and the sign bit then makes it -8206.
    Code c = CodeOf(31, 15, 1);
    BitPacker p;
    p.Put(c.bits, c.length);
    p.Put(0x1FFF, 13);  // x escape
    p.Put(1, 1);        // x negative
    p.Put(0, 1);        // y positive
    LoadReservoir(p);
    int32_t lines[2] = {};
    DecodeBigValues(lines, 0, 2, 31);
    EXPECT_EQ(lines[0], -8206);
    EXPECT_EQ(lines[1], 1);
    // Every packed bit is used, and none beyond them.
    EXPECT_EQ(MainDataBitsRead(), p.bits);
}

TEST(Layer3Huffman, TableZeroReadsNothing) {
    BitPacker p;
    // 32 one bits that table 0 must not consume.
    p.Put(0xFFFFFFFF, 32);
    LoadReservoir(p);
    int32_t lines[10];
    std::fill(lines, lines + 10, 7);
    DecodeBigValues(lines, 0, 10, 0);
    for (int v : lines) EXPECT_EQ(v, 0);
    EXPECT_EQ(MainDataBitsRead(), 0);
}

// Random pairs through every table, escapes and signs included, decode to themselves: pairs
// whose code and signs fit the ten-bit lookup, codes whose signs or escapes follow it, and
// codes longer than it.
TEST(Layer3Huffman, RandomPairsOfEveryTableDecodeToThemselves) {
    std::mt19937 random(31);
    for (int table = 1; table < 32; ++table) {
        const HuffmanTableInfo& info = huffmanTables[table];
        if (info.kind == 0) continue;
        std::map<std::pair<int, int>, std::set<std::pair<uint32_t, int>>> codes;
        CollectCodes(info.table, 0, 0, &codes);
        // The map orders keys by x first, so the last key holds the largest x; the tables are
        // square, so it bounds y too.
        const int largest = std::prev(codes.end())->first.first;
        BitPacker p;
        std::vector<int32_t> expected;
        for (int i = 0; i < 300; ++i) {
            int x = static_cast<int>(random() % (largest + 1));
            int y = static_cast<int>(random() % (largest + 1));
            auto code = *codes.at({x, y}).begin();
            p.Put(code.first, code.second);
            int values[2] = {x, y};
            for (int& v : values) {
                // The escape bits come before the value's sign bit, and only a 15 in a table with
                // linbits has them.
                if (v == 15 && info.linbits) {
                    int escape = static_cast<int>(random() % (1u << info.linbits));
                    p.Put(escape, info.linbits);
                    v += escape;
                }
                // Zero values carry no sign bit.
                if (v) {
                    bool negative = random() % 2;
                    p.Put(negative, 1);
                    if (negative) v = -v;
                }
                expected.push_back(v);
            }
        }
        LoadReservoir(p);
        // The end lies 8 bytes past the data, so the byte-by-byte top-up near the end does not cut
        // the region short.
        SetMainDataEnd(static_cast<int>(p.bytes.size()) + 8);
        std::vector<int32_t> lines(expected.size());
        DecodeBigValues(lines.data(), 0, static_cast<int>(lines.size()), table);
        EXPECT_EQ(lines, expected) << "table " << table;
        EXPECT_EQ(MainDataBitsRead(), p.bits) << "table " << table;
    }
}

// The region stops after the pair or quadruple at which a reader topping up byte by byte (to
// 11 bits before a pair, 10 before a table A quadruple, 8 before a table B one) would have
// taken a byte past the end: with pairs of one bit (table 1's 0, 0) and the end 3 bytes on,
// pair i tops up to i + 11 bits, past 24 from pair 14; table B's zero quadruple has 4 bits,
// quadruple q tops up to 4q + 8, past 24 from quadruple 5.
TEST(Layer3Huffman, RegionsStopWhereTheByteByByteReaderPassesTheEnd) {
    BitPacker ones;
    ones.Put(0xFFFFFFFF, 32);
    ones.Put(0xFFFFFFFF, 32);
    LoadReservoir(ones);
    // An end of 3 bytes allows 24 bits; the reservoir beyond it still holds ones.
    SetMainDataEnd(3);
    std::vector<int32_t> lines(100, 7);
    DecodeBigValues(lines.data(), 0, 100, 1);
    EXPECT_EQ(MainDataBitsRead(), 15);
    EXPECT_TRUE(MainDataPastEnd());
    EXPECT_EQ(lines[29], 0);
    EXPECT_EQ(lines[30], 7);

    LoadReservoir(ones);
    SetMainDataEnd(3);
    // With table B, four 1 bits are the zero quadruple, so the ones read as zero quadruples until
    // the top-up passes 24 bits.
    DecodeCount1(lines.data(), 0, 64, 64, 1);
    EXPECT_EQ(MainDataBitsRead(), 4 * 6);
    EXPECT_TRUE(MainDataPastEnd());
}

// The returned count ends at the pair holding the last nonzero value, rounded up. For example,
// 1000 or 0100 gives 2, and 0010 or 0001 gives 4; the zero quadruple that follows adds nothing.
TEST(Layer3Huffman, Count1LastQuadrupleCounting) {
    struct Case {
        int pattern;   // vwxy of the first quadruple
        int expected;  // lines counted
    } cases[] = {{1, 4}, {8, 2}, {4, 2}, {2, 4}, {0, 0}};
    for (const Case& c : cases) {
        BitPacker p;
        // A table B code is the four value bits inverted.
        p.Put(c.pattern ^ 15, 4);  // table B
        for (int k = 0; k < 4; ++k) {
            // Each nonzero value is followed by one sign bit, here 0 for positive.
            if ((c.pattern >> (3 - k)) & 1) p.Put(0, 1);
        }
        p.Put(0xF, 4);  // a zero quadruple
        LoadReservoir(p);
        int32_t lines[8];
        // The budget is exactly the packed bits, so the trailing zero quadruple is read but not
        // counted.
        int result = DecodeCount1(lines, 0, 8, p.bits, 1);
        EXPECT_EQ(result, c.expected) << "pattern " << c.pattern;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[k], (c.pattern >> (3 - k)) & 1);
    }
    // Table A: a single 1 bit is the zero quadruple.
    BitPacker p;
    p.Put(1, 1);
    LoadReservoir(p);
    int32_t lines[4] = {9, 9, 9, 9};
    // The table A zero quadruple returns 0 and still overwrites the 9s with zeros.
    EXPECT_EQ(DecodeCount1(lines, 0, 4, 1, 0), 0);
    for (int v : lines) EXPECT_EQ(v, 0);
}

// A quadruple is read only while bits are left: table A while more than 0, table B while 4 or
// more. Here the first quadruple (0, 0, 0, +1) leaves 0 (A) or 3 (B) bits, and a further
// nonzero quadruple follows that must not be read.
TEST(Layer3Huffman, Count1StopsWhenTheBitsRunOut) {
    struct Case {
        int table;
        uint32_t first, second;  // code and sign bit, 5 bits each
        int bitsLeft;
    } cases[] = {
        {0, 0b01010, 0b01110, 5},  // table A: 0101 is 0001, 0111 is 1000
        {1, 0b11100, 0b01110, 8},  // table B: the value inverted
    };
    for (const Case& c : cases) {
        BitPacker p;
        p.Put(c.first, 5);
        p.Put(c.second, 5);
        LoadReservoir(p);
        int32_t lines[8] = {};
        EXPECT_EQ(DecodeCount1(lines, 0, 8, c.bitsLeft, c.table), 4) << "table " << c.table;
        // After 5 bits, table A has 0 bits left and table B has 3 (fewer than 4), so the second
        // code stays unread.
        EXPECT_EQ(MainDataBitsRead(), 5) << "table " << c.table;
        EXPECT_EQ(lines[3], 1) << "table " << c.table;
    }
}

// With global gain 210 a value of 1 comes out at 32768; each 4 steps of gain doubles it (214 gives
// 65536). Values are raised to the power 4/3, so 100 gives 464.158883 and -8 gives -16, each times
// 32768.
TEST(Layer3Requantize, GainAndScaleFactors) {
    SetUp441(false);
    struct Case {
        int gain, scale, factor, value;
        float expected;
    } cases[] = {
        {210, 0, 0, 1, 32768.0f},           {214, 0, 0, 1, 65536.0f},
        {210, 0, 2, 1, 16384.0f},  // 2^(-0.5 x 2)
        {210, 1, 1, 1, 16384.0f},  // 2^(-1 x 1)
        {210, 0, 0, -8, -32768.0f * 16.0f}, {210, 0, 0, 100, 32768.0f * 464.158883f},
    };
    for (const Case& c : cases) {
        SpectrumLine lines[576] = {};
        lines[0].i = c.value;
        int32_t limit = 4;
        int32_t sf[62] = {};
        sf[0] = c.factor;
        Layer3SideInfo side{};
        side.globalGain = c.gain;
        side.scalefacScale = c.scale;
        SpectrumInfo info{};
        // A scale factor halves the value per 2 steps with scalefac_scale 0 and per step with
        // scalefac_scale 1, as the 16384 cases show.
        RequantizeGranule(lines, &limit, sf, side, &info, 8);
        EXPECT_NEAR(lines[0].f, c.expected, std::fabs(c.expected) * 1e-6);
        EXPECT_EQ(info.highestBand, 0);
    }
}

// A short band holds its lines window after window, and requantisation writes them interleaved to
// 3 × line + window. A subblock gain of 1 scales window 2 by 2^-2.
TEST(Layer3Requantize, ShortBandsAreInterleavedByWindow) {
    SetUp441(false);
    SpectrumLine lines[576] = {};
    // Band 0 is 4 lines wide: window 0 lines, then window 1, then window 2.
    for (int i = 0; i < 12; ++i) lines[i].i = i + 1;
    int32_t limit = 12;
    int32_t sf[62] = {};
    Layer3SideInfo side{};
    side.globalGain = 210;
    side.blockType = 2;
    side.subblockGain[2] = 1;  // window 2 at a quarter
    SpectrumInfo info{};
    RequantizeGranule(lines, &limit, sf, side, &info, 8);
    EXPECT_EQ(limit, 12);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 4; ++i) {
            float v = static_cast<float>(4 * w + i + 1);
            // Each value v comes out at 32768 · v^(4/3), computed as v times its cube root.
            float expected = 32768.0f * v * std::cbrt(v) * (w == 2 ? 0.25f : 1.0f);
            EXPECT_NEAR(lines[3 * i + w].f, expected, expected * 1e-5) << w << " " << i;
        }
    }
    EXPECT_EQ(info.shortFlag, 1);
    EXPECT_EQ(info.highestShortBand[0], 0);
}

// Intensity starts at the band after the right channel's highestBand, here band 6. Position 0
// sends everything right, 6 and 7 leave the left as it is, and 3 splits it 0.5/0.5. With mid/side
// on, position 3 gives 0.7071 each and position 7 gives 1.0 each.
TEST(Layer3Stereo, IntensityPositionsMpeg1) {
    SetUp441(true);
    struct Case {
        int position, ms;
        float left, right;
    } cases[] = {
        {7, 0, 1.0f, 0.0f}, {7, 1, 1.0f, 1.0f}, {0, 0, 0.0f, 1.0f},
        {6, 0, 1.0f, 0.0f}, {3, 0, 0.5f, 0.5f}, {3, 1, 0.70710678f, 0.70710678f},
    };
    for (const Case& c : cases) {
        float left[576];
        float right[576] = {};
        std::fill(left, left + 576, 1.0f);
        int32_t factors[62] = {};
        for (int b = 0; b < 22; ++b) factors[b] = c.position;
        SpectrumInfo info[2] = {};
        info[1].highestBand = 5;  // the region starts at band 6
        ProcessIntensityStereoMpeg1(left, right, factors, info, 576, c.ms);
        int start = longBandStart[6];
        EXPECT_EQ(left[start - 1], 1.0f);
        EXPECT_EQ(right[start - 1], 0.0f);
        EXPECT_NEAR(left[start], c.left, 1e-6) << c.position << " " << c.ms;
        EXPECT_NEAR(right[start], c.right, 1e-6) << c.position << " " << c.ms;
        // Band 21 is left as decoded.
        EXPECT_EQ(left[longBandStart[21]], 1.0f);
        EXPECT_EQ(right[longBandStart[21]], 0.0f);
    }
}

// An MPEG-1 intensity frame (joint stereo, mode extension 1) whose right channel holds no
// lines: the region starts at line 4 (band 1), and its budget is the left channel's 8 lines
// less that start. Position 0 gives the left 0 and the right the whole value, so the left
// plays silence and the right the sound.
TEST(Layer3Stereo, IntensityFrameBudgetFromTheLeftLines) {
    // 0x54 is joint stereo with mode extension 1: intensity on and mid/side off.
    const uint8_t bytes[4] = {0xFF, 0xFB, 0x90, 0x54};
    MpegFrameHeader header{};
    int size = ParseFrameHeader(bytes, 4, &header);
    // 144 × 128000 / 44100 = 417.96, and with no padding the frame is 417 bytes.
    ASSERT_EQ(size, 417);
    ASSERT_TRUE(InitLayer3(header, size, 0, 0, 0, 22050));
    auto putLeft = [](BitPacker* p) {  // table 1: pairs (0, 0), (0, 0), (1, 1), (1, 1), signs +
        for (int pair = 0; pair < 4; ++pair) {
            int v = pair < 2 ? 0 : 1;
            Code code = CodeOf(1, v, v);
            p->Put(code.bits, code.length);
            // Both values of a (1, 1) pair are nonzero, so two positive sign bits follow the code.
            if (v) p->Put(0, 2);
        }
    };
    BitPacker left;
    putLeft(&left);
    BitPacker side;
    side.Put(0, 9);  // main_data_begin
    side.Put(0, 3);  // private bits
    side.Put(0, 8);  // scfsi
    for (int granule = 0; granule < 2; ++granule) {
        for (int ch = 0; ch < 2; ++ch) {
            // The left channel's part2_3_length is exactly the packed pairs, and the right
            // channel's is 0.
            side.Put(ch ? 0 : left.bits, 12);  // part2_3_length
            // 4 pairs are 8 lines.
            side.Put(ch ? 0 : 4, 9);           // big_values
            side.Put(180, 8);                  // global_gain
            side.Put(0, 4);                    // scalefac_compress: no scale factors
            side.Put(0, 1);                    // window switching
            side.Put(ch ? 0 : 1, 5);           // table_select
            side.Put(0, 10);                   // table_select of regions 1 and 2
            side.Put(15, 4);                   // region0_count: every pair in region 0
            side.Put(7, 3);                    // region1_count
            side.Put(1, 3);                    // preflag, scalefac_scale, count1 table B
        }
    }
    // 9 + 3 + 8 bits plus four granule-channels of 59 bits each make 256 bits, which is 32 bytes.
    ASSERT_EQ(side.bytes.size(), 32u);
    std::vector<uint8_t> frame(417, 0);
    std::copy(bytes, bytes + 4, frame.begin());
    std::copy(side.bytes.begin(), side.bytes.end(), frame.begin() + 4);
    BitPacker main;  // granule 0's left channel, then granule 1's; the right channels hold none
    putLeft(&main);
    putLeft(&main);
    // main_data_begin is 0, so the main data starts right after the 4-byte header and 32 bytes of
    // side info.
    std::copy(main.bytes.begin(), main.bytes.end(), frame.begin() + 36);

    std::vector<uint8_t> out(4608, 0x55);
    DecodeResult r = DecodeLayer3Frame(frame.data(), 417, out.data());
    ASSERT_EQ(r.consumed, 417);
    // 1152 samples times two channels times two bytes.
    ASSERT_EQ(r.produced, 4608);
    std::vector<int16_t> samples = AsSamples(out);
    int rightPeak = 0;
    for (size_t i = 0; i < samples.size(); i += 2) {
        // Scale factors are all zero, so every band has intensity position 0 and the left channel
        // stays silent.
        ASSERT_EQ(samples[i], 0) << "left sample " << i / 2;
        rightPeak = std::max(rightPeak, std::abs(static_cast<int>(samples[i + 1])));
    }
    EXPECT_GT(rightPeak, 10);
}

TEST(Layer3Stereo, MidSide) {
    float left[4] = {1, 2, 3, 4};
    float right[4] = {0.5f, -1, 0, 9};
    // Each line becomes left + right and left - right with no further scaling, and only the first
    // 3 lines are touched.
    ProcessMsStereo(left, right, 3);
    EXPECT_EQ(left[0], 1.5f);
    EXPECT_EQ(right[0], 0.5f);
    EXPECT_EQ(left[1], 1.0f);
    EXPECT_EQ(right[1], 3.0f);
    EXPECT_EQ(left[3], 4.0f);  // beyond the count
    EXPECT_EQ(right[3], 9.0f);
}

// The hybrid transforms against the formulas, in double precision.
void ReferenceHybrid(const float* x, int blockType, bool shortBlock, double* z) {
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 0; i < 36; ++i) z[i] = 0;
    if (!shortBlock) {
        for (int i = 0; i < 36; ++i) {
            double s = 0;
            for (int k = 0; k < 18; ++k) s += x[k] * std::cos(pi / 72 * (2 * i + 19) * (2 * k + 1));
            double w = std::sin(pi / 36 * (i + 0.5));
            if (blockType == 1) {
                w = i < 18 ? w : i < 24 ? 1 : i < 30 ? std::sin(pi / 12 * (i - 18 + 0.5)) : 0;
            } else if (blockType == 3) {
                w = i < 6 ? 0 : i < 12 ? std::sin(pi / 12 * (i - 6 + 0.5)) : i < 18 ? 1 : w;
            }
            z[i] = s * w;
        }
        return;
    }
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 12; ++i) {
            double y = 0;
            for (int k = 0; k < 6; ++k)
                y += x[3 * k + w] * std::cos(pi / 24 * (2 * i + 7) * (2 * k + 1));
            z[6 + 6 * w + i] += y * std::sin(pi / 12 * (i + 0.5));
        }
    }
}

TEST(Layer3Hybrid, TransformsMatchTheirFormulas) {
    SetUp441(false);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    struct Case {
        int blockType;
        int longLines;  // lines of long subbands
    } cases[] = {{0, 576}, {1, 576}, {3, 576}, {2, 0}, {2, 36}};
    for (int path : SynthesisPaths()) {
        SCOPED_TRACE("synthesis path " + std::to_string(path));
        ForcedSynthesisPath forced(path);
        for (const Case& c : cases) {
            std::vector<float> lines(576), overlap(576), output(32 * hybridStride, 99.0f);
            for (float& v : lines) v = value(random);
            for (float& v : overlap) v = value(random);
            const std::vector<float> original = lines;
            int n = layer3.maxLines;
            int result = HybridSynthesis(lines.data(), overlap.data(), output.data(), c.blockType,
                                         std::min(c.longLines, n), n, 0);
            // Every subband is transformed, so 18 outputs come back per subband.
            EXPECT_EQ(result, 18 * layer3.subbandCount);
            for (int sb = 0; sb < result / 18; ++sb) {
                double z[36];
                bool shortBlock = c.blockType == 2 && 18 * sb >= c.longLines;
                // Long subbands of a short-block granule use the normal window, so block type 2 is
                // passed as 0.
                ReferenceHybrid(&original[18 * sb], c.blockType == 2 ? 0 : c.blockType, shortBlock,
                                z);
                for (int t = 0; t < 18; ++t) {
                    // The first 18 points plus the previous overlap become the output, spaced
                    // hybridStride apart per subband; the last 18 are written back into lines as
                    // the next overlap.
                    EXPECT_NEAR(output[hybridStride * sb + t], overlap[18 * sb + t] + z[t], 0.02)
                        << c.blockType << " sb " << sb << " t " << t;
                    EXPECT_NEAR(lines[18 * sb + t], z[18 + t], 0.02);
                }
            }
        }
    }
}

TEST(Layer3Hybrid, SilentGranuleOutputsThePreviousOverlap) {
    SetUp441(false);
    std::vector<float> lines(576, 0.0f), overlap(576, 0.0f), output(32 * hybridStride, 99.0f);
    for (int i = 0; i < 90; ++i) overlap[i] = static_cast<float>(i + 1);
    // With no lines but 90 overlap values, the output is just the overlap for 90 / 18 = 5
    // subbands, and zero above.
    int result = HybridSynthesis(lines.data(), overlap.data(), output.data(), 0, 0, 0, 90);
    EXPECT_EQ(result, 90);
    for (int sb = 0; sb < layer3.subbandCount; ++sb) {
        for (int t = 0; t < 18; ++t) {
            EXPECT_EQ(output[hybridStride * sb + t], sb < 5 ? overlap[18 * sb + t] : 0.0f);
        }
    }
}

TEST(Layer3Hybrid, FrequencyInversion) {
    struct Case {
        int count;
        int invertedSubbands;  // subbands 1, 3, ... below this
    } cases[] = {{100, 6}, {576, 32}, {18, 0}, {36, 2}};
    for (const Case& c : cases) {
        std::vector<float> out(32 * hybridStride, 1.0f);
        InvertOddSubbands(out.data(), c.count);
        for (int t = 0; t < 18; ++t) {
            for (int sb = 0; sb < 32; ++sb) {
                bool inverted = (t & 1) && (sb & 1) && sb < c.invertedSubbands;
                EXPECT_EQ(out[hybridStride * sb + t], inverted ? -1.0f : 1.0f) << c.count;
            }
        }
    }
}

// Two channels mixed into one with unlike blocks: channel 0 transformed, channel 1 added on
// top, and the odd subbands inverted up to the larger of the two counts.
TEST(Layer3Hybrid, MixedUnlikeBlocksInvertUpToTheLargerCount) {
    SetUp441(true);
    struct Case {
        int blockType[2], mixed[2], lines[2];
        int invertedSubbands;  // subbands 1, 3, ... below this
    } cases[] = {
        {{0, 2}, {0, 0}, {36, 180}, 10},  // the second channel reaches higher: 180 lines
        {{2, 0}, {0, 0}, {180, 36}, 10},
        {{2, 2}, {0, 1}, {36, 126}, 6},  // like types, but one block mixed: 7 subbands
        {{1, 3}, {0, 0}, {54, 90}, 4},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    for (int path : SynthesisPaths()) {
        ForcedSynthesisPath forced(path);
        for (const Case& c : cases) {
            SCOPED_TRACE("path " + std::to_string(path) + " lines " + std::to_string(c.lines[0]) +
                         "/" + std::to_string(c.lines[1]));
            // Only slot 1 is filled; both channels' output goes to hybridOutput[0].
            const int slot = 1;
            std::memset(spectrum, 0, sizeof spectrum);
            std::memset(hybridOutput, 0, sizeof hybridOutput);
            std::vector<float> original[2];
            for (int ch = 0; ch < 2; ++ch) {
                layer3SideInfo[slot][ch] = {};
                layer3SideInfo[slot][ch].blockType = c.blockType[ch];
                layer3SideInfo[slot][ch].mixedBlockFlag = c.mixed[ch];
                lineLimit[slot][ch] = c.lines[ch];
                lineLimit[slot ^ 1][ch] = 0;
                for (int i = 0; i < c.lines[ch]; ++i) spectrum[ch][slot][i].f = value(random);
                original[ch].resize(576);
                for (int i = 0; i < 576; ++i) original[ch][i] = spectrum[ch][slot][i].f;
            }
            DecodeLayer3HybridMixed(slot, 0);
            for (int sb = 0; sb < layer3.subbandCount; ++sb) {
                double sum[18] = {};
                for (int ch = 0; ch < 2; ++ch) {
                    // A channel adds nothing to subbands at or above its own line count.
                    if (18 * sb >= c.lines[ch]) continue;
                    // A mixed block's first two subbands are long, with the normal window.
                    bool shortBlock = c.blockType[ch] == 2 && !(c.mixed[ch] && sb < 2);
                    double z[36];
                    ReferenceHybrid(&original[ch][18 * sb],
                                    c.blockType[ch] == 2 ? 0 : c.blockType[ch], shortBlock, z);
                    for (int t = 0; t < 18; ++t) sum[t] += z[t];
                }
                for (int t = 0; t < 18; ++t) {
                    bool inverted = (t & 1) && (sb & 1) && sb < c.invertedSubbands;
                    // The expected value is the two channels' transforms summed, then negated
                    // where inversion applies.
                    EXPECT_NEAR(hybridOutput[0][hybridStride * sb + t], inverted ? -sum[t] : sum[t],
                                0.05)
                        << "sb " << sb << " t " << t;
                }
            }
        }
    }
}

// A single-channel 128 kbit/s 44.1 kHz frame with empty granules and the given
// main_data_begin.
std::vector<uint8_t> EmptyFrame(int mainDataBegin, uint8_t secondByte = 0xFB) {
    std::vector<uint8_t> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = secondByte;
    frame[2] = 0x90;
    frame[3] = 0xC4;
    BitPacker p;
    // Only main_data_begin is set; the rest of the side info stays zero, which makes every granule
    // empty.
    p.Put(mainDataBegin, 9);
    std::copy(p.bytes.begin(), p.bytes.end(), frame.begin() + 4);
    return frame;
}

TEST(Layer3Frame, MainDataBeforeTheReservoirGivesASilentFrame) {
    for (int options : {0, 8}) {
        SetUp441(false);
        const uint8_t bytes[4] = {0xFF, 0xFB, 0x90, 0xC4};
        MpegFrameHeader header{};
        ParseFrameHeader(bytes, 4, &header);
        ASSERT_TRUE(InitLayer3(header, 417, 0, 0, options, 22050));
        std::vector<uint8_t> out(4608, 0x55);
        std::vector<uint8_t> frame = EmptyFrame(100);
        DecodeResult r = DecodeLayer3Frame(frame.data(), 417, out.data());
        EXPECT_EQ(r.consumed, 417);
        // The output is 1152 single-channel samples: 2304 bytes at 16 bits or 1152 at 8 bits,
        // where silence is 128.
        EXPECT_EQ(r.produced, options ? 1152 : 2304);
        for (int i = 0; i < r.produced; ++i) ASSERT_EQ(out[i], options ? 128 : 0);
        // The byte after the produced output still holds its 0x55 fill.
        EXPECT_EQ(out[r.produced], 0x55);
        // main_data_begin 0 decodes, and now 100 bytes lie in the reservoir.
        frame = EmptyFrame(0);
        EXPECT_EQ(DecodeLayer3Frame(frame.data(), 417, out.data()).consumed, 417);
        // An MPEG-1 single-channel frame has 417 - 4 - 17 = 396 bytes of main data. The first
        // frame's bytes fill positions 0-395, so this frame's main data starts at 396.
        EXPECT_EQ(reservoirStart, 396);
        frame = EmptyFrame(100);
        EXPECT_EQ(DecodeLayer3Frame(frame.data(), 417, out.data()).consumed, 417);
        // The third frame appends at 792 and reaches back 100 bytes: 2 × 396 - 100 = 692.
        EXPECT_EQ(reservoirStart, 2 * 396 - 100);
    }
}

TEST(Layer3Frame, SyncAndSetUpRefusals) {
    SetUp441(false);
    std::vector<uint8_t> out(4608);
    std::vector<uint8_t> frame = EmptyFrame(0, 0xE3);  // 11-bit sync
    // A decoder set up for MPEG-1 refuses the 11-bit sync and returns 0.
    EXPECT_EQ(DecodeLayer3Frame(frame.data(), 417, out.data()).consumed, 0);
    frame = EmptyFrame(0, 0xFB);
    // One byte short of the 417-byte frame is refused too.
    EXPECT_EQ(DecodeLayer3Frame(frame.data(), 416, out.data()).consumed, 0);  // truncated

    // A stream of the lower sampling frequencies takes both syncs.
    const uint8_t lsf[4] = {0xFF, 0xF3, 0x80, 0xC4};
    MpegFrameHeader header{};
    int size = ParseFrameHeader(lsf, 4, &header);
    ASSERT_TRUE(InitLayer3(header, size, 0, 0, 0, 22050));
    std::vector<uint8_t> mpeg2(size, 0);
    std::copy(lsf, lsf + 4, mpeg2.begin());
    EXPECT_EQ(DecodeLayer3Frame(mpeg2.data(), size, out.data()).consumed, size);
    mpeg2[1] = 0xE3;  // 11-bit sync: 64 kbit/s at 11025 Hz is about twice as long
    mpeg2.resize(600);
    // The 11-bit sync keeps the sampling index but halves the frequency to 11025 Hz: 72 × 64000 /
    // 11025 = 417.96, the same 417 as 144000 × 64 / 22050. The buffer was grown to 600 bytes to
    // hold it.
    EXPECT_EQ(DecodeLayer3Frame(mpeg2.data(), 600, out.data()).consumed, 144000 * 64 / 22050);

    header.samplingIndex = 3;
    // Sampling index 3 and a layer other than III make InitLayer3 return 0.
    EXPECT_EQ(InitLayer3(header, size, 0, 0, 0, 22050), 0);
    header.samplingIndex = 0;
    header.layer = 2;
    EXPECT_EQ(InitLayer3(header, size, 0, 0, 0, 22050), 0);
}

TEST(Layer3Output, ChannelHandlingAndFormats) {
    std::vector<uint8_t> stream = ReadFileBytes(Layer3StreamPath("mpeg1_44k_joint.mp3"));
    // Output option 0 gives both channels interleaved, 2 the left channel, 3 the right, 1 the two
    // mixed, and 8 eight-bit samples.
    std::vector<int16_t> both = AsSamples(DecodeLayer3Stream(stream, 0, 0, 22050));
    std::vector<int16_t> left = AsSamples(DecodeLayer3Stream(stream, 2, 0, 22050));
    std::vector<int16_t> right = AsSamples(DecodeLayer3Stream(stream, 3, 0, 22050));
    std::vector<int16_t> mixed = AsSamples(DecodeLayer3Stream(stream, 1, 0, 22050));
    std::vector<uint8_t> eightBit = DecodeLayer3Stream(stream, 8, 0, 22050);
    ASSERT_EQ(left.size() * 2, both.size());
    ASSERT_EQ(right.size(), left.size());
    ASSERT_EQ(mixed.size(), left.size());
    ASSERT_EQ(eightBit.size(), both.size());
    std::vector<int16_t> average(left.size());
    for (size_t i = 0; i < left.size(); ++i) {
        ASSERT_EQ(left[i], both[2 * i]);
        ASSERT_EQ(right[i], both[2 * i + 1]);
        // The mixed output is checked against the rounded mean of the two channels, within 1.5.
        average[i] = static_cast<int16_t>(std::lround((both[2 * i] + both[2 * i + 1]) / 2.0));
    }
    // An 8-bit sample is the high byte of the 16-bit one plus 128.
    for (size_t i = 0; i < both.size(); ++i) ASSERT_EQ(eightBit[i], (both[i] >> 8) + 128);
    SignalComparison m = CompareSamples(mixed, average);
    EXPECT_LE(m.maxError, 1.5);
    EXPECT_GE(m.snrDb, 70.0);

    for (int reduction : {1, 2}) {
        std::vector<uint8_t> reduced = DecodeLayer3Stream(stream, 0, reduction, 22050);
        // Each reduction step halves the output. The expression works in bytes: both.size()
        // samples are 2 bytes each, shifted right by reduction.
        EXPECT_EQ(reduced.size(), both.size() * 2 >> reduction);
    }
}

}  // namespace

namespace {

void SetUp22k(bool stereo) {
    // 0xF3 0x80 selects MPEG-2 at 64 kbit/s and 22.05 kHz; 0x54 selects joint stereo with
    // intensity.
    const uint8_t bytes[4] = {0xFF, 0xF3, 0x80, static_cast<uint8_t>(stereo ? 0x54 : 0xC4)};
    MpegFrameHeader header{};
    int size = ParseFrameHeader(bytes, 4, &header);
    ASSERT_TRUE(InitLayer3(header, size, 0, 0, 0, 22050));
}

TEST(Layer3ScaleFactors, Mpeg2IntensityChannelParts) {
    SetUp22k(true);
    // s = 81: slen 2, 1, 3 (row 3: 7 long bands each); intensity_scale 1.
    Layer3SideInfo side{};
    // For the intensity channel the low bit is intensity_scale and the rest is s = 81.
    side.scalefacCompress = 2 * 81 + 1;
    BitPacker p;
    for (int b = 0; b < 7; ++b) p.Put(b % 4, 2);
    for (int b = 0; b < 7; ++b) p.Put(b % 2, 1);
    for (int b = 0; b < 7; ++b) p.Put(7 - b, 3);
    LoadReservoir(p);
    int32_t sf[62] = {};
    IntensityRecord record{};
    ReadScaleFactorsMpeg2(sf, side, 1, &record);
    EXPECT_EQ(MainDataBitsRead(), p.bits);
    EXPECT_EQ(record.slen[0], 2);
    EXPECT_EQ(record.slen[1], 1);
    EXPECT_EQ(record.slen[2], 3);
    EXPECT_EQ(record.longPartEnd[0], 7);
    EXPECT_EQ(record.longPartEnd[1], 14);
    EXPECT_EQ(record.longPartEnd[2], 21);
    EXPECT_EQ(record.intensityScale, 1);
    // sf[3] is 3 % 4 from the 2-bit part, sf[8] is part 2's second value (1), and sf[20] is part
    // 3's last value, 7 - 6.
    EXPECT_EQ(sf[3], 3);
    EXPECT_EQ(sf[8], 1);
    EXPECT_EQ(sf[20], 1);
    EXPECT_EQ(side.preflag, 0);

    // Not the intensity channel, scalefac_compress 500 and above: slen s / 3, s mod 3 and
    // preflag set; a mixed block reads long bands 0-5, then short bands from 3.
    side.scalefacCompress = 500 + 3 * 2 + 1;  // slen 2, 1 (row 2, mixed: 15 and 18 values)
    side.blockType = 2;
    side.mixedBlockFlag = 1;
    BitPacker q;
    for (int i = 0; i < 6; ++i) q.Put(i % 4, 2);  // long bands 0-5
    for (int i = 0; i < 9; ++i) q.Put(3, 2);      // short bands 3-5, three windows
    for (int i = 0; i < 18; ++i) q.Put(1, 1);     // short bands 6-11
    LoadReservoir(q);
    std::fill(sf, sf + 62, 9);
    ReadScaleFactorsMpeg2(sf, side, 0, nullptr);
    EXPECT_EQ(MainDataBitsRead(), q.bits);
    EXPECT_EQ(side.preflag, 1);
    EXPECT_EQ(sf[5], 1);
    EXPECT_EQ(sf[6], 9);  // long band 6 is not read
    for (int w = 0; w < 3; ++w) {
        // Short factors sit at 23 + 13 × window + band. Short band 2 is covered by the long bands,
        // so it keeps its 9.
        EXPECT_EQ(sf[23 + 13 * w + 2], 9);
        EXPECT_EQ(sf[23 + 13 * w + 3], 3);
        EXPECT_EQ(sf[23 + 13 * w + 11], 1);
    }
}

TEST(Layer3Stereo, IntensityPositionsMpeg2) {
    SetUp22k(true);
    const double io = std::pow(2.0, -0.25);
    struct Case {
        int position;
        double left, right;
    } cases[] = {{0, 1, 1}, {1, io, 1}, {2, 1, io}, {3, io * io, 1}, {15, 1, 0}};
    for (const Case& c : cases) {
        float left[576];
        float right[576] = {};
        std::fill(left, left + 576, 1.0f);
        int32_t factors[62] = {};
        for (int b = 0; b < 22; ++b) factors[b] = c.position;
        SpectrumInfo info[2] = {};
        info[1].highestBand = 2;
        IntensityRecord record{};
        record.longPartEnd[0] = record.longPartEnd[1] = record.longPartEnd[2] = 21;
        record.longPartEnd[3] = 21;
        record.slen[0] = 4;
        ProcessIntensityStereoMpeg2(left, right, factors, info, record, 576, 0);
        // The right channel's highestBand of 2 starts the region at band 3, and the line before it
        // is untouched.
        int line = longBandStart[3];
        EXPECT_NEAR(left[line], c.left, 1e-6) << c.position;
        EXPECT_NEAR(right[line], c.right, 1e-6) << c.position;
        EXPECT_EQ(left[line - 1], 1.0f);
        EXPECT_EQ(right[line - 1], 0.0f);
    }
}

TEST(Layer3Requantize, MixedBlockLongThenInterleavedShort) {
    SetUp441(false);
    SpectrumLine lines[576] = {};
    for (int i = 0; i < 36; ++i) lines[i].i = 1;        // long bands 0-7
    for (int i = 36; i < 48; ++i) lines[i].i = i - 35;  // short band 3: windows of 4 lines
    int32_t limit = 48;
    int32_t sf[62] = {};
    sf[7] = 2;                // long band 7 at half
    // A factor of 4 at scalefac_scale 0 is 2^(-0.5 × 4) = 0.25.
    sf[23 + 13 * 1 + 3] = 4;  // window 1 of short band 3 at a quarter
    Layer3SideInfo side{};
    side.globalGain = 210;
    side.blockType = 2;
    side.mixedBlockFlag = 1;
    SpectrumInfo info{};
    RequantizeGranule(lines, &limit, sf, side, &info, 8);
    EXPECT_EQ(limit, 48);
    EXPECT_FLOAT_EQ(lines[0].f, 32768.0f);
    EXPECT_FLOAT_EQ(lines[longBandStart[7]].f, 16384.0f);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 4; ++i) {
            float v = static_cast<float>(4 * w + i + 1);
            float expected = 32768.0f * v * std::cbrt(v) * (w == 1 ? 0.25f : 1.0f);
            EXPECT_NEAR(lines[36 + 3 * i + w].f, expected, expected * 1e-5);
        }
    }
    // The mixed block counts 8 long bands and starts its short bands at 3, and short band 3 is the
    // highest nonzero one.
    EXPECT_EQ(info.firstShortBand, 3);
    EXPECT_EQ(info.longBandCount, 8);
    EXPECT_EQ(info.highestShortBand[2], 3);
}

}  // namespace
