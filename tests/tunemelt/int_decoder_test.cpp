// The integer decoder against the floating-point one, its tables and its synthesis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>

#include "tests/tunemelt/int_fixtures.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/int_decoder.h"
#include "tunemelt/mpeg_header.h"
#include "tunemelt/mulaw.h"

namespace {

// Each variant bundles an init, an info and a decode function, so RunVariant can drive the
// floating-point and the integer decoder alike.
const DecoderVariant floatVariant = {InitDecoder, GetDecoderInfo, DecodeFrame};
const DecoderVariant fixedVariant = {InitDecoderFixed, GetDecoderInfoFixed, DecodeFrameFixed};

struct FixedCase {
    const char* name;
    std::vector<uint8_t> (*stream)();
    // Against the floating-point decoder: the seven-tap window leaves out taps of up to 2.7%
    // of the largest, so about 30 dB is what it achieves (measured 29-35 dB).
    double minSnrDb;
};

// Cases print as their names in test names and failure messages.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<uint8_t> Layer2Stereo44() {
    return ReadFileBytes(TunemeltDataPath("layer2_stereo_44k.mp2"));
}
std::vector<uint8_t> Layer2Mono24() {
    return ReadFileBytes(TunemeltDataPath("layer2_lsf_mono_24k.mp2"));
}
std::vector<uint8_t> Layer1Stereo44() {
    return MakeToneLayer1Stream(30, 1, 0, 14, 0, 20);
}
// Mode 3 makes the encoder write one channel. Sampling index 2 and 10 coded subbands differ from
// the stereo case.
std::vector<uint8_t> Layer1Mono32() {
    return MakeToneLayer1Stream(30, 1, 2, 10, 3, 24);
}
// Id 0 with the same sampling and bit-rate indices as the stereo case.
std::vector<uint8_t> Layer1Lsf22() {
    return MakeToneLayer1Stream(30, 0, 0, 14, 0, 16);
}

// Every case asks for 27 dB, below the 29-35 dB measured.
const FixedCase fixedCases[] = {
    {"layer2_stereo_44k", Layer2Stereo44, 27.0}, {"layer2_lsf_mono_24k", Layer2Mono24, 27.0},
    {"layer1_stereo_44k", Layer1Stereo44, 27.0}, {"layer1_mono_32k", Layer1Mono32, 27.0},
    {"layer1_lsf_22k", Layer1Lsf22, 27.0},
};

// Output options and reductions: both channels, mixed, left, right, 8-bit, half and quarter.
const int optionSets[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 0}, {0, 1}, {9, 2}};

class FixedDecoder : public testing::TestWithParam<FixedCase> {};

// For each option set, both decoders must report byte-identical info and per-frame consumed and
// produced counts, and give outputs of the same length. Then the integer output is scored against
// the floating-point one.
TEST_P(FixedDecoder, SameFramingAsTheFloatingPointDecoderAndCloseOutput) {
    const FixedCase& c = GetParam();
    std::vector<uint8_t> stream = c.stream();
    ASSERT_FALSE(stream.empty());
    for (const auto& set : optionSets) {
        // In optionSets the first number is the output options and the second the reduction.
        VariantRun a = RunVariant(floatVariant, stream, set[1], set[0], 22050);
        VariantRun b = RunVariant(fixedVariant, stream, set[1], set[0], 22050);
        ASSERT_TRUE(a.initialised);
        ASSERT_TRUE(b.initialised);
        EXPECT_EQ(std::memcmp(&a.info, &b.info, sizeof a.info), 0);
        EXPECT_EQ(a.consumed, b.consumed);
        EXPECT_EQ(a.produced, b.produced);
        ASSERT_EQ(a.output.size(), b.output.size());
        // Sets with option bit 8 give 8-bit output, which is not read as 16-bit samples, so only
        // the framing is compared for them.
        if (set[0] & 8) continue;
        SignalComparison r = CompareSamples(AsSamples(b.output), AsSamples(a.output));
        std::printf("%-20s options %d reduction %d: SNR %.1f dB, max difference %.0f\n", c.name,
                    set[0], set[1], r.snrDb, r.maxError);
        EXPECT_GE(r.snrDb, c.minSnrDb);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, FixedDecoder, testing::ValuesIn(fixedCases),
                         [](const testing::TestParamInfo<FixedCase>& info) {
                             return std::string(info.param.name);
                         });

// The integer decoder accepts the Layer II header and refuses the Layer III one.
TEST(FixedDecoderSetup, RefusesLayerThreeAndTheReservedRate) {
    MpegFrameHeader header{};
    const uint8_t layer3[4] = {0xFF, 0xFB, 0x90, 0x44};
    int size = ParseFrameHeader(layer3, 4, &header);
    EXPECT_EQ(InitDecoderFixed(header, size, 0, 0, 0, 22050), 0);
    const uint8_t layer2[4] = {0xFF, 0xFD, 0xA0, 0x04};
    size = ParseFrameHeader(layer2, 4, &header);
    ASSERT_GT(size, 0);
    EXPECT_EQ(InitDecoderFixed(header, size, 0, 0, 0, 22050), 1);
    // samplingIndex is set by hand on a header that was just accepted, so the refusal comes from
    // that field alone.
    header.samplingIndex = 3;
    EXPECT_EQ(InitDecoderFixed(header, size, 0, 0, 0, 22050), 0);
}

TEST(FixedDecoderSetup, TablesAndSampleScale) {
    MpegFrameHeader header{};
    const uint8_t layer2[4] = {0xFF, 0xFD, 0xA0, 0x04};
    ASSERT_EQ(InitDecoderFixed(header, ParseFrameHeader(layer2, 4, &header), 0, 0, 0, 22050), 1);
    EXPECT_EQ(layer2StepsFixed[1], 21845);
    EXPECT_EQ(layer2ShiftsFixed[1], 14);
    EXPECT_EQ(scaleFactorsFixed[0], 65536);
    // 65536 x 21845 = 1,431,633,920, which still fits in an int. Shifted right by 14 it gives
    // 87380.
    int factor = (scaleFactorsFixed[0] * layer2StepsFixed[1]) >> layer2ShiftsFixed[1];
    EXPECT_EQ(factor, 87380);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ungroup3Fixed[26][i], 1);
        // With width index 1 the shift is 1, so 1 x 87380 >> 1 = 43690.
        EXPECT_EQ((ungroup3Fixed[26][i] * factor) >> (layer2CodeWidthsFixed[1] - 1), 43690);
        EXPECT_EQ(ungroup3Fixed[0][i], -1);
    }
    EXPECT_EQ(cosinesFixed[0], 513);
    EXPECT_EQ(cosinesFixed[15], 10435);
    EXPECT_EQ(cosinesFixed[30], 724);
}

