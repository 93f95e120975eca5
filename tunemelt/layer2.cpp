/*
 * Decodes Layer II frames in floating point on frameDecoder and holds tables both layers use.
 * BuildLayer2Tables fills the scale factors, the per-class factors and the ungrouping tables.
 * SelectLayer2Table and SetupLayer2Allocation pick a header's allocation rows. A frame is read in
 * stream order: allocations, scale selections, scale factors, then 36 blocks of samples, each step
 * using what the one before stored in the entries, and ends with synthesis of 36 blocks.
 */
#include <algorithm>
#include <cmath>

#include "tunemelt/layers.h"

float layerScaleFactors[64];
// 2 / levels per class; class 0 stays zero.
float layer2QuantFactors[18];
int8_t ungroup3[32][3];
int8_t ungroup5[128][3];
int8_t ungroup9[1024][3];

template <int Levels, int Codes>
static void BuildUngroup(int8_t (&table)[Codes][3]) {
    for (int code = 0; code < Codes; code++) {
        int rest = code;
        for (int digit = 0; digit < 3; digit++) {
            table[code][digit] = static_cast<int8_t>(rest % Levels - (Levels - 1) / 2);
            rest /= Levels;
        }
    }
}

void BuildLayer2Tables() {
    for (int c = 1; c < 18; c++) layer2QuantFactors[c] = 2.0f / static_cast<float>(layer2Levels[c]);
    for (int i = 0; i < 64; i++) {
        layerScaleFactors[i] = static_cast<float>(65536.0 * std::pow(2.0, -i / 3.0));
    }
    BuildUngroup<3>(ungroup3);
    BuildUngroup<5>(ungroup5);
    BuildUngroup<9>(ungroup9);
}

// −1 for sampling indexes above 2. Streams with id 0 all use one table; the others choose by
// single-channel mode, sampling index and bit-rate index.
int SelectLayer2Table(const MpegFrameHeader& header) {
    if (header.samplingIndex > 2) return -1;
    if (header.id == 0) return allocTableLsf;
    int single = header.mode == modeSingleChannel ? 1 : 0;
    return layer2TableChoice[single][header.samplingIndex][header.bitRateIndex];
}

// False leaves the state untouched. Otherwise the entry count is the sum of the four rows'
// subbands.
bool SetupLayer2Allocation(const MpegFrameHeader& header) {
    int table = SelectLayer2Table(header);
    if (table < 0) return false;
    FrameDecoderState& d = frameDecoder;
    d.allocatedEntries = 0;
    for (int r = 0; r < 4; r++) {
        d.rows[r] = layer2AllocationTables[table][r];
        d.allocatedEntries += d.rows[r].subbands;
    }
    d.entryCount = d.allocatedEntries;
    return true;
}

