// Layer III set-up, frame routines, side information and the main-data reservoir.
#include <algorithm>
#include <cstring>

#include "tunemelt/bit_reader.h"
#include "tunemelt/layer3.h"

Layer3Setup layer3;
Layer3FrameState layer3FrameState;
Layer3SideInfo layer3SideInfo[2][2];
uint8_t mainDataReservoir[reservoirSize];
// Bytes of main data held at the front of mainDataReservoir.
int32_t reservoirFill;
// Byte where the current frame's main data begins. It is negative when mainDataBegin reaches back
// past the bytes held.
int32_t reservoirStart;
int32_t longBandStart[23];
int32_t shortBandStart3[14];
int32_t longBandWidth[22];
int32_t shortBandWidth[13];
SpectrumLine spectrum[2][2][576];
int32_t lineLimit[2][2];
int32_t layer3ScaleFactors[2][2][62];
SpectrumInfo spectrumInfo[2][2];
IntensityRecord intensityRecord;
float hybridOutput[2][32 * hybridStride];

namespace {

using FrameRoutine = DecodeResult (*)(const uint8_t*, int, uint8_t*);
using HybridRoutine = void (*)(int, int);

// Null until InitLayer3 succeeds, so DecodeLayer3Frame returns {0, 0} before a set-up.
FrameRoutine frameRoutine;
HybridRoutine hybridRoutine;
// Bit offset in the reservoir of the next granule-channel. DecodeGranule advances it by each
// part23Length, so granule 1 continues where granule 0 ended.
int32_t mainBitPosition;

// In kbit/s. Index 0 has no rate here, so ReadHeaderBits takes the set-up frame size for it
// instead.
const int16_t bitRatesMpeg1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                   112, 128, 160, 192, 224, 256, 320, 0};
const int16_t bitRatesMpeg2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};

// Header bits after the sync, shared by both standards. False for a frame that cannot be
// decoded: the forbidden bit-rate index or the reserved sampling index.
bool ReadHeaderBits(BitReader& bits, int mpeg1) {
    Layer3FrameState& f = layer3FrameState;
    f.id = ReadBits(bits, 1);
    // Skips the two layer bits.
    ReadBits(bits, 2);
    int protection = ReadBits(bits, 1);
    int bitRateIndex = ReadBits(bits, 4);
    f.samplingIndex = ReadBits(bits, 2);
    f.padding = ReadBits(bits, 1);
    ReadBits(bits, 1);
    f.mode = ReadBits(bits, 2);
    f.modeExtension = ReadBits(bits, 2);
    // Outside joint stereo the extension bits are ignored, so msStereo and intensityStereo both
    // stay 0.
    if (f.mode != modeJointStereo) f.modeExtension = 0;
    f.msStereo = (f.modeExtension >> 1) & 1;
    f.intensityStereo = f.modeExtension & 1;
    f.crcBytes = protection == 0 ? 2 : 0;
    f.channels = f.mode == modeSingleChannel ? 1 : 2;
    ReadBits(bits, 4);
    if (protection == 0) ReadBits(bits, 16);
    if (bitRateIndex == 15 || f.samplingIndex == 3) return false;
    if (bitRateIndex == 0) {
        f.frameBytes = layer3.frameBytes;
    } else if (mpeg1) {
        // For a rate entry of 44100 at 128 kbit/s: 144000 * 128 / 44100 = 417 bytes. FinishFrame
        // adds the padding byte.
        f.frameBytes =
            144000 * bitRatesMpeg1[bitRateIndex] / decoderSampleRates[1][f.samplingIndex];
    } else if (f.syncKind == 0) {
        f.frameBytes = 72000 * bitRatesMpeg2[bitRateIndex] / decoderSampleRates[0][f.samplingIndex];
    } else {
        // 144000 over the table rate equals 72000 over half that rate, which is the rate
        // InitLayer3 uses for the 11-bit sync.
        f.frameBytes =
            144000 * bitRatesMpeg2[bitRateIndex] / decoderSampleRates[0][f.samplingIndex];
    }
    return true;
}

// For example, coded 210 with stereo mixed to one channel (offset -4) in an MS frame gives 210 - 4
// - 2 = 204.
int AdjustedGain(int coded) {
    return coded + layer3.gainOffset - (layer3FrameState.msStereo ? 2 : 0);
}

