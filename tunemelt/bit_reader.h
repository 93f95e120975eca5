// Frame bit reader: most significant bit first, never reads past its end.
#pragma once
#include <cstdint>

struct BitReader {
    const uint8_t* pos;
    const uint8_t* end;
    int32_t bitsHeld;  // 0-32
    uint32_t accumulator;
    uint32_t lastValue;
    int32_t overrun;  // 1 once bytes beyond the end were asked for
};

void InitBitReader(BitReader& reader, const uint8_t* pos, const uint8_t* end);
// The next n bits (n up to 25); bytes beyond the end read as 0.
uint32_t ReadBits(BitReader& reader, int n);
void SkipBits(BitReader& reader, int n);
// True once a read has needed bytes beyond the end.
bool BitReaderOverrun(const BitReader& reader);