void ReadLayer2Allocation() {
    FrameDecoderState& d = frameDecoder;
    d.skipBits = 0;
    int e = 0;
    for (const AllocationRow& row : d.rows) {
        for (int n = 0; n < row.subbands; n++, e++) {
            AllocationEntry& entry = d.entries[e];
            if (e < d.independentEntries) {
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
            // Later combined with each scale factor, so a sample needs one multiply.
            entry.quantFactor = layer2QuantFactors[entry.quantClass];
            if (e >= d.limitEntry && !(entry.shared && (e & 1))) {
                d.skipBits += layer2GroupBits[entry.quantClass];
            }
        }
    }
}

void ReadLayer2ScaleSelection() {
    FrameDecoderState& d = frameDecoder;
    for (int e = 0; e < d.allocatedEntries; e++) {
        AllocationEntry& entry = d.entries[e];
        entry.scaleSelection = entry.quantClass ? static_cast<int>(ReadBits(d.bits, 2)) : 0;
    }
}

// Selection 0 reads three 6-bit indexes, 1 and 3 read two and 2 reads one. The fixed-point decoder
// calls this too.
void ReadLayer2ScaleIndices(BitReader& bits, int selection, int index[3]) {
    switch (selection) {
        case 0:  // three factors
            index[0] = ReadBits(bits, 6);
            index[1] = ReadBits(bits, 6);
            index[2] = ReadBits(bits, 6);
            break;
        case 1:  // the first two shared
            index[0] = index[1] = ReadBits(bits, 6);
            index[2] = ReadBits(bits, 6);
            break;
        case 2:  // one for all three
            index[0] = index[1] = index[2] = ReadBits(bits, 6);
            break;
        default:  // the last two shared
            index[0] = ReadBits(bits, 6);
            index[1] = index[2] = ReadBits(bits, 6);
            break;
    }
}

void ReadLayer2ScaleFactors() {
    FrameDecoderState& d = frameDecoder;
    for (int e = 0; e < d.allocatedEntries; e++) {
        AllocationEntry& entry = d.entries[e];
        if (!entry.quantClass) continue;
        int index[3];
        ReadLayer2ScaleIndices(d.bits, entry.scaleSelection, index);
        for (int t = 0; t < 3; t++) {
            entry.sampleFactor[t] = entry.quantFactor * layerScaleFactors[index[t]];
        }
    }
}

// Three centred values of one sample group of a class.
static inline void ReadGroup(BitReader& bits, int quantClass, int (&values)[3]) {
    const int8_t* digits;
    switch (quantClass) {
        case 1:
            digits = ungroup3[ReadBits(bits, 5)];
            break;
        case 2:
            digits = ungroup5[ReadBits(bits, 7)];
            break;
        case 4:
            digits = ungroup9[ReadBits(bits, 10)];
            break;
        default: {
            // A third of the group bits: a class with 9 group bits reads three 3-bit codes.
            int width = layer2GroupBits[quantClass] / 3;
            int centre = (layer2Levels[quantClass] - 1) / 2;
            for (int i = 0; i < 3; i++)
                values[i] = static_cast<int>(ReadBits(bits, width)) - centre;
            return;
        }
    }
    for (int i = 0; i < 3; i++) values[i] = digits[i];
}

void DequantizeLayer2Samples() {
    FrameDecoderState& d = frameDecoder;
    int stop = d.limitEntry < d.allocatedEntries ? d.limitEntry : d.allocatedEntries;
    // The entries that carry codes, in stream order; entries without an allocation are silent
    // for the whole frame.
    struct Coded {
        const AllocationEntry* entry;
        const float* pairFactors;  // the second channel's of a shared entry, or none
        float* first;
        float* second;
    };
    // At most one item per entry, so maxEntries bounds the list.
    Coded coded[maxEntries];
    int codedCount = 0;
    for (int e = 0; e < stop; e++) {
        const AllocationEntry& entry = d.entries[e];
        if (entry.shared && (e & 1)) continue;
        int pair = entry.shared && e + 1 < stop;
        float* first = d.subbandSamples + d.entryStart[e];
        float* second = pair ? d.subbandSamples + d.entryStart[e + 1] : nullptr;
        if (!entry.quantClass) {
            // A silent entry is zeroed for every block at once rather than per granule.
            std::fill(first, first + maxBlocks, 0.0f);
            if (second) std::fill(second, second + maxBlocks, 0.0f);
            continue;
        }
        coded[codedCount++] = {&entry, pair ? d.entries[e + 1].sampleFactor : nullptr, first,
                               second};
    }
    // A local copy is advanced in the loop and stored back at the end, so the state's reader
    // continues after the samples.
    BitReader bits = d.bits;
    for (int third = 0; third < 3; third++) {
        for (int granule = 0; granule < 4; granule++) {
            // Third h, granule g starts at 12h + 3g: third 2, granule 3 writes values 33 to 35 of
            // each entry's run.
            const int t = 12 * third + 3 * granule;
            for (int c = 0; c < codedCount; c++) {
                const Coded& item = coded[c];
                int values[3];
                ReadGroup(bits, item.entry->quantClass, values);
                const float factor = item.entry->sampleFactor[third];
                for (int i = 0; i < 3; i++)
                    item.first[t + i] = static_cast<float>(values[i]) * factor;
                if (item.second) {
                    // The second channel of a shared pair applies its own factors to the same
                    // codes.
                    const float pairFactor = item.pairFactors[third];
                    for (int i = 0; i < 3; i++) {
                        item.second[t + i] = static_cast<float>(values[i]) * pairFactor;
                    }
                }
            }
            // Skipping the past-limit codes after each granule keeps the next granule aligned.
            if (d.limitEntry < d.allocatedEntries) SkipBits(bits, d.skipBits);
        }
    }
    d.bits = bits;
}

DecodeResult DecodeLayer2Frame(const uint8_t* input, int inputBytes, uint8_t* output) {
    FrameDecoderState& d = frameDecoder;
    if (!ReadFramePrologue(input, inputBytes, 1)) return {0, 0};
    if (d.channels == 1) d.independentEntries = d.allocatedEntries;
    ReadLayer2Allocation();
    ReadLayer2ScaleSelection();
    ReadLayer2ScaleFactors();
    DequantizeLayer2Samples();
    SynthesizeSubbands(36, output);
    return {d.frameBytes + d.paddingBytes, d.outputBytes};
}
