// Frame bit reader: most significant bit first, never reads past its end.
#pragma once
#include <cstdint>

struct BitReader {
    const uint8_t* pos;  // next byte to take
    const uint8_t* end;
    uint64_t bits;  // unread bits at the top; below them, bits of the bytes that follow
    int32_t bitsHeld;
    int32_t overrun;  // 1 once bytes beyond the end were asked for
};

void InitBitReader(BitReader& reader, const uint8_t* pos, const uint8_t* end);
// Tops the reader up to at least n bits (n up to 32); bytes beyond the end read as 0.
void RefillBitReader(BitReader& reader, int n);
void SkipBits(BitReader& reader, int n);
// True once a read has needed bytes beyond the end.
bool BitReaderOverrun(const BitReader& reader);

// The next n bits (n up to 32).
inline uint32_t ReadBits(BitReader& reader, int n) {
    if (n <= 0) return 0;
    if (reader.bitsHeld < n) RefillBitReader(reader, n);
    uint32_t value = static_cast<uint32_t>(reader.bits >> (64 - n));
    reader.bits <<= n;
    reader.bitsHeld -= n;
    return value;
}
