// The integer decoder: Layers I and II in 32-bit fixed point with its own integer synthesis.
#pragma once
#include <cstdint>

#include "tunemelt/bit_reader.h"
#include "tunemelt/decoder.h"

// Block count blocks of 64 values (two channels interleaved per subband).
using FixedSynthesis = void (*)(const int32_t* blocks, uint8_t* output, int blockCount);

struct FixedEntry {
    int32_t quantClass;  // class (Layer II) or allocation (Layer I) in use; 0 none
    int32_t classRead;
    int32_t shared;
    int32_t step;
    int32_t shift;
    int32_t scaleSelection;
    int32_t sampleFactor[3];
};

struct FixedDecoderState {
    int32_t layer;  // layer field of the stream: 3 Layer I, 2 Layer II
    FixedSynthesis synthesisRoutine;
    int32_t blockCount;
    int32_t frameBytes;
    int32_t paddingBytes;
    int32_t outputValues;
    int32_t outputBytes;
    int32_t independentEntries;
    int32_t allocatedEntries;
    int32_t limitEntry;
    int32_t entryCount;
    int32_t channels;
    AllocationRow rows[4];
    FixedEntry entries[maxEntries];
    int32_t skipBits;
    int32_t subbandSamples[maxBlocks * 64];
    BitReader bits;
    DecoderInfo info;
};

extern FixedDecoderState fixedDecoder;
extern int fixedTablesPending;

// Tables, fractions dropped.
extern int32_t layer2StepsFixed[18];
extern const int32_t layer2CodeWidthsFixed[18];
extern int32_t layer2ShiftsFixed[18];
extern int32_t scaleFactorsFixed[64];
extern int8_t ungroup3Fixed[32][3];
extern int8_t ungroup5Fixed[128][3];
extern int8_t ungroup9Fixed[1024][3];
extern int32_t layer1StepsFixed[16];
extern int32_t layer1ShiftsFixed[16];

void BuildLayer2TablesFixed();
int InitDecoderFixed(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                     int outputOptions, int frequencyLimit);
void GetDecoderInfoFixed(DecoderInfo* info);
DecodeResult DecodeFrameFixed(const uint8_t* input, int inputBytes, uint8_t* output);

int InitLayer1Fixed(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                    int outputOptions, int frequencyLimit);
bool DecodeLayer1FrameFixed();
bool ReadLayer1AllocationFixed();
void ReadLayer1ScaleFactorsFixed();
void DequantizeLayer1SamplesFixed();
bool DecodeLayer2FrameFixed();
void ReadLayer2AllocationFixed();
void ReadLayer2ScaleSelectionFixed();
void ReadLayer2ScaleFactorsFixed();
void DequantizeLayer2SamplesFixed();

// Integer synthesis: 30 variants at 15 x (8-bit output) + 5 x reduction + channel variant.
extern int32_t synthesisRingFixed[2][512];
extern int ringOffsetFixed;
extern int32_t cosinesFixed[31];
extern const int16_t windowFixed[116];  // rows 0-15 of 7 taps, then the middle row of 4
extern const FixedSynthesis fixedSynthesisVariants[30];
void ResetSynthesisFixed();