// Silent input gives 0 for every 16-bit sample and 128 for every 8-bit one. The output buffer is
// filled with 0x55 first, so untouched bytes would fail the checks.
TEST(FixedSynthesis, SilenceSaturationAndReset) {
    ResetSynthesisFixed();
    EXPECT_EQ(ringOffsetFixed, 0);
    std::vector<int32_t> blocks(16 * 64, 0);
    std::vector<uint8_t> out(16 * 32 * 4, 0x55);
    fixedSynthesisVariants[0](blocks.data(), out.data(), 16);
    // 16 blocks of 32 samples at 2 bytes each: 1024 bytes checked.
    for (size_t i = 0; i < 16 * 32 * 2; ++i) ASSERT_EQ(out[i], 0);
    fixedSynthesisVariants[15](blocks.data(), out.data(), 16);  // 8-bit
    for (size_t i = 0; i < 16 * 32; ++i) ASSERT_EQ(out[i], 128);

    // A huge value in subband 0 drives the output to both ends of the range.
    for (int sign : {1, -1}) {
        ResetSynthesisFixed();
        // Each block holds 64 values; index 64 x b is subband 0 of block b.
        for (int b = 0; b < 16; ++b) blocks[64 * b] = sign * 1000000;
        std::vector<uint8_t> pcm(16 * 32 * 2);
        fixedSynthesisVariants[0](blocks.data(), pcm.data(), 16);
        int16_t last;
        std::memcpy(&last, pcm.data() + pcm.size() - 2, 2);
        // The last sample must sit at the int16 limit of the sign given.
        EXPECT_EQ(last, sign > 0 ? 32767 : -32768);
        ResetSynthesisFixed();
        std::vector<uint8_t> bytes(16 * 32);
        fixedSynthesisVariants[15](blocks.data(), bytes.data(), 16);
        EXPECT_EQ(bytes.back(), sign > 0 ? 255 : 0);
    }
    // After a reset, both 512-entry rings must be zero again.
    ResetSynthesisFixed();
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 512; ++i) ASSERT_EQ(synthesisRingFixed[c][i], 0);
    }
}

}  // namespace

namespace {

// Corrupt frames never take the integer decoder or the 8 kHz output outside their buffers,
// nor into signed overflow (the tests run under the sanitizers).
TEST(FixedDecoderFuzz, MutatedStreams) {
    // Runs the 8 kHz variant next to the integer one on the same corrupted bytes.
    const DecoderVariant muLawVariant = {InitDecoderMuLaw, GetDecoderInfoMuLaw, DecodeFrameMuLaw};
    std::mt19937 random(4242);
    const std::vector<uint8_t> sources[] = {Layer2Stereo44(), Layer2Mono24(), Layer1Stereo44()};
    int frames = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> stream = sources[round % 3];
        int mutations = 1 + static_cast<int>(random() % 40);
        for (int m = 0; m < mutations; ++m) {
            // Offsets start at 4, so the first header is never changed and set-up still sees the
            // original first frame.
            stream[4 + random() % (stream.size() - 4)] = static_cast<uint8_t>(random());
        }
        const int options[] = {0, 1, 3, 8, 9};
        // Reduction cycles through 0-2 and the options through the list, so the rounds mix mono,
        // mixed and 8-bit output.
        VariantRun fixed = RunVariant(fixedVariant, stream, round % 3, options[round % 5], 22050);
        VariantRun muLaw = RunVariant(muLawVariant, stream, 0, 4 + 4 * (round % 3), 22050);
        frames += static_cast<int>(fixed.consumed.size() + muLaw.consumed.size());
    }
    // Over 60 rounds of two runs each, more than 1000 frames must be decoded, so corrupted frames
    // rarely stop a run early.
    EXPECT_GT(frames, 1000);
}

}  // namespace
