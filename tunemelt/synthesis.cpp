/*
 * Builds the shared cosine and window-tap tables once, picks the arithmetic path, and feeds blocks
 * to the chosen chunk routine. PrepareSynthesis runs before any work, and ResetSynthesis also
 * clears both channels' history. SynthesizeBlocks cuts the input into chunks of at most
 * synthesisChunkBlocks blocks.
 */
#include "tunemelt/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tunemelt/synthesis_kernel.h"

float synthesisHistory[2][32 * synthesisHistoryStride];
float synthesisCosines[31];
int cosinesPending = 1;
int synthesisPath = -1;
float synthesisTaps[3][32][8][2];

const int synthesisOutputChannels[5] = {1, 2, 1, 1, 1};

void BuildSynthesisCosines() {
    const long double pi = 4 * std::atan(1.0L);
    int i = 0;
    // Sixteen factors for n = 16, then 8, 4, 2 and 1, 31 in all, each 0.5 / cos(kπ / 4n) for odd
    // k; the last is 0.5 / cos(π/4), about 0.7071.
    for (int n = 16; n >= 1; n /= 2) {
        for (int k = 1; k < 2 * n; k += 2) {
            synthesisCosines[i++] = static_cast<float>(0.5L / std::cos(k * pi / (4 * n)));
        }
    }
}

int BestSynthesisPath() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return synthesisPathAvx2;
    return synthesisPathSse2;
#else
    return synthesisPathPlain;
#endif
}

bool SetSynthesisPath(int path) {
    // Paths are ordered by capability, so any path up to the best one is allowed, and plain C++ is
    // always accepted.
    if (path < synthesisPathPlain || path > BestSynthesisPath()) return false;
    synthesisPath = path;
    return true;
}

// Output j < N/2 takes row j (every r-th row at rate 1/r) as W[2k] against the block 2k back
// minus W[2k + 1] against the block 2k + 1 back; the middle output the middle row against the
// block 2k + 1 back; output N/2 + m row N/2 - m backwards (W[15 - 2k], W[14 - 2k]).
static void BuildSynthesisTaps() {
    const float* w = synthesisWindow;
    for (int reduction = 0; reduction < 3; reduction++) {
        const int n = 32 >> reduction;
        const int r = 1 << reduction;
        for (int j = 0; j < n; j++) {
            for (int k = 0; k < 8; k++) {
                float* tap = synthesisTaps[reduction][j][k];
                if (j < n / 2) {
                    // For example, at half rate (r = 2, n = 16) output 3 reads row 96: w[96 + 2k]
                    // and -w[97 + 2k].
                    tap[0] = w[16 * r * j + 2 * k];
                    tap[1] = -w[16 * r * j + 2 * k + 1];
                } else if (j == n / 2) {
                    tap[0] = 0.0f;
                    // Window values 256-263 are the middle row, used the same way at every rate.
                    tap[1] = w[256 + k];
                } else {
                    const float* row = w + 16 * r * (n - j);
                    tap[0] = row[15 - 2 * k];
                    tap[1] = row[14 - 2 * k];
                }
            }
        }
    }
}

static void PrepareSynthesis() {
    if (cosinesPending) {
        BuildSynthesisCosines();
        BuildSynthesisTaps();
        cosinesPending = 0;
    }
    // A path set earlier by SetSynthesisPath is kept.
    if (synthesisPath < 0) synthesisPath = BestSynthesisPath();
}

void ResetSynthesis() {
    PrepareSynthesis();
    std::memset(synthesisHistory, 0, sizeof synthesisHistory);
}

const float* GetCosineTable() {
    return synthesisCosines;
}

void SynthesizeBlocks(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                      int stride, int blockCount, uint8_t* output) {
    PrepareSynthesis();
    const int n = 32 >> std::clamp(setup.reduction, 0, 2);
    const int bytes = (setup.eightBit ? 1 : 2) * (setup.mode == synthesisBothChannels ? 2 : 1);
    // With no second channel, channel 0 stands in for it.
    if (!channel1) channel1 = channel0;
    for (int done = 0; done < blockCount;) {
        int count = std::min(blockCount - done, synthesisChunkBlocks);
        // Block t of every subband sits at offset t, so moving the pointers on by done moves all
        // subbands along; 100 blocks go as 36, 36 and 28.
        const float* a = channel0 + done;
        const float* b = channel1 + done;
        uint8_t* out = output + done * n * bytes;
        switch (synthesisPath) {
#if defined(__x86_64__)
            case synthesisPathAvx2:
                SynthesizeChunkAvx2(setup, a, b, stride, count, out);
                break;
            case synthesisPathSse2:
                SynthesizeChunkSse2(setup, a, b, stride, count, out);
                break;
#endif
            // Covers the plain path, and every path on processors other than x86-64.
            default:
                SynthesizeChunkBySize<PlainOps>(setup, a, b, stride, count, out, WritePcmPlain);
                break;
        }
        done += count;
    }
}
