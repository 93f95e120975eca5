// Layer III hybrid synthesis: IMDCT of each subband's lines, windowing by block type,
// overlap-add with the previous granule and frequency inversion.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tunemelt/layer3.h"
#include "tunemelt/synthesis.h"

namespace {

// Windows indexed by block type: 0 is the long sine window, 1 the start window, 3 the stop window,
// and 2 carries the short slope in its first 12 samples only. BuildImdctWindows fills them.
float imdctWindows[4][36];  // by block type
float shortWindow[12];
// There are only five rows because NinePoint computes outputs j and 8 - j together. For 8 - j the
// cosine of each even m is unchanged and the cosine of each odd m changes sign.
float nineCosines[5][9];   // [j][m] = cos(pi m (2j + 1) / 18)
float oddScale[9];         // 1 / (2 cos(pi (2j + 1) / 36))
float postScale[18];       // 1 / (2 cos(pi (2j + 1) / 72))
float shortCosines[6][6];  // [k][j] = cos(pi/24 (2j + 1)(2k + 1))

// 9-point sum F[j] = sum a[m] cos(pi m (2j + 1) / 18), from the even and odd m of the
// outputs j and 8 - j together.
inline void NinePoint(const float* a, float* f) {
    // For j = 4, both writes go to f[4]. That is harmless: for odd m, cos(pi m 9 / 18) = cos(pi m
    // / 2) = 0, so odd is 0 and both writes agree.
    for (int j = 0; j < 5; ++j) {
        const float* c = nineCosines[j];
        float even = a[0] + a[2] * c[2] + a[4] * c[4] + a[6] * c[6] + a[8] * c[8];
        float odd = a[1] * c[1] + a[3] * c[3] + a[5] * c[5] + a[7] * c[7];
        f[j] = even + odd;
        f[8 - j] = even - odd;
    }
}

// 18-point DCT-IV, c[j] = sum x[k] cos(pi/72 (2j + 1)(2k + 1)): with u[k] = x[k] + x[k - 1]
// it is a cosine sum over k (k + 1/2 folded away), whose even and odd k are 9-point sums.
inline void Dct4Long(const float* x, float* c) {
    float u[18];
    u[0] = x[0];
    // Summing each line with the one below it turns the (2k + 1) cosine arguments into even
    // multiples. Dividing by 2 cos(pi (2j + 1) / 72), as postScale does, undoes this fold.
    for (int k = 1; k < 18; ++k) u[k] = x[k] + x[k - 1];
    float even[9], odd[9];
    even[0] = u[0];
    odd[0] = u[1];
    for (int m = 1; m < 9; ++m) {
        even[m] = u[2 * m];
        // Folding the odd lines a second time in the same way reduces them to a 9-point sum as
        // well. oddScale divides that fold's cosine factor back out.
        odd[m] = u[2 * m + 1] + u[2 * m - 1];
    }
    float e[9], o[9];
    NinePoint(even, e);
    NinePoint(odd, o);
    for (int j = 0; j < 9; ++j) {
        float scaled = o[j] * oddScale[j];
        c[j] = (e[j] + scaled) * postScale[j];
        // Output j and output 17 - j share the 9-point results and differ only in the sign of the
        // odd part.
        c[17 - j] = (e[j] - scaled) * postScale[17 - j];
    }
}

// The 36 windowed outputs of one long block: first half into z[0..17], second into z[18..35].
inline void ImdctLong(const float* x, const float* window, float* z) {
    float c[18];
    Dct4Long(x, c);
    // These four loops unfold the 18 DCT-IV values into 36 samples. The first half is
    // antisymmetric: z[17] = -z[0], since both use c[9]. The second half is symmetric about 26.5:
    // z[26] and z[27] both use -c[0].
    for (int t = 0; t < 9; ++t) z[t] = c[t + 9] * window[t];
    for (int t = 9; t < 18; ++t) z[t] = -c[26 - t] * window[t];
    for (int t = 0; t < 9; ++t) z[18 + t] = -c[8 - t] * window[18 + t];
    for (int t = 9; t < 18; ++t) z[18 + t] = -c[t - 9] * window[18 + t];
}

// Lines are interleaved as x[3k + w], meaning line k of short window w. Each window's 6-point
// transform gives 12 windowed samples, added at offset 6 + 6w, so the three windows overlap by 6.
// Samples 0..5 and 30..35 stay zero.
inline void ImdctShort(const float* x, float* z) {
    std::fill(z, z + 36, 0.0f);
    for (int w = 0; w < 3; ++w) {
        float c[6] = {};
        for (int k = 0; k < 6; ++k) {
            const float xk = x[3 * k + w];
            for (int j = 0; j < 6; ++j) c[j] += xk * shortCosines[k][j];
        }
        float y[12];
        for (int i = 0; i < 3; ++i) y[i] = c[i + 3];
        for (int i = 3; i < 9; ++i) y[i] = -c[8 - i];
        for (int i = 9; i < 12; ++i) y[i] = -c[i - 9];
        float* out = z + 6 + 6 * w;
        for (int i = 0; i < 12; ++i) out[i] += y[i] * shortWindow[i];
    }
}

// Rounds up to whole 18-line subbands and treats a negative count as 0. For example, 19 lines give
// 2 subbands and -5 lines give 0.
inline int Subbands(int lines) {
    return (std::max(lines, 0) + 17) / 18;
}

}  // namespace

