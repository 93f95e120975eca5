/*
 * Reads the four header bytes of an MPEG audio frame into MpegFrameHeader and turns bit rate and
 * sampling rate into a frame length in bytes. FindFrameHeader scans to a sync pair and hands the
 * rest to ParseFrameHeaderAndBitRate, which calls ParseFrameHeader and adds the bit rate in bit/s.
 * For bit-rate index 0 (free format), FindFreeFormatSize searches for the frame length, and the
 * bit rate is then worked back from that length.
 */
#include "tunemelt/mpeg_header.h"

const int32_t headerRateUnits[2][4] = {{441, 480, 320, -999}, {882, 960, 640, -999}};

// Indexed by the raw layer field, so row 0 (the reserved layer) is empty; at the lower sampling
// rates Layer III and Layer II share one row.
const int32_t headerBitRates[2][4][16] = {
    {
        {},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    },
    {
        {},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    },
};

static const int maxHeaderSearch = 10000;

bool SameHeaderStart(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1];
}

// Returns the first position e in [start, end) whose two bytes equal the first two of bytes, or
// -1.
int FindNextHeaderStart(const uint8_t* bytes, int start, int end) {
    for (int e = start; e < end; e++) {
        if (SameHeaderStart(bytes + e, bytes)) return e;
    }
    return -1;
}

// Walks from the header at 0 in steps of length plus that frame's own padding (its padding bit
// times paddingSlot), checking for a matching header start at each step. Reaching count returns
// the number of matches; a mismatch returns minus that number, so 0 or less means the length is
// rejected.
int CountFreeFormatFrames(const uint8_t* bytes, int count, int length, int paddingSlot) {
    int pos = 0;
    int matches = 0;
    for (;;) {
        int padding = ((bytes[pos + 2] >> 1) & 1) * paddingSlot;
        pos += length + padding;
        if (pos >= count) return matches;
        if (!SameHeaderStart(bytes + pos, bytes)) return -matches;
        matches++;
    }
}

int FindFreeFormatSize(const uint8_t* bytes, int count, const MpegFrameHeader& header) {
    if (count > maxHeaderSearch) count = maxHeaderSearch;
    int slot = header.layer == layerI ? 4 : 1;
    int firstPadding = header.padding * slot;
    // Three bytes short, so that CountFreeFormatFrames can read byte pos + 2 of every frame it
    // steps to.
    int searched = count - 3;
    int start = 24;
    while (start < 2000) {
        int e = FindNextHeaderStart(bytes, start, searched);
        if (e < 0) return 0;
        // The first frame's own padding is taken off, so the result is the unpadded length that
        // ParseFrameHeader returns for fixed rates.
        int length = e - firstPadding;
        if (length <= 0) return 0;
        if (CountFreeFormatFrames(bytes, searched, length, slot) > 0) return length;
        start = e + 1;
    }
    return 0;
}

int ParseFrameHeader(const uint8_t* bytes, int count, MpegFrameHeader* header) {
    if (count > maxHeaderSearch) count = maxHeaderSearch;
    header->syncKind = 0;
    if (count < 4 || bytes[0] != 0xFF) return 0;
    if ((bytes[1] >> 4) == 0xF) {
        header->syncKind = 1;
    } else if ((bytes[1] >> 4) == 0xE) {
        header->syncKind = 2;
    } else {
        return 0;
    }
    header->id = (bytes[1] >> 3) & 1;
    header->layer = (bytes[1] >> 1) & 3;
    header->protection = bytes[1] & 1;
    header->bitRateIndex = bytes[2] >> 4;
    header->samplingIndex = (bytes[2] >> 2) & 3;
    header->padding = (bytes[2] >> 1) & 1;
    header->privateBit = bytes[2] & 1;
    header->mode = bytes[3] >> 6;
    header->modeExtension = (bytes[3] >> 4) & 3;
    header->copyright = (bytes[3] >> 3) & 1;
    header->original = (bytes[3] >> 2) & 1;
    header->emphasis = bytes[3] & 3;
    if (header->layer == layerReserved) return 0;
    if (header->bitRateIndex == 0) return FindFreeFormatSize(bytes, count, *header);
    int b = headerBitRates[header->id][header->layer][header->bitRateIndex];
    int r = headerRateUnits[header->id][header->samplingIndex];
    switch (header->layer) {
        case layerI:
            return 4 * (240 * b / r);
        case layerII:
            return 2880 * b / r;
        default:
            if (header->id == 1 || header->syncKind == 2) return 2880 * b / r;
            return 1440 * b / r;
    }
}

int ParseFrameHeaderAndBitRate(const uint8_t* bytes, int count, MpegFrameHeader* header,
                               int* bitRate) {
    *bitRate = 0;
    int length = ParseFrameHeader(bytes, count, header);
    if (length == 0) return 0;
    if (header->bitRateIndex != 0) {
        *bitRate = headerBitRates[header->id][header->layer][header->bitRateIndex] * 1000;
        return length;
    }
    // Free format solves the length equation for the bit rate, in 64 bits because length × 1000 ×
    // r can pass 2^31; a 417-byte Layer II frame at r = 882 gives 417 × 1000 × 882 / 2880 = 127706
    // bit/s.
    int64_t r = headerRateUnits[header->id][header->samplingIndex];
    int64_t l = length;
    int64_t rate;
    if (header->layer == layerI) {
        rate = l * 1000 * r / 960;
    } else if (header->layer == layerII || header->id == 1) {
        rate = l * 1000 * r / 2880;
    } else if (header->syncKind == 1) {
        rate = l * 1000 * r / 1440;
    } else {
        rate = l * 500 * r / 1440;
    }
    *bitRate = static_cast<int>(rate);
    return length;
}

int FindFrameHeader(const uint8_t* bytes, int count, MpegFrameHeader* header, int* bitRate,
                    int* skipped) {
    int i = 0;
    while (i + 1 < count && !(bytes[i] == 0xFF && (bytes[i + 1] >> 4) >= 0xE)) i++;
    *skipped = i;
    *bitRate = 0;
    header->syncKind = 0;
    if (i + 1 >= count) return 0;
    return ParseFrameHeaderAndBitRate(bytes + i, count - i, header, bitRate);
}
