// The polyphase synthesis: silence, rounding, saturation and the channel variants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tunemelt/synthesis.h"

namespace {

int16_t Sample(const std::vector<uint8_t>& out, int index) {
    int16_t v;
    std::memcpy(&v, out.data() + 2 * index, 2);
    return v;
}

TEST(Synthesis, ZeroBlocksGiveExactSilence) {
    std::vector<float> blocks(16 * 64, 0.0f);
    for (int eightBit : {0, 1}) {
        ResetSynthesis();
        std::vector<uint8_t> out(32 * 16 * 2 * 2, 0x55);
        subbandSynthesisVariants[15 * eightBit + 1](blocks.data(), out.data(), 16);
        size_t bytes = eightBit ? 32 * 16 * 2 : 32 * 16 * 2 * 2;
        for (size_t i = 0; i < bytes; i++) ASSERT_EQ(out[i], eightBit ? 128 : 0) << i;
    }
}

TEST(Synthesis, CosineFactorsAreBuiltOnce) {
    ResetSynthesis();
    EXPECT_EQ(cosinesPending, 0);
    EXPECT_FLOAT_EQ(GetCosineTable()[0], static_cast<float>(0.5 / std::cos(3.14159265358979 / 64)));
    EXPECT_FLOAT_EQ(GetCosineTable()[30], static_cast<float>(0.5 / std::cos(3.14159265358979 / 4)));
}

// Output 1 of a full-rate block reads the window tap -1/65536 against ring[17] (offset 0),
// so a ring value v there gives the windowed sum -v / 65536 exactly.
struct StoreCase {
    float ringValue;
    int sample16;
    int sample8;
};

const StoreCase storeCases[] = {
    {-2.5f * 65536, 2, 128}, {-3.5f * 65536, 4, 128}, {2.5f * 65536, -2, 127},
    {-1e12f, 32767, 255},    {1e12f, -32768, 0},      {-32767.0f * 65536, 32767, 255},
};

TEST(Synthesis, RoundsTiesToEvenAndSaturates) {
    ASSERT_FLOAT_EQ(synthesisWindow[16], -1.0f / 65536);
    for (const StoreCase& c : storeCases) {
        std::vector<float> ring(512, 0.0f);
        ring[17] = c.ringValue;
        std::vector<uint8_t> out(64);
        WindowBlock(0, 0, ring.data(), 0, out.data(), 1);
        EXPECT_EQ(Sample(out, 1), c.sample16) << c.ringValue;
        WindowBlock(1, 0, ring.data(), 0, out.data(), 1);
        EXPECT_EQ(out[1], c.sample8) << c.ringValue;
    }
}

TEST(Synthesis, HalfRateIgnoresSubband15AndQuarterRateUsesSubband7) {
    std::vector<float> blocks(20 * 64, 0.0f);
    for (int b = 0; b < 20; b++) blocks[64 * b + 15] = 1000.0f * ((b % 3) - 1);
    ResetSynthesis();
    std::vector<uint8_t> out(20 * 16 * 2);
    subbandSynthesisVariants[5 * 1 + 0](blocks.data(), out.data(), 20);
    for (size_t i = 0; i < out.size(); i++) ASSERT_EQ(out[i], 0) << i;

    for (int b = 0; b < 20; b++) blocks[64 * b + 7] = 1000.0f;
    ResetSynthesis();
    std::vector<uint8_t> quarter(20 * 8 * 2);
    subbandSynthesisVariants[5 * 2 + 0](blocks.data(), quarter.data(), 20);
    bool any = false;
    for (uint8_t byte : quarter) any |= byte != 0;
    EXPECT_TRUE(any);
}

TEST(Synthesis, RightOnlyUsesTheLeftRingAndLeavesTheRightRing) {
    std::vector<float> blocks(4 * 64, 0.0f);
    for (int b = 0; b < 4; b++) {
        for (int s = 0; s < 32; s++) blocks[64 * b + 2 * s + 1] = 100.0f * (s + 1);
    }
    ResetSynthesis();
    std::vector<uint8_t> out(4 * 32 * 2);
    subbandSynthesisVariants[4](blocks.data(), out.data(), 4);
    for (float v : synthesisRing[1]) ASSERT_EQ(v, 0.0f);
    bool any = false;
    for (float v : synthesisRing[0]) any |= v != 0.0f;
    EXPECT_TRUE(any);
}

TEST(Synthesis, TwoChannelVariantsInterleaveLikeTheOneChannelOnes) {
    // Left and right of a stereo decode equal the left-only and right-only decodes at each rate.
    std::vector<float> blocks(24 * 64);
    for (size_t i = 0; i < blocks.size(); i++)
        blocks[i] = static_cast<float>((i * 7919) % 2001) - 1000;
    for (int reduction = 0; reduction < 3; reduction++) {
        int n = 32 >> reduction;
        std::vector<uint8_t> both(24 * n * 4), left(24 * n * 2), right(24 * n * 2);
        ResetSynthesis();
        subbandSynthesisVariants[5 * reduction + 1](blocks.data(), both.data(), 24);
        ResetSynthesis();
        subbandSynthesisVariants[5 * reduction + 3](blocks.data(), left.data(), 24);
        ResetSynthesis();
        subbandSynthesisVariants[5 * reduction + 4](blocks.data(), right.data(), 24);
        for (int i = 0; i < 24 * n; i++) {
            ASSERT_EQ(Sample(both, 2 * i), Sample(left, i)) << reduction << " " << i;
            ASSERT_EQ(Sample(both, 2 * i + 1), Sample(right, i)) << reduction << " " << i;
        }
    }
}

}  // namespace
