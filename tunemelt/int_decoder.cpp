// The integer decoder: set-up, frame dispatch, and Layers I and II in fixed point.
#include "tunemelt/int_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tunemelt/layers.h"

// The one decoder state that every function here reads and writes through a reference named d.
// Set-up fills it, and each step of a frame leaves its results in it for the next step, so only
// one fixed-point stream can be decoded at a time.
FixedDecoderState fixedDecoder;
// Cleared once InitDecoderFixed has built the Layer II tables.
int fixedTablesPending = 1;

// Per class, 65536 divided by the class's level count with the fraction dropped; class 0 stays
// zero.
int32_t layer2StepsFixed[18];
// Bits per code of a class whose three samples are read separately. For the grouped classes 1, 2
// and 4 no code of this width is read; the width only sets the shifts.
const int32_t layer2CodeWidthsFixed[18] = {0, 2, 3,  3,  4,  4,  5,  6,  7,
                                           8, 9, 10, 11, 12, 13, 14, 15, 16};
// 16 minus the code width. With the shift of width minus 1 at dequantisation the total is 15, so
// value × scale × (65536 / levels) >> 15 comes to about value × scale × 2 / levels, the
// floating-point decoder's factor.
int32_t layer2ShiftsFixed[18];
// 65536 × 2^(−i/3), truncated: index 0 gives 65536, index 3 gives 32768, and index 63 (65536 ×
// 2^−21 = 1/32) truncates to 0.
int32_t scaleFactorsFixed[64];
// Each table splits a grouped code into three centred digits: 5-bit codes into 3 levels, 7-bit
// into 5 and 10-bit into 9. Every code of the read width has a row, so no read can index past a
// table; codes at or above levels cubed keep only their low three digits.
int8_t ungroup3Fixed[32][3];
int8_t ungroup5Fixed[128][3];
int8_t ungroup9Fixed[1024][3];
int32_t layer1StepsFixed[16];
int32_t layer1ShiftsFixed[16];
static int layer1FixedPending = 1;

// Writes each code's digits least significant first, each less (Levels − 1) / 2. For Levels 3 and
// code 5: 5 % 3 = 2 gives 1, 1 % 3 = 1 gives 0, then 0 gives −1, so the row is {1, 0, −1}.
template <int Levels, int Codes>
static void BuildUngroupFixed(int8_t (&table)[Codes][3]) {
    for (int code = 0; code < Codes; ++code) {
        int rest = code;
        for (int digit = 0; digit < 3; ++digit) {
            table[code][digit] = static_cast<int8_t>(rest % Levels - (Levels - 1) / 2);
            rest /= Levels;
        }
    }
}

void BuildLayer2TablesFixed() {
    for (int c = 1; c < 18; ++c) {
        layer2StepsFixed[c] = 65536 / layer2Levels[c];
        layer2ShiftsFixed[c] = 16 - layer2CodeWidthsFixed[c];
    }
    for (int i = 0; i < 64; ++i) {
        scaleFactorsFixed[i] = static_cast<int32_t>(65536.0 * std::pow(2.0, -i / 3.0));
    }
    BuildUngroupFixed<3>(ungroup3Fixed);
    BuildUngroupFixed<5>(ungroup5Fixed);
    BuildUngroupFixed<9>(ungroup9Fixed);
}

