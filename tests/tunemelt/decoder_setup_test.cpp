// Decoder set-up: limit entry, reduction, channel handling, Layer II tables and dequantisation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/decoder.h"
#include "tunemelt/layers.h"

namespace {

MpegFrameHeader Header(int layer, int id, int samplingIndex, int bitRateIndex, int mode) {
    MpegFrameHeader h{};
    // Only the arguments vary; syncKind and protection are the same for every header made here.
    h.syncKind = 1;
    h.id = id;
    h.layer = layer;
    h.protection = 1;
    h.samplingIndex = samplingIndex;
    h.bitRateIndex = bitRateIndex;
    h.mode = mode;
    return h;
}

struct LimitCase {
    int layer, samplingIndex, mode, reduction, frequencyLimit;
    int limitEntry, allocatedEntries;
};

// Layer II table B holds 30 subbands, 60 entries, which is already under the limit. Table A at 48
// kHz holds 27, 54 entries, and half rate keeps 15 per channel, 30.
const LimitCase limitCases[] = {
    {layerI, 0, modeStereo, 0, 22050, 62, 64},          // subbands 0-30 of both channels
    {layerI, 0, modeStereo, 1, 22050, 30, 64},          // half rate: 0-14
    {layerI, 0, modeStereo, 2, 22050, 16, 64},          // quarter rate: 0-7
    {layerI, 2, modeSingleChannel, 0, 22050, 31, 32},   // 32 kHz: 44 capped to 31
    {layerI, 0, modeSingleChannel, 0, 4000, 6, 32},     // (4000 x 64 + 22050) / 44100
    {layerI, 0, modeSingleChannel, 0, 500, 1, 32},      // 500 Hz counts as 1000
    {layerI, 0, modeSingleChannel, 5, 22050, 8, 32},    // reduction 5 counts as 2
    {layerI, 0, modeSingleChannel, -1, 22050, 31, 32},  // reduction -1 counts as 0
    {layerII, 0, modeStereo, 0, 22050, 60, 60},  // table B: 30 subbands, limit changes nothing
    {layerII, 1, modeStereo, 1, 22050, 30, 54},  // table A at 48 kHz, half rate
};

TEST(DecoderSetup, LimitEntryByRateAndReduction) {
    for (const LimitCase& c : limitCases) {
        MpegFrameHeader h = Header(c.layer, 1, c.samplingIndex, 10, c.mode);
        // Bit-rate index 10 and a 400-byte frame for every case; only layer, rate, mode, reduction
        // and limit vary.
        ASSERT_EQ(InitDecoder(h, 400, c.reduction, 0, 0, c.frequencyLimit), 1);
        EXPECT_EQ(frameDecoder.limitEntry, c.limitEntry) << c.frequencyLimit << " " << c.reduction;
        EXPECT_EQ(frameDecoder.allocatedEntries, c.allocatedEntries);
    }
}

TEST(DecoderSetup, OutputChannelsByChannelHandling) {
    const struct {
        int mode, handling, channels;
    } cases[] = {
        {modeSingleChannel, 0, 1}, {modeSingleChannel, 3, 1}, {modeStereo, 0, 2},
        {modeStereo, 1, 1},        {modeStereo, 2, 1},        {modeJointStereo, 3, 1},
    };
    for (const auto& c : cases) {
        for (int reduction = 0; reduction < 3; reduction++) {
            for (int eightBit : {0, 8}) {
                MpegFrameHeader h = Header(layerII, 1, 0, 10, c.mode);
                // The low bits choose channel handling and 8 asks for 8-bit output, so the two are
                // combined with OR.
                ASSERT_EQ(InitDecoder(h, 626, reduction, 0, c.handling | eightBit, 22050), 1);
                DecoderInfo info;
                GetDecoderInfo(&info);
                EXPECT_EQ(info.channels, c.channels);
                // Example: at reduction 1 in stereo, 576 x 2 = 1152 values and 2304 output bytes
                // at 16 bits.
                EXPECT_EQ(info.valuesPerFrame, (1152 >> reduction) * c.channels);
                EXPECT_EQ(info.sampleRate, 44100 >> reduction);
                EXPECT_EQ(info.bitsPerSample, eightBit ? 8 : 16);
                EXPECT_EQ(info.frameBytes, 626);
                EXPECT_EQ(info.encoding, 0);
                EXPECT_EQ(frameDecoder.outputBytes, info.valuesPerFrame * (eightBit ? 1 : 2));
            }
        }
    }
}

TEST(DecoderSetup, RefusedStreams) {
    // Refused: sampling index 3, bit-rate index 5 or 1 in stereo, index 11 in mono at 48 kHz, and
    // the reserved layer. The bit-rate cases are those for which SelectLayer2Table gives -1 below.
    EXPECT_EQ(InitDecoder(Header(layerII, 1, 3, 10, modeStereo), 626, 0, 0, 0, 22050), 0);
    EXPECT_EQ(InitDecoder(Header(layerII, 1, 0, 5, modeStereo), 626, 0, 0, 0, 22050), 0);
    EXPECT_EQ(InitDecoder(Header(layerII, 1, 0, 1, modeStereo), 626, 0, 0, 0, 22050), 0);
    EXPECT_EQ(InitDecoder(Header(layerII, 1, 1, 11, modeSingleChannel), 626, 0, 0, 0, 22050), 0);
    EXPECT_EQ(InitDecoder(Header(layerReserved, 1, 0, 10, modeStereo), 626, 0, 0, 0, 22050), 0);
}

TEST(Layer2Tables, SelectionByModeRateAndBitRate) {
    const struct {
        int id, samplingIndex, bitRateIndex, mode, table;
    } cases[] = {
        {1, 0, 10, modeStereo, allocTableB},
        {1, 1, 10, modeStereo, allocTableA},
        {1, 2, 10, modeStereo, allocTableB},
        {1, 0, 5, modeStereo, -1},
        {1, 0, 1, modeStereo, -1},
        {1, 1, 1, modeSingleChannel, allocTableC},
        {1, 1, 11, modeSingleChannel, -1},
        {1, 2, 4, modeJointStereo, allocTableD},
        {0, 0, 1, modeStereo, allocTableLsf},
        {0, 2, 14, modeSingleChannel, allocTableLsf},
    };
    // -1 marks a combination with no table. id 0 gives the low-sampling-frequency table for every
    // rate and mode tried.
    for (const auto& c : cases) {
        EXPECT_EQ(SelectLayer2Table(Header(layerII, c.id, c.samplingIndex, c.bitRateIndex, c.mode)),
                  c.table)
            << c.id << " " << c.samplingIndex << " " << c.bitRateIndex << " " << c.mode;
    }
}

TEST(Layer2Tables, UngroupingAndCentring) {
    MpegFrameHeader h = Header(layerII, 1, 0, 10, modeStereo);
    ASSERT_EQ(InitDecoder(h, 626, 0, 0, 0, 22050), 1);
    // The tables are read after InitDecoder above. 26 = 2 + 2 x 3 + 2 x 9: each digit 2, less 1,
    // gives 1. 124 = 4 + 4 x 5 + 4 x 25: each digit 4, less 2, gives 2. Index 0 gives the lowest
    // values, -1 and -4.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(ungroup3[26][i], 1);
        EXPECT_EQ(ungroup3[0][i], -1);
        EXPECT_EQ(ungroup5[124][i], 2);
        EXPECT_EQ(ungroup9[0][i], -4);
    }
    EXPECT_EQ(ungroup3[5][0], 1);  // 5 = 2 + 1 x 3: digits 2, 1, 0 less 1
    EXPECT_EQ(ungroup3[5][1], 0);
    EXPECT_EQ(ungroup3[5][2], -1);
    // Three scale-index steps halve the factor, from 65536 at index 0 to 32768 at index 3.
    EXPECT_FLOAT_EQ(layerScaleFactors[0], 65536.0f);
    EXPECT_FLOAT_EQ(layerScaleFactors[3], 32768.0f);
    // A 16-bit class (65535 levels): codes 0 and 65534 centre to -32767 and +32767.
    EXPECT_EQ(0 - (layer2Levels[17] - 1) / 2, -32767);
    EXPECT_EQ(65534 - (layer2Levels[17] - 1) / 2, 32767);
}

