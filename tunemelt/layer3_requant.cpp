// Layer III requantisation, middle/side and intensity stereo, alias reduction, and the
// tables they use.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tunemelt/layer3.h"

namespace {

// gainTable[i] is 2^((i - 156) / 4). It is indexed by global gain + 6, clamped to the table, so a
// global gain of 210 gives index 216 and 2^15.
float gainTable[262];
// scaleFactorFactors[scale][pre][s] is 2^(-(scale + 1) / 2 * (s + pre)). For example, scale 0, pre
// 1 and s 3 give 2^-2.
float scaleFactorFactors[2][4][32];
// v |v|^(1/3) for every value a Huffman code can give (15 plus 13 escape bits at most), at
// v + largestValue.
constexpr int largestValue = 15 + 8191;
float powerTable[2 * largestValue + 1];
// The power table and the IMDCT columns are built on the first InitLayer3Tables call only. The
// other tables are recomputed each time.
bool powerTablePending = true;
bool imdctColumnsPending = true;
float subblockGains[8];
float aliasCs[8];
float aliasCa[8];
float intensityRatios1[2][8][2];      // [MS frame][position][left, right]
// Entries are grouped by slen s: the 2^s pairs for slen s start at 2^s - 1. The last pair of each
// group is the illegal position.
float intensityRatios2[2][2][64][2];  // [intensity_scale][MS frame][pair][left, right]

const int8_t pretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

// Out-of-range values are clamped to the largest entry. Negative values read the mirrored negative
// entries, so -8 gives -16 * factor.
inline float Requantize(int32_t v, float factor) {
    return powerTable[std::clamp(v, -largestValue, largestValue) + largestValue] * factor;
}

void BuildIntensityTablesMpeg1() {
    const double pi = 4.0 * std::atan(1.0);
    for (int p = 0; p < 8; ++p) {
        double l = 1.0;
        double r = 0.0;
        if (p < 7) {
            // With t = tan(a), left gets t / (1 + t) and right gets 1 / (1 + t). Position 3 (a =
            // pi/4) gives 0.5 each, and the MS-frame copy scales these by sqrt(2) to about 0.707.
            // Position 7 gives left 1 and right 0, or 1 and 1 in MS frames.
            double a = p * pi / 12.0;
            l = std::sin(a) / (std::sin(a) + std::cos(a));
            r = std::cos(a) / (std::sin(a) + std::cos(a));
        }
        intensityRatios1[0][p][0] = static_cast<float>(l);
        intensityRatios1[0][p][1] = static_cast<float>(r);
        intensityRatios1[1][p][0] = static_cast<float>(p < 7 ? l * std::sqrt(2.0) : 1.0);
        intensityRatios1[1][p][1] = static_cast<float>(p < 7 ? r * std::sqrt(2.0) : 1.0);
    }
}

void BuildIntensityTablesMpeg2() {
    for (int scale = 0; scale < 2; ++scale) {
        // The ratio step is 2^-1/4 for intensity scale 0 and 2^-1/2 for scale 1.
        double io = std::pow(2.0, -(scale + 1) / 4.0);
        for (int ms = 0; ms < 2; ++ms) {
            double m = ms ? std::sqrt(2.0) : 1.0;
            for (int s = 0; s < 6; ++s) {
                int base = (1 << s) - 1;
                for (int p = 0; p < (1 << s); ++p) {
                    double l = m;
                    double r = m;
                    if (p == (1 << s) - 1) {
                        l = 1.0;
                        r = ms ? 1.0 : 0.0;
                    } else if (p & 1) {
                        // Odd positions attenuate the left side by io^((p + 1) / 2), and even
                        // positions above 0 attenuate the right side by io^(p / 2). For example,
                        // slen 2 with p = 1 stores left io * m and right m at index 3 + 1 = 4.
                        l = std::pow(io, (p + 1) / 2) * m;
                    } else if (p > 0) {
                        r = std::pow(io, p / 2) * m;
                    }
                    if (base + p < 64) {
                        intensityRatios2[scale][ms][base + p][0] = static_cast<float>(l);
                        intensityRatios2[scale][ms][base + p][1] = static_cast<float>(r);
                    }
                }
            }
        }
    }
}

}  // namespace