// Synthesis, output counts and info, as the floating-point set-up does them.
static void FinishFixedSetup(const MpegFrameHeader& header, int reduction, int outputOptions,
                             int valuesPerChannel) {
    FixedDecoderState& d = fixedDecoder;
    int eightBit = (outputOptions & output8Bit) ? 1 : 0;
    int channelVariant =
        header.mode == modeSingleChannel ? 0 : (outputOptions & outputChannelMask) + 1;
    // The index follows the layout of fixedSynthesisVariants. 16-bit output at reduction 1 with
    // channel variant 1 selects 0 + 5 + 1 = 6. A single-channel stream always takes variant 0;
    // otherwise the masked option bits plus 1 pick the variant.
    d.synthesisRoutine = fixedSynthesisVariants[15 * eightBit + 5 * reduction + channelVariant];
    int outputChannels = synthesisOutputChannels[channelVariant];
    d.outputValues = valuesPerChannel * outputChannels;
    d.outputBytes = eightBit ? d.outputValues : 2 * d.outputValues;
    d.info.channels = outputChannels;
    d.info.valuesPerFrame = d.outputValues;
    // The id is forced to 0 or 1 and the sampling index to 0–3. Each reduction step halves the
    // rate, as it halves the number of values.
    d.info.sampleRate =
        decoderSampleRates[header.id ? 1 : 0][header.samplingIndex & 3] >> reduction;
    d.info.bitsPerSample = eightBit ? 8 : 16;
    d.info.frameBytes = d.frameBytes;
    d.info.encoding = 0;
    // Dequantisation writes only entries below the limit, so the entries above it must start at
    // zero; they then stay zero for every later frame.
    std::memset(d.subbandSamples, 0, sizeof d.subbandSamples);
    ResetSynthesisFixed();
}

int InitLayer1Fixed(const MpegFrameHeader& header, int frameBytes, int reduction, int /*spare*/,
                    int outputOptions, int frequencyLimit) {
    FixedDecoderState& d = fixedDecoder;
    if (layer1FixedPending) {
        for (int a = 1; a < 16; ++a) {
            layer1StepsFixed[a] = 65536 / ((1 << (a + 1)) - 1);
            layer1ShiftsFixed[a] = 15 - a;
        }
        layer1FixedPending = 0;
    }
    // Reduction is kept to 0–2, the reductions the synthesis table has rows for; frequency limits
    // below 1000 are raised to 1000.
    reduction = std::clamp(reduction, 0, 2);
    frequencyLimit = std::max(frequencyLimit, 1000);
    // Stored before the layer check, so it is set even when 0 is returned.
    d.frameBytes = frameBytes;
    if (header.layer != layerI) return 0;
    d.layer = layerI;
    d.blockCount = 12;
    d.allocatedEntries = 32;
    d.entryCount = 32;
    int rate = decoderSampleRates[header.id ? 1 : 0][header.samplingIndex & 3];
    // Entries at or above the limit are read from the stream but never dequantised. For two
    // channels the limit is doubled because entries interleave the channels: entry e is subband e
    // / 2 of channel e & 1.
    d.limitEntry = std::min(SubbandLimitEntry(frequencyLimit, rate, reduction), 32);
    d.channels = header.mode == modeSingleChannel ? 1 : 2;
    if (d.channels == 2) {
        d.allocatedEntries *= 2;
        d.entryCount *= 2;
        d.limitEntry *= 2;
    }
    // 12 blocks of 32 values per channel: 384 values, or 192 and 96 at reductions 1 and 2.
    FinishFixedSetup(header, reduction, outputOptions, 384 >> reduction);
    return 1;
}

int InitDecoderFixed(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
                     int outputOptions, int frequencyLimit) {
    FixedDecoderState& d = fixedDecoder;
    if (fixedTablesPending) {
        BuildLayer2TablesFixed();
        fixedTablesPending = 0;
    }
    if (header.layer == layerI) {
        return InitLayer1Fixed(header, frameBytes, reduction, spare, outputOptions, frequencyLimit);
    }
    reduction = std::clamp(reduction, 0, 2);
    frequencyLimit = std::max(frequencyLimit, 1000);
    d.frameBytes = frameBytes;
    // Other layers, sampling index 3 and headers with no allocation table give 0.
    if (header.layer != layerII || header.samplingIndex == 3) return 0;
    int table = SelectLayer2Table(header);
    if (table < 0) return 0;
    d.layer = layerII;
    d.blockCount = 36;
    d.allocatedEntries = 0;
    for (int r = 0; r < 4; ++r) {
        d.rows[r] = layer2AllocationTables[table][r];
        d.allocatedEntries += d.rows[r].subbands;
    }
    d.entryCount = d.allocatedEntries;
    int rate = decoderSampleRates[header.id ? 1 : 0][header.samplingIndex];
    d.limitEntry = std::min(SubbandLimitEntry(frequencyLimit, rate, reduction), d.allocatedEntries);
    d.channels = header.mode == modeSingleChannel ? 1 : 2;
    if (d.channels == 2) {
        // Only the copied rows are doubled, so the allocation loop walks both channels' entries
        // interleaved, row by row.
        for (AllocationRow& row : d.rows) row.subbands *= 2;
        d.limitEntry *= 2;
        d.allocatedEntries *= 2;
    }
    // 36 blocks of 32 values: 1152 per channel at reduction 0.
    FinishFixedSetup(header, reduction, outputOptions, 1152 >> reduction);
    return 1;
}

