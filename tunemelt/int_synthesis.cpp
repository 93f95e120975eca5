// Integer polyphase synthesis: fixed-point cosine transform into a ring of 512 values and a
// shortened window of seven taps per output sample. Intermediate sums are 64-bit so that
// corrupt input can never overflow; values in range give the same results as 32-bit sums.
#include <cmath>
#include <cstring>

#include "tunemelt/int_decoder.h"

// One ring per output channel. A transform of size N uses its first 16 N values: all 512 at
// reduction 0, 256 at 1 and 128 at 2.
int32_t synthesisRingFixed[2][512];
// Shared by both rings. Each block writes N values at it and then moves it back by N modulo 16 N,
// so it stays a multiple of N and writes at offset + k never pass the ring's used range. At N = 32
// it runs 0, 480, 448 and so on.
int ringOffsetFixed;
// Factors for the split levels of sizes 32, 16, 8, 4 and 2, that is 16 + 8 + 4 + 2 + 1, stored at
// the bases FactorBase gives.
int32_t cosinesFixed[31];
static int cosinesFixedPending = 1;

void ResetSynthesisFixed() {
    if (cosinesFixedPending) {
        const long double pi = 4 * std::atan(1.0L);
        int i = 0;
        for (int n = 16; n >= 1; n /= 2) {
            for (int k = 1; k < 2 * n; k += 2) {
                // 0.5 / cos(k π / 4n) with 10 fractional bits, rounded: for n = 1, k = 1, 512 /
                // 0.7071 = 724.08 gives 724, applied as × 724 >> 10 ≈ 0.707.
                cosinesFixed[i++] =
                    static_cast<int32_t>(1024.0L * 0.5L / std::cos(k * pi / (4 * n)) + 0.5L);
            }
        }
        cosinesFixedPending = 0;
    }
    // The factors are computed once; the rings and offset are cleared on every reset.
    std::memset(synthesisRingFixed, 0, sizeof synthesisRingFixed);
    ringOffsetFixed = 0;
}