// A mono Layer I frame with one subband carrying the given codes at allocation a.
std::vector<uint8_t> OneSubbandFrame(int subband, int a, int scaleIndex, int code, int padding) {
    Layer1Frame f;
    f.padding = padding;
    // Only this subband of channel 0 gets an allocation, and the same code goes into all 12 slots.
    f.allocation[0][subband] = a;
    f.scaleIndex[0][subband] = scaleIndex;
    for (int s = 0; s < 12; s++) f.codes[s][0][subband] = code;
    return WriteLayer1Frame(f);
}

TEST(Layer1Decoding, SampleValueAndPadding) {
    std::vector<uint8_t> frame = OneSubbandFrame(2, 3, 3, 12, 1);
    std::vector<uint8_t> bytes = frame;
    MpegFrameHeader h;
    int length = ParseFrameHeader(bytes.data(), static_cast<int>(bytes.size()), &h);
    ASSERT_EQ(length, 484);
    ASSERT_EQ(InitDecoder(h, length, 0, 0, 0, 22050), 1);
    std::vector<uint8_t> out(4608);
    DecodeResult r = DecodeFrame(bytes.data(), static_cast<int>(bytes.size()), out.data());
    EXPECT_EQ(r.consumed, 488);  // frame bytes + a 4-byte padding slot
    // 384 mono samples x 2 bytes = 768.
    EXPECT_EQ(r.produced, 768);
    // (12 - 7) x 2 / 15 x 32768 in subband 2 of every slot.
    EXPECT_FLOAT_EQ(frameDecoder.subbandSamples[2 * maxBlocks + 5], 5 * (2.0f / 15) * 32768.0f);
}

