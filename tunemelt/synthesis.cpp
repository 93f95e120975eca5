#include "tunemelt/synthesis.h"

#include <cmath>
#include <cstring>

float synthesisCosines[31];
int cosinesPending = 1;
float synthesisRing[2][512];
int ringOffset;
int ringOffsetRight;

const int synthesisOutputChannels[5] = {1, 2, 1, 1, 1};

void BuildSynthesisCosines() {
    const long double pi = 4 * std::atan(1.0L);
    int i = 0;
    for (int n = 16; n >= 1; n /= 2) {
        for (int k = 1; k < 2 * n; k += 2) {
            synthesisCosines[i++] = static_cast<float>(0.5L / std::cos(k * pi / (4 * n)));
        }
    }
}

void ResetSynthesis() {
    if (cosinesPending) {
        BuildSynthesisCosines();
        cosinesPending = 0;
    }
    std::memset(synthesisRing, 0, sizeof synthesisRing);
    ringOffset = 0;
    ringOffsetRight = 0;
}

const float* GetCosineTable() {
    return synthesisCosines;
}

// Factors of the n-point level of the transform.
template <int N>
static constexpr int FactorBase() {
    return N == 32 ? 0 : N == 16 ? 16 : N == 8 ? 24 : N == 4 ? 28 : 30;
}

// X[k] = sum x[n] cos((2n + 1) k pi / 2N), by Lee's decomposition.
template <int N>
static inline void Dct(const float* x, float* out) {
    if constexpr (N == 1) {
        out[0] = x[0];
    } else {
        constexpr int H = N / 2;
        const float* factor = synthesisCosines + FactorBase<N>();
        float sums[H], diffs[H], even[H], odd[H];
        for (int i = 0; i < H; i++) {
            sums[i] = x[i] + x[N - 1 - i];
            diffs[i] = (x[i] - x[N - 1 - i]) * factor[i];
        }
        Dct<H>(sums, even);
        Dct<H>(diffs, odd);
        for (int i = 0; i < H; i++) out[2 * i] = even[i];
        for (int i = 0; i < H - 1; i++) out[2 * i + 1] = odd[i] + odd[i + 1];
        out[N - 1] = odd[H - 1];
    }
}

// Subbands that carry data at each size (subband 15 is never decoded at half rate).
template <int N>
static constexpr int UsedSubbands() {
    return N == 16 ? 15 : N;
}

template <int N>
static inline void Transform(const float* values, int stride, float* ring, int offset) {
    float x[N] = {};
    for (int s = 0; s < UsedSubbands<N>(); s++) x[s] = values[stride * s];
    Dct<N>(x, ring + offset);
}

template <int N>
static inline void TransformMixed(const float* values, float* ring, int offset) {
    float x[N] = {};
    for (int s = 0; s < UsedSubbands<N>(); s++) x[s] = (values[2 * s] + values[2 * s + 1]) * 0.5f;
    Dct<N>(x, ring + offset);
}

template <int E>
static inline void StoreSample(double sum, uint8_t* output, int index) {
    if (sum > 32767.0) sum = 32767.0;
    if (sum < -32768.0) sum = -32768.0;
    int value = static_cast<int>(std::nearbyint(sum));
    if constexpr (E) {
        output[index] = static_cast<uint8_t>((value >> 8) + 128);
    } else {
        int16_t sample = static_cast<int16_t>(value);
        std::memcpy(output + 2 * index, &sample, 2);
    }
}

template <int E, int N, int Spacing>
static inline void Window(const float* ring, int o, uint8_t* output) {
    constexpr int r = 32 / N;
    constexpr int mask = 16 * N - 1;
    const float* w = synthesisWindow;
    for (int j = 0; j < N / 2; j++) {
        const float* row = w + 16 * r * j;
        double sum = 0;
        for (int k = 0; k < 8; k++) {
            sum += static_cast<double>(row[2 * k]) * ring[(o + 2 * N * k + N / 2 + j) & mask];
            sum -=
                static_cast<double>(row[2 * k + 1]) * ring[(o + 2 * N * k + 3 * N / 2 - j) & mask];
        }
        StoreSample<E>(sum, output, Spacing * j);
    }
    {
        double sum = 0;
        for (int k = 0; k < 8; k++) {
            sum += static_cast<double>(w[256 + k]) * ring[(o + 2 * N * k + N) & mask];
        }
        StoreSample<E>(sum, output, Spacing * (N / 2));
    }
    for (int m = 1; m < N / 2; m++) {
        const float* row = w + 16 * r * (N / 2 - m);
        double sum = 0;
        for (int k = 0; k < 8; k++) {
            sum += static_cast<double>(row[15 - 2 * k]) * ring[(o + 2 * N * k + N - m) & mask];
            sum += static_cast<double>(row[14 - 2 * k]) * ring[(o + 2 * N * k + N + m) & mask];
        }
        StoreSample<E>(sum, output, Spacing * (N / 2 + m));
    }
}