void GetDecoderInfoFixed(DecoderInfo* info) {
    *info = fixedDecoder.info;
}

// The header bits after the sync: padding, joint-stereo entries, CRC skipped.
static void ReadPrologueFixed(int paddingSlot) {
    FixedDecoderState& d = fixedDecoder;
    BitReader& bits = d.bits;
    // DecodeFrameFixed has already read the sync bits. These 3 bits are not checked, since the
    // layer was fixed at set-up.
    SkipBits(bits, 3);
    int protection = ReadBits(bits, 1);
    SkipBits(bits, 6);
    // A set padding bit adds one slot to the frame: 4 bytes in Layer I, 1 in Layer II.
    d.paddingBytes = ReadBits(bits, 1) * paddingSlot;
    SkipBits(bits, 1);
    int modeBits = ReadBits(bits, 4);
    // The top two bits are the mode and the low two its extension. Together they give the number
    // of entries that read their own allocation before pairs start to share one.
    d.independentEntries = jointStereoEntries[modeBits >> 2][modeBits & 3];
    ReadBits(bits, 4);
    // A protection bit of 0 means a 16-bit CRC follows, which is skipped unchecked.
    if (protection == 0) SkipBits(bits, 16);
    // A single channel has no pairs, so every entry is independent whatever the mode bits gave.
    if (d.channels == 1) d.independentEntries = d.allocatedEntries;
}

DecodeResult DecodeFrameFixed(const uint8_t* input, int inputBytes, uint8_t* output) {
    FixedDecoderState& d = fixedDecoder;
    // A null routine means no set-up has succeeded, so nothing is read or written.
    if (!d.synthesisRoutine) return {0, 0};
    InitBitReader(d.bits, input, input + std::max(inputBytes, 0));
    // Anything but 12 one bits gives zero bytes consumed and zero written.
    if (ReadBits(d.bits, 12) != 0xFFF) return {0, 0};
    bool ok = d.layer == layerI ? DecodeLayer1FrameFixed() : DecodeLayer2FrameFixed();
    if (!ok) return {0, 0};
    d.synthesisRoutine(d.subbandSamples, output, d.blockCount);
    // The consumed size is the set-up's frame size plus this frame's padding. The prologue skips
    // each frame's bit-rate bits, so the size is not taken from the frame.
    return {d.frameBytes + d.paddingBytes, d.outputBytes};
}

// A sample from its centred code: (code x factor) >> shift. Valid codes keep the product
// within 32 bits; the one code above the top level of a 16-bit class does not, so the
// product is formed in 64 bits.
static inline int32_t FixedSample(int value, int32_t factor, int shift) {
    // Right shifts of negative products round toward minus infinity: −1 × 87380 >> 1 gives −43690.
    return static_cast<int32_t>((static_cast<int64_t>(value) * factor) >> shift);
}

// Layer I.

bool DecodeLayer1FrameFixed() {
    // The steps follow the stream's order, and each needs the entries the step before it filled.
    // Only allocation 15 makes a frame fail.
    ReadPrologueFixed(4);
    if (!ReadLayer1AllocationFixed()) return false;
    ReadLayer1ScaleFactorsFixed();
    DequantizeLayer1SamplesFixed();
    return true;
}