void ReadGranuleChannel(BitReader& bits, Layer3SideInfo& s, int mpeg1) {
    s.part23Length = ReadBits(bits, 12);
    s.bigValues = ReadBits(bits, 9);
    s.globalGain = AdjustedGain(ReadBits(bits, 8));
    // 4 bits in MPEG-1 and 9 bits at the lower rates. ReadScaleFactorsMpeg2 splits the 9-bit value
    // into slen widths and a table row.
    s.scalefacCompress = ReadBits(bits, mpeg1 ? 4 : 9);
    s.windowSwitchingFlag = ReadBits(bits, 1);
    if (s.windowSwitchingFlag) {
        s.blockType = ReadBits(bits, 2);
        s.mixedBlockFlag = ReadBits(bits, 1);
        s.tableSelect[0] = ReadBits(bits, 5);
        s.tableSelect[1] = ReadBits(bits, 5);
        // Window-switching granules code only two region tables.
        s.tableSelect[2] = 0;
        for (int w = 0; w < 3; ++w) s.subblockGain[w] = ReadBits(bits, 3);
        if (!mpeg1 && s.blockType == 2) {
            s.region0Count = 5;
            s.region1Count = 15;
        } else {
            // DecodeHuffmanLines turns 7 and 13 into region starts at longBandStart[8] and
            // longBandStart[22].
            s.region0Count = 7;
            s.region1Count = 13;
        }
    } else {
        s.blockType = 0;
        s.mixedBlockFlag = 0;
        for (int r = 0; r < 3; ++r) s.tableSelect[r] = ReadBits(bits, 5);
        for (int w = 0; w < 3; ++w) s.subblockGain[w] = 0;
        s.region0Count = ReadBits(bits, 4);
        s.region1Count = ReadBits(bits, 3);
    }
    // At the lower rates ReadScaleFactorsMpeg2 sets preflag from scalefacCompress instead.
    s.preflag = mpeg1 ? static_cast<int>(ReadBits(bits, 1)) : 0;
    s.scalefacScale = ReadBits(bits, 1);
    s.count1TableSelect = ReadBits(bits, 1);
}

int ReadSideInfoMpeg1(BitReader& bits) {
    Layer3FrameState& f = layer3FrameState;
    f.mainDataBegin = ReadBits(bits, 9);
    ReadBits(bits, f.channels == 1 ? 5 : 3);
    for (int c = 0; c < f.channels; ++c) f.scfsi[c] = ReadBits(bits, 4);
    for (int g = 0; g < 2; ++g) {
        for (int c = 0; c < f.channels; ++c) ReadGranuleChannel(bits, layer3SideInfo[g][c], 1);
    }
    // 4 header bytes plus 17 or 32 bytes of side information. FinishFrame adds the CRC bytes
    // separately.
    return f.channels == 1 ? 21 : 36;
}

// Lower rates: one granule per frame, stored in granule slot `slot`. The return value is 4 header
// bytes plus 9 or 17 bytes of side information.
int ReadSideInfoMpeg2(BitReader& bits, int slot) {
    Layer3FrameState& f = layer3FrameState;
    f.mainDataBegin = ReadBits(bits, 8);
    ReadBits(bits, f.channels == 1 ? 1 : 2);
    // No scale-factor sharing at these rates, so ReadScaleFactorsMpeg1's copy path is never taken.
    f.scfsi[0] = f.scfsi[1] = 0;
    for (int c = 0; c < f.channels; ++c) ReadGranuleChannel(bits, layer3SideInfo[slot][c], 0);
    return f.channels == 1 ? 13 : 21;
}

