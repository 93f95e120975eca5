// The synthesis in SSE2, which every x86-64 processor has: four blocks at a time.
#if defined(__x86_64__)
#include <emmintrin.h>

#include "tunemelt/synthesis_kernel.h"

namespace {

struct Sse2Ops {
    using V = __m128;
    static constexpr int lanes = 4;
    static V Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, V v) { _mm_storeu_ps(p, v); }
    static V Splat(float c) { return _mm_set1_ps(c); }
    static V MulAdd(V acc, V c, V x) { return _mm_add_ps(acc, _mm_mul_ps(c, x)); }
    // Conversion rounds to the nearest, ties to even; below -2^31 it gives the lowest integer,
    // and packing saturates to 16 bits.
    static void StoreRounded(int16_t* p, V v) {
        __m128i i = _mm_cvtps_epi32(_mm_min_ps(v, _mm_set1_ps(32767.0f)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packs_epi32(i, i));
    }
};

}  // namespace

void SynthesizeChunkSse2(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                         int stride, int blockCount, uint8_t* output) {
    SynthesizeChunkBySize<Sse2Ops>(setup, channel0, channel1, stride, blockCount, output,
                                   WritePcmSse2);
}
#endif
