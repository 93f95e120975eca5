// The synthesis over a vector type whose lanes are consecutive blocks. Each instruction set's
// file includes this once with its own operations: everything here has internal linkage, so
// code built for one instruction set never stands in for another's. A file that builds for a
// wider instruction set includes the standard headers below before switching its target.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "tunemelt/synthesis.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int pastBlocks = synthesisPastBlocks;
constexpr int historyStride = synthesisHistoryStride;
constexpr int stagingStride = 40;  // int16 samples of one output row over a chunk's blocks

// Factors of the n-point level of the transform.
template <int N>
constexpr int FactorBase() {
    return N == 32 ? 0 : N == 16 ? 16 : N == 8 ? 24 : N == 4 ? 28 : 30;
}

// X[k] = sum x[n] cos((2n + 1) k pi / 2N), by Lee's decomposition.
template <class V, int N>
inline void Dct(const V* x, V* out) {
    if constexpr (N == 1) {
        out[0] = x[0];
    } else {
        constexpr int H = N / 2;
        const float* factor = synthesisCosines + FactorBase<N>();
        V sums[H], diffs[H], even[H], odd[H];
        for (int i = 0; i < H; i++) {
            sums[i] = x[i] + x[N - 1 - i];
            diffs[i] = (x[i] - x[N - 1 - i]) * factor[i];
        }
        Dct<V, H>(sums, even);
        Dct<V, H>(diffs, odd);
        for (int i = 0; i < H; i++) out[2 * i] = even[i];
        for (int i = 0; i < H - 1; i++) out[2 * i + 1] = odd[i] + odd[i + 1];
        out[N - 1] = odd[H - 1];
    }
}

// One block at a time.
struct PlainOps {
    using V = float;
    static constexpr int lanes = 1;
    static V Load(const float* p) { return *p; }
    static void Store(float* p, V v) { *p = v; }
    static V Splat(float c) { return c; }
    static V MulAdd(V acc, V c, V x) { return acc + c * x; }
    // Saturated and rounded to the nearest integer, ties to even: adding 1.5 x 2^23 leaves
    // the integer in the low bits of the sum.
    static void StoreRounded(int16_t* p, V v) {
        float clamped = v > 32767.0f ? 32767.0f : v < -32768.0f ? -32768.0f : v;
        int32_t bits = std::bit_cast<int32_t>(clamped + 12582912.0f) - 0x4B400000;
        *p = static_cast<int16_t>(bits);
    }
};

// Blocks [t, t + lanes) for every t of a chunk; the last batch may overlap the one before.
template <int L, class F>
inline void ForBatches(int count, F f) {
    int t = 0;
    for (; t + L <= count; t += L) f(t);
    if (t < count) f(count - L);
}

template <class Ops, int N>
struct SynthesisKernel {
    using V = typename Ops::V;
    static constexpr int L = Ops::lanes;
    static constexpr int used = N == 16 ? 15 : N;  // subband 15 is never decoded at half rate

    template <bool Mix>
    static void Transform(const float* a, const float* b, int stride, int count, float* history) {
        ForBatches<L>(count, [&](int t) {
            V x[N];
            for (int s = 0; s < used; s++) {
                if constexpr (Mix) {
                    x[s] = (Ops::Load(a + s * stride + t) + Ops::Load(b + s * stride + t)) * 0.5f;
                } else {
                    x[s] = Ops::Load(a + s * stride + t);
                }
            }
            for (int s = used; s < N; s++) x[s] = V{};
            V out[N];
            Dct<V, N>(x, out);
            for (int i = 0; i < N; i++)
                Ops::Store(history + i * historyStride + pastBlocks + t, out[i]);
        });
    }

    // Transform outputs that output j's taps read in the block (a; the middle output has none)
    // and in the block before (b); outputs j and N - j read the same two.
    static constexpr int ElementA(int j) {
        return j < N / 2 ? N / 2 + j : j == N / 2 ? 0 : N - (j - N / 2);
    }
    static constexpr int ElementB(int j) { return j < N / 2 ? N / 2 - j : j - N / 2; }

