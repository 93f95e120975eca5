// The decode loop: streams one packed file's MPEG data through a frame decoder into PCM.
#pragma once
#include <cstdint>

#include "tunemelt/decoder.h"

// Three entry points of one frame decoder.
struct DecoderVariant {
    LayerInitRoutine init;
    void (*info)(DecoderInfo* info);
    LayerFrameRoutine decode;
};

// 0 floating point, 1 and 3 the 8 kHz output on top of it, 2 integer decoder.
// Entries 1-3 refuse at init until they are installed (see InstallDecoders).
extern DecoderVariant decoderVariants[4];

constexpr int inputBufferSize = 300000;
constexpr int pcmBufferSize = 60000;

extern uint8_t* inputBuffer;
extern int inputCount;
extern int inputPos;
extern int refillThreshold;
extern uint8_t* pcmBuffer;
extern int pcmCount;
extern int pcmFlushLimit;

int DecoderVariantIndex(int outputOptions, int muLawRequest, int fixedPointRequest);
int DecodeToPcm(int reduction, int outputOptions, int muLawRequest, int frequencyLimit,
                int fixedPointRequest);
int RefillInput();
