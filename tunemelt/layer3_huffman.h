// Layer III Huffman code tables.
//
// A lookup table is an array of words: element 0 holds the number w of bits that index it,
// elements 1 .. 2^w its entries (nonzero count | x << 8 | y << 16 | code length << 24). An
// entry with code length 0 is a link: its low 24 bits are the element offset of a sub-table,
// counted from the current table's first element, indexed by the following bits.
#pragma once
#include <cstdint>

struct HuffmanTableInfo {
    const uint32_t* table;  // none for tables 0, 4 and 14
    int32_t linbits;
    int32_t kind;  // 0 no table, 1 single-level, 2 multi-level, 3 multi-level with linbits
};

extern const HuffmanTableInfo huffmanTables[32];
// Count1 table A by the next 6 bits: code length << 8 | vwxy.
extern const uint16_t count1TableA[64];
