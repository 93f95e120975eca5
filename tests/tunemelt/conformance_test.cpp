// Our decoder against an independent floating-point decoder, judged by PSNR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/decoder.h"

namespace {

// Folder of checked-in streams and references. QUIL_SOURCE_DIR from the environment overrides the
// build's default when set.
std::string DataDirectory() {
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    return std::string(source ? source : QUIL_SOURCE_DIR_DEFAULT) + "/tests/tunemelt/data";
}

// ffmpeg drops the first frame of some joint-stereo streams (its parser waits for two frames
// with the same header); the outputs are then compared from its second frame on, end-aligned.
void ExpectMatchesReference(const std::vector<uint8_t>& mpeg, std::vector<int16_t> ref,
                            double minPsnr, int maxAllowed) {
    std::vector<uint8_t> pcm;
    int frames = 0;
    // Decodes at full rate with default output options and a 22050 Hz limit. frames counts the
    // decoded frames for the alignment below.
    ASSERT_TRUE(DecodeStream(mpeg, 0, 0, 22050, &pcm, &frames));
    std::vector<int16_t> ours = BytesToSamples(pcm.data(), pcm.size());
    // More than one frame, so the per-frame size below divides by a nonzero count.
    ASSERT_GT(frames, 1);
    // Values per frame, both channels together. For example, stereo Layer II gives 1152 x 2 =
    // 2304.
    size_t perFrame = ours.size() / frames;
    // ffmpeg's output is exactly one frame short when it dropped the first frame. Example: 10
    // frames of 2304 give 23040 of ours and 20736 of its; dropping 2 frames from ours and 1 from
    // its leaves 18432 each, end-aligned. Any other length difference fails the size assertion
    // below.
    if (ref.size() + perFrame == ours.size()) {
        ours.erase(ours.begin(), ours.begin() + static_cast<long>(2 * perFrame));
        ref.erase(ref.begin(), ref.begin() + static_cast<long>(perFrame));
    }
    ASSERT_EQ(ours.size(), ref.size());
    int maxError = 0;
    // Psnr also reports the largest single-sample difference through maxError. Both limits must
    // hold, so a high PSNR cannot hide one large outlier.
    double psnr = Psnr(ours, ref, &maxError);
    EXPECT_GE(psnr, minPsnr) << "max error " << maxError;
    EXPECT_LE(maxError, maxAllowed);
    // Stores the measured PSNR as a test property in gtest's recorded output.
    testing::Test::RecordProperty("psnr", std::to_string(psnr));
}

// Streams made by the standard encoders at test time.
struct EncodedCase {
    const char* name;
    // Arguments appended to the tone generator. Every OUT is replaced by the stream path before
    // the command runs.
    const char* command;  // OUT: the output file
};

// Cases print as their names in test names and failure messages.
void PrintTo(const EncodedCase& c, std::ostream* os) {
    *os << c.name;
}

// Shared ffmpeg prefix. lavfi's aevalsrc makes half a second of two channels, split at '|', each a
// sum of three sines up to 15000 Hz; every case appends its own output options.
const std::string tone =
    "ffmpeg -v error -nostdin -y -f lavfi -i "
    "\"aevalsrc=0.3*sin(2*PI*440*t)+0.2*sin(2*PI*3150*t)+0.1*sin(2*PI*9100*t)|"
    "0.3*sin(2*PI*660*t)+0.15*sin(2*PI*5300*t)+0.05*sin(2*PI*15000*t):d=0.5\" ";

const EncodedCase encodedCases[] = {
    {"ffmpeg_44k_stereo_192", "-ar 44100 -c:a mp2 -b:a 192k -f mp2 'OUT'"},
    {"ffmpeg_48k_stereo_64_tableC", "-ar 48000 -c:a mp2 -b:a 64k -f mp2 'OUT'"},
    {"ffmpeg_32k_stereo_96_tableD", "-ar 32000 -c:a mp2 -b:a 96k -f mp2 'OUT'"},
    {"ffmpeg_48k_mono_32_tableC", "-ar 48000 -ac 1 -c:a mp2 -b:a 32k -f mp2 'OUT'"},
    {"ffmpeg_22k_lsf_stereo", "-ar 22050 -c:a mp2 -b:a 96k -f mp2 'OUT'"},
    {"twolame_44k_joint_128", "-ar 44100 'OUT.wav' && twolame --quiet -m j -b 128 'OUT.wav' 'OUT'"},
    {"twolame_48k_mono_crc",
     "-ar 48000 -ac 1 'OUT.wav' && twolame --quiet -m m -p -b 96 'OUT.wav' 'OUT'"},
    {"twolame_24k_lsf_joint", "-ar 24000 'OUT.wav' && twolame --quiet -m j -b 64 'OUT.wav' 'OUT'"},
    {"twolame_32k_dual", "-ar 32000 'OUT.wav' && twolame --quiet -m d -b 192 'OUT.wav' 'OUT'"},
    {"twolame_44k_padded", "-ar 44100 'OUT.wav' && twolame --quiet -m s -d -b 112 'OUT.wav' 'OUT'"},
};

class EncodedStream : public testing::TestWithParam<EncodedCase> {};

TEST_P(EncodedStream, MatchesReferenceDecoder) {
    const EncodedCase& c = GetParam();
    if (!ToolAvailable("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    if (std::string(c.command).find("twolame") != std::string::npos && !ToolAvailable("twolame")) {
        GTEST_SKIP() << "twolame is not installed";
    }
    std::string dir = TempDirectory(c.name);
    std::string path = dir + "/stream.mp2";
    std::string command = c.command;
    // Replaces each OUT in turn, so 'OUT.wav' becomes the stream path plus ".wav" in the same
    // folder.
    for (size_t at; (at = command.find("OUT")) != std::string::npos;) command.replace(at, 3, path);
    ASSERT_TRUE(RunCommand(tone + command));
    std::vector<int16_t> ref;
    ASSERT_TRUE(ReferenceDecode(path, &ref));
    // 96 dB at least, and no 16-bit sample off by more than one unit.
    ExpectMatchesReference(ReadWholeFile(path), ref, 96, 1);
    std::filesystem::remove_all(dir);
}

// ffmpeg does not decode free format: the reference decodes the same frames with their
// bit-rate index set to that of the same length (192 kbit/s at 44.1 kHz, index 10).
TEST(FreeFormatStream, MatchesSameFramesWithBitRateIndex) {
    if (!ToolAvailable("ffmpeg") || !ToolAvailable("twolame")) {
        GTEST_SKIP() << "ffmpeg or twolame is not installed";
    }
    std::string dir = TempDirectory("freeformat");
    ASSERT_TRUE(RunCommand(tone + "-ar 44100 '" + dir + "/in.wav' && twolame --quiet -m s " +
                           "--freeformat -b 192 '" + dir + "/in.wav' '" + dir + "/free.mp2'"));
    std::vector<uint8_t> free = ReadWholeFile(dir + "/free.mp2");
    std::vector<uint8_t> indexed = free;
    MpegFrameHeader header;
    int length = ParseFrameHeader(free.data(), static_cast<int>(free.size()), &header);
    // 626 bytes is an unpadded 192 kbit/s frame at 44.1 kHz: 144 x 192000 / 44100 = 626.9, rounded
    // down. ParseFrameHeader must find this length in the free-format stream.
    ASSERT_EQ(length, 626);
    // Steps frame by frame: 626 bytes, plus one when the padding bit (bit 1 of the third header
    // byte) is set. Every frame must start with the 0xFF sync byte.
    for (size_t pos = 0; pos + 4 <= indexed.size(); pos += length + ((indexed[pos + 2] >> 1) & 1)) {
        ASSERT_EQ(indexed[pos], 0xFF);
        // Writes bit-rate index 10 into the high four bits of the third header byte and keeps the
        // sampling index, padding and private bits in the low four.
        indexed[pos + 2] = static_cast<uint8_t>((indexed[pos + 2] & 0x0F) | 0xA0);
    }
    WriteWholeFile(dir + "/indexed.mp2", indexed);
    std::vector<int16_t> ref;
    ASSERT_TRUE(ReferenceDecode(dir + "/indexed.mp2", &ref));
    // Our decoder gets the untouched free-format bytes; only the reference reads the indexed copy.
    ExpectMatchesReference(free, ref, 96, 1);
    std::filesystem::remove_all(dir);
}

// Names each instance after its case, giving test names such as
// LayerII/EncodedStream.MatchesReferenceDecoder/ffmpeg_44k_stereo_192.
INSTANTIATE_TEST_SUITE_P(LayerII, EncodedStream, testing::ValuesIn(encodedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Layer I streams from our own small encoder.
struct Layer1Case {
    const char* name;
    int mode;
    int samplingIndex;
    int bitRateIndex;
    int id;
    int subbands;  // below the frequency limit of 22050 Hz
};

// Cases print as their names in test names and failure messages.
void PrintTo(const Layer1Case& c, std::ostream* os) {
    *os << c.name;
}

// With id 0, sampling index 0 means 22050 Hz, the halved MPEG-2 low-sampling-frequency rate, as
// the lsf case's name shows.
const Layer1Case layer1Cases[] = {
    {"stereo_44k", 0, 0, 14, 1, 30},     {"joint_44k", 1, 0, 12, 1, 30},
    {"mono_32k", 3, 2, 10, 1, 30},       {"dual_48k", 2, 1, 14, 1, 29},
    {"lsf_stereo_22k", 0, 0, 14, 0, 31},
};

class Layer1Stream : public testing::TestWithParam<Layer1Case> {};

std::vector<uint8_t> MakeCaseStream(const Layer1Case& c) {
    // Eight frames per case. The fields go in as mode, sampling index, bit-rate index, subband
    // count and id.
    return MakeLayer1Stream(8, c.mode, c.samplingIndex, c.bitRateIndex, c.subbands, 7, c.id);
}

TEST_P(Layer1Stream, MatchesReferenceDecoder) {
    const Layer1Case& c = GetParam();
    std::vector<uint8_t> mpeg = MakeCaseStream(c);
    ASSERT_FALSE(mpeg.empty());
    std::string refPath = DataDirectory() + "/layer1_" + c.name + ".ref";
    std::vector<int16_t> ref;
    // Builds the reference with ffmpeg when TUNEMELT_REGENERATE is set or no .ref file exists.
    // Only with TUNEMELT_REGENERATE is the result kept, by copying stream.mp1.ref.raw from the
    // temporary folder into the data directory.
    if (std::getenv("TUNEMELT_REGENERATE") || !std::filesystem::exists(refPath)) {
        if (!ToolAvailable("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
        std::string dir = TempDirectory(std::string("l1_") + c.name);
        WriteWholeFile(dir + "/stream.mp1", mpeg);
        ASSERT_TRUE(ReferenceDecode(dir + "/stream.mp1", &ref));
        if (std::getenv("TUNEMELT_REGENERATE")) {
            WriteWholeFile(refPath, ReadWholeFile(dir + "/stream.mp1.ref.raw"));
        }
        std::filesystem::remove_all(dir);
    } else {
        // Otherwise the checked-in .ref file is read as 16-bit samples, so no tool is needed.
        std::vector<uint8_t> bytes = ReadWholeFile(refPath);
        ref = BytesToSamples(bytes.data(), bytes.size());
    }
    ExpectMatchesReference(mpeg, ref, 96, 1);
}

INSTANTIATE_TEST_SUITE_P(LayerI, Layer1Stream, testing::ValuesIn(layer1Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checked-in Layer II streams with reference decodes made once (data/make_streams.sh).
class CheckedInStream : public testing::TestWithParam<const char*> {};

TEST_P(CheckedInStream, MatchesCheckedInReference) {
    std::string base = DataDirectory() + "/" + GetParam();
    std::vector<uint8_t> mpeg = ReadWholeFile(base + ".mp2");
    std::vector<uint8_t> refBytes = ReadWholeFile(base + ".ref");
    // An empty read fails the case instead of comparing two empty sample lists.
    ASSERT_FALSE(mpeg.empty());
    ASSERT_FALSE(refBytes.empty());
    ExpectMatchesReference(mpeg, BytesToSamples(refBytes.data(), refBytes.size()), 96, 1);
}

// Each name gets .mp2 and .ref appended inside DataDirectory().
INSTANTIATE_TEST_SUITE_P(LayerII, CheckedInStream,
                         testing::Values("layer2_stereo_44k", "layer2_lsf_mono_24k"));

}  // namespace