// False for the forbidden allocation 15.
bool ReadLayer1AllocationFixed() {
    FixedDecoderState& d = fixedDecoder;
    d.skipBits = 0;
    for (int e = 0; e < d.allocatedEntries; ++e) {
        FixedEntry& entry = d.entries[e];
        // An even entry above independentEntries reads the pair's allocation and the odd entry
        // after it copies it. Both are marked shared, so the pair's sample codes are read once.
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
        entry.step = layer1StepsFixed[entry.quantClass];
        entry.shift = layer1ShiftsFixed[entry.quantClass];
        // Entries past the limit are still in the stream, so the bits one slot of them takes are
        // summed here for skipping. The odd entry of a shared pair adds nothing. Two unshared
        // entries with allocation 3 add 4 + 4 = 8 bits.
        if (e >= d.limitEntry && !(entry.shared && (e & 1))) {
            d.skipBits += layer1SampleBits[entry.quantClass];
        }
    }
    return true;
}

void ReadLayer1ScaleFactorsFixed() {
    FixedDecoderState& d = fixedDecoder;
    for (int e = 0; e < d.allocatedEntries; ++e) {
        FixedEntry& entry = d.entries[e];
        // Entries past the limit read their index too, since it lies before the samples. The odd
        // entry of a shared pair keeps its own factor for the shared codes.
        if (!entry.quantClass) continue;
        entry.sampleFactor[0] =
            (scaleFactorsFixed[ReadBits(d.bits, 6)] * entry.step) >> entry.shift;
    }
}

void DequantizeLayer1SamplesFixed() {
    FixedDecoderState& d = fixedDecoder;
    int stop = std::min(d.limitEntry, d.allocatedEntries);
    for (int slot = 0; slot < 12; ++slot) {
        // Slot s holds 64 values with entry e at index e, so the channels lie interleaved as the
        // synthesis reads them.
        int32_t* block = d.subbandSamples + 64 * slot;
        for (int e = 0; e < stop; ++e) {
            const FixedEntry& entry = d.entries[e];
            if (entry.shared && (e & 1)) continue;
            bool pair = entry.shared && e + 1 < stop;
            int a = entry.quantClass;
            if (!a) {
                block[e] = 0;
                if (pair) block[e + 1] = 0;
                continue;
            }
            // A code of a + 1 bits is centred by 2^a − 1: for a = 2 the codes 0–7 become −3 to 4.
            int value = static_cast<int>(ReadBits(d.bits, a + 1)) - ((1 << a) - 1);
            block[e] = FixedSample(value, entry.sampleFactor[0], a);
            if (pair) block[e + 1] = FixedSample(value, d.entries[e + 1].sampleFactor[0], a);
        }
        // The codes of entries past the limit follow this slot's decoded codes, so they are
        // skipped before the next slot is read.
        if (d.limitEntry < d.allocatedEntries) SkipBits(d.bits, d.skipBits);
    }
}

// Layer II.

bool DecodeLayer2FrameFixed() {
    ReadPrologueFixed(1);
    ReadLayer2AllocationFixed();
    ReadLayer2ScaleSelectionFixed();
    ReadLayer2ScaleFactorsFixed();
    DequantizeLayer2SamplesFixed();
    return true;
}

void ReadLayer2AllocationFixed() {
    FixedDecoderState& d = fixedDecoder;
    d.skipBits = 0;
    int e = 0;
    for (const AllocationRow& row : d.rows) {
        for (int n = 0; n < row.subbands; ++n, ++e) {
            FixedEntry& entry = d.entries[e];
            if (e < d.independentEntries) {
                // Each row reads an index of its own width and maps it through its own class list.
                entry.classRead = row.classes[ReadBits(d.bits, row.bits)];
                entry.shared = 0;
            } else if ((e & 1) == 0) {
                entry.classRead = row.classes[ReadBits(d.bits, row.bits)];
                entry.shared = 1;
            } else {
                entry.classRead = d.entries[e - 1].classRead;
                entry.shared = 1;
            }
            entry.quantClass = entry.classRead;
            entry.step = layer2StepsFixed[entry.quantClass];
            entry.shift = layer2ShiftsFixed[entry.quantClass];
            if (e >= d.limitEntry && !(entry.shared && (e & 1))) {
                d.skipBits += layer2GroupBits[entry.quantClass];
            }
        }
    }
}