template <int E, int Red, int CV>
static void SynthesizeSubbands(const float* blocks, uint8_t* output, int blockCount) {
    constexpr int N = 32 >> Red;
    constexpr int bytes = E ? 1 : 2;
    constexpr int channels = CV == 1 ? 2 : 1;
    float* left = synthesisRing[0];
    float* right = synthesisRing[1];
    for (int b = 0; b < blockCount; b++) {
        const float* v = blocks + 64 * b;
        if constexpr (CV == 0) Transform<N>(v, 1, left, ringOffset);
        if constexpr (CV == 1 || CV == 3) Transform<N>(v, 2, left, ringOffset);
        if constexpr (CV == 1) Transform<N>(v + 1, 2, right, ringOffset);
        if constexpr (CV == 2) TransformMixed<N>(v, left, ringOffset);
        if constexpr (CV == 4) Transform<N>(v + 1, 2, left, ringOffset);
        Window<E, N, channels>(left, ringOffset, output);
        if constexpr (CV == 1) Window<E, N, 2>(right, ringOffset, output + bytes);
        ringOffset = (ringOffset - N) & (16 * N - 1);
        output += N * bytes * channels;
    }
}

#define SYNTHESIS_RATE(E, R)                                                               \
    SynthesizeSubbands<E, R, 0>, SynthesizeSubbands<E, R, 1>, SynthesizeSubbands<E, R, 2>, \
        SynthesizeSubbands<E, R, 3>, SynthesizeSubbands<E, R, 4>

const SubbandSynthesis subbandSynthesisVariants[30] = {
    SYNTHESIS_RATE(0, 0), SYNTHESIS_RATE(0, 1), SYNTHESIS_RATE(0, 2),
    SYNTHESIS_RATE(1, 0), SYNTHESIS_RATE(1, 1), SYNTHESIS_RATE(1, 2),
};

void TransformBlock(int reduction, const float* values, int stride, float* ring, int offset) {
    switch (reduction) {
        case 0:
            Transform<32>(values, stride, ring, offset);
            break;
        case 1:
            Transform<16>(values, stride, ring, offset);
            break;
        default:
            Transform<8>(values, stride, ring, offset);
            break;
    }
}

void TransformMixedBlock(int reduction, const float* values, float* ring, int offset) {
    switch (reduction) {
        case 0:
            TransformMixed<32>(values, ring, offset);
            break;
        case 1:
            TransformMixed<16>(values, ring, offset);
            break;
        default:
            TransformMixed<8>(values, ring, offset);
            break;
    }
}

template <int E>
static void WindowBySize(int reduction, const float* ring, int offset, uint8_t* output,
                         int spacing) {
    if (spacing == 2) {
        if (reduction == 0)
            Window<E, 32, 2>(ring, offset, output);
        else if (reduction == 1)
            Window<E, 16, 2>(ring, offset, output);
        else
            Window<E, 8, 2>(ring, offset, output);
    } else {
        if (reduction == 0)
            Window<E, 32, 1>(ring, offset, output);
        else if (reduction == 1)
            Window<E, 16, 1>(ring, offset, output);
        else
            Window<E, 8, 1>(ring, offset, output);
    }
}

void WindowBlock(int eightBit, int reduction, const float* ring, int offset, uint8_t* output,
                 int spacing) {
    if (eightBit)
        WindowBySize<1>(reduction, ring, offset, output, spacing);
    else
        WindowBySize<0>(reduction, ring, offset, output, spacing);
}
