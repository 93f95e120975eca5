// Polyphase synthesis filterbank of the floating-point decoder, shared by all three layers.
//
// Input: a channel's subband values by subband, then block (value of subband s in block t at
// values[s * stride + t]). Each block's 32 >> reduction values go through a cosine transform
// into the channel's history; each output sample is the windowed sum of 16 history values
// from the last 16 blocks. The work runs across several blocks at once: vector arithmetic in
// single precision (SSE2 on every x86-64, AVX2 with FMA when the processor has it) or plain
// C++ on other processors and when tests force it.
#pragma once
#include <cstdint>

// Blocks of history kept between calls, blocks transformed per pass, and the stride of a
// history row (one transform output over the kept and the new blocks).
constexpr int synthesisPastBlocks = 15;
constexpr int synthesisChunkBlocks = 36;
constexpr int synthesisHistoryStride = 52;

// History of each output channel between calls: row i (at i * synthesisHistoryStride) holds
// transform output i of the last synthesisPastBlocks blocks, oldest first.
extern float synthesisHistory[2][32 * synthesisHistoryStride];
extern float synthesisCosines[31];
extern int cosinesPending;
extern const float synthesisWindow[264];
// The window by output: for each rate (full, half, quarter), output j and tap pair k, the
// coefficients of the transform outputs of the block 2k back and of the block 2k + 1 back
// (signs folded in; the middle output has only the second).
extern float synthesisTaps[3][32][8][2];

enum SynthesisMode {
    synthesisOneChannel,    // channel 0 only
    synthesisBothChannels,  // channels 0 and 1 interleaved
    synthesisMixed,         // (channel 0 + channel 1) x 0.5 as one channel
};

struct SynthesisSetup {
    int32_t reduction;  // 0 full rate, 1 half, 2 quarter
    int32_t mode;
    int32_t eightBit;
};

// Output channels of the Layer I and II channel variants (0 single-channel stream, 1 both,
// 2 mixed, 3 left only, 4 right only).
extern const int synthesisOutputChannels[5];

// Arithmetic in use: plain C++, SSE2 or AVX2 with FMA.
enum SynthesisPath { synthesisPathPlain, synthesisPathSse2, synthesisPathAvx2 };
// -1 until the first reset picks the best path the processor has.
extern int synthesisPath;
// False (and no change) when this processor or build lacks the path.
bool SetSynthesisPath(int path);
int BestSynthesisPath();

void BuildSynthesisCosines();
void ResetSynthesis();
const float* GetCosineTable();

// blockCount blocks of channel 0 (and channel 1 for both channels or mixed) into 32 >> reduction
// samples per block and output channel: 16-bit little-endian, or 8-bit offset by 128.
void SynthesizeBlocks(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                      int stride, int blockCount, uint8_t* output);

#if defined(__x86_64__)
// The vector paths, each in its own file; at most synthesisChunkBlocks blocks.
void SynthesizeChunkSse2(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                         int stride, int blockCount, uint8_t* output);
void SynthesizeChunkAvx2(const SynthesisSetup& setup, const float* channel0, const float* channel1,
                         int stride, int blockCount, uint8_t* output);
#endif
