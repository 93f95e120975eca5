// PCM byte order and the WAVE header writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tunemelt/pcm_output.h"

namespace {

// Reads n bytes as a little-endian integer by going from the last byte to the first; bytes 44 33
// 22 11 give 0x11223344.
uint32_t Field(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

TEST(PcmOutput, ByteOrderOnThisHost) {
    SetPcmByteOrder(16);
    uint8_t buffer[5] = {1, 2, 3, 4, 5};
    // With a 16-bit setting, the test expects an odd count of 5 to be returned whole and the first
    // byte to stay in place.
    EXPECT_EQ(ConvertPcmByteOrder(buffer, 5), 5);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(GetPcmOutputError(), 0);
    uint8_t bytes[4];
    // Only the low 3 bytes are written, least significant first: 0x44, 0x33, 0x22.
    EXPECT_EQ(PutLittleEndian(bytes, 3, 0x11223344), 3);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[2], 0x22);
}

TEST(PcmOutput, WaveHeaders) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    int fd = fileno(f);
    // Encoding 3 is expected to fail and write nothing, so the file stays empty; encoding 10 gives
    // format tag 7.
    EXPECT_EQ(WriteWaveHeader(fd, 8000, 1, 8, 3), 0);
    EXPECT_EQ(lseek(fd, 0, SEEK_END), 0);
    ASSERT_EQ(WriteWaveHeader(fd, 8000, 1, 8, 10), 1);
    EXPECT_EQ(Field(waveHeader + 20, 2), 7u);
    // At 8 kHz mono with 8 bits, the byte rate is 8000 and the block size is 1.
    EXPECT_EQ(Field(waveHeader + 28, 4), 8000u);
    EXPECT_EQ(Field(waveHeader + 32, 2), 1u);
    std::vector<uint8_t> data(1000, 0x80);
    ASSERT_EQ(write(fd, data.data(), data.size()), 1000);
    // After 1000 data bytes, the RIFF size becomes 36 + 1000 = 1036 and the data size 1000, and
    // the file position is expected at 44 + 1000 = 1044.
    ASSERT_EQ(UpdateWaveHeader(fd, 1000), 1);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 1044);
    uint8_t header[44];
    ASSERT_EQ(pread(fd, header, 44, 0), 44);
    EXPECT_EQ(Field(header + 4, 4), 1036u);
    EXPECT_EQ(Field(header + 40, 4), 1000u);
    EXPECT_EQ(Field(header + 24, 4), 8000u);
    fclose(f);
}

// Linear PCM (encoding 0) gets format tag 1; the other fields follow rate, channels and bits.
TEST(PcmOutput, LinearWaveHeaderFields) {
    struct Case {
        int rate, channels, bits;
        uint32_t bytesPerSecond, blockSize;
    } cases[] = {{22050, 2, 16, 88200, 4}, {11025, 1, 8, 11025, 1}};
    for (const Case& c : cases) {
        FILE* f = tmpfile();
        ASSERT_NE(f, nullptr);
        int fd = fileno(f);
        ASSERT_EQ(WriteWaveHeader(fd, c.rate, c.channels, c.bits, 0), 1);
        uint8_t header[44];
        ASSERT_EQ(pread(fd, header, 44, 0), 44);
        fclose(f);
        EXPECT_EQ(std::memcmp(header, "RIFF", 4), 0);
        // With no data yet, the RIFF size is 44 - 8 = 36 and the data size at byte 40 is 0.
        EXPECT_EQ(Field(header + 4, 4), 36u);
        EXPECT_EQ(std::memcmp(header + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Field(header + 16, 4), 16u);
        EXPECT_EQ(Field(header + 20, 2), 1u) << c.rate;
        EXPECT_EQ(Field(header + 22, 2), static_cast<uint32_t>(c.channels));
        EXPECT_EQ(Field(header + 24, 4), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(Field(header + 28, 4), c.bytesPerSecond);
        EXPECT_EQ(Field(header + 32, 2), c.blockSize);
        EXPECT_EQ(Field(header + 34, 2), static_cast<uint32_t>(c.bits));
        EXPECT_EQ(std::memcmp(header + 36, "data", 4), 0);
        EXPECT_EQ(Field(header + 40, 4), 0u);
    }
}

}  // namespace
