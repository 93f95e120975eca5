// Layer I and Layer II of the floating-point decoder.
#pragma once
#include <cstdint>

#include "tunemelt/decoder.h"

// Layer I.
extern float layer1QuantFactors[16];
extern const int32_t layer1SampleBits[16];
int InitLayer1(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
               int outputOptions, int frequencyLimit);
DecodeResult DecodeLayer1Frame(const uint8_t* input, int inputBytes, uint8_t* output);
bool ReadLayer1Allocation();
void ReadLayer1ScaleFactors();
void DequantizeLayer1Samples();

// Layer II, and the tables both layers share.
extern float layerScaleFactors[64];
extern float layer2QuantFactors[18];
extern const int32_t layer2Levels[18];
extern const int32_t layer2GroupBits[18];
extern int8_t ungroup3[32][3];
extern int8_t ungroup5[128][3];
extern int8_t ungroup9[1024][3];
// Allocation tables A, B, C, D and LSF.
enum { allocTableA, allocTableB, allocTableC, allocTableD, allocTableLsf };
extern const AllocationRow layer2AllocationTables[5][4];
// Table by [stereo 0 / single channel 1][sampling index][bit-rate index]; -1 refused.
extern const int8_t layer2TableChoice[2][3][16];

void BuildLayer2Tables();
// Allocation table for a header: one of the enum above, or -1 when the standard allows none.
int SelectLayer2Table(const MpegFrameHeader& header);
// The Layer II part of the set-up: rows and allocated entries (one channel's count).
bool SetupLayer2Allocation(const MpegFrameHeader& header);
DecodeResult DecodeLayer2Frame(const uint8_t* input, int inputBytes, uint8_t* output);
void ReadLayer2Allocation();
void ReadLayer2ScaleSelection();
// The three scale-factor indexes of one entry, as its scale selection (0-3) shares them.
void ReadLayer2ScaleIndices(BitReader& bits, int selection, int index[3]);
void ReadLayer2ScaleFactors();
void DequantizeLayer2Samples();