void InitLayer3Tables() {
    for (int i = 0; i < 262; ++i) gainTable[i] = static_cast<float>(std::pow(2.0, (i - 156) / 4.0));
    for (int scale = 0; scale < 2; ++scale) {
        for (int pre = 0; pre < 4; ++pre) {
            for (int s = 0; s < 32; ++s) {
                scaleFactorFactors[scale][pre][s] =
                    static_cast<float>(std::pow(2.0, -(scale + 1) / 2.0 * (s + pre)));
            }
        }
    }
    if (powerTablePending) {
        for (int v = 0; v <= largestValue; ++v) {
            float power = static_cast<float>(v * std::cbrt(static_cast<double>(v)));
            powerTable[largestValue + v] = power;
            powerTable[largestValue - v] = -power;
        }
        powerTablePending = false;
    }
    for (int k = 0; k < 8; ++k) subblockGains[k] = static_cast<float>(std::pow(2.0, -2.0 * k));
    static const double q[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
        double root = std::sqrt(1.0 + q[i] * q[i]);
        aliasCs[i] = static_cast<float>(1.0 / root);
        // Each pair is normalised so that cs^2 + ca^2 = 1. For -0.6 the root is about 1.166,
        // giving cs about 0.857 and ca about -0.514.
        aliasCa[i] = static_cast<float>(q[i] / root);
    }
    BuildIntensityTablesMpeg1();
    BuildIntensityTablesMpeg2();
    BuildImdctCosines();
    BuildImdctWindows();
    if (imdctColumnsPending) {
        BuildImdctColumns();
        imdctColumnsPending = false;
    }
}

// Each line's decoded integer is replaced in place by its float value. sf holds long-band
// scalefactors at 0..21 and short ones at 23 + 13w + b. info receives the block shape and the
// highest nonzero bands, which the intensity stereo code uses.
void RequantizeGranule(SpectrumLine* lines, int32_t* limit, const int32_t* sf,
                       const Layer3SideInfo& side, SpectrumInfo* info, int mixedLongBands) {
    const float gain = gainTable[std::clamp(side.globalGain + 6, 0, 261)];
    const int scale = side.scalefacScale & 1;
    const bool shortBlock = side.blockType == 2;
    // Long blocks use all 22 long bands, mixed blocks use mixedLongBands of them, and pure short
    // blocks use none. Short bands begin at 3 for mixed blocks and 0 for pure short blocks.
    int longBands = shortBlock ? (side.mixedBlockFlag ? mixedLongBands : 0) : 22;
    int firstShort = shortBlock ? (side.mixedBlockFlag ? 3 : 0) : 12;
    int done = 0;
    int highest = 0;
    for (int b = 0; b < longBands && done < *limit; ++b) {
        int pre = side.preflag ? pretab[b] : 0;
        float factor = gain * scaleFactorFactors[scale][pre][sf[b] & 31];
        int width = longBandWidth[b];
        int32_t nonzero = 0;
        // Lines from the limit on are 0, the same bits as 0.0.
        int end = std::min(done + width, *limit);
        for (int i = done; i < end; ++i) {
            int32_t v = lines[i].i;
            nonzero |= v;
            lines[i].f = Requantize(v, factor);
        }
        // A granule whose long bands are all zero still reports band 0.
        if (nonzero) highest = b;
        done += width;
    }
    info->shortFlag = shortBlock ? 1 : 0;
    info->firstShortBand = firstShort;
    info->longBandCount = longBands;
    if (!shortBlock) {
        info->highestBand = highest;
        return;
    }
    float scratch[576];
    float windowFactor[3];
    for (int w = 0; w < 3; ++w) windowFactor[w] = gain * subblockGains[side.subblockGain[w] & 7];
    int highestShort[3] = {firstShort, firstShort, firstShort};
    int shortStart = done = shortBandStart3[firstShort];
    if (side.mixedBlockFlag) shortStart = done = std::min(done, longBandStart[longBands]);
    for (int b = firstShort; b < 13 && done < *limit; ++b) {
        int width = shortBandWidth[b];
        for (int w = 0; w < 3; ++w) {
            float factor = windowFactor[w] * scaleFactorFactors[scale][0][sf[23 + 13 * w + b] & 31];
            int32_t nonzero = 0;
            for (int i = 0; i < width; ++i) {
                int32_t v = lines[done + w * width + i].i;
                nonzero |= v;
                scratch[done + 3 * i + w] = Requantize(v, factor);
            }
            if (nonzero) highestShort[w] = b;
        }
        done += 3 * width;
    }
    for (int i = shortStart; i < done; ++i) lines[i].f = scratch[i];
    *limit = done;
    for (int w = 0; w < 3; ++w) info->highestShortBand[w] = highestShort[w];
    info->highestBand = std::max({highestShort[0], highestShort[1], highestShort[2]});
}

void ProcessMsStereo(float* left, float* right, int count) {
    for (int i = 0; i < count; ++i) {
        float m = left[i];
        float s = right[i];
        // The sum and difference are taken without scaling.
        left[i] = m + s;
        right[i] = m - s;
    }
}

// First line of the band above the right channel's highest nonzero band.
static int IntensityStart(const SpectrumInfo& rightInfo) {
    int k = rightInfo.highestBand;
    // Intensity stereo starts at the band above the right channel's highest nonzero band, capped
    // at the table ends. For example, long highest band 10 gives longBandStart[11].
    return rightInfo.shortFlag ? shortBandStart3[std::min(k + 1, 13)]
                               : longBandStart[std::min(k + 1, 22)];
}

