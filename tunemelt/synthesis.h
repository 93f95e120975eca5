// Polyphase synthesis filterbank of the floating-point decoder.
#pragma once
#include <cstdint>

// Layers I and II: block count blocks of 64 values (two channels interleaved per subband).
using SubbandSynthesis = void (*)(const float* blocks, uint8_t* output, int blockCount);

extern float synthesisCosines[31];
extern int cosinesPending;
extern float synthesisRing[2][512];
extern int ringOffset;
extern int ringOffsetRight;
extern const float synthesisWindow[264];

// 30 variants at 15 x (8-bit output) + 5 x reduction + channel variant
// (0 single-channel stream, 1 both, 2 mixed, 3 left only, 4 right only).
extern const SubbandSynthesis subbandSynthesisVariants[30];
extern const int synthesisOutputChannels[5];

void BuildSynthesisCosines();
void ResetSynthesis();
const float* GetCosineTable();

// Building blocks, also for the Layer III synthesis.
// Cosine transform of 32 >> reduction values read stride apart into ring[offset..].
void TransformBlock(int reduction, const float* values, int stride, float* ring, int offset);
// The same on (left + right) x 0.5 of an interleaved block.
void TransformMixedBlock(int reduction, const float* values, float* ring, int offset);
// One block's 32 >> reduction samples from the ring; spacing 1 or 2 samples; 8-bit when eightBit.
void WindowBlock(int eightBit, int reduction, const float* ring, int offset, uint8_t* output,
                 int spacing);
