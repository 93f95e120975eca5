// The floating-point frame decoder: set-up, info and per-frame dispatch by layer.
#pragma once
#include <cstdint>

#include "tunemelt/bit_reader.h"
#include "tunemelt/mpeg_header.h"
#include "tunemelt/synthesis.h"

// Input bytes consumed (0 or below: the frame was refused) and output bytes produced.
struct DecodeResult {
    int32_t consumed;
    int32_t produced;
};

struct DecoderInfo {
    int32_t channels;
    int32_t valuesPerFrame;
    int32_t sampleRate;
    int32_t bitsPerSample;
    int32_t frameBytes;
    int32_t encoding;  // 0 linear PCM, 10 mu-law
};

// Bits of `outputOptions`.
enum {
    outputChannelMask = 3,  // 0 both channels, 1 mixed to one, 2 left only, 3 right only
    output8Bit = 8,
};

// Set-up and frame routine of one layer. A frame routine reads at most inputBytes bytes.
using LayerInitRoutine = int (*)(const MpegFrameHeader& header, int frameBytes, int reduction,
                                 int spare, int outputOptions, int frequencyLimit);
using LayerFrameRoutine = DecodeResult (*)(const uint8_t* input, int inputBytes, uint8_t* output);

constexpr int maxEntries = 64;  // 32 subbands of two channels
constexpr int maxBlocks = 36;   // Layer II: 3 thirds of 4 granules of 3 samples

struct AllocationRow {
    int32_t subbands;       // consecutive subbands (entries once doubled for two channels)
    int32_t bits;           // allocation bits per entry
    const int8_t* classes;  // quantisation class of each allocation code
};

struct AllocationEntry {
    int32_t quantClass;  // class (Layer II) or allocation (Layer I) in use; 0 none
    int32_t classRead;   // as read from the stream
    int32_t shared;      // 1 when both channels of the subband share this allocation
    float quantFactor;
    int32_t scaleSelection;
    float sampleFactor[3];  // one per third of a Layer II frame; Layer I uses [0]
};

struct FrameDecoderState {
    LayerFrameRoutine layerRoutine;
    SynthesisSetup synthesis;
    int32_t synthesisInput[2];  // channel of subbandSamples that each synthesis channel reads
    int32_t frameBytes;
    int32_t paddingBytes;
    int32_t outputValues;
    int32_t outputBytes;
    int32_t independentEntries;
    int32_t allocatedEntries;
    int32_t limitEntry;
    int32_t entryCount;
    int32_t channels;  // channels in the stream
    AllocationRow rows[4];
    AllocationEntry entries[maxEntries];
    int32_t skipBits;
    int32_t entryStart[maxEntries];  // where each entry's values start in subbandSamples
    // Subband values by channel, subband and block: [channel][subband][block].
    float subbandSamples[2 * 32 * maxBlocks];
    BitReader bits;
    DecoderInfo info;
};

extern FrameDecoderState frameDecoder;
extern int layerTablesPending;

// Sampling rates in Hz by id and sampling index (the reserved index gives 1).
extern const int32_t decoderSampleRates[2][4];
// Independent entries per mode and mode extension.
extern const int32_t jointStereoEntries[4][4];

// Layer III set-up and frame routine. Until they are installed a Layer III stream is refused.
extern LayerInitRoutine layer3InitRoutine;
extern LayerFrameRoutine layer3FrameRoutine;

int InitDecoder(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                int outputOptions, int frequencyLimit);
void GetDecoderInfo(DecoderInfo* info);
DecodeResult DecodeFrame(const uint8_t* input, int inputBytes, uint8_t* output);

// Steps shared by the Layer I and II set-ups and frame routines.
int SubbandLimitEntry(int frequencyLimit, int rate, int reduction);
void FinishSubbandSetup(const MpegFrameHeader& header, int reduction, int outputOptions,
                        int valuesPerChannel);
// The synthesis of the frame's first blockCount blocks into the output.
void SynthesizeSubbands(int blockCount, uint8_t* output);
// Re-reads the frame's header bits; false when the 12-bit sync is missing.
bool ReadFramePrologue(const uint8_t* input, int inputBytes, int paddingSlot);
