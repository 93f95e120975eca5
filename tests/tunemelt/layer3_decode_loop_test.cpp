// Layer III, the 8 kHz output and the integer decoder reached through DecodeToPcm's arguments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/int_fixtures.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/conversion.h"
#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder_registry.h"
#include "tunemelt/driver.h"

namespace {

struct LoopCase {
    const char* name;
    std::vector<uint8_t> (*stream)();
    int outputOptions, muLawRequest, fixedPointRequest;
    // An index into decoderVariants; InstallDecoders must fill that table before the cases use it.
    int variant;          // the variant expected to run, or -1 when the set-up refuses
    const char* message;  // expected error, or empty
};

std::vector<uint8_t> Stream22k() {
    return ReadFileBytes(Layer3StreamPath("mpeg2_22k_stereo.mp3"));
}
std::vector<uint8_t> Stream11k() {
    return ReadFileBytes(Layer3StreamPath("mpeg25_11k_joint.mp3"));
}
std::vector<uint8_t> StreamLayer2() {
    return ReadFileBytes(TunemeltDataPath("layer2_stereo_44k.mp2"));
}

// Variant 0 runs the plain decode, 1 the mu-law one, 2 the integer one and 3 the integer mu-law
// one. With options 3 the mu-law request falls back to variant 0. Refusals expect the internal
// error and an empty output.
const LoopCase loopCases[] = {
    {"layer3 as the tool runs it", Stream22k, 0, 0, 0, 0, ""},
    {"layer3 half sync", Stream11k, 0, 0, 0, 0, ""},
    {"layer3 mu-law", Stream22k, 12, 1, 0, 1, ""},
    {"layer3 8-bit at 8 kHz", Stream22k, 9, 1, 0, 1, ""},
    {"mu-law asked with options 3", Stream22k, 3, 1, 0, 0, ""},
    {"mu-law refuses the half sync", Stream11k, 12, 1, 0, -1, "INTERNAL ERROR 2"},
    {"integer layer2", StreamLayer2, 0, 0, 1, 2, ""},
    {"integer refuses layer3", Stream22k, 0, 0, 1, -1, "INTERNAL ERROR 2"},
    {"integer mu-law variant", StreamLayer2, 12, 1, 1, 3, ""},
};

// For each case, the expected bytes come from running the named variant directly with reduction 0.
// DecodeToPcm must then write exactly those bytes to out.pcm, or, for a refusal, print the message
// and write nothing.
TEST(Layer3DecodeLoop, VariantsThroughDecodeToPcm) {
    InstallDecoders();
    for (const LoopCase& c : loopCases) {
        std::vector<uint8_t> mpeg = c.stream();
        ASSERT_FALSE(mpeg.empty()) << c.name;
        std::vector<uint8_t> expected;
        if (c.variant >= 0) {
            VariantRun run =
                RunVariant(decoderVariants[c.variant], mpeg, 0, c.outputOptions, 22050);
            ASSERT_TRUE(run.initialised) << c.name;
            expected = run.output;
        }
        TemporaryFolder folder("layer3loop");
        CapturedConsole console;
        ResetDriverState();
        {
            // The stream goes through a real file because DecodeToPcm reads from the global
            // inputHandle.
            int fd = open("in.mp", O_WRONLY | O_CREAT | O_TRUNC, 0666);
            ASSERT_EQ(write(fd, mpeg.data(), mpeg.size()), static_cast<ssize_t>(mpeg.size()));
            close(fd);
        }
        inputHandle = open("in.mp", O_RDONLY);
        outputHandle = open("out.pcm", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // 1 is expected even when the set-up refuses; the refusal shows only in the console text
        // and the empty output.
        EXPECT_EQ(DecodeToPcm(0, c.outputOptions, c.muLawRequest, 22050, c.fixedPointRequest), 1);
        close(inputHandle);
        close(outputHandle);
        inputHandle = outputHandle = -1;
        std::vector<uint8_t> out = ReadFileBytes("out.pcm");
        std::string text = console.Text();
        if (c.message[0]) {
            EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
            EXPECT_TRUE(out.empty()) << c.name;
        } else {
            // errorCount must stay 0 for every accepted case.
            EXPECT_EQ(errorCount, 0) << c.name << ": " << text;
            EXPECT_EQ(out, expected) << c.name;
            EXPECT_FALSE(out.empty()) << c.name;
        }
    }
}

}  // namespace