    // `Outputs` outputs (one, or j and N - j, which read the same history rows with their own
    // taps) of `G` batches of blocks: 8 tap pairs against the blocks 0, 2, ... 14 back (a) and
    // 1, 3, ... 15 back (b), each coefficient and each history vector taken once for all.
    template <int G, bool HasA, int Outputs>
    static void WindowGroup(const float (*const* taps)[2], const float* a, const float* b,
                            const int* starts, int16_t* const* out) {
        V acc[Outputs][G];
        for (int o = 0; o < Outputs; o++) {
            for (int g = 0; g < G; g++) acc[o][g] = V{};
        }
        for (int k = 0; k < 8; k++) {
            if constexpr (HasA) {
                V c[Outputs];
                for (int o = 0; o < Outputs; o++) c[o] = Ops::Splat(taps[o][k][0]);
                for (int g = 0; g < G; g++) {
                    V x = Ops::Load(a + starts[g] - 2 * k);
                    for (int o = 0; o < Outputs; o++) acc[o][g] = Ops::MulAdd(acc[o][g], c[o], x);
                }
            }
            V c[Outputs];
            for (int o = 0; o < Outputs; o++) c[o] = Ops::Splat(taps[o][k][1]);
            for (int g = 0; g < G; g++) {
                V x = Ops::Load(b + starts[g] - 2 * k);
                for (int o = 0; o < Outputs; o++) acc[o][g] = Ops::MulAdd(acc[o][g], c[o], x);
            }
        }
        for (int o = 0; o < Outputs; o++) {
            for (int g = 0; g < G; g++) Ops::StoreRounded(out[o] + starts[g], acc[o][g]);
        }
    }

    template <bool HasA, int Outputs>
    static void WindowOutputs(const float (*const* taps)[2], const float* a, const float* b,
                              const int* starts, int batches, int16_t* const* out) {
        constexpr int most = Outputs == 2 ? 4 : 5;  // accumulators and taps in registers
        for (; batches >= most; batches -= most, starts += most) {
            WindowGroup<most, HasA, Outputs>(taps, a, b, starts, out);
        }
        switch (batches) {
            case 4:
                WindowGroup<4, HasA, Outputs>(taps, a, b, starts, out);
                break;
            case 3:
                WindowGroup<3, HasA, Outputs>(taps, a, b, starts, out);
                break;
            case 2:
                WindowGroup<2, HasA, Outputs>(taps, a, b, starts, out);
                break;
            case 1:
                WindowGroup<1, HasA, Outputs>(taps, a, b, starts, out);
                break;
            default:
                break;
        }
    }

    static void Window(const float* history, int count, int16_t* staging) {
        int starts[synthesisChunkBlocks];
        int batches = 0;
        ForBatches<L>(count, [&](int t) { starts[batches++] = t; });
        const float(*taps)[8][2] = synthesisTaps[N == 32 ? 0 : N == 16 ? 1 : 2];
        const float* h = history + pastBlocks;
        for (int j = 0; j <= N / 2; j++) {
            const float* a = h + ElementA(j) * historyStride;
            const float* b = h + ElementB(j) * historyStride - 1;
            const float(*outputTaps[2])[2] = {taps[j], taps[N - j]};
            int16_t* out[2] = {staging + j * stagingStride, staging + (N - j) * stagingStride};
            if (j == N / 2) {
                WindowOutputs<false, 1>(outputTaps, a, b, starts, batches, out);
            } else if (j == 0) {
                WindowOutputs<true, 1>(outputTaps, a, b, starts, batches, out);
            } else {
                WindowOutputs<true, 2>(outputTaps, a, b, starts, batches, out);
            }
        }
    }
};

// Staged samples (row j of channel c at staging[c][j * stagingStride + t]) into the output.
inline void WritePcmPlain(const int16_t (*staging)[32 * stagingStride], int channels, int n,
                          int count, int eightBit, uint8_t* output) {
    for (int t = 0; t < count; t++) {
        for (int j = 0; j < n; j++) {
            for (int c = 0; c < channels; c++) {
                int16_t v = staging[c][j * stagingStride + t];
                int index = (t * n + j) * channels + c;
                if (eightBit) {
                    output[index] = static_cast<uint8_t>((v >> 8) + 128);
                } else {
                    std::memcpy(output + 2 * index, &v, 2);
                }
            }
        }
    }
}