namespace {

template <int N>
constexpr int FactorBase() {
    return N == 32 ? 0 : N == 16 ? 16 : N == 8 ? 24 : N == 4 ? 28 : 30;
}

// X[k] = sum x[n] cos((2n + 1) k pi / 2N) with factors of 10 fractional bits. The mixing
// variant halves the first-level sums and takes one more bit off the first differences.
template <int N, bool HalveFirst = false>
inline void DctFixed(const int64_t* x, int64_t* out) {
    if constexpr (N == 1) {
        out[0] = x[0];
    } else {
        constexpr int H = N / 2;
        const int32_t* factor = cosinesFixed + FactorBase<N>();
        int64_t sums[H], diffs[H], even[H], odd[H];
        for (int i = 0; i < H; ++i) {
            if constexpr (HalveFirst) {
                // Halving the sums and shifting the differences one more bit halves every output,
                // so a sum of two channels comes out as their mean. Only the top level does this;
                // the halves recurse in plain form.
                sums[i] = (x[i] + x[N - 1 - i]) >> 1;
                diffs[i] = ((x[i] - x[N - 1 - i]) * factor[i]) >> 11;
            } else {
                sums[i] = x[i] + x[N - 1 - i];
                diffs[i] = ((x[i] - x[N - 1 - i]) * factor[i]) >> 10;
            }
        }
        DctFixed<H>(sums, even);
        DctFixed<H>(diffs, odd);
        // Even outputs come straight from the sum transform. Each odd output but the last adds two
        // adjacent outputs of the difference transform.
        for (int i = 0; i < H; ++i) out[2 * i] = even[i];
        for (int i = 0; i < H - 1; ++i) out[2 * i + 1] = odd[i] + odd[i + 1];
        out[N - 1] = odd[H - 1];
    }
}

template <int N>
constexpr int UsedSubbands() {
    // At size 16 only 15 subband values are read; the 16th input stays zero.
    return N == 16 ? 15 : N;
}

template <int N>
inline void TransformFixed(const int32_t* values, int stride, int32_t* ring, int offset) {
    int64_t x[N] = {};
    // Subbands above the used count are never read, so a reduction drops the high subbands.
    for (int s = 0; s < UsedSubbands<N>(); ++s) x[s] = values[stride * s];
    int64_t out[N];
    DctFixed<N>(x, out);
    for (int k = 0; k < N; ++k) ring[offset + k] = static_cast<int32_t>(out[k]);
}

template <int N>
inline void TransformMixedFixed(const int32_t* values, int32_t* ring, int offset) {
    int64_t x[N] = {};
    for (int s = 0; s < UsedSubbands<N>(); ++s) {
        // Added in 64 bits before the halving transform averages them.
        x[s] = static_cast<int64_t>(values[2 * s]) + values[2 * s + 1];
    }
    int64_t out[N];
    DctFixed<N, true>(x, out);
    for (int k = 0; k < N; ++k) ring[offset + k] = static_cast<int32_t>(out[k]);
}

// The window rows carry the sign of the floating-point window's rows as first laid out, which
// gives the standard's output inverted; the sum is negated so that both decoders agree.
template <int EightBit>
inline void StoreFixed(uint8_t* output, int index, int64_t sum) {
    // Drops the sum's 10 fractional bits, then clamps to 16 bits.
    int64_t v = (-sum) >> 10;
    int32_t s = v > 32767 ? 32767 : v < -32768 ? -32768 : static_cast<int32_t>(v);
    if constexpr (EightBit) {
        // The top byte with its sign bit flipped, so 0 becomes 128 and −1 becomes 127.
        output[index] = static_cast<uint8_t>(((s >> 8) & 0xFF) ^ 0x80);
    } else {
        int16_t sample = static_cast<int16_t>(s);
        // memcpy stores the value whatever the alignment of output.
        std::memcpy(output + 2 * index, &sample, 2);
    }
}

// One block's N samples from the ring; spacing 1 or 2 samples.
template <int EightBit, int N>
inline void WindowFixed(const int32_t* r, int offset, uint8_t* output, int spacing) {
    // The sizes scale with N. Rows step 32 / N through the 16 table rows, taps lie 2 N apart, and
    // the start points are 208, 176, 96 and 160 at N = 32, half that at N = 16. Every ring index
    // is masked to 16 N.
    constexpr int mask = 16 * N - 1;
    constexpr int rowStep = 32 / N;
    constexpr int a = 208 * N / 32, b = 176 * N / 32, middle = 96 * N / 32, c = 160 * N / 32;
    constexpr int tap = 2 * N;
    auto R = [&](int i) { return static_cast<int64_t>(r[i & mask]); };
    // The first N / 2 outputs use rows 0, rowStep and so on, and the middle output uses the 4-tap
    // row. The rest reuse the same rows but row 0 in reverse order, with the taps mirrored.
    for (int j = 0; j < N / 2; ++j) {
        const int16_t* w = windowFixed + 7 * rowStep * j;
        int q = offset + a + j;
        int p = offset + b - j;
        int64_t sum = -w[0] * R(p) + w[1] * R(q) - w[2] * R(p + tap) + w[3] * R(q + tap) -
                      w[4] * R(p + 2 * tap) + w[5] * R(q + 2 * tap) - w[6] * R(p + 3 * tap);
        // A spacing of 2 leaves room between samples for the other channel.
        StoreFixed<EightBit>(output, spacing * j, sum);
    }
    {
        const int16_t* w = windowFixed + 112;
        int p = offset + middle;
        int64_t sum =
            w[0] * R(p) + w[1] * R(p + tap) + w[2] * R(p + 2 * tap) + w[3] * R(p + 3 * tap);
        StoreFixed<EightBit>(output, spacing * (N / 2), sum);
    }
    for (int m = 1; m < N / 2; ++m) {
        const int16_t* w = windowFixed + 7 * (16 - rowStep * m);
        int q = offset + c - m;
        int p = offset + c + m;
        int64_t sum = w[6] * R(q) + w[5] * R(p) + w[4] * R(q + tap) + w[3] * R(p + tap) +
                      w[2] * R(q + 2 * tap) + w[1] * R(p + 2 * tap) + w[0] * R(q + 3 * tap);
        StoreFixed<EightBit>(output, spacing * (N / 2 + m), sum);
    }
}

template <int EightBit, int Reduction, int ChannelVariant>
void SynthesizeSubbandsFixed(const int32_t* blocks, uint8_t* output, int blockCount) {
    constexpr int N = 32 >> Reduction;
    constexpr int mask = 16 * N - 1;
    constexpr int sampleBytes = EightBit ? 1 : 2;
    constexpr int channels = ChannelVariant == 1 ? 2 : 1;
    int32_t* left = synthesisRingFixed[0];
    int32_t* right = synthesisRingFixed[1];
    for (int block = 0; block < blockCount; ++block) {
        const int32_t* v = blocks + 64 * block;
        const int offset = ringOffsetFixed;
        // Variant 0 reads one channel at stride 1 and variant 1 decodes both interleaved channels
        // into their own rings. Variant 2 mixes them into one, and variants 3 and 4 keep only the
        // first or the second.
        if constexpr (ChannelVariant == 0) {
            TransformFixed<N>(v, 1, left, offset);
        } else if constexpr (ChannelVariant == 1) {
            TransformFixed<N>(v, 2, left, offset);
            TransformFixed<N>(v + 1, 2, right, offset);
        } else if constexpr (ChannelVariant == 2) {
            TransformMixedFixed<N>(v, left, offset);
        } else if constexpr (ChannelVariant == 3) {
            TransformFixed<N>(v, 2, left, offset);
        } else {
            TransformFixed<N>(v + 1, 2, left, offset);
        }
        WindowFixed<EightBit, N>(left, offset, output, channels);
        if constexpr (ChannelVariant == 1) {
            WindowFixed<EightBit, N>(right, offset, output + sampleBytes, 2);
        }
        ringOffsetFixed = (offset - N) & mask;
        // One block yields N samples per output channel: two 16-bit channels at N = 32 advance 128
        // bytes, 4608 over 36 blocks.
        output += N * channels * sampleBytes;
    }
}

// Any value above 3 takes variant 4.
template <int EightBit, int Reduction>
constexpr FixedSynthesis Variant(int channelVariant) {
    switch (channelVariant) {
        case 0:
            return SynthesizeSubbandsFixed<EightBit, Reduction, 0>;
        case 1:
            return SynthesizeSubbandsFixed<EightBit, Reduction, 1>;
        case 2:
            return SynthesizeSubbandsFixed<EightBit, Reduction, 2>;
        case 3:
            return SynthesizeSubbandsFixed<EightBit, Reduction, 3>;
        default:
            return SynthesizeSubbandsFixed<EightBit, Reduction, 4>;
    }
}

}  // namespace

#define FIXED_ROW(bits, reduction)                                                         \
    Variant<bits, reduction>(0), Variant<bits, reduction>(1), Variant<bits, reduction>(2), \
        Variant<bits, reduction>(3), Variant<bits, reduction>(4)

// Each FIXED_ROW fills five consecutive slots, one per channel variant. The rows run 16-bit output
// at reductions 0, 1 and 2, then 8-bit.
const FixedSynthesis fixedSynthesisVariants[30] = {
    FIXED_ROW(0, 0), FIXED_ROW(0, 1), FIXED_ROW(0, 2),
    FIXED_ROW(1, 0), FIXED_ROW(1, 1), FIXED_ROW(1, 2),
};