// Appends the frame's main data to the reservoir and decodes its granules. The frame's
// header and side information have been read.
DecodeResult FinishFrame(const uint8_t* input, int inputBytes, uint8_t* output, int sideBytes,
                         int granules, int slot) {
    Layer3FrameState& f = layer3FrameState;
    // The padding bit adds one byte.
    int frameLength = f.frameBytes + f.padding;
    // Example: right after InitLayer3 the fill is 0, so a mainDataBegin of 100 gives -100 and the
    // frame is played as silence.
    reservoirStart = reservoirFill - f.mainDataBegin;
    // Keeps the fill at or below reservoirKeepLimit before an append, so the append of at most
    // maxMainBytes stays inside reservoirSize. Only the last mainDataBegin bytes are kept, since
    // no later frame can reach further back. The mainDataBegin field is at most 511, so the source
    // start is not negative here.
    if (reservoirFill > reservoirKeepLimit) {
        std::memmove(mainDataReservoir, mainDataReservoir + reservoirStart, f.mainDataBegin);
        reservoirStart = 0;
        reservoirFill = f.mainDataBegin;
    }
    int mainBytes = frameLength - sideBytes - f.crcBytes;
    // The check comes after the compaction, which has already run on a rejected frame.
    if (mainBytes < 0 || mainBytes > maxMainBytes || frameLength > inputBytes) return {0, 0};
    std::memcpy(mainDataReservoir + reservoirFill, input + sideBytes + f.crcBytes, mainBytes);
    reservoirFill += mainBytes;
    // The main data is appended even when the frame itself cannot be decoded, so later frames can
    // still point back into it.
    if (reservoirStart >= 0) {
        mainBitPosition = reservoirStart * 8;
        // MPEG-1 decodes slots 0 and 1 as granules 0 and 1. The lower rates decode the current
        // slot as granule 0.
        if (granules == 2) {
            DecodeGranule(0, 0);
            DecodeGranule(1, 1);
        } else {
            DecodeGranule(slot, 0);
        }
        SynthesizeGranules(output, granules);
    } else {
        std::memset(output, layer3.silenceByte, layer3.outputBytes);
    }
    // Bytes of input consumed and bytes of output written.
    return {frameLength, layer3.outputBytes};
}

}  // namespace

int InitLayer3(const MpegFrameHeader& header, int frameBytes, int reduction, int /*spare*/,
               int outputOptions, int frequencyLimit) {
    if (header.layer != layerIII) return 0;
    // The reserved sampling index has no band tables, and MPEG-1 has no 11-bit sync.
    if (header.samplingIndex < 0 || header.samplingIndex > 2) return 0;
    if (header.syncKind == 2 && header.id == 1) return 0;
    Layer3Setup& s = layer3;
    const int id = header.id ? 1 : 0;
    // Long bands that come before the short bands in a mixed block. RequantizeGranule receives
    // this value.
    s.mixedLongBands = id ? 8 : 6;
    s.eightBit = (outputOptions & output8Bit) ? 1 : 0;
    s.channelHandling = outputOptions & outputChannelMask;
    // Shift applied to the output sample count and the output rate.
    s.reduction = std::clamp(reduction, 0, 2);
    frequencyLimit = std::max(frequencyLimit, 1000);
    s.frameBytes = frameBytes;

    // Row 2 of the band tables serves the 11-bit sync. That row is used with the table rate
    // halved.
    s.versionRow = header.syncKind == 2 ? 2 : id;
    s.samplingRate = decoderSampleRates[id][header.samplingIndex];
    if (header.syncKind == 2) s.samplingRate /= 2;
    s.subbandLimit = SubbandLimitEntry(frequencyLimit, s.samplingRate, s.reduction);
    const int16_t* longRow = layer3LongBands[s.versionRow][header.samplingIndex];
    const int16_t* shortRow = layer3ShortBands[s.versionRow][header.samplingIndex];
    // Long band 22 is the MPEG-1 end and band 21 the lower-rate end. Eight lines are added, capped
    // at 18 lines per subband allowed by the frequency limit. For example, a limit of 16 subbands
    // caps the value at 288.
    s.maxLines = std::min(longRow[id ? 22 : 21] + 8, s.subbandLimit * 18);
    s.longMax = std::min<int>(longRow[id ? 22 : 21], s.maxLines);
    s.shortMax = std::min(3 * shortRow[id ? 13 : 12], s.maxLines);
    // Rounds up: 288 lines give 16 subbands and 289 give 17.
    s.subbandCount = (s.maxLines + 17) / 18;
    const bool stereo = header.mode != modeSingleChannel;
    s.gainOffset = stereo && s.channelHandling == 1 ? -4 : 0;
    s.outputChannels = stereo && s.channelHandling == 0 ? 2 : 1;
    // Example: MPEG-1 stereo at reduction 1 gives 576 * 2 = 1152 values, which is 2304 bytes at 16
    // bits.
    s.valuesPerFrame = ((id ? 1152 : 576) >> s.reduction) * s.outputChannels;
    s.outputBytes = s.eightBit ? s.valuesPerFrame : 2 * s.valuesPerFrame;
    // 8-bit output is unsigned, so silence is its midpoint of 128.
    s.silenceByte = s.eightBit ? 128 : 0;
    if (!stereo) {
        hybridRoutine = DecodeLayer3HybridOne;
    } else {
        // Indexed by channel handling: 0 both channels, 1 mixed, 2 one channel, 3 the right
        // channel.
        static const HybridRoutine byHandling[4] = {DecodeLayer3HybridBoth, DecodeLayer3HybridMixed,
                                                    DecodeLayer3HybridOne, DecodeLayer3HybridRight};
        hybridRoutine = byHandling[s.channelHandling];
    }

    FrameDecoderState& d = frameDecoder;
    d.frameBytes = frameBytes;
    d.outputValues = s.valuesPerFrame;
    d.outputBytes = s.outputBytes;
    // Channels in the stream, which can differ from the output channels.
    d.channels = stereo ? 2 : 1;
    d.info.channels = s.outputChannels;
    d.info.valuesPerFrame = s.valuesPerFrame;
    d.info.sampleRate = s.samplingRate >> s.reduction;
    d.info.bitsPerSample = s.eightBit ? 8 : 16;
    d.info.frameBytes = frameBytes;
    d.info.encoding = 0;

    for (int b = 0; b < 23; ++b) longBandStart[b] = longRow[b];
    // Short starts are stored multiplied by three, one line per window.
    for (int b = 0; b < 14; ++b) shortBandStart3[b] = 3 * shortRow[b];
    for (int b = 0; b < 22; ++b) longBandWidth[b] = longRow[b + 1] - longRow[b];
    for (int b = 0; b < 13; ++b) shortBandWidth[b] = shortRow[b + 1] - shortRow[b];
    // Emptying the reservoir makes frames that point back before this point play as silence.
    reservoirFill = 0;
    reservoirStart = 0;
    InitLayer3Tables();
    ResetSynthesis();
    std::memset(hybridOutput, 0, sizeof hybridOutput);
    std::memset(spectrum, 0, sizeof spectrum);
    std::memset(lineLimit, 0, sizeof lineLimit);
    std::memset(layer3ScaleFactors, 0, sizeof layer3ScaleFactors);
    frameRoutine = id ? DecodeLayer3FrameMpeg1 : DecodeLayer3FrameMpeg2;
    return 1;
}