#if defined(__SSE2__)
// Eight rows of eight samples at a time, transposed so that each block's samples of the eight
// rows (for two channels: four outputs of each, interleaved) are stored together.
inline void WritePcmSse2(const int16_t (*staging)[32 * stagingStride], int channels, int n,
                         int count, int eightBit, uint8_t* output) {
    if (count < 8) {
        WritePcmPlain(staging, channels, n, count, eightBit, output);
        return;
    }
    const int rowsPerChannel = 8 / channels;
    ForBatches<8>(count, [&](int t) {
        for (int j = 0; j < n; j += rowsPerChannel) {
            __m128i r[8];
            for (int q = 0; q < 8; q++) {
                const int16_t* p = staging[q % channels] + (j + q / channels) * stagingStride + t;
                r[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            }
            __m128i a[8], b[8];
            for (int q = 0; q < 4; q++) {
                a[2 * q] = _mm_unpacklo_epi16(r[2 * q], r[2 * q + 1]);
                a[2 * q + 1] = _mm_unpackhi_epi16(r[2 * q], r[2 * q + 1]);
            }
            for (int q = 0; q < 2; q++) {
                b[4 * q] = _mm_unpacklo_epi32(a[4 * q], a[4 * q + 2]);
                b[4 * q + 1] = _mm_unpackhi_epi32(a[4 * q], a[4 * q + 2]);
                b[4 * q + 2] = _mm_unpacklo_epi32(a[4 * q + 1], a[4 * q + 3]);
                b[4 * q + 3] = _mm_unpackhi_epi32(a[4 * q + 1], a[4 * q + 3]);
            }
            for (int q = 0; q < 4; q++) {
                __m128i even = _mm_unpacklo_epi64(b[q], b[q + 4]);
                __m128i odd = _mm_unpackhi_epi64(b[q], b[q + 4]);
                for (int e = 0; e < 2; e++) {
                    __m128i block = e ? odd : even;
                    int index = ((t + 2 * q + e) * n + j) * channels;
                    if (eightBit) {
                        __m128i high = _mm_srai_epi16(block, 8);
                        __m128i bytes =
                            _mm_xor_si128(_mm_packs_epi16(high, high), _mm_set1_epi8(-128));
                        _mm_storel_epi64(reinterpret_cast<__m128i*>(output + index), bytes);
                    } else {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(output + 2 * index), block);
                    }
                }
            }
        }
    });
}
#endif

// One chunk of at most synthesisChunkBlocks blocks.
template <class Ops, int N>
void SynthesizeChunk(const SynthesisSetup& setup, const float* a, const float* b, int stride,
                     int count, uint8_t* output,
                     void (*writePcm)(const int16_t (*)[32 * stagingStride], int, int, int, int,
                                      uint8_t*)) {
    using Kernel = SynthesisKernel<Ops, N>;
    const int channels = setup.mode == synthesisBothChannels ? 2 : 1;
    int16_t staging[2][32 * stagingStride];
    if (setup.mode == synthesisMixed) {
        Kernel::template Transform<true>(a, b, stride, count, synthesisHistory[0]);
    } else {
        Kernel::template Transform<false>(a, b, stride, count, synthesisHistory[0]);
        if (channels == 2)
            Kernel::template Transform<false>(b, a, stride, count, synthesisHistory[1]);
    }
    for (int c = 0; c < channels; c++) Kernel::Window(synthesisHistory[c], count, staging[c]);
    writePcm(staging, channels, N, count, setup.eightBit, output);
    for (int c = 0; c < channels; c++) {
        for (int i = 0; i < N; i++) {
            float* row = synthesisHistory[c] + i * historyStride;
            std::memmove(row, row + count, pastBlocks * sizeof(float));
        }
    }
}

template <class Ops>
void SynthesizeChunkBySize(const SynthesisSetup& setup, const float* a, const float* b, int stride,
                           int count, uint8_t* output,
                           void (*writePcm)(const int16_t (*)[32 * stagingStride], int, int, int,
                                            int, uint8_t*)) {
    if (count < Ops::lanes) {
        SynthesizeChunkBySize<PlainOps>(setup, a, b, stride, count, output, writePcm);
        return;
    }
    switch (setup.reduction) {
        case 0:
            SynthesizeChunk<Ops, 32>(setup, a, b, stride, count, output, writePcm);
            break;
        case 1:
            SynthesizeChunk<Ops, 16>(setup, a, b, stride, count, output, writePcm);
            break;
        default:
            SynthesizeChunk<Ops, 8>(setup, a, b, stride, count, output, writePcm);
            break;
    }
}

}  // namespace