// Fills the cosine and scale tables that NinePoint, Dct4Long and ImdctShort read. It must run
// before any hybrid synthesis; InitLayer3Tables calls it.
void BuildImdctCosines() {
    const double pi = 4.0 * std::atan(1.0);
    for (int j = 0; j < 5; ++j) {
        for (int m = 0; m < 9; ++m) {
            nineCosines[j][m] = static_cast<float>(std::cos(pi * m * (2 * j + 1) / 18.0));
        }
    }
    for (int j = 0; j < 9; ++j) {
        oddScale[j] = static_cast<float>(0.5 / std::cos(pi * (2 * j + 1) / 36.0));
    }
    for (int j = 0; j < 18; ++j) {
        postScale[j] = static_cast<float>(0.5 / std::cos(pi * (2 * j + 1) / 72.0));
    }
    for (int k = 0; k < 6; ++k) {
        for (int j = 0; j < 6; ++j) {
            shortCosines[k][j] =
                static_cast<float>(std::cos(pi / 24.0 * (2 * j + 1) * (2 * k + 1)));
        }
    }
}

void BuildImdctWindows() {
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 0; i < 36; ++i) {
        double longValue = std::sin(pi / 36.0 * (i + 0.5));
        imdctWindows[0][i] = static_cast<float>(longValue);
        double start = i < 18   ? longValue
                       : i < 24 ? 1.0
                       : i < 30 ? std::sin(pi / 12.0 * (i - 18 + 0.5))
                                : 0.0;
        imdctWindows[1][i] = static_cast<float>(start);
        double stop = i < 6    ? 0.0
                      : i < 12 ? std::sin(pi / 12.0 * (i - 6 + 0.5))
                      : i < 18 ? 1.0
                               : longValue;
        imdctWindows[3][i] = static_cast<float>(stop);
        // HybridSynthesis never selects row 2 as a window, because block type 2 maps to row 0 for
        // the long subbands of mixed blocks. Row 2 only feeds shortWindow.
        imdctWindows[2][i] = i < 12 ? static_cast<float>(std::sin(pi / 12.0 * (i + 0.5))) : 0.0f;
    }
    for (int i = 0; i < 12; ++i) shortWindow[i] = imdctWindows[2][i];
}

// Per block type and input line, these are the 36 windowed outputs of a unit line, reordered for
// the AVX2 code. Elements 0..15 hold z[0..15] and 16..31 hold z[18..33]. Elements 32..35 hold
// z[16], z[17], z[34], z[35], matching the low and high halves that TransformSubband stores.
// Elements 36..39 are zero.
float imdctColumns[4][18][40];

// The standard's formulas in double precision, one unit line at a time.
void BuildImdctColumns() {
    const double pi = 4.0 * std::atan(1.0);
    for (int type = 0; type < 4; ++type) {
        for (int k = 0; k < 18; ++k) {
            double z[36] = {};
            if (type != 2) {
                for (int i = 0; i < 36; ++i) {
                    double w = std::sin(pi / 36 * (i + 0.5));
                    if (type == 1) {
                        w = i < 18   ? w
                            : i < 24 ? 1
                            : i < 30 ? std::sin(pi / 12 * (i - 18 + 0.5))
                                     : 0;
                    } else if (type == 3) {
                        w = i < 6 ? 0 : i < 12 ? std::sin(pi / 12 * (i - 6 + 0.5)) : i < 18 ? 1 : w;
                    }
                    z[i] = w * std::cos(pi / 72 * (2 * i + 19) * (2 * k + 1));
                }
            } else {
                // Column k of a short block is line k / 3 of window k % 3. This is the same
                // interleaving that RequantizeGranule writes and ImdctShort reads.
                const int w = k % 3;
                const int line = k / 3;
                for (int i = 0; i < 12; ++i) {
                    z[6 + 6 * w + i] = std::sin(pi / 12 * (i + 0.5)) *
                                       std::cos(pi / 24 * (2 * i + 7) * (2 * line + 1));
                }
            }
            float* column = imdctColumns[type][k];
            for (int i = 0; i < 16; ++i) {
                column[i] = static_cast<float>(z[i]);
                column[16 + i] = static_cast<float>(z[18 + i]);
            }
            column[32] = static_cast<float>(z[16]);
            column[33] = static_cast<float>(z[17]);
            column[34] = static_cast<float>(z[34]);
            column[35] = static_cast<float>(z[35]);
            for (int i = 36; i < 40; ++i) column[i] = 0.0f;
        }
    }
}

