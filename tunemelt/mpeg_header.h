// MPEG audio frame header: parsing, frame length, bit rate and the free-format search.
#pragma once
#include <cstdint>

// One header field per word, as plain numbers.
struct MpegFrameHeader {
    int32_t syncKind;  // 0 none, 1 sync 0xFFF, 2 sync 0xFFE (half the lower rates)
    int32_t id;        // 1 MPEG-1, 0 lower sampling frequencies
    int32_t layer;     // 3 Layer I, 2 Layer II, 1 Layer III, 0 reserved
    int32_t protection;
    int32_t bitRateIndex;
    int32_t samplingIndex;
    int32_t padding;
    int32_t privateBit;
    int32_t mode;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int32_t modeExtension;
    int32_t copyright;
    int32_t original;
    int32_t emphasis;
};

enum { modeStereo = 0, modeJointStereo = 1, modeDualChannel = 2, modeSingleChannel = 3 };
enum { layerReserved = 0, layerIII = 1, layerII = 2, layerI = 3 };

// Sampling rate in units of 50 Hz by id and sampling index (-999 for the reserved index).
extern const int32_t headerRateUnits[2][4];
// Bit rates in kbit/s by id, layer field and bit-rate index.
extern const int32_t headerBitRates[2][4][16];

// Frame length in bytes without the padding slot, or 0 when there is no usable header.
int ParseFrameHeader(const uint8_t* bytes, int count, MpegFrameHeader* header);
int ParseFrameHeaderAndBitRate(const uint8_t* bytes, int count, MpegFrameHeader* header,
                               int* bitRate);
int FindFrameHeader(const uint8_t* bytes, int count, MpegFrameHeader* header, int* bitRate,
                    int* skipped);

int FindFreeFormatSize(const uint8_t* bytes, int count, const MpegFrameHeader& header);
int FindNextHeaderStart(const uint8_t* bytes, int start, int end);
int CountFreeFormatFrames(const uint8_t* bytes, int count, int length, int paddingSlot);
bool SameHeaderStart(const uint8_t* a, const uint8_t* b);
