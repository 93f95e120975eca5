/*
 * Bits are taken most significant first from a 64-bit holding word, refilled eight bytes at once
 * away from the end and byte by byte near it; reading past the end sets overrun instead.
 */
#include "tunemelt/bit_reader.h"

#include <cstring>

void InitBitReader(BitReader& reader, const uint8_t* pos, const uint8_t* end) {
    reader.pos = pos;
    reader.end = end;
    reader.bits = 0;
    reader.bitsHeld = 0;
    reader.overrun = 0;
}

void RefillBitReader(BitReader& reader, int n) {
    if (reader.end - reader.pos >= 8) {
        uint64_t word;
        std::memcpy(&word, reader.pos, 8);
        // Bits of the next bytes fall below the counted ones. They are loaded again at the same
        // place next time, so the OR leaves them unchanged.
        reader.bits |= __builtin_bswap64(word) >> reader.bitsHeld;
        // Counts only whole bytes that fit: with 5 bits held, (63-5)>>3 = 7 bytes, giving 61 bits.
        int bytes = (63 - reader.bitsHeld) >> 3;
        reader.pos += bytes;
        reader.bitsHeld += 8 * bytes;
        return;
    }
    while (reader.bitsHeld <= 48 && reader.pos < reader.end) {
        reader.bits |= static_cast<uint64_t>(*reader.pos++) << (56 - reader.bitsHeld);
        reader.bitsHeld += 8;
    }
    // The bits below the last byte are 0.
    if (reader.bitsHeld < n) {
        reader.overrun = 1;
        reader.bitsHeld = n;
    }
}

void SkipBits(BitReader& reader, int n) {
    if (n <= 0) return;
    if (n <= reader.bitsHeld) {
        reader.bits <<= n;
        reader.bitsHeld -= n;
        return;
    }
    n -= reader.bitsHeld;
    reader.bits = 0;
    reader.bitsHeld = 0;
    // Bits beyond the held ones are skipped by moving pos. For example, 20 bits with 4 held skip 2
    // whole bytes and read no rest.
    int whole = n / 8;
    if (whole > reader.end - reader.pos) {
        reader.pos = reader.end;
        reader.overrun = 1;
    } else {
        reader.pos += whole;
    }
    int rest = n % 8;
    if (rest) ReadBits(reader, rest);
}

bool BitReaderOverrun(const BitReader& reader) {
    return reader.overrun != 0;
}
