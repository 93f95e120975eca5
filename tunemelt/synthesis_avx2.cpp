// The synthesis in AVX2 with fused multiply-add, for processors that have them: eight blocks
// at a time. Only this file is built for AVX2; the choice is made at run time.
#if defined(__x86_64__)
#include <immintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "tunemelt/avx2_target.h"
#include "tunemelt/synthesis.h"

AVX2_TARGET_BEGIN
#include "tunemelt/synthesis_kernel.h"

namespace {

struct Avx2Ops {
    using V = __m256;
    static constexpr int lanes = 8;
    static V Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, V v) { _mm256_storeu_ps(p, v); }
    static V Splat(float c) { return _mm256_set1_ps(c); }
    static V MulAdd(V acc, V c, V x) { return _mm256_fmadd_ps(c, x, acc); }
    static void StoreRounded(int16_t* p, V v) {
        __m256i i = _mm256_cvtps_epi32(_mm256_min_ps(v, _mm256_set1_ps(32767.0f)));
        __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packed);
    }
};

void ChunkAvx2(const SynthesisSetup& setup, const float* channel0, const float* channel1,
               int stride, int blockCount, uint8_t* output) {
    SynthesizeChunkBySize<Avx2Ops>(setup, channel0, channel1, stride, blockCount, output,
                                   WritePcmSse2);
}

}  // namespace

AVX2_TARGET_END

// Declared without the AVX2 target, so that the name stays a plain function.
void SynthesizeChunkAvx2(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                         int stride, int blockCount, uint8_t* output) {
    ChunkAvx2(setup, channel0, channel1, stride, blockCount, output);
}
#endif
