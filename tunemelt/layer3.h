// Layer III of the floating-point decoder: set-up, frame routines, main-data reservoir,
// scale factors, Huffman decoding, requantisation, stereo, alias reduction and the hybrid
// synthesis.
#pragma once
#include <cstdint>

#include "tunemelt/decoder.h"
#include "tunemelt/mpeg_header.h"

struct Layer3SideInfo {
    int32_t part23Length;
    int32_t bigValues;
    int32_t globalGain;  // coded value plus the gain offset, minus 2 in MS frames
    int32_t scalefacCompress;
    int32_t windowSwitchingFlag;
    int32_t blockType;
    int32_t mixedBlockFlag;
    int32_t tableSelect[3];
    int32_t subblockGain[3];
    int32_t region0Count;
    int32_t region1Count;
    int32_t preflag;
    int32_t scalefacScale;
    int32_t count1TableSelect;
};

struct SpectrumInfo {
    int32_t shortFlag;
    int32_t highestBand;
    int32_t firstShortBand;
    int32_t longBandCount;
    int32_t highestShortBand[3];
};

struct Layer3FrameState {
    int32_t id;
    int32_t syncKind;  // 0 sync 0xFFF, 1 sync 0xFFE
    int32_t samplingIndex;
    int32_t padding;
    int32_t mode;
    int32_t modeExtension;
    int32_t msStereo;
    int32_t intensityStereo;
    int32_t crcBytes;
    int32_t channels;
    int32_t frameBytes;
    int32_t mainDataBegin;
    int32_t scfsi[2];
    int32_t granuleSlot;  // MPEG-2: 0 or 1, flipped after every decoded frame
};

// Part boundaries of the intensity channel's scale factors (lower sampling frequencies).
struct IntensityRecord {
    int32_t longPartEnd[4];   // first long band after each part
    int32_t shortPartEnd[4];  // first short band after each part
    int32_t slen[4];
    int32_t intensityScale;
};

// Set-up values.
struct Layer3Setup {
    int32_t versionRow;  // 1 MPEG-1, 0 lower sampling frequencies, 2 sync 0xFFE
    int32_t samplingRate;
    int32_t mixedLongBands;
    int32_t subbandLimit;
    int32_t maxLines;
    int32_t longMax;
    int32_t shortMax;
    int32_t subbandCount;
    int32_t gainOffset;
    int32_t outputChannels;
    int32_t channelHandling;
    int32_t eightBit;
    int32_t reduction;
    int32_t valuesPerFrame;
    int32_t outputBytes;
    int32_t silenceByte;
    int32_t frameBytes;
};

// The reservoir holds the largest fill kept before an append plus the largest main data.
constexpr int reservoirKeepLimit = 6692;
constexpr int maxMainBytes = 8192;
constexpr int reservoirSize = reservoirKeepLimit + maxMainBytes;

extern Layer3Setup layer3;
extern Layer3FrameState layer3FrameState;
extern Layer3SideInfo layer3SideInfo[2][2];  // [granule slot][channel]
extern uint8_t mainDataReservoir[reservoirSize];
extern int32_t reservoirFill;
extern int32_t reservoirStart;

// Band data of the stream's rate: long starts 0..22, short starts 0..13 times 3, widths.
extern int32_t longBandStart[23];
extern int32_t shortBandStart3[14];
extern int32_t longBandWidth[22];
extern int32_t shortBandWidth[13];
extern const int16_t layer3LongBands[3][3][23];  // [version row][sampling index]
extern const int16_t layer3ShortBands[3][3][14];

// Lines per channel: spectrum[channel][slot], as integers after Huffman decoding and floats
// after requantisation (the same storage).
union SpectrumLine {
    int32_t i;
    float f;
};
extern SpectrumLine spectrum[2][2][576];
extern int32_t lineLimit[2][2];               // [slot][channel]
extern int32_t layer3ScaleFactors[2][2][62];  // [slot][channel]
extern SpectrumInfo spectrumInfo[2][2];       // [slot][channel]
extern IntensityRecord intensityRecord;
// Hybrid output of each synthesis channel by subband, then time: a row of two granules' 18
// time slots per subband, [channel][hybridStride * sb + 18 * granule + t].
constexpr int hybridStride = 36;
extern float hybridOutput[2][32 * hybridStride];

