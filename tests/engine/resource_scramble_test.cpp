#include <bit>
#include <cstring>

#include "engine/memory.h"
#include "tests/engine/resource_test_env.h"

namespace {

// Inverse of UnscrambleResourceBlock: the passes in reverse order, each run the same way
// round, making the word that the unscrambler turns into the given one.
void ScrambleBlock(uint32_t* block, uint32_t n, const uint32_t key[4]) {
    const uint32_t keys[4] = {key[3], key[2], key[1], key[0]};
    for (int pass = 3; pass >= 0; pass--) {
        bool backwards = pass % 2 == 0;
        uint32_t k = keys[pass];
        for (uint32_t c = n; c >= 1; c--) {
            uint32_t i = backwards ? c - 1 : n - c;
            k ^= c;
            uint32_t plain = block[i];
            block[i] = plain + k;
            k = std::rotl(~k, 1) + plain;
        }
    }
}

std::vector<uint32_t> Words(size_t n, uint32_t seed) {
    std::vector<uint8_t> bytes = FixtureBytes(n * 4, seed);
    std::vector<uint32_t> words(n);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

// Values worked out by hand from the two unscramblers' formulas, independently of the code.
TEST(ResourceScrambleTest, KnownBlocks) {
    // One word: each pass subtracts its key XOR the counter 1 (the later steps change only k).
    // 0x100 - 0x81 - 0x41 - 0x21 - 0x11 = 0xC.
    uint32_t one = 0x100;
    UnscrambleResourceBlock(&one, 1, 0x10, 0x20, 0x40, 0x80);
    EXPECT_EQ(one, 0xCu);

    struct Case {
        std::vector<uint32_t> scrambled, plain;
    };
    const Case blocks[] = {
        {{0x00000000, 0x00000001, 0xFFFFFFFF, 0x80000000},
         {0x400ACCE4, 0xF3132CB4, 0x95B54934, 0x449088E7}},
        {{0x00000000}, {0x202EFBAD}},  // 0 - 1 - 0xFFFFFFFE - 0x01234566 - 0xDEADBEEE
    };
    const uint32_t key[4] = {0xDEADBEEF, 0x01234567, 0xFFFFFFFF, 0};
    for (const Case& c : blocks) {
        std::vector<uint32_t> data = c.scrambled;
        UnscrambleResourceBlock(data.data(), static_cast<uint32_t>(data.size()), key[0], key[1],
                                key[2], key[3]);
        EXPECT_EQ(data, c.plain);
        ScrambleBlock(data.data(), static_cast<uint32_t>(data.size()), key);  // the tests' helper
        EXPECT_EQ(data, c.scrambled);
    }

    // First variant, seeds 40100, 2, 3. First word: s1 = 157 * (40100 mod 401 = 0) - 3 * 100
    // = -300 = 0xFED4, s2 = 146 * 2 = 0x124, s3 = 142 * 3 = 0x1AA; high = (0x1AA + 0x124) XOR
    // 0xFED4 = 0xFC1A, low = (0xFED4 - 0x124) XOR 0x1AA = 0xFC1A.
    std::vector<uint32_t> words = {0, 0, 0x12345678};
    UnscrambleResourceData(words.data(), 3, 40100, 2, 3);
    EXPECT_EQ(words, (std::vector<uint32_t>{0xFC1AFC1A, 0x34F013D0, 0x0B185D64}));
}

TEST(ResourceScrambleTest, BlockUnscramblerUndoesItsInverse) {
    const uint32_t key[4] = {0xDEADBEEF, 0x01234567, 0xFFFFFFFF, 0};
    for (size_t n : {1u, 2u, 7u, 1000u}) {
        std::vector<uint32_t> plain = Words(n, static_cast<uint32_t>(n));
        std::vector<uint32_t> data = plain;
        ScrambleBlock(data.data(), static_cast<uint32_t>(n), key);
        EXPECT_NE(data, plain);
        UnscrambleResourceBlock(data.data(), static_cast<uint32_t>(n), key[0], key[1], key[2],
                                key[3]);
        EXPECT_EQ(data, plain) << n << " words";
    }
    // Every key matters.
    std::vector<uint32_t> plain = Words(16, 1);
    std::vector<uint32_t> scrambled = plain;
    ScrambleBlock(scrambled.data(), 16, key);
    for (int k = 0; k < 4; k++) {
        uint32_t other[4] = {key[0], key[1], key[2], key[3]};
        other[k] ^= 1;
        std::vector<uint32_t> data = scrambled;
        UnscrambleResourceBlock(data.data(), 16, other[0], other[1], other[2], other[3]);
        EXPECT_NE(data, plain) << "key " << k;
    }
}

TEST(ResourceScrambleTest, DataUnscramblerIsItsOwnInverseAndDependsOnEverySeed) {
    std::vector<uint32_t> plain = Words(500, 3);
    std::vector<uint32_t> data = plain;
    UnscrambleResourceData(data.data(), 500, 11, 22, 33);
    EXPECT_NE(data, plain);
    std::vector<uint32_t> once = data;
    UnscrambleResourceData(data.data(), 500, 11, 22, 33);
    EXPECT_EQ(data, plain);
    const uint16_t seeds[3][3] = {{12, 22, 33}, {11, 23, 33}, {11, 22, 34}};
    for (const auto& s : seeds) {
        std::vector<uint32_t> other = plain;
        UnscrambleResourceData(other.data(), 500, s[0], s[1], s[2]);
        EXPECT_NE(other, once);
    }
}

using ResourceScrambleLoadTest = ResourceTest;

// Marks a directory entry as scrambled with the given key bytes (directory bytes 8-15).
void Mark(ResourceDirEntry& e, const uint8_t keyBytes[8]) {
    std::memset(e.name, 0, sizeof e.name);
    e.name[1] = static_cast<char>(scrambleMarker);
    std::memcpy(e.name + 4, keyBytes, 8);
}

TEST_F(ResourceScrambleLoadTest, MarkedEntriesAreUnscrambledOnEveryLoad) {
    struct Case {
        const char* what;
        uint8_t key[8];  // bytes 8-15 of the entry; bytes 14-15 select the variant
        size_t size;
    };
    const Case cases[] = {
        {"block variant", {1, 2, 3, 4, 5, 6, 7, 8}, 4003},
        {"data variant", {9, 0, 8, 0, 7, 0, 0, 0}, 1002},
        {"shorter than a word", {1, 2, 3, 4, 5, 6, 7, 8}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> plain = FixtureBytes(c.size, 5);
        std::vector<uint8_t> stored = plain;
        uint32_t words = static_cast<uint32_t>(c.size / 4);
        std::vector<uint32_t> w(words + 1);  // never empty, for memcpy
        std::memcpy(w.data(), stored.data(), words * 4);
        uint16_t selector;
        std::memcpy(&selector, c.key + 6, 2);
        if (selector != 0) {
            uint32_t k1, k2;
            std::memcpy(&k1, c.key, 4);
            std::memcpy(&k2, c.key + 4, 4);
            const uint32_t key[4] = {k1, k2, k1 + k2, k1 ^ k2};
            ScrambleBlock(w.data(), words, key);
        } else {
            uint16_t s[3];
            std::memcpy(s, c.key, 6);
            UnscrambleResourceData(w.data(), words, s[0], s[1], s[2]);
        }
        std::memcpy(stored.data(), w.data(), words * 4);

        ResourceFixtureFolder data;
        ResourceFixture fixture;
        ResourceNumber n = MakeResourceNumber(9, rtSprite, 1);
        fixture.Add(n, stored, 2);
        const uint8_t* key = c.key;
        fixture.patchDirectory = [key](std::vector<ResourceDirEntry>& entries) {
            Mark(entries[0], key);
        };
        ASSERT_EQ(fixture.Install(data.path), 1);
        for (int round = 0; round < 2; round++) {  // loaded again after being freed
            uint32_t size = 0;
            uint8_t* block = GetResource(n, &size);
            EXPECT_EQ(BlockBytes(block, size), plain);
            FreeAllResources();
        }
    }
}

}  // namespace