// lines holds this granule's spectrum. overlap holds the previous granule's second halves. Each
// subband's second half is written back over its own lines, so this buffer becomes the overlap for
// the next granule. The return value is the number of lines covering every subband written from
// data or overlap; callers keep it as lineLimit and pass it back as previousCount.
int HybridSynthesis(float* lines, const float* overlap, float* output, int blockType, int longLines,
                    int lineCount, int previousCount) {
    const int longSubbands = Subbands(std::min(longLines, lineCount));
    const int allSubbands = Subbands(lineCount);
    const int previousSubbands = Subbands(previousCount);
    // For block type 2, the long subbands of a mixed block use the long window. Masking with 3
    // keeps the index within the four rows.
    const float* window = imdctWindows[blockType == 2 ? 0 : (blockType & 3)];
    float z[36];
    int sb = 0;
#if defined(__x86_64__)
    if (synthesisPath == synthesisPathAvx2) {
        ImdctSubbandsAvx2(blockType == 2 ? 0 : blockType, lines, overlap, output, 0, longSubbands);
        ImdctSubbandsAvx2(2, lines, overlap, output, longSubbands, allSubbands);
        // allSubbands is never below longSubbands, so this skips both scalar transform loops. The
        // previous-only and zeroing loops still run.
        sb = std::max(longSubbands, allSubbands);
    }
#endif
    for (; sb < longSubbands; ++sb) {
        float* x = lines + 18 * sb;
        ImdctLong(x, window, z);
        const float* prev = overlap + 18 * sb;
        for (int t = 0; t < 18; ++t) output[hybridStride * sb + t] = prev[t] + z[t];
        // ImdctLong has finished reading x into z, so overwriting x in place with the second half
        // is fine.
        std::memcpy(x, z + 18, 18 * sizeof(float));
    }
    for (; sb < allSubbands; ++sb) {
        float* x = lines + 18 * sb;
        ImdctShort(x, z);
        const float* prev = overlap + 18 * sb;
        for (int t = 0; t < 18; ++t) output[hybridStride * sb + t] = prev[t] + z[t];
        std::memcpy(x, z + 18, 18 * sizeof(float));
    }
    // Subbands that are empty now but held data in the previous granule still emit their overlap
    // tail. For example, lineCount 100 and previousCount 200 give 6 and 12 subbands, so subbands
    // 6..11 copy overlap and 216 is returned.
    for (; sb < previousSubbands; ++sb) {
        const float* prev = overlap + 18 * sb;
        for (int t = 0; t < 18; ++t) output[hybridStride * sb + t] = prev[t];
    }
    const int reached = sb;
    // Zeroing up to the full subband count keeps rows from an earlier granule from reaching
    // synthesis.
    for (; sb < layer3.subbandCount; ++sb) {
        for (int t = 0; t < 18; ++t) output[hybridStride * sb + t] = 0.0f;
    }
    return 18 * reached;
}

// Adds a second channel's transform on top of one already synthesised. Its first half goes into
// output, and its second half is added to overlap, which here is the buffer that will become the
// next granule's overlap. No previous overlap is added, since the first channel's HybridSynthesis
// already included it.
int HybridAccumulate(const float* lines, float* overlap, float* output, int blockType,
                     int longLines, int lineCount) {
    const int longSubbands = Subbands(std::min(longLines, lineCount));
    const int allSubbands = Subbands(lineCount);
    const float* window = imdctWindows[blockType == 2 ? 0 : (blockType & 3)];
    float z[36];
    for (int sb = 0; sb < allSubbands; ++sb) {
        if (sb < longSubbands) {
            ImdctLong(lines + 18 * sb, window, z);
        } else {
            ImdctShort(lines + 18 * sb, z);
        }
        for (int t = 0; t < 18; ++t) output[hybridStride * sb + t] += z[t];
        for (int t = 0; t < 18; ++t) overlap[18 * sb + t] += z[18 + t];
    }
    return 18 * allSubbands;
}

// Because the transform is linear, summing the spectra first gives the same result as transforming
// each channel and adding. DecodeLayer3HybridMixed relies on this when both channels share a block
// type.
void AddSpectrum(float* channel0, const float* channel1, int n) {
    for (int i = 0; i < n; ++i) channel0[i] += channel1[i];
}

