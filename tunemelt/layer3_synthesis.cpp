// Polyphase synthesis of Layer III granules: 18 blocks of 32 subband values per channel.
// At full rate the windowing runs across the 16 outputs of each half-block at once (each
// output still sums its taps in order of k in double precision, so the samples are those of
// WindowBlock); the reduced rates use WindowBlock itself.
#include <cmath>
#include <cstring>

#include "tunemelt/layer3.h"
#include "tunemelt/synthesis.h"

namespace {

// The window rows of the full-rate windowing laid out by tap: [k][output].
float firstAdd[8][16];    // W[16j + 2k]
float firstSub[8][16];    // W[16j + 2k + 1]
float secondLow[8][16];   // W[16(16 - m) + 15 - 2k], output 16 + m at index m - 1 (m = 1..15)
float secondHigh[8][16];  // W[16(16 - m) + 14 - 2k]
bool windowLayoutPending = true;

void BuildWindowLayout() {
    const float* w = synthesisWindow;
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 16; ++j) {
            firstAdd[k][j] = w[16 * j + 2 * k];
            firstSub[k][j] = w[16 * j + 2 * k + 1];
        }
        for (int m = 1; m < 16; ++m) {
            secondLow[k][m - 1] = w[16 * (16 - m) + 15 - 2 * k];
            secondHigh[k][m - 1] = w[16 * (16 - m) + 14 - 2 * k];
        }
        secondLow[k][15] = secondHigh[k][15] = 0.0f;
    }
    windowLayoutPending = false;
}

template <int EightBit>
inline void Store(double sum, uint8_t* output, int index) {
    if (sum > 32767.0) sum = 32767.0;
    if (sum < -32768.0) sum = -32768.0;
    // Adding and taking away 1.5 x 2^52 rounds to the nearest integer, ties to even, as
    // nearbyint does in the default rounding mode.
    constexpr double roundingBias = 6755399441055744.0;
    int value = static_cast<int>((sum + roundingBias) - roundingBias);
    if constexpr (EightBit) {
        output[index] = static_cast<uint8_t>((value >> 8) + 128);
    } else {
        int16_t sample = static_cast<int16_t>(value);
        std::memcpy(output + 2 * index, &sample, 2);
    }
}

// One full-rate block: o is the ring offset, a multiple of 32, so each 32-value segment that
// a tap reads is contiguous.
template <int EightBit, int Spacing>
void WindowFullRate(const float* ring, int o, uint8_t* output) {
    double first[16] = {};
    double second[16] = {};
    double middle = 0;
    for (int k = 0; k < 8; ++k) {
        const float* low = ring + ((o + 64 * k) & 511);
        const float* high = ring + ((o + 64 * k + 32) & 511);
        for (int j = 0; j < 16; ++j) {
            first[j] += static_cast<double>(firstAdd[k][j]) * low[16 + j];
            first[j] -= static_cast<double>(firstSub[k][j]) * high[16 - j];
        }
        middle += static_cast<double>(synthesisWindow[256 + k]) * high[0];
        for (int m = 0; m < 15; ++m) {
            second[m] += static_cast<double>(secondLow[k][m]) * low[31 - m];
            second[m] += static_cast<double>(secondHigh[k][m]) * high[m + 1];
        }
    }
    for (int j = 0; j < 16; ++j) Store<EightBit>(first[j], output, Spacing * j);
    Store<EightBit>(middle, output, Spacing * 16);
    for (int m = 0; m < 15; ++m) Store<EightBit>(second[m], output, Spacing * (17 + m));
}

template <int EightBit, int Reduction, int TwoChannels>
void SynthesizeLayer3(const float* blocks, uint8_t* output, int channel) {
    constexpr int samples = 32 >> Reduction;
    constexpr int ringMask = 16 * samples - 1;
    constexpr int spacing = TwoChannels ? 2 : 1;
    constexpr int sampleBytes = EightBit ? 1 : 2;
    if constexpr (Reduction == 0) {
        if (windowLayoutPending) BuildWindowLayout();
    }
    const bool right = TwoChannels && channel == 1;
    float* ring = synthesisRing[right ? 1 : 0];
    int& offset = right ? ringOffsetRight : ringOffset;
    uint8_t* out = output + (right ? sampleBytes : 0);
    for (int t = 0; t < 18; ++t) {
        TransformBlock(Reduction, blocks + 32 * t, 1, ring, offset);
        if constexpr (Reduction == 0) {
            WindowFullRate<EightBit, spacing>(ring, offset, out);
        } else {
            WindowBlock(EightBit, Reduction, ring, offset, out, spacing);
        }
        offset = (offset - samples) & ringMask;
        out += samples * spacing * sampleBytes;
    }
}

}  // namespace

const Layer3Synthesis layer3SynthesisVariants[12] = {
    SynthesizeLayer3<0, 0, 0>, SynthesizeLayer3<0, 0, 1>, SynthesizeLayer3<0, 1, 0>,
    SynthesizeLayer3<0, 1, 1>, SynthesizeLayer3<0, 2, 0>, SynthesizeLayer3<0, 2, 1>,
    SynthesizeLayer3<1, 0, 0>, SynthesizeLayer3<1, 0, 1>, SynthesizeLayer3<1, 1, 0>,
    SynthesizeLayer3<1, 1, 1>, SynthesizeLayer3<1, 2, 0>, SynthesizeLayer3<1, 2, 1>,
};
