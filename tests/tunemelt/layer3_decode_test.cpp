// Layer III streams made by an independent encoder, decoded and compared with an independent
// decoder's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/layer3.h"

namespace {

// One checked-in stream, and the features its stats must show.
struct StreamCase {
    const char* name;
    int channels;
    bool wantShort;     // the stream has short blocks with start and stop windows
    bool wantMs;        // mid-side frames
    bool wantBitRates;  // frames of more than one length
};

// Cases print as their names in test names and failure messages.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

const StreamCase streamCases[] = {
    {"mpeg1_44k_stereo", 2, false, false, false},
    {"mpeg1_44k_joint", 2, false, true, false},
    {"mpeg1_44k_transients", 1, true, false, false},
    {"mpeg1_44k_vbr", 2, false, false, true},
    {"mpeg2_22k_stereo", 2, false, false, false},
    {"mpeg2_22k_joint_transients", 2, true, false, false},
    {"mpeg2_16k_mono", 1, false, false, false},
    {"mpeg25_11k_joint", 2, false, false, false},
    {"mpeg25_8k_transients", 1, true, false, false},  // 8 kHz short-block bands
};

class Layer3Stream : public testing::TestWithParam<StreamCase> {};

// Each stream is decoded once per synthesis path. Each decode must match the float reference in
// length, with SNR of at least 80 dB, PSNR of at least 100 dB and no sample more than 1.0 off.
TEST_P(Layer3Stream, MatchesReferenceDecode) {
    const StreamCase& c = GetParam();
    std::vector<uint8_t> stream = ReadFileBytes(Layer3StreamPath(std::string(c.name) + ".mp3"));
    std::vector<float> reference =
        ReadFloatReference(Layer3StreamPath(std::string(c.name) + ".f32"));
    ASSERT_FALSE(stream.empty());
    ASSERT_FALSE(reference.empty());
    Layer3StreamStats stats;
    for (int path : SynthesisPaths()) {
        SCOPED_TRACE("synthesis path " + std::to_string(path));
        ForcedSynthesisPath forced(path);
        // stats is cleared for every path, so the feature checks after the loop use the last
        // path's decode.
        stats = {};
        std::vector<int16_t> ours = AsSamples(DecodeLayer3Stream(stream, 0, 0, 22050, &stats));
        EXPECT_EQ(ours.size(), reference.size());
        SignalComparison r = CompareToReference(ours, reference);
        std::printf(
            "%-28s path %d frames %3d short %3d start/stop %3d ms %3d reservoir %3d silent %d "
            "lengths %d: SNR %.1f dB PSNR %.1f dB max error %.2f\n",
            c.name, path, stats.frames, stats.shortGranules, stats.startStopGranules,
            stats.msFrames, stats.reservoirFrames, stats.silentFrames, stats.bitRates, r.snrDb,
            r.psnrDb, r.maxError);
        EXPECT_GE(r.snrDb, 80.0);
        EXPECT_GE(r.psnrDb, 100.0);
        EXPECT_LE(r.maxError, 1.0);
    }
    // Every stream must carry data in the bit reservoir in at least one frame.
    EXPECT_GT(stats.reservoirFrames, 0);
    if (c.wantShort) {
        EXPECT_GT(stats.shortGranules, 0);
        EXPECT_GT(stats.startStopGranules, 0);
    }
    if (c.wantMs) {
        EXPECT_GT(stats.msFrames, 0);
    }
    if (c.wantBitRates) {
        // Frames of more than one length must appear in the variable-rate stream.
        EXPECT_GT(stats.bitRates, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, Layer3Stream, testing::ValuesIn(streamCases),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
