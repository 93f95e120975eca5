// Corrupt Layer III data never makes the decoder read or write outside its buffers (the
// tests run under the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/layer3.h"
#include "tunemelt/mpeg_header.h"

namespace {

const char* const fuzzStreams[] = {"mpeg1_44k_joint", "mpeg1_44k_transients", "mpeg2_22k_stereo",
                                   "mpeg2_22k_joint_transients", "mpeg25_11k_joint"};

// Output options and reductions tried in turn: both channels, mixed, left, right, 8-bit.
const int fuzzOptions[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {8, 0}, {9, 1}};

TEST(Layer3Fuzz, MutatedFramesDecodeWithinBounds) {
    std::mt19937 random(12345);
    int framesDecoded = 0;
    int streamIndex = 0;
    const std::vector<int> paths = SynthesisPaths();
    for (const char* name : fuzzStreams) {
        const std::vector<uint8_t> original =
            ReadFileBytes(Layer3StreamPath(std::string(name) + ".mp3"));
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < 40; ++round, ++streamIndex) {
            std::vector<uint8_t> stream = original;
            // Mutate the bytes behind a few headers (side information and main data) and a few
            // random bytes anywhere, keeping the first header so that the set-up succeeds.
            int mutations = 1 + static_cast<int>(random() % 24);
            for (int m = 0; m < mutations; ++m) {
                size_t at = 4 + random() % (stream.size() - 4);
                int kind = static_cast<int>(random() % 3);
                if (kind == 0) {
                    stream[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                } else if (kind == 1) {
                    stream[at] = static_cast<uint8_t>(random());
                } else {
                    size_t run = std::min<size_t>(stream.size() - at, 1 + random() % 40);
                    for (size_t i = 0; i < run; ++i)
                        stream[at + i] = static_cast<uint8_t>(random());
                }
            }
            const int* opt = fuzzOptions[streamIndex % 6];
            ForcedSynthesisPath forced(paths[streamIndex % paths.size()]);
            std::vector<int> consumed;
            std::vector<uint8_t> out =
                DecodeLayer3Stream(stream, opt[0], opt[1], 22050, nullptr, &consumed);
            framesDecoded += static_cast<int>(consumed.size());
            for (int c : consumed) {
                ASSERT_LE(c, static_cast<int>(stream.size()));
            }
        }
    }
    EXPECT_GT(framesDecoded, 2000);
}

TEST(Layer3Fuzz, RandomBytesBehindValidHeaders) {
    std::mt19937 random(777);
    const uint8_t headers[][4] = {
        {0xFF, 0xFB, 0x90, 0x44},  // MPEG-1 128 kbit/s 44.1 kHz joint stereo
        {0xFF, 0xFB, 0x90, 0xC4},  // single channel
        {0xFF, 0xF3, 0x80, 0x64},  // lower sampling frequency 64 kbit/s 22.05 kHz joint stereo
        {0xFF, 0xE3, 0x40, 0x44},  // 11-bit sync, 32 kbit/s 11.025 kHz
        {0xFF, 0xFA, 0x90, 0x00},  // with CRC, stereo
    };
    for (const auto& h : headers) {
        MpegFrameHeader header{};
        int size = ParseFrameHeader(h, 4, &header);
        ASSERT_GT(size, 0);
        std::vector<uint8_t> stream;
        for (int frame = 0; frame < 120; ++frame) {
            stream.insert(stream.end(), h, h + 4);
            for (int i = 4; i < size; ++i) stream.push_back(static_cast<uint8_t>(random()));
        }
        for (int options : {0, 1, 8}) {
            std::vector<int> consumed;
            DecodeLayer3Stream(stream, options, 0, 22050, nullptr, &consumed);
            // Random main data never refuses a frame: each is consumed at its full length.
            ASSERT_EQ(consumed.size(), 120u);
            for (int c : consumed) EXPECT_EQ(c, size);
        }
    }
}

// Free-format frames of 8000 bytes: main data appended to a reservoir filled past the keep
// limit must stay inside the reservoir.
TEST(Layer3Fuzz, LargeFreeFormatFramesStayInsideTheReservoir) {
    const int frameBytes = 8000;
    std::vector<uint8_t> frame(frameBytes, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;  // MPEG-1 Layer III, no CRC
    frame[2] = 0x00;  // free format, 44.1 kHz
    frame[3] = 0xC0;  // single channel
    MpegFrameHeader header{};
    ParseFrameHeader(frame.data(), 4, &header);
    ASSERT_TRUE(InitLayer3(header, frameBytes, 0, 0, 0, 22050));
    std::vector<uint8_t> out(4608);
    // Six 320 kbit/s frames fill the reservoir to just below the keep limit...
    std::vector<uint8_t> small(1044, 0);
    small[0] = 0xFF;
    small[1] = 0xFB;
    small[2] = 0xE0;
    small[3] = 0xC0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DecodeLayer3Frame(small.data(), 1044, out.data()).consumed, 1044);
    }
    EXPECT_LE(reservoirFill, reservoirKeepLimit);
    // ...and the free-format frames append almost 8000 bytes each on top.
    for (int i = 0; i < 3; ++i) {
        DecodeResult r = DecodeLayer3Frame(frame.data(), frameBytes, out.data());
        EXPECT_EQ(r.consumed, frameBytes);
        EXPECT_LE(reservoirFill, reservoirSize);
        if (i == 0) {
            EXPECT_GT(reservoirFill, 8192);
        }
    }
}

}  // namespace