TEST(Layer1Decoding, ForbiddenAllocationRefusesTheFrame) {
    std::vector<uint8_t> frame = OneSubbandFrame(0, 1, 3, 1, 0);
    frame[4] = static_cast<uint8_t>(0xF0 | (frame[4] & 0x0F));  // subband 0 allocation 15
    MpegFrameHeader h;
    int length = ParseFrameHeader(frame.data(), static_cast<int>(frame.size()), &h);
    ASSERT_EQ(InitDecoder(h, length, 0, 0, 0, 22050), 1);
    std::vector<uint8_t> out(4608);
    // A refused frame reports zero or fewer bytes consumed.
    EXPECT_LE(DecodeFrame(frame.data(), static_cast<int>(frame.size()), out.data()).consumed, 0);
}

TEST(Layer1Decoding, SubbandsAboveTheLimitAreSkipped) {
    // At 4000 Hz only subbands 0-5 decode; the bits of subband 9 are skipped per slot.
    std::vector<uint8_t> frame = OneSubbandFrame(9, 4, 3, 20, 0);
    MpegFrameHeader h;
    int length = ParseFrameHeader(frame.data(), static_cast<int>(frame.size()), &h);
    ASSERT_EQ(InitDecoder(h, length, 0, 0, 0, 4000), 1);
    std::vector<uint8_t> out(4608);
    DecodeResult r = DecodeFrame(frame.data(), static_cast<int>(frame.size()), out.data());
    // The whole frame is consumed even though subband 9 is not decoded.
    EXPECT_EQ(r.consumed, length);
    // The only coded subband lies above the limit, so every subband sample stays zero.
    for (float v : frameDecoder.subbandSamples) ASSERT_EQ(v, 0.0f);
}

// Channel handling against the full stereo decode of the same stream.
TEST(ChannelHandling, LeftRightMixedAndEightBitFollowTheStereoDecode) {
    // Six stereo frames at 44.1 kHz with 30 subbands. They are decoded with output options 0
    // (both), 2 (left), 3 (right), 1 (mixed) and 8 (8-bit).
    std::vector<uint8_t> mpeg = MakeLayer1Stream(6, modeStereo, 0, 14, 30, 3);
    std::vector<uint8_t> both, left, right, mixed, eight;
    ASSERT_TRUE(DecodeStream(mpeg, 0, 0, 22050, &both));
    ASSERT_TRUE(DecodeStream(mpeg, 0, 2, 22050, &left));
    ASSERT_TRUE(DecodeStream(mpeg, 0, 3, 22050, &right));
    ASSERT_TRUE(DecodeStream(mpeg, 0, 1, 22050, &mixed));
    ASSERT_TRUE(DecodeStream(mpeg, 0, 8, 22050, &eight));
    std::vector<int16_t> b = BytesToSamples(both.data(), both.size());
    std::vector<int16_t> l = BytesToSamples(left.data(), left.size());
    std::vector<int16_t> r = BytesToSamples(right.data(), right.size());
    std::vector<int16_t> m = BytesToSamples(mixed.data(), mixed.size());
    ASSERT_EQ(l.size() * 2, b.size());
    // 8-bit output has one byte per value, so it has as many bytes as the stereo decode has 16-bit
    // samples.
    ASSERT_EQ(eight.size(), b.size());
    for (size_t i = 0; i < l.size(); i++) {
        ASSERT_EQ(l[i], b[2 * i]) << i;
        ASSERT_EQ(r[i], b[2 * i + 1]) << i;
        // Clipped pairs are left out of the mix check, since a clipped channel no longer holds its
        // unclipped value.
        bool clipped = std::abs(b[2 * i]) >= 32767 || std::abs(b[2 * i + 1]) >= 32767;
        if (!clipped) {
            // The mix is the average of left and right, within about one unit of rounding.
            ASSERT_NEAR(m[i], (b[2 * i] + b[2 * i + 1]) / 2.0, 1.01) << i;
        }
    }
    for (size_t i = 0; i < b.size(); i++) {
        // Each 8-bit value is the high byte of the 16-bit sample plus 128: -32768 gives 0 and 0
        // gives 128.
        ASSERT_EQ(eight[i], static_cast<uint8_t>((b[i] >> 8) + 128)) << i;
    }
}

TEST(ChannelHandling, ReducedRatesGiveFewerSamples) {
    std::vector<uint8_t> mpeg = MakeLayer1Stream(4, modeStereo, 0, 14, 30, 5);
    for (int reduction = 0; reduction < 3; reduction++) {
        std::vector<uint8_t> pcm;
        int frames = 0;
        ASSERT_TRUE(DecodeStream(mpeg, reduction, 0, 22050, &pcm, &frames));
        EXPECT_EQ(frames, 4);
        // At reduction 2: 4 frames x 96 samples x 2 channels x 2 bytes = 1536 bytes.
        EXPECT_EQ(pcm.size(), 4u * (384 >> reduction) * 2 * 2);
    }
}

}  // namespace
