#include "tunemelt/bit_reader.h"

void InitBitReader(BitReader& reader, const uint8_t* pos, const uint8_t* end) {
    reader.pos = pos;
    reader.end = end;
    reader.bitsHeld = 0;
    reader.accumulator = 0;
    reader.lastValue = 0;
    reader.overrun = 0;
}

static inline uint32_t NextByte(BitReader& reader) {
    if (reader.pos < reader.end) return *reader.pos++;
    reader.overrun = 1;
    return 0;
}

uint32_t ReadBits(BitReader& reader, int n) {
    while (reader.bitsHeld < n && reader.bitsHeld <= 24) {
        reader.accumulator = (reader.accumulator << 8) | NextByte(reader);
        reader.bitsHeld += 8;
    }
    if (n <= 0) return reader.lastValue = 0;
    reader.bitsHeld -= n;
    uint32_t value = (reader.accumulator >> reader.bitsHeld) & ((n == 32) ? ~0u : ((1u << n) - 1));
    reader.lastValue = value;
    return value;
}

void SkipBits(BitReader& reader, int n) {
    if (n <= 0) return;
    if (n <= reader.bitsHeld) {
        reader.bitsHeld -= n;
        return;
    }
    n -= reader.bitsHeld;
    reader.bitsHeld = 0;
    int whole = n / 8;
    if (whole > reader.end - reader.pos) {
        reader.pos = reader.end;
        reader.overrun = 1;
    } else {
        reader.pos += whole;
    }
    int rest = n % 8;
    if (rest) {
        reader.accumulator = NextByte(reader);
        reader.bitsHeld = 8 - rest;
    }
}

bool BitReaderOverrun(const BitReader& reader) {
    return reader.overrun != 0;
}
