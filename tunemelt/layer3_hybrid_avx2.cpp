// The Layer III transforms in AVX2 with fused multiply-add: each subband's 36 windowed outputs
// as a matrix (by window type) times its 18 lines, 36 outputs eight at a time.
#if defined(__x86_64__)
#include <immintrin.h>

#include "tunemelt/avx2_target.h"
#include "tunemelt/layer3.h"

AVX2_TARGET_BEGIN
namespace {

// Outputs 0-7, 8-15, 18-25 and 26-33 in four vectors, 16, 17, 34 and 35 in a half one.
void TransformSubband(const float (*columns)[40], float* lines, const float* overlap,
                      float* output) {
    __m256 a0 = _mm256_loadu_ps(overlap);
    __m256 a1 = _mm256_loadu_ps(overlap + 8);
    __m256 a2 = _mm256_setzero_ps();
    __m256 a3 = _mm256_setzero_ps();
    __m128 a4 = _mm_setr_ps(overlap[16], overlap[17], 0.0f, 0.0f);
    for (int k = 0; k < 18; ++k) {
        const float* c = columns[k];
        __m256 x = _mm256_broadcast_ss(lines + k);
        a0 = _mm256_fmadd_ps(_mm256_loadu_ps(c), x, a0);
        a1 = _mm256_fmadd_ps(_mm256_loadu_ps(c + 8), x, a1);
        a2 = _mm256_fmadd_ps(_mm256_loadu_ps(c + 16), x, a2);
        a3 = _mm256_fmadd_ps(_mm256_loadu_ps(c + 24), x, a3);
        a4 = _mm_fmadd_ps(_mm_loadu_ps(c + 32), _mm256_castps256_ps128(x), a4);
    }
    _mm256_storeu_ps(output, a0);
    _mm256_storeu_ps(output + 8, a1);
    _mm_storel_pi(reinterpret_cast<__m64*>(output + 16), a4);
    _mm256_storeu_ps(lines, a2);
    _mm256_storeu_ps(lines + 8, a3);
    _mm_storeh_pi(reinterpret_cast<__m64*>(lines + 16), a4);
}

void TransformSubbands(const float (*columns)[40], float* lines, const float* overlap,
                       float* output, int first, int end) {
    for (int sb = first; sb < end; ++sb) {
        TransformSubband(columns, lines + 18 * sb, overlap + 18 * sb, output + hybridStride * sb);
    }
}

}  // namespace

AVX2_TARGET_END

void ImdctSubbandsAvx2(int windowType, float* lines, const float* overlap, float* output, int first,
                       int end) {
    TransformSubbands(imdctColumns[windowType & 3], lines, overlap, output, first, end);
}
#endif
