// Small helpers used where .words files are expanded.
#pragma once
#include <cstdint>

// A resource number as a story constant: group in bits 22-31, type 16-21, index 0-15.
constexpr int32_t StoryResourceNumber(uint32_t group, uint32_t type, uint32_t index) {
    return static_cast<int32_t>((group << 22) | ((type & 0x3F) << 16) | (index & 0xFFFF));
}

// The literal part of a saved word's key: KEY(k2, k3). Element i of an array has k3 + i.
struct StoryWordKey {
    uint32_t key2;
    uint32_t key3;
    constexpr StoryWordKey(uint32_t k2, uint32_t k3) : key2(k2), key3(k3) {}
};
