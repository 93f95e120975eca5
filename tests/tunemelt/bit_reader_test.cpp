// The frame bit reader: bits most significant first, across the eight-byte top-ups and the
// byte-by-byte end of the buffer, zeros beyond the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tunemelt/bit_reader.h"

namespace {

// Bit i of the bytes, 0 past their end.
int BitAt(const std::vector<uint8_t>& bytes, size_t i) {
    return i / 8 < bytes.size() ? (bytes[i / 8] >> (7 - i % 8)) & 1 : 0;
}

uint32_t Expected(const std::vector<uint8_t>& bytes, size_t at, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 1) | BitAt(bytes, at + k);
    return v;
}

struct ReadCase {
    size_t bytes;
    int seed;
};

// Reads and skips of random widths run past the end of buffers shorter and longer than a
// top-up; the reader is told of the overrun only once a read needs bytes it does not have.
TEST(BitReader, ReadsAndSkipsMatchTheBitsAndZerosAfterTheEnd) {
    const ReadCase cases[] = {{0, 1}, {3, 2}, {8, 3}, {13, 4}, {40, 5}};
    for (const ReadCase& c : cases) {
        std::mt19937 random(c.seed);
        std::vector<uint8_t> bytes(c.bytes);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        BitReader reader;
        InitBitReader(reader, bytes.data(), bytes.data() + bytes.size());
        size_t at = 0;
        while (at < 8 * c.bytes + 80) {
            int n = static_cast<int>(random() % 33);
            bool overrunBefore = BitReaderOverrun(reader);
            if (random() % 4 == 0) {
                SkipBits(reader, n);
            } else {
                ASSERT_EQ(ReadBits(reader, n), Expected(bytes, at, n))
                    << c.bytes << " bytes, bit " << at << ", width " << n;
            }
            at += n;
            if (!overrunBefore && n > 0) {
                EXPECT_EQ(BitReaderOverrun(reader), at > 8 * c.bytes) << c.bytes << " " << at;
            }
        }
        EXPECT_TRUE(BitReaderOverrun(reader));
    }
}

}  // namespace
