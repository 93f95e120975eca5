// Random and mutated streams through the decoder, in buffers of their exact size, so that the
// sanitizers catch any read past the input or write past one frame's output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/conversion.h"
#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"

namespace {

// The QUIL_SOURCE_DIR environment variable overrides the compiled-in source directory. The file
// read is tests/tunemelt/data/<name>.mp2 below it.
std::vector<uint8_t> CheckedInLayer2(const char* name) {
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    return ReadWholeFile(std::string(source ? source : QUIL_SOURCE_DIR_DEFAULT) +
                         "/tests/tunemelt/data/" + name + ".mp2");
}

// Decodes frame after frame like the decode loop; the decoder sees only the bytes that remain.
void DecodeExactly(const std::vector<uint8_t>& stream, int reduction, int options) {
    size_t n = stream.size();
    // Exactly n bytes are allocated, so any read past the stream leaves the allocation. An empty
    // stream still gets one byte, so the pointer is valid, while the parser is told the length is
    // 0.
    std::unique_ptr<uint8_t[]> data(new uint8_t[n ? n : 1]);
    std::copy(stream.begin(), stream.end(), data.get());
    MpegFrameHeader header;
    int bitRate;
    int size = ParseFrameHeaderAndBitRate(data.get(), static_cast<int>(n), &header, &bitRate);
    // A zero or negative first-frame size ends the run before the decoder is set up.
    if (size <= 0) return;
    if (!InitDecoder(header, size, reduction, 0, options, 22050)) return;
    DecoderInfo info;
    GetDecoderInfo(&info);
    // The output buffer holds exactly one frame: valuesPerFrame times bytes per sample, e.g. 1152
    // values of 16 bits give 2304 bytes. A frame that writes more leaves the buffer.
    size_t frameOutput = static_cast<size_t>(info.valuesPerFrame) * (info.bitsPerSample / 8);
    std::unique_ptr<uint8_t[]> out(new uint8_t[frameOutput]);
    size_t pos = 0;
    // The loop keeps going while at least one first-frame size of bytes remains, as RunVariant
    // does.
    while (n - pos >= static_cast<size_t>(size)) {
        DecodeResult r = DecodeFrame(data.get() + pos, static_cast<int>(n - pos), out.get());
        // Stopping when nothing is consumed or more than the remaining bytes are claimed keeps pos
        // within n. Otherwise n - pos, a size_t, would wrap around.
        if (r.consumed <= 0 || static_cast<size_t>(r.consumed) > n - pos) break;
        ASSERT_LE(static_cast<size_t>(r.produced), frameOutput);
        pos += r.consumed;
    }
}

// Works on its own copy and applies one of four mutations chosen at random.
std::vector<uint8_t> Mutate(std::vector<uint8_t> s, std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(random)) {
        case 0:  // flip bytes
            // From 1 to 20 flips. Each XORs with a value from 1 to 255, so every hit changes its
            // byte.
            for (int i = 0, count = 1 + random() % 20; i < count && !s.empty(); i++) {
                s[random() % s.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            }
            break;
        case 1:  // truncate
            // The new length is drawn from 0 up to the full size, so an empty stream can result.
            s.resize(random() % (s.size() + 1));
            break;
        case 2:  // new header bits in the first frame
            if (s.size() > 4) {
                // OR-ing 0xE0 keeps the top three bits of byte 1 set, and byte 0 is left as it is.
                // The rest of the header is random.
                s[1] = static_cast<uint8_t>(0xE0 | (random() & 0x1F));
                s[2] = static_cast<uint8_t>(random());
                s[3] = static_cast<uint8_t>(random());
            }
            break;
        default:  // random bytes behind a plausible header
            for (size_t i = 4; i < s.size(); i++) s[i] = static_cast<uint8_t>(random());
            break;
    }
    return s;
}

TEST(DecoderFuzz, MutatedStreamsStayInsideTheirBuffers) {
    // The routine is cleared for these runs and put back at the end of the test.
    LayerInitRoutine savedInit = layer3InitRoutine;
    layer3InitRoutine = nullptr;
    std::vector<std::vector<uint8_t>> bases = {
        CheckedInLayer2("layer2_stereo_44k"),    CheckedInLayer2("layer2_lsf_mono_24k"),
        MakeLayer1Stream(6, 0, 0, 14, 30, 1),    MakeLayer1Stream(6, 1, 2, 9, 28, 2),
        MakeLayer1Stream(6, 3, 1, 14, 20, 3, 0),
    };
    for (const std::vector<uint8_t>& base : bases) ASSERT_FALSE(base.empty());
    // A fixed seed makes every run decode the same mutated streams.
    std::mt19937 random(20261214);
    const std::vector<int> paths = SynthesisPaths();
    for (int round = 0; round < 500; round++) {
        const std::vector<uint8_t>& base = bases[round % bases.size()];
        std::vector<uint8_t> s = Mutate(base, random);
        int options = static_cast<int>(random() % 16);
        int reduction = static_cast<int>(random() % 3);
        // Holds the forced synthesis path only for this round's decode, through its scope.
        ForcedSynthesisPath forced(paths[round % paths.size()]);
        DecodeExactly(s, reduction, options);
    }
    layer3InitRoutine = savedInit;
}

TEST(DecoderFuzz, MutatedFilesThroughTheDecodeLoop) {
    LayerInitRoutine savedInit = layer3InitRoutine;
    layer3InitRoutine = nullptr;
    std::vector<uint8_t> base = MakeLayer1Stream(8, 0, 0, 14, 30, 6);
    std::mt19937 random(7);
    TemporaryFolder folder("fuzzloop");
    CapturedConsole console;
    for (int round = 0; round < 40; round++) {
        ResetDriverState();
        WriteWholeFile("in.mp", Mutate(base, random));
        // DecodeToPcm works on the global inputHandle and outputHandle. They are set to -1 again
        // after closing.
        inputHandle = open("in.mp", O_RDONLY);
        outputHandle = open("out.pcm", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Every mutated file is expected to return 1; any errors go to the captured console.
        EXPECT_EQ(DecodeToPcm(0, 0, 0, 22050, 0), 1);
        close(inputHandle);
        close(outputHandle);
        inputHandle = outputHandle = -1;
    }
    layer3InitRoutine = savedInit;
}

}  // namespace
