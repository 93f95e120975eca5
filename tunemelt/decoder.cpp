/*
 * Sets up and drives the floating-point Layer I/II decoder kept in the global frameDecoder.
 * InitDecoder builds the Layer II tables on first use and stores the layer's frame routine. For
 * Layer II it also fills the allocation rows, the subband limit and the channel count, then
 * FinishSubbandSetup sets the synthesis, entry offsets and info record. DecodeFrame passes each
 * frame to the stored routine, or refuses it when none is set.
 */
#include "tunemelt/decoder.h"

#include <algorithm>
#include <cstring>

#include "tunemelt/layers.h"

FrameDecoderState frameDecoder;
int layerTablesPending = 1;

LayerInitRoutine layer3InitRoutine = nullptr;
LayerFrameRoutine layer3FrameRoutine = nullptr;

const int32_t decoderSampleRates[2][4] = {{22050, 24000, 16000, 1}, {44100, 48000, 32000, 1}};

const int32_t jointStereoEntries[4][4] = {
    {64, 64, 64, 64}, {8, 16, 24, 32}, {64, 64, 64, 64}, {32, 32, 32, 32}};

int SubbandLimitEntry(int frequencyLimit, int rate, int reduction) {
    // A subband spans rate/64 Hz, so this is the rounded count of subbands below the limit. For
    // example, 22050 Hz at 44100 Hz gives 32, capped to 31; with reduction 1 the cap is 15.
    int64_t entry = (static_cast<int64_t>(frequencyLimit) * 64 + rate / 2) / rate;
    static const int caps[3] = {31, 15, 8};
    return static_cast<int>(std::min<int64_t>(entry, caps[reduction]));
}

void FinishSubbandSetup(const MpegFrameHeader& header, int reduction, int outputOptions,
                        int valuesPerChannel) {
    FrameDecoderState& d = frameDecoder;
    int eightBit = (outputOptions & output8Bit) ? 1 : 0;
    // 0 for a one-channel stream; otherwise 1 both, 2 mixed, 3 left or 4 right, from the option
    // bits.
    int channelVariant =
        header.mode == modeSingleChannel ? 0 : (outputOptions & outputChannelMask) + 1;
    static const int32_t modes[5] = {synthesisOneChannel, synthesisBothChannels, synthesisMixed,
                                     synthesisOneChannel, synthesisOneChannel};
    d.synthesis = {reduction, modes[channelVariant], eightBit};
    // Only right-only output feeds stream channel 1 into the first synthesis channel.
    d.synthesisInput[0] = channelVariant == 4 ? 1 : 0;
    d.synthesisInput[1] = 1;
    for (int e = 0; e < maxEntries; e++) {
        int channel = d.channels == 2 ? e & 1 : 0;
        int subband = d.channels == 2 ? e >> 1 : e;
        // Two-channel entries alternate by channel, so entry 5 is channel 1, subband 2, starting
        // at (32+2)*36 = 1224.
        d.entryStart[e] = (32 * channel + subband % 32) * maxBlocks;
    }
    int outputChannels = synthesisOutputChannels[channelVariant];
    d.outputValues = valuesPerChannel * outputChannels;
    d.outputBytes = eightBit ? d.outputValues : 2 * d.outputValues;
    d.info.channels = outputChannels;
    d.info.valuesPerFrame = d.outputValues;
    // The rate halves with each reduction step: 44100 with reduction 1 gives 22050.
    d.info.sampleRate = decoderSampleRates[header.id][header.samplingIndex] >> reduction;
    d.info.bitsPerSample = eightBit ? 8 : 16;
    d.info.frameBytes = d.frameBytes;
    d.info.encoding = 0;
    // Clears subband values left from an earlier stream before the synthesis is reset.
    std::memset(d.subbandSamples, 0, sizeof d.subbandSamples);
    ResetSynthesis();
}

int InitDecoder(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                int outputOptions, int frequencyLimit) {
    FrameDecoderState& d = frameDecoder;
    // Builds the Layer II tables once, on the first call.
    if (layerTablesPending) {
        BuildLayer2Tables();
        layerTablesPending = 0;
    }
    if (header.layer == layerI) {
        d.layerRoutine = DecodeLayer1Frame;
        return InitLayer1(header, frameBytes, reduction, spare, outputOptions, frequencyLimit);
    }
    if (header.layer == layerIII) {
        // Set before the check, so without a Layer III routine DecodeFrame refuses every frame.
        d.layerRoutine = layer3FrameRoutine;
        if (!layer3InitRoutine || !layer3FrameRoutine) return 0;
        return layer3InitRoutine(header, frameBytes, reduction, spare, outputOptions,
                                 frequencyLimit);
    }
    d.layerRoutine = DecodeLayer2Frame;
    // Reduction must be 0 to 2 to index the caps in SubbandLimitEntry.
    reduction = std::clamp(reduction, 0, 2);
    frequencyLimit = std::max(frequencyLimit, 1000);
    d.frameBytes = frameBytes;
    // Sampling index 3 is reserved (its table rate is 1) and is refused.
    if (header.layer != layerII || header.samplingIndex == 3) return 0;
    if (!SetupLayer2Allocation(header)) return 0;
    int rate = decoderSampleRates[header.id][header.samplingIndex];
    d.limitEntry = std::min(SubbandLimitEntry(frequencyLimit, rate, reduction), d.allocatedEntries);
    d.channels = header.mode == modeSingleChannel ? 1 : 2;
    if (d.channels == 2) {
        // Entries interleave the two channels, so the row counts and limits double.
        for (AllocationRow& row : d.rows) row.subbands *= 2;
        d.limitEntry *= 2;
        d.allocatedEntries *= 2;
    }
    // 1152 values per channel, halved with each reduction step.
    FinishSubbandSetup(header, reduction, outputOptions, 1152 >> reduction);
    return 1;
}

void GetDecoderInfo(DecoderInfo* info) {
    *info = frameDecoder.info;
}

DecodeResult DecodeFrame(const uint8_t* input, int inputBytes, uint8_t* output) {
    if (!frameDecoder.layerRoutine) return {0, 0};
    return frameDecoder.layerRoutine(input, inputBytes, output);
}

void SynthesizeSubbands(int blockCount, uint8_t* output) {
    FrameDecoderState& d = frameDecoder;
    const float* channel0 = d.subbandSamples + 32 * maxBlocks * d.synthesisInput[0];
    const float* channel1 = d.subbandSamples + 32 * maxBlocks * d.synthesisInput[1];
    SynthesizeBlocks(d.synthesis, channel0, channel1, maxBlocks, blockCount, output);
}

bool ReadFramePrologue(const uint8_t* input, int inputBytes, int paddingSlot) {
    FrameDecoderState& d = frameDecoder;
    BitReader& bits = d.bits;
    InitBitReader(bits, input, input + std::max(inputBytes, 0));
    if (ReadBits(bits, 12) != 0xFFF) return false;
    SkipBits(bits, 3);
    int protection = ReadBits(bits, 1);
    SkipBits(bits, 6);
    // A set padding bit adds one padding slot of bytes.
    d.paddingBytes = ReadBits(bits, 1) * paddingSlot;
    SkipBits(bits, 1);
    int modeBits = ReadBits(bits, 4);
    // Mode and extension bits 0110 give jointStereoEntries[1][2] = 24.
    d.independentEntries = jointStereoEntries[modeBits >> 2][modeBits & 3];
    ReadBits(bits, 4);
    // A protection bit of 0 means a 16-bit CRC follows, which is skipped.
    if (protection == 0) SkipBits(bits, 16);
    return true;
}
