#include <algorithm>

#include "tunemelt/layers.h"

// 2 / (2^(a+1) − 1) for allocation a; a = 1 gives 2/3. Slot 0 stays unset because allocation 0
// reads no scale factor.
float layer1QuantFactors[16];
// Sample code bits for allocation a: a + 1, or none for 0. Both decoders sum these to skip
// past-limit codes.
const int32_t layer1SampleBits[16] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
static int layer1FactorsPending = 1;

int InitLayer1(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
               int outputOptions, int frequencyLimit) {
    FrameDecoderState& d = frameDecoder;
    if (layer1FactorsPending) {
        for (int a = 1; a < 16; a++) {
            layer1QuantFactors[a] = 2.0f / static_cast<float>((1 << (a + 1)) - 1);
        }
        layer1FactorsPending = 0;
    }
    reduction = std::clamp(reduction, 0, 2);
    frequencyLimit = std::max(frequencyLimit, 1000);
    d.frameBytes = frameBytes;
    if (header.layer != layerI) return 0;
    d.allocatedEntries = 32;
    d.entryCount = 32;
    int rate = decoderSampleRates[header.id][header.samplingIndex];
    d.limitEntry = std::min(SubbandLimitEntry(frequencyLimit, rate, reduction), 32);
    d.channels = header.mode == modeSingleChannel ? 1 : 2;
    if (d.channels == 2) {
        d.allocatedEntries *= 2;
        d.entryCount *= 2;
        d.limitEntry *= 2;
    }
    FinishSubbandSetup(header, reduction, outputOptions, 384 >> reduction);
    return 1;
}

// False for the forbidden allocation 15.
bool ReadLayer1Allocation() {
    FrameDecoderState& d = frameDecoder;
    d.skipBits = 0;
    for (int e = 0; e < d.allocatedEntries; e++) {
        AllocationEntry& entry = d.entries[e];
        if (e < d.independentEntries) {
            entry.classRead = ReadBits(d.bits, 4);
            entry.shared = 0;
        } else if ((e & 1) == 0) {
            entry.classRead = ReadBits(d.bits, 4);
            entry.shared = 1;
        } else {
            entry.classRead = d.entries[e - 1].classRead;
            entry.shared = 1;
        }
        if (entry.classRead == 15) return false;
        entry.quantClass = entry.classRead;
        if (e >= d.limitEntry && !(entry.shared && (e & 1))) {
            d.skipBits += layer1SampleBits[entry.quantClass];
        }
    }
    return true;
}

void ReadLayer1ScaleFactors() {
    FrameDecoderState& d = frameDecoder;
    for (int e = 0; e < d.allocatedEntries; e++) {
        AllocationEntry& entry = d.entries[e];
        if (!entry.quantClass) continue;
        // Folds the allocation's factor into the scale, so a sample is just code × factor:
        // allocation 1 at index 0 gives 2/3 × 65536.
        entry.sampleFactor[0] =
            layer1QuantFactors[entry.quantClass] * layerScaleFactors[ReadBits(d.bits, 6)];
    }
}

void DequantizeLayer1Samples() {
    FrameDecoderState& d = frameDecoder;
    int stop = std::min(d.limitEntry, d.allocatedEntries);
    for (int slot = 0; slot < 12; slot++) {
        float* block = d.subbandSamples + slot;
        for (int e = 0; e < stop; e++) {
            const AllocationEntry& entry = d.entries[e];
            if (entry.shared && (e & 1)) continue;
            int pair = entry.shared && e + 1 < stop;
            int a = entry.quantClass;
            // Allocation 0 reads no bits and stores zeros, which clears silent entries below the
            // limit in every slot.
            int value = a ? static_cast<int>(ReadBits(d.bits, a + 1)) - ((1 << a) - 1) : 0;
            block[d.entryStart[e]] = static_cast<float>(value) * (a ? entry.sampleFactor[0] : 0.0f);
            if (pair) {
                block[d.entryStart[e + 1]] =
                    static_cast<float>(value) * (a ? d.entries[e + 1].sampleFactor[0] : 0.0f);
            }
        }
        if (d.limitEntry < d.allocatedEntries) SkipBits(d.bits, d.skipBits);
    }
}

DecodeResult DecodeLayer1Frame(const uint8_t* input, int inputBytes, uint8_t* output) {
    FrameDecoderState& d = frameDecoder;
    if (!ReadFramePrologue(input, inputBytes, 4)) return {0, 0};
    // Must come before the allocation read, which compares each entry with independentEntries.
    if (d.channels == 1) d.independentEntries = d.allocatedEntries;
    if (!ReadLayer1Allocation()) return {0, 0};
    ReadLayer1ScaleFactors();
    DequantizeLayer1Samples();
    SynthesizeSubbands(12, output);
    return {d.frameBytes + d.paddingBytes, d.outputBytes};
}