int MsStereoCount(const SpectrumInfo& rightInfo) {
    // Mid/side processing covers the lines below where intensity stereo begins.
    return IntensityStart(rightInfo);
}

void ProcessIntensityStereoMpeg1(float* left, float* right, const int32_t* rightFactors,
                                 const SpectrumInfo* info, int leftLimit, int msFrame) {
    const SpectrumInfo& r = info[1];
    int k = r.highestBand;
    int start = IntensityStart(r);
    // budget stops processing at the left channel's decoded line count. Positions are clamped to
    // 7, and only long bands up to 20 take part.
    int budget = leftLimit - start;
    const float(*ratios)[2] = intensityRatios1[msFrame ? 1 : 0];
    if (!r.shortFlag) {
        int line = start;
        for (int b = k + 1; b <= 20 && budget > 0; ++b) {
            int p = std::min(rightFactors[b], 7);
            float lf = ratios[p][0];
            float rf = ratios[p][1];
            for (int i = 0; i < longBandWidth[b] && budget > 0; ++i, ++line, --budget) {
                float v = left[line];
                right[line] = v * rf;
                left[line] = v * lf;
            }
        }
        return;
    }
    // Short blocks use the highest band over all windows. Each step of i covers one line in each
    // of the three interleaved windows, so it costs 3 from the budget.
    if (k >= 11) return;
    int line = start;
    for (int b = k + 1; b <= 11 && budget > 0; ++b) {
        int p[3];
        for (int w = 0; w < 3; ++w) p[w] = std::min(rightFactors[23 + 13 * w + b], 7);
        for (int i = 0; i < shortBandWidth[b] && budget > 0; ++i, budget -= 3) {
            for (int w = 0; w < 3; ++w, ++line) {
                float v = left[line];
                right[line] = v * ratios[p[w]][1];
                left[line] = v * ratios[p[w]][0];
            }
        }
    }
}

static int IntensitySlen(const IntensityRecord& record, int band, bool shortBand) {
    for (int part = 0; part < 4; ++part) {
        int end = shortBand ? record.shortPartEnd[part] : record.longPartEnd[part];
        // Returns the slen of the first scalefactor part whose end lies above the band, or 0 past
        // all four parts.
        if (band < end) return record.slen[part];
    }
    return 0;
}

void ProcessIntensityStereoMpeg2(float* left, float* right, const int32_t* rightFactors,
                                 const SpectrumInfo* info, const IntensityRecord& record,
                                 int leftLimit, int msFrame) {
    const SpectrumInfo& r = info[1];
    const float(*ratios)[2] = intensityRatios2[record.intensityScale & 1][msFrame ? 1 : 0];
    if (!r.shortFlag) {
        int start = IntensityStart(r);
        int budget = leftLimit - start;
        int line = start;
        for (int b = r.highestBand + 1; b <= 20 && budget > 0; ++b) {
            int s = IntensitySlen(record, b, false);
            // The pair index is the group base for slen s plus the position, capped at 63. For
            // example, s = 3 and position 2 give 7 + 2 = 9.
            int pair = std::min((1 << s) - 1 + rightFactors[b], 63);
            for (int i = 0; i < longBandWidth[b] && budget > 0; ++i, ++line, --budget) {
                float v = left[line];
                right[line] = v * ratios[pair][1];
                left[line] = v * ratios[pair][0];
            }
        }
        return;
    }
    for (int w = 0; w < 3; ++w) {
        // Each short window is processed separately, from the right channel's highest band in that
        // window up to the left channel's highest band in that window, capped at 12.
        int last = std::min(info[0].highestShortBand[w], 12);
        for (int b = r.highestShortBand[w] + 1; b <= last; ++b) {
            int s = IntensitySlen(record, b, true);
            int pair = std::min((1 << s) - 1 + rightFactors[23 + 13 * w + b], 63);
            for (int i = 0; i < shortBandWidth[b]; ++i) {
                int line = shortBandStart3[b] + 3 * i + w;
                float v = left[line];
                right[line] = v * ratios[pair][1];
                left[line] = v * ratios[pair][0];
            }
        }
    }
}

void Antialias(float* lines, int boundaries) {
    for (int b = 1; b <= boundaries; ++b) {
        float* lo = lines + 18 * b - 1;
        float* hi = lines + 18 * b;
        for (int i = 0; i < 8; ++i) {
            float a = lo[-i];
            float d = hi[i];
            lo[-i] = a * aliasCs[i] - d * aliasCa[i];
            hi[i] = d * aliasCs[i] + a * aliasCa[i];
        }
    }
}
