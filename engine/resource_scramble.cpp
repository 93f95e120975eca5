// The two in-place unscramblers of resource data and the directory key slot.
#include <bit>
#include <cstring>

#include "engine/resource.h"
#include "engine/resource_internal.h"

// "QUILNOKEYSLOT..." as four little-endian words.
const uint32_t directoryKeyPlaceholder[4] = {0x4C495551, 0x454B4F4E, 0x4F4C5359, 0x2E2E2E54};
uint32_t directoryKeySlot[4] = {0x4C495551, 0x454B4F4E, 0x4F4C5359, 0x2E2E2E54};

namespace {

// One 16-bit generator of the first unscrambler: s := (a * (s mod m) - b * (s div m)) mod 65536.
struct ScrambleGenerator {
    uint32_t multiplier;
    uint32_t modulus;
    uint32_t factor;
};
constexpr ScrambleGenerator scrambleGenerators[3] = {
    {157, 401, 3},
    {146, 433, 11},
    {142, 449, 19},
};

uint16_t StepGenerator(uint16_t state, const ScrambleGenerator& g) {
    uint32_t s = state;
    uint32_t value = g.multiplier * (s % g.modulus) - g.factor * (s / g.modulus);
    return static_cast<uint16_t>(value & 0xFFFF);
}

}  // namespace

void UnscrambleResourceData(uint32_t* block, uint32_t words, uint16_t seed1, uint16_t seed2,
                            uint16_t seed3) {
    uint16_t s1 = seed1;
    uint16_t s2 = seed2;
    uint16_t s3 = seed3;
    for (uint32_t i = 0; i < words; i++) {
        s1 = StepGenerator(s1, scrambleGenerators[0]);
        s2 = StepGenerator(s2, scrambleGenerators[1]);
        s3 = StepGenerator(s3, scrambleGenerators[2]);
        uint32_t high = static_cast<uint16_t>((s3 + s2) ^ s1);
        uint32_t low = static_cast<uint16_t>(static_cast<uint16_t>(s1 - s2) ^ s3);
        block[i] ^= (high << 16) | low;
    }
}

void UnscrambleResourceBlock(uint32_t* block, uint32_t words, uint32_t k1, uint32_t k2, uint32_t k3,
                             uint32_t k4) {
    // Passes alternate direction: backwards with K4, forwards with K3, backwards with K2,
    // forwards with K1.
    const uint32_t keys[4] = {k4, k3, k2, k1};
    for (int pass = 0; pass < 4; pass++) {
        bool backwards = pass % 2 == 0;
        uint32_t k = keys[pass];
        for (uint32_t c = words; c >= 1; c--) {
            uint32_t i = backwards ? c - 1 : words - c;
            k ^= c;
            block[i] -= k;
            k = std::rotl(~k, 1);
            k += block[i];
        }
    }
}

void UnscrambleEntryData(const ResourceDirEntry& entry, uint8_t* block, uint32_t size) {
    // The keys lie in directory bytes 8-15 (name bytes 4-11): two 32-bit words, or three
    // 16-bit seeds followed by the 16-bit selector.
    uint32_t k1, k2;
    uint16_t seeds[3], selector;
    std::memcpy(&k1, entry.name + 4, 4);
    std::memcpy(&k2, entry.name + 8, 4);
    std::memcpy(seeds, entry.name + 4, 6);
    std::memcpy(&selector, entry.name + 10, 2);
    uint32_t words = size / 4;
    if (words == 0) return;
    auto* data = reinterpret_cast<uint32_t*>(block);  // memory blocks are word-aligned
    if (selector != 0) {
        UnscrambleResourceBlock(data, words, k1, k2, k1 + k2, k1 ^ k2);
    } else {
        UnscrambleResourceData(data, words, seeds[0], seeds[1], seeds[2]);
    }
}