void InvertOddSubbands(float* output, int lineCount) {
    // For example, 90 lines give 5 subbands and n = 2, which negates the odd samples of subbands 1
    // and 3. Rounding down to pairs skips only a last subband that is even.
    int n = Subbands(lineCount) / 2;
    for (int sb = 1; sb < 2 * n; sb += 2) {
        float* row = output + hybridStride * sb;
        for (int t = 1; t < 18; t += 2) row[t] = -row[t];
    }
}

// Long lines of a granule-channel: none for short blocks, the mixed long part, or all.
static int LongLines(const Layer3SideInfo& side, int lineCount) {
    if (side.blockType != 2) return lineCount;
    if (!side.mixedBlockFlag) return 0;
    // For mixed blocks, the long part ends where the long band after the mixed long bands starts.
    // It never exceeds the available lines.
    return std::min(lineCount, longBandStart[layer3.mixedLongBands]);
}

// One channel's granule into hybrid output.
static void HybridChannel(int slot, int channel, float* output) {
    const Layer3SideInfo& side = layer3SideInfo[slot][channel];
    // The two slots alternate by granule. This slot's spectrum is transformed, while the other
    // slot holds the previous granule's overlap and line count.
    int n = std::min(lineLimit[slot][channel], layer3.maxLines);
    int result =
        HybridSynthesis(&spectrum[channel][slot][0].f, &spectrum[channel][slot ^ 1][0].f, output,
                        side.blockType, LongLines(side, n), n, lineLimit[slot ^ 1][channel]);
    // Stored so the next granule, running in the other slot, passes it as previousCount.
    lineLimit[slot][channel] = result;
    InvertOddSubbands(output, result);
}

void SynthesizeGranules(uint8_t* output, int granules) {
    SynthesisSetup setup = {
        layer3.reduction, layer3.outputChannels == 2 ? synthesisBothChannels : synthesisOneChannel,
        layer3.eightBit};
    // Each hybrid row holds 18 samples per granule, so 18 * granules samples per subband are
    // synthesised.
    SynthesizeBlocks(setup, hybridOutput[0], hybridOutput[1], hybridStride, 18 * granules, output);
}

void DecodeLayer3HybridOne(int slot, int granule) {
    HybridChannel(slot, 0, hybridOutput[0] + 18 * granule);
}

// Only channel 1 is decoded, but it is written into the first output buffer.
void DecodeLayer3HybridRight(int slot, int granule) {
    HybridChannel(slot, 1, hybridOutput[0] + 18 * granule);
}

void DecodeLayer3HybridBoth(int slot, int granule) {
    HybridChannel(slot, 0, hybridOutput[0] + 18 * granule);
    HybridChannel(slot, 1, hybridOutput[1] + 18 * granule);
}

// Mixes both channels into hybridOutput[0]. Channel 0's buffers carry the combined overlap from
// granule to granule.
void DecodeLayer3HybridMixed(int slot, int granule) {
    const Layer3SideInfo& side0 = layer3SideInfo[slot][0];
    const Layer3SideInfo& side1 = layer3SideInfo[slot][1];
    float* lines0 = &spectrum[0][slot][0].f;
    float* lines1 = &spectrum[1][slot][0].f;
    const float* overlap0 = &spectrum[0][slot ^ 1][0].f;
    float* output0 = hybridOutput[0] + 18 * granule;
    int inversion;
    // With equal block types and no mixed blocks, both channels use the same windows, so one
    // transform of the summed spectrum is enough.
    if (side0.blockType == side1.blockType && !side0.mixedBlockFlag && !side1.mixedBlockFlag) {
        int n = std::min(std::max(lineLimit[slot][0], lineLimit[slot][1]), layer3.maxLines);
        AddSpectrum(lines0, lines1, n);
        int longLines = side0.blockType == 2 ? 0 : n;
        inversion = HybridSynthesis(lines0, overlap0, output0, side0.blockType, longLines, n,
                                    lineLimit[slot ^ 1][0]);
        lineLimit[slot][0] = inversion;
    } else {
        // Both counts capped like the other members, so that channel 1 never accumulates
        // into subbands that no granule clears.
        int n0 = std::min(lineLimit[slot][0], layer3.maxLines);
        int n1 = std::min(lineLimit[slot][1], layer3.maxLines);
        // Channel 0 is synthesised first, which leaves its second halves in lines0.
        // HybridAccumulate then adds channel 1's halves there, so the next granule's overlap holds
        // both.
        int r0 = HybridSynthesis(lines0, overlap0, output0, side0.blockType, LongLines(side0, n0),
                                 n0, lineLimit[slot ^ 1][0]);
        lineLimit[slot][0] = r0;
        int r1 =
            HybridAccumulate(lines1, lines0, output0, side1.blockType, LongLines(side1, n1), n1);
        lineLimit[slot][1] = r1;
        // Both channels' output rows must be inverted, so inversion covers the larger count.
        inversion = std::max(r0, r1);
    }
    InvertOddSubbands(output0, inversion);
}
