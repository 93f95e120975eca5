// Small helpers used where .words files are expanded.
#pragma once
#include <cstdint>

// A resource number as a story constant: group in bits 22-31, type 16-21, index 0-15.
constexpr int32_t StoryResourceNumber(uint32_t group, uint32_t type, uint32_t index) {
    return static_cast<int32_t>((group << 22) | ((type & 0x3F) << 16) | (index & 0xFFFF));
}

// RES(...) as the rows of the registry see it: the number, marked as written with RES, so the
// data generator finds every resource constant without guessing from bit patterns. A value
// written with RES is RES(...) alone.
struct StoryResourceTag {
    int32_t number;
};
constexpr int32_t StoryWordValue(StoryResourceTag tagged) {
    return tagged.number;
}
constexpr int32_t StoryWordValue(int32_t value) {
    return value;
}
constexpr bool StoryWrittenAsResource(StoryResourceTag) {
    return true;
}
constexpr bool StoryWrittenAsResource(int32_t) {
    return false;
}

// The literal part of a saved word's key: KEY(k2, k3). Element i of an array has k3 + i.
struct StoryWordKey {
    uint32_t key2;
    uint32_t key3;
    constexpr StoryWordKey(uint32_t k2, uint32_t k3) : key2(k2), key3(k3) {}
};