// Set-up and frames.
int InitLayer3(const MpegFrameHeader& header, int frameBytes, int reduction, int spare,
               int outputOptions, int frequencyLimit);
DecodeResult DecodeLayer3Frame(const uint8_t* input, int inputBytes, uint8_t* output);
DecodeResult DecodeLayer3FrameMpeg1(const uint8_t* input, int inputBytes, uint8_t* output);
DecodeResult DecodeLayer3FrameMpeg2(const uint8_t* input, int inputBytes, uint8_t* output);
// Granule `granule` of the frame (0 or 1) from granule slot `slot` into hybrid output.
void DecodeGranule(int slot, int granule);
// The polyphase synthesis of the frame's granules of hybrid output.
void SynthesizeGranules(uint8_t* output, int granules);

// Main-data bit reader over the reservoir; bytes past the array read as 0.
void InitMainDataReader(int bytePos);
void SetMainDataEnd(int bytePos);
int MainDataBitsRead();
uint32_t ReadMainDataBits(int n);
bool MainDataPastEnd();

// Scale factors and Huffman decoding.
void ReadScaleFactorsMpeg1(int32_t* scaleFactors, const int32_t* granule0Factors,
                           const Layer3SideInfo& side, int scfsi, int granule);
void ReadScaleFactorsMpeg2(int32_t* scaleFactors, Layer3SideInfo& side, int intensityChannel,
                           IntensityRecord* record);
void DecodeBigValues(int32_t* lines, int first, int count, int table);
int DecodeCount1(int32_t* lines, int first, int linesLeft, int bitsLeft, int tableSelect);
// Huffman data of one granule-channel; returns its line limit.
int DecodeHuffmanLines(int32_t* lines, const Layer3SideInfo& side, int bitsUsedBefore);

// Requantisation, stereo and alias reduction.
void InitLayer3Tables();
void RequantizeGranule(SpectrumLine* lines, int32_t* limit, const int32_t* scaleFactors,
                       const Layer3SideInfo& side, SpectrumInfo* info, int mixedLongBands);
void ProcessMsStereo(float* left, float* right, int count);
// Lines below the intensity region: the first line of the band above the right channel's
// highest nonzero band.
int MsStereoCount(const SpectrumInfo& rightInfo);
void ProcessIntensityStereoMpeg1(float* left, float* right, const int32_t* rightFactors,
                                 const SpectrumInfo* info, int leftLimit, int msFrame);
void ProcessIntensityStereoMpeg2(float* left, float* right, const int32_t* rightFactors,
                                 const SpectrumInfo* info, const IntensityRecord& record,
                                 int leftLimit, int msFrame);
void Antialias(float* lines, int boundaries);

// Hybrid synthesis.
void BuildImdctCosines();
void BuildImdctWindows();
// The windowed transform of each window type (2 for short blocks) as a matrix for the vector
// path: for line k, the outputs of that line alone, laid out as outputs 0-15, 18-33, then 16,
// 17, 34, 35 and four zeros.
extern float imdctColumns[4][18][40];
void BuildImdctColumns();
#if defined(__x86_64__)
// Subbands first .. end - 1: output = overlap + first half of the transform, lines = second half.
void ImdctSubbandsAvx2(int windowType, float* lines, const float* overlap, float* output, int first,
                       int end);
#endif
int HybridSynthesis(float* lines, const float* overlap, float* output, int blockType, int longLines,
                    int lineCount, int previousCount);
int HybridAccumulate(const float* lines, float* overlap, float* output, int blockType,
                     int longLines, int lineCount);
void AddSpectrum(float* channel0, const float* channel1, int n);
void InvertOddSubbands(float* output, int lineCount);
void DecodeLayer3HybridOne(int slot, int granule);
void DecodeLayer3HybridRight(int slot, int granule);
void DecodeLayer3HybridBoth(int slot, int granule);
void DecodeLayer3HybridMixed(int slot, int granule);