DecodeResult DecodeLayer3Frame(const uint8_t* input, int inputBytes, uint8_t* output) {
    if (!frameRoutine) return {0, 0};
    return frameRoutine(input, inputBytes, output);
}

DecodeResult DecodeLayer3FrameMpeg1(const uint8_t* input, int inputBytes, uint8_t* output) {
    BitReader bits;
    // A negative byte count is treated as empty input.
    InitBitReader(bits, input, input + std::max(inputBytes, 0));
    if (ReadBits(bits, 12) != 0xFFF) return {0, 0};
    layer3FrameState.syncKind = 0;
    if (!ReadHeaderBits(bits, 1)) return {0, 0};
    int sideBytes = ReadSideInfoMpeg1(bits);
    return FinishFrame(input, inputBytes, output, sideBytes, 2, 0);
}

DecodeResult DecodeLayer3FrameMpeg2(const uint8_t* input, int inputBytes, uint8_t* output) {
    BitReader bits;
    InitBitReader(bits, input, input + std::max(inputBytes, 0));
    uint32_t sync = ReadBits(bits, 12);
    if (sync != 0xFFF && sync != 0xFFE) return {0, 0};
    // Frame state kind 1 is the 11-bit sync, which is kind 2 in the header passed to InitLayer3.
    layer3FrameState.syncKind = sync == 0xFFF ? 0 : 1;
    if (!ReadHeaderBits(bits, 0)) return {0, 0};
    int slot = layer3FrameState.granuleSlot;
    int sideBytes = ReadSideInfoMpeg2(bits, slot);
    DecodeResult result = FinishFrame(input, inputBytes, output, sideBytes, 1, slot);
    // The slot flips only for a consumed frame, so a rejected frame leaves the slot order
    // unchanged.
    if (result.consumed > 0) layer3FrameState.granuleSlot = slot ^ 1;
    return result;
}

