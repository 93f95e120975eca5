// Frame header parsing, frame lengths, bit rates and the free-format search.
#include <gtest/gtest.h>

#include <vector>

#include "tunemelt/mpeg_header.h"

namespace {

struct HeaderCase {
    uint8_t bytes[4];
    int length;
    int bitRate;
};

const HeaderCase headerCases[] = {
    {{0xFF, 0xFB, 0x90, 0x64}, 417, 128000},  // MPEG-1 Layer III 128 kbit/s 44.1 kHz
    {{0xFF, 0xFD, 0x14, 0xC0}, 96, 32000},    // Layer II 32 kbit/s 48 kHz
    {{0xFF, 0xFD, 0xA0, 0x00}, 626, 192000},  // Layer II 192 kbit/s 44.1 kHz
    {{0xFF, 0xFF, 0xE0, 0xC0}, 484, 448000},  // Layer I 448 kbit/s 44.1 kHz
    {{0xFF, 0xF7, 0x80, 0x00}, 276, 128000},  // Layer I id 0: 4 x (240 x 128 / 441)
    {{0xFF, 0xF3, 0x80, 0x00}, 208, 64000},   // Layer III id 0: 1440 x 64 / 441
    {{0xFF, 0xE3, 0x80, 0x00}, 417, 64000},   // 11-bit sync: 2880 x 64 / 441
    {{0xFF, 0xF9, 0x90, 0x64}, 0, 0},         // layer field 0
    {{0xFF, 0xFD, 0xF0, 0x00}, 0, 0},         // bit-rate index 15
    {{0xFE, 0xFD, 0x90, 0x00}, 0, 0},         // first byte not 0xFF
    {{0xFF, 0xDD, 0x90, 0x00}, 0, 0},         // second byte's top nibble 0xD
};

TEST(FrameHeader, LengthAndBitRateByTable) {
    for (const HeaderCase& c : headerCases) {
        MpegFrameHeader h;
        int bitRate = -1;
        EXPECT_EQ(ParseFrameHeaderAndBitRate(c.bytes, 4, &h, &bitRate), c.length)
            << std::hex << int(c.bytes[1]) << " " << int(c.bytes[2]);
        EXPECT_EQ(bitRate, c.bitRate) << std::hex << int(c.bytes[1]) << " " << int(c.bytes[2]);
    }
}

TEST(FrameHeader, FieldsFromBits) {
    const uint8_t bytes[4] = {0xFF, 0xE2, 0x4B, 0x7E};
    MpegFrameHeader h;
    ParseFrameHeader(bytes, 4, &h);
    EXPECT_EQ(h.syncKind, 2);
    EXPECT_EQ(h.id, 0);
    EXPECT_EQ(h.layer, 1);
    EXPECT_EQ(h.protection, 0);
    EXPECT_EQ(h.bitRateIndex, 4);
    EXPECT_EQ(h.samplingIndex, 2);
    EXPECT_EQ(h.padding, 1);
    EXPECT_EQ(h.privateBit, 1);
    EXPECT_EQ(h.mode, 1);
    EXPECT_EQ(h.modeExtension, 3);
    EXPECT_EQ(h.copyright, 1);
    EXPECT_EQ(h.original, 1);
    EXPECT_EQ(h.emphasis, 2);
}

TEST(FrameHeader, TooFewBytesGiveNoHeader) {
    const uint8_t bytes[4] = {0xFF, 0xFB, 0x90, 0x64};
    MpegFrameHeader h;
    EXPECT_EQ(ParseFrameHeader(bytes, 3, &h), 0);
}

// Free-format Layer II frames of the given length, headers FF FD 00 00 (padding none).
std::vector<uint8_t> FreeFormatStream(int length, int frames) {
    std::vector<uint8_t> s(static_cast<size_t>(length) * frames, 0x11);
    for (int f = 0; f < frames; f++) {
        uint8_t* p = s.data() + static_cast<size_t>(f) * length;
        p[0] = 0xFF;
        p[1] = 0xFD;
        p[2] = 0x00;
        p[3] = 0x00;
    }
    return s;
}

TEST(FreeFormat, RepeatingHeadersGiveTheirDistance) {
    std::vector<uint8_t> s = FreeFormatStream(600, 10);
    MpegFrameHeader h;
    int bitRate;
    EXPECT_EQ(ParseFrameHeaderAndBitRate(s.data(), static_cast<int>(s.size()), &h, &bitRate), 600);
    EXPECT_EQ(bitRate, 600 * 1000 * 882 / 2880);
}

TEST(FreeFormat, NeedsAFurtherHeader) {
    std::vector<uint8_t> s = FreeFormatStream(600, 1);
    MpegFrameHeader h;
    EXPECT_EQ(ParseFrameHeader(s.data(), static_cast<int>(s.size()), &h), 0);
}

TEST(FreeFormat, CandidateRefusedWhenAChainHeaderDiffers) {
    std::vector<uint8_t> s = FreeFormatStream(600, 10);
    s[1800 + 1] = 0xFC;  // the fourth header breaks the chain of 600
    MpegFrameHeader h;
    // 600 matches at 600 and 1200, then fails at 1800; the next candidate starts at 601 and
    // finds 1200, whose chain (2400, 3600, 4800) never visits 1800 and leaves the 5997 bytes
    // searched at 6000.
    EXPECT_EQ(ParseFrameHeader(s.data(), static_cast<int>(s.size()), &h), 1200);
}

// The search looks at the first 10000 bytes only: a chain header that breaks beyond them is
// never seen, one that breaks before them refuses the candidate.
TEST(FreeFormat, SearchEndsAtTenThousandBytes) {
    struct Case {
        int broken;    // the header that breaks the chain of 600
        int expected;  // the length found
    } cases[] = {
        {10200, 600},  // 600 matches up to 9600, and 10200 lies beyond the search
        {9600, 1800},  // 600 and 1200 both meet 9600; 1800's chain leaves the search at 10800
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> s = FreeFormatStream(600, 20);
        s[c.broken + 1] = 0xFC;
        MpegFrameHeader h;
        EXPECT_EQ(ParseFrameHeader(s.data(), static_cast<int>(s.size()), &h), c.expected)
            << c.broken;
    }
}

TEST(FindFrameHeader, SkipsToTheFirstSync) {
    const uint8_t bytes[8] = {0x00, 0x12, 0xFF, 0x00, 0xFF, 0xFB, 0x90, 0x64};
    MpegFrameHeader h;
    int bitRate, skipped;
    EXPECT_EQ(FindFrameHeader(bytes, 8, &h, &bitRate, &skipped), 417);
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(FindFrameHeader(bytes, 5, &h, &bitRate, &skipped), 0);
}

}  // namespace