void ReadLayer2ScaleSelectionFixed() {
    FixedDecoderState& d = fixedDecoder;
    for (int e = 0; e < d.allocatedEntries; ++e) {
        FixedEntry& entry = d.entries[e];
        // Every selection precedes every scale factor in the stream, so this pass must finish
        // first. Entries without a class read none.
        entry.scaleSelection = entry.quantClass ? static_cast<int>(ReadBits(d.bits, 2)) : 0;
    }
}

void ReadLayer2ScaleFactorsFixed() {
    FixedDecoderState& d = fixedDecoder;
    for (int e = 0; e < d.allocatedEntries; ++e) {
        FixedEntry& entry = d.entries[e];
        if (!entry.quantClass) continue;
        int index[3];
        // Factor t serves the 12 blocks of third t.
        ReadLayer2ScaleIndices(d.bits, entry.scaleSelection, index);
        for (int t = 0; t < 3; ++t) {
            entry.sampleFactor[t] = (scaleFactorsFixed[index[t]] * entry.step) >> entry.shift;
        }
    }
}

// Three centred codes (or digits) of one sample group of a class.
static inline void ReadGroupFixed(BitReader& bits, int quantClass, int (&values)[3]) {
    const int8_t* digits;
    // Grouped classes take one code split by the tables. Every other class reads three codes of
    // its own width.
    switch (quantClass) {
        case 1:
            digits = ungroup3Fixed[ReadBits(bits, 5)];
            break;
        case 2:
            digits = ungroup5Fixed[ReadBits(bits, 7)];
            break;
        case 4:
            digits = ungroup9Fixed[ReadBits(bits, 10)];
            break;
        default: {
            int width = layer2CodeWidthsFixed[quantClass];
            int centre = (layer2Levels[quantClass] - 1) / 2;
            for (int i = 0; i < 3; ++i)
                values[i] = static_cast<int>(ReadBits(bits, width)) - centre;
            return;
        }
    }
    for (int i = 0; i < 3; ++i) values[i] = digits[i];
}

void DequantizeLayer2SamplesFixed() {
    FixedDecoderState& d = fixedDecoder;
    int stop = std::min(d.limitEntry, d.allocatedEntries);
    for (int third = 0; third < 3; ++third) {
        for (int granule = 0; granule < 4; ++granule) {
            // Third t, granule g starts at block 12t + 3g, so third 1, granule 2 fills blocks 18
            // to 20, sample i at block + 64 i.
            int32_t* block = d.subbandSamples + 64 * (12 * third + 3 * granule);
            for (int e = 0; e < stop; ++e) {
                const FixedEntry& entry = d.entries[e];
                if (entry.shared && (e & 1)) continue;
                bool pair = entry.shared && e + 1 < stop;
                if (!entry.quantClass) {
                    for (int i = 0; i < 3; ++i) {
                        block[64 * i + e] = 0;
                        if (pair) block[64 * i + e + 1] = 0;
                    }
                    continue;
                }
                int values[3];
                ReadGroupFixed(d.bits, entry.quantClass, values);
                // Completes the 15-bit total begun by the factor's shift.
                int shift = layer2CodeWidthsFixed[entry.quantClass] - 1;
                for (int i = 0; i < 3; ++i) {
                    block[64 * i + e] = FixedSample(values[i], entry.sampleFactor[third], shift);
                    if (pair) {
                        block[64 * i + e + 1] =
                            FixedSample(values[i], d.entries[e + 1].sampleFactor[third], shift);
                    }
                }
            }
            // Skipping past-limit bits after each granule keeps the next granule's codes aligned.
            if (d.limitEntry < d.allocatedEntries) SkipBits(d.bits, d.skipBits);
        }
    }
}
