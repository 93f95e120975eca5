// The 8 kHz output variant: mu-law coding, output lengths, formats and set-up.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/int_fixtures.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/layer3.h"
#include "tunemelt/mpeg_header.h"
#include "tunemelt/mulaw.h"
#include "tunemelt/pcm_output.h"

namespace {

const DecoderVariant muLawVariant = {InitDecoderMuLaw, GetDecoderInfoMuLaw, DecodeFrameMuLaw};

TEST(MuLaw, LinearToMuLawValues) {
    struct Case {
        int sample;
        uint8_t code;
    } cases[] = {{0, 0xFF},      {1, 0xFE},    {-1, 0x7E},    {100, 0xDF},
                 {8031, 0x80},   {9000, 0x80}, {32767, 0x80}, {-8031, 0x00},
                 {-20000, 0x00}, {31, 0xEF},   {-100, 0x5F}};
    for (const Case& c : cases) EXPECT_EQ(LinearToMuLaw(c.sample), c.code) << c.sample;
    BuildMuLawTable();
    EXPECT_EQ(muLawTable[4096], 0xFF);
    EXPECT_EQ(muLawTable[4096 + 50], LinearToMuLaw(100));
    EXPECT_EQ(muLawTable[0], 0x00);
}

// Output samples per second of input at every rate, from silent Layer I frames.
TEST(MuLaw, OutputLengths) {
    struct Case {
        int id, samplingIndex;
        int rate;
        int perSecond;
    } cases[] = {{1, 1, 48000, 8000}, {1, 2, 32000, 8000}, {0, 1, 24000, 8000},
                 {0, 2, 16000, 8000}, {1, 0, 44100, 8018}, {0, 0, 22050, 8018}};
    for (const Case& c : cases) {
        const int frames = 200;
        std::vector<uint8_t> stream = MakeToneLayer1Stream(frames, c.id, c.samplingIndex, 6, 3, 0);
        VariantRun run = RunVariant(muLawVariant, stream, 0, 4, 22050);
        ASSERT_TRUE(run.initialised);
        EXPECT_EQ(run.info.sampleRate, 8000);
        EXPECT_EQ(run.info.bitsPerSample, 16);
        EXPECT_EQ(run.info.channels, 1);
        EXPECT_EQ(run.info.encoding, 0);
        size_t samples = run.output.size() / 2;
        // Every output position before the last 8 eighths of the last frame is written.
        const int reduction = c.id ? 2 : 1;
        const int span = 8 * (384 >> reduction);
        const int step = (c.rate / 1000) >> reduction;
        EXPECT_EQ(samples, static_cast<size_t>((frames * span - 8 + step - 1) / step));
        double seconds = frames * 384.0 / c.rate;
        // Samples a second, but for the one sample that waits for a frame after the last.
        EXPECT_EQ(static_cast<int>((samples + 1) / seconds), c.perSecond) << c.rate;
    }
}

// The three formats carry the same interpolated samples.
TEST(MuLaw, FormatsAgree) {
    layer3InitRoutine = InitLayer3;
    layer3FrameRoutine = DecodeLayer3Frame;
    for (const char* name : {"mpeg1_44k_joint.mp3", "mpeg2_22k_stereo.mp3"}) {
        std::vector<uint8_t> stream = ReadFileBytes(Layer3StreamPath(name));
        VariantRun linear = RunVariant(muLawVariant, stream, 0, 4, 22050);
        VariantRun eightBit = RunVariant(muLawVariant, stream, 0, 8, 22050);
        VariantRun coded = RunVariant(muLawVariant, stream, 0, 12, 22050);
        ASSERT_TRUE(linear.initialised);
        EXPECT_EQ(eightBit.info.bitsPerSample, 8);
        EXPECT_EQ(coded.info.bitsPerSample, 8);
        EXPECT_EQ(coded.info.encoding, 10);
        std::vector<int16_t> samples = AsSamples(linear.output);
        ASSERT_EQ(eightBit.output.size(), samples.size());
        ASSERT_EQ(coded.output.size(), samples.size());
        ASSERT_GT(samples.size(), 2000u);
        double energy = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_EQ(eightBit.output[i], static_cast<uint8_t>((samples[i] >> 8) + 128));
            ASSERT_EQ(coded.output[i], LinearToMuLaw(2 * (samples[i] >> 3)));
            energy += static_cast<double>(samples[i]) * samples[i];
        }
        EXPECT_GT(energy / samples.size(), 1e6);  // the signal, not silence
        // Channel handling 1, 2 or 3 selects the mix or one channel; 0 mixes too.
        VariantRun left = RunVariant(muLawVariant, stream, 0, 6, 22050);
        VariantRun mixed = RunVariant(muLawVariant, stream, 0, 5, 22050);
        EXPECT_EQ(mixed.output, linear.output);
        EXPECT_EQ(left.output.size(), linear.output.size());
        EXPECT_NE(left.output, linear.output);
    }
}

