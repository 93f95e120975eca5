// 8 kHz output on top of the floating-point decoder: half or quarter rate, one channel,
// resampled by linear interpolation to 16-bit, 8-bit or mu-law samples.
#pragma once
#include <cstdint>

#include "tunemelt/decoder.h"

enum { muLawFormat16Bit = 1, muLawFormat8Bit = 2, muLawFormatMuLaw = 3 };

using ResampleRoutine = int (*)(const int16_t* frame, uint8_t* output);

struct MuLawState {
    int32_t outputFormat;
    ResampleRoutine outputRoutine;
    int32_t frameLength;  // decoder samples per frame
    int32_t span;         // 8 x frame length
    int32_t step;         // input eighths per output sample
    int32_t position;     // eighths from the previous frame's first sample
    int32_t lastSample;
    int16_t frameBuffer[1152];
};

extern MuLawState muLaw;
extern uint8_t muLawTable[8192];  // entry k + 4096 is LinearToMuLaw(2k)
extern int muLawTablePending;

uint8_t LinearToMuLaw(int sample);
void BuildMuLawTable();

int InitDecoderMuLaw(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                     int outputOptions, int frequencyLimit);
void GetDecoderInfoMuLaw(DecoderInfo* info);
DecodeResult DecodeFrameMuLaw(const uint8_t* input, int inputBytes, uint8_t* output);

int ResampleTo16Bit(const int16_t* frame, uint8_t* output);
int ResampleTo8Bit(const int16_t* frame, uint8_t* output);
int ResampleToMuLaw(const int16_t* frame, uint8_t* output);