void DecodeGranule(int slot, int granule) {
    const Layer3FrameState& f = layer3FrameState;
    const int channels = f.channels;
    for (int c = 0; c < channels; ++c) {
        Layer3SideInfo& side = layer3SideInfo[slot][c];
        // Starts at the byte holding the channel's first bit, then skips the bits before it. For
        // example, position 1003 is byte 125 with 3 bits skipped.
        InitMainDataReader(mainBitPosition / 8);
        ReadMainDataBits(mainBitPosition % 8);
        // Counts the skipped bits, so DecodeHuffmanLines measures part23Length from the channel's
        // true start.
        const int channelStart = MainDataBitsRead();
        // Advanced before decoding, so the next channel starts exactly part23Length bits later,
        // whatever this decode reads.
        mainBitPosition += side.part23Length;
        SetMainDataEnd((mainBitPosition + 39) / 8);
        int32_t* sf = layer3ScaleFactors[slot][c];
        if (f.id == 1) {
            // In MPEG-1 the slot equals the granule, and granule 1 can copy groups from slot 0.
            ReadScaleFactorsMpeg1(sf, layer3ScaleFactors[0][c], side, f.scfsi[c], slot);
        } else {
            // Only the right channel of an intensity frame fills intensityRecord.
            ReadScaleFactorsMpeg2(sf, side, f.intensityStereo && c == 1, &intensityRecord);
        }
        int32_t* lines = &spectrum[c][slot][0].i;
        int count = DecodeHuffmanLines(lines, side, channelStart);
        // Lines past the set-up maximum are cleared, but the limit still records the decoded
        // count.
        int keep = std::min(count, side.blockType == 2 ? layer3.shortMax : layer3.longMax);
        std::fill(lines + keep, lines + 576, 0);
        lineLimit[slot][c] = count;
        // Data that ran past its end discards the whole channel for this granule.
        if (MainDataPastEnd()) {
            std::fill(lines, lines + 576, 0);
            lineLimit[slot][c] = 0;
        }
    }
    // Requantisation turns the integer lines into floats in the same storage.
    for (int c = 0; c < channels; ++c) {
        RequantizeGranule(spectrum[c][slot], &lineLimit[slot][c], layer3ScaleFactors[slot][c],
                          layer3SideInfo[slot][c], &spectrumInfo[slot][c], layer3.mixedLongBands);
    }
    if (channels == 2) {
        float* left = &spectrum[0][slot][0].f;
        float* right = &spectrum[1][slot][0].f;
        if (f.msStereo) {
            // With intensity stereo, MS covers only the lines below the intensity region.
            // Otherwise it covers the longer of the two channels.
            int count = f.intensityStereo ? MsStereoCount(spectrumInfo[slot][1])
                                          : std::max(lineLimit[slot][0], lineLimit[slot][1]);
            ProcessMsStereo(left, right, count);
        }
        if (f.intensityStereo) {
            if (f.id == 1) {
                ProcessIntensityStereoMpeg1(left, right, layer3ScaleFactors[slot][1],
                                            spectrumInfo[slot], lineLimit[slot][0], f.msStereo);
            } else {
                ProcessIntensityStereoMpeg2(left, right, layer3ScaleFactors[slot][1],
                                            spectrumInfo[slot], intensityRecord, lineLimit[slot][0],
                                            f.msStereo);
            }
        }
        // With any joint stereo the two channels are then processed to the same length.
        if (f.modeExtension != 0) {
            int larger = std::max(lineLimit[slot][0], lineLimit[slot][1]);
            lineLimit[slot][0] = lineLimit[slot][1] = larger;
        }
    }
    for (int c = 0; c < channels; ++c) {
        const Layer3SideInfo& side = layer3SideInfo[slot][c];
        // Pure short blocks get no alias reduction.
        if (side.blockType == 2 && !side.mixedBlockFlag) continue;
        int& limit = lineLimit[slot][c];
        int boundaries =
            side.mixedBlockFlag && side.blockType == 2 ? 1 : std::min((limit + 7) / 18, 31);
        Antialias(&spectrum[c][slot][0].f, boundaries);
        // Raises the limit to cover the eight lines past the last boundary. For example, 11
        // boundaries give 18 * 11 + 8 = 206.
        limit = std::max(limit, 18 * boundaries + 8);
    }
    // The routine InitLayer3 chose for the stream's channel handling.
    hybridRoutine(slot, granule);
}