// Output sample k lies k x step eighths of a sample after the first decoded sample and is
// interpolated between its two neighbours, across frame boundaries too: the decoder runs at
// the given reduction, one channel, 3200 Hz limit.
TEST(MuLaw, InterpolatesDecodedSamples) {
    layer3InitRoutine = InitLayer3;
    layer3FrameRoutine = DecodeLayer3Frame;
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        int reduction;
        int step;
        int frameLength;
    } cases[] = {
        {"44.1 kHz layer I", MakeToneLayer1Stream(30, 1, 0, 6, 3, 4), 2, 11, 96},
        {"32 kHz layer I", MakeToneLayer1Stream(30, 1, 2, 6, 3, 4), 2, 8, 96},
        {"22.05 kHz layer I", MakeToneLayer1Stream(30, 0, 0, 6, 3, 4), 1, 11, 192},
        {"48 kHz layer I", MakeToneLayer1Stream(30, 1, 1, 6, 3, 4), 2, 12, 96},
        {"44.1 kHz layer III", ReadFileBytes(Layer3StreamPath("mpeg1_44k_stereo.mp3")), 2, 11, 288},
        {"22.05 kHz layer III", ReadFileBytes(Layer3StreamPath("mpeg2_22k_stereo.mp3")), 1, 11,
         288},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pcm;
        int frames = 0;
        ASSERT_TRUE(DecodeStream(c.stream, c.reduction, 1, 3200, &pcm, &frames)) << c.name;
        std::vector<int16_t> x = AsSamples(pcm);
        ASSERT_EQ(x.size(), static_cast<size_t>(frames * c.frameLength)) << c.name;
        std::vector<int16_t> expected;
        // The sample between the last decoded one and the next frame waits for that frame.
        for (size_t p = 0; p < 8 * x.size() - 8; p += c.step) {
            const int i = static_cast<int>(p / 8);
            const int eighths = static_cast<int>(p % 8);
            expected.push_back(static_cast<int16_t>(x[i] + (((x[i + 1] - x[i]) * eighths) >> 3)));
        }
        VariantRun run = RunVariant(muLawVariant, c.stream, 0, 4, 22050);
        ASSERT_TRUE(run.initialised) << c.name;
        std::vector<int16_t> samples = AsSamples(run.output);
        ASSERT_EQ(samples.size(), expected.size()) << c.name;
        for (size_t k = 0; k < samples.size(); ++k) {
            ASSERT_EQ(samples[k], expected[k]) << c.name << ", output sample " << k << " of "
                                               << samples.size() << ", eighth " << k * c.step;
        }
    }
}

TEST(MuLaw, SetUp) {
    MpegFrameHeader header{};
    const uint8_t halfRate[4] = {0xFF, 0xE3, 0x40, 0xC4};  // 11-bit sync
    int size = ParseFrameHeader(halfRate, 4, &header);
    ASSERT_GT(size, 0);
    EXPECT_EQ(InitDecoderMuLaw(header, size, 0, 0, 12, 22050), 0);

    // The WAVE header of mu-law output carries format tag 7.
    std::vector<uint8_t> stream = MakeToneLayer1Stream(4, 1, 0, 6, 0, 4);
    VariantRun run = RunVariant(muLawVariant, stream, 0, 12, 22050);
    ASSERT_TRUE(run.initialised);
    char path[] = "/tmp/mulawXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WriteWaveHeader(fd, run.info.sampleRate, run.info.channels, run.info.bitsPerSample,
                              run.info.encoding),
              1);
    uint8_t bytes[44] = {};
    EXPECT_EQ(pread(fd, bytes, 44, 0), 44);
    close(fd);
    unlink(path);
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 7);
    EXPECT_EQ(bytes[22], 1);
    EXPECT_EQ(bytes[24] | bytes[25] << 8, 8000);
    EXPECT_EQ(bytes[34], 8);
}

}  // namespace
