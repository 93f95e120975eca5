/*
 * Turns each decoded frame of one channel into 8 kHz output. InitDecoderMuLaw builds the mu-law
 * table once, sets the format and resampling step, and starts the floating-point decoder at half
 * or quarter rate. DecodeFrameMuLaw decodes a frame into frameBuffer and passes it to the chosen
 * Resample variant. That variant keeps its position and the last sample in muLaw, so interpolation
 * runs across frame boundaries.
 */
#include "tunemelt/mulaw.h"

#include <algorithm>
#include <cstring>

MuLawState muLaw;
uint8_t muLawTable[8192];
int muLawTablePending = 1;

// Input rate in whole kHz by id and sampling index.
static const int32_t inputRateKhz[2][4] = {{22, 24, 16, 0}, {44, 48, 32, 0}};

uint8_t LinearToMuLaw(int sample) {
    int sign = sample < 0 ? 0x80 : 0;
    int magnitude = sample < 0 ? -sample : sample;
    // The bias of 33 keeps the magnitude at 33 or more, so the top bit is 5 to 12 and the segment
    // 0 to 7; sample 0 gives magnitude 33, segment 0, mantissa 0 and the byte ~0 = 0xFF.
    magnitude = std::min(magnitude, 8031) + 33;
    int top = 31 - __builtin_clz(static_cast<unsigned>(magnitude));
    int segment = top - 5;
    int mantissa = (magnitude >> (top - 4)) & 15;
    return static_cast<uint8_t>(~(sign + segment * 16 + mantissa));
}

void BuildMuLawTable() {
    for (int k = -4096; k < 4096; ++k) muLawTable[k + 4096] = LinearToMuLaw(2 * k);
}

int InitDecoderMuLaw(const MpegFrameHeader& header, int frameBytes, int /*reduction*/, int spare,
                     int outputOptions, int /*frequencyLimit*/) {
    if (muLawTablePending) {
        BuildMuLawTable();
        muLawTablePending = 0;
    }
    if (header.syncKind == 2) return 0;
    MuLawState& m = muLaw;
    // Bits 2 and up of outputOptions pick the format, forced into 1-3 so it indexes routines.
    m.outputFormat = std::clamp(outputOptions >> 2, 1, 3);
    static const ResampleRoutine routines[4] = {nullptr, ResampleTo16Bit, ResampleTo8Bit,
                                                ResampleToMuLaw};
    m.outputRoutine = routines[m.outputFormat];
    int channelHandling = outputOptions & outputChannelMask;
    if (channelHandling == 0) channelHandling = 1;
    const int id = header.id ? 1 : 0;
    // MPEG-1 decodes at a quarter of its rate and the lower rates at half, so 44.1 kHz becomes
    // about 11 kHz.
    const int reduction = id ? 2 : 1;
    int samples = header.layer == layerIII && id == 0 ? 576 : header.layer == layerI ? 384 : 1152;
    m.frameLength = samples >> reduction;
    m.span = 8 * m.frameLength;
    // Starting at span means there is no previous frame, so the first frame skips the boundary
    // sample and begins at s[0].
    m.position = m.span;
    m.lastSample = 0;
    // Step in eighths of an input sample: 44 >> 2 = 11, so each 8 kHz output moves 11/8 input
    // samples on.
    m.step = inputRateKhz[id][header.samplingIndex & 3] >> reduction;
    // The reserved sampling index has no rate; the decoder refuses it or it never advances.
    if (m.step <= 0) return 0;
    return InitDecoder(header, frameBytes, reduction, spare, channelHandling, 3200);
}

void GetDecoderInfoMuLaw(DecoderInfo* info) {
    GetDecoderInfo(info);
    info->sampleRate = 8000;
    info->bitsPerSample = muLaw.outputFormat == muLawFormat16Bit ? 16 : 8;
    info->encoding = muLaw.outputFormat == muLawFormatMuLaw ? 10 : 0;
}

DecodeResult DecodeFrameMuLaw(const uint8_t* input, int inputBytes, uint8_t* output) {
    // The floating-point decoder writes at most one frame of one channel here.
    if (frameDecoder.outputBytes > static_cast<int>(sizeof muLaw.frameBuffer)) return {0, 0};
    DecodeResult r = DecodeFrame(input, inputBytes, reinterpret_cast<uint8_t*>(muLaw.frameBuffer));
    if (r.consumed <= 0) return r;
    return {r.consumed, muLaw.outputRoutine(muLaw.frameBuffer, output)};
}

namespace {

template <int Format>
inline int Store(uint8_t* output, int count, int value) {
    if constexpr (Format == muLawFormat16Bit) {
        int16_t sample = static_cast<int16_t>(value);
        std::memcpy(output + 2 * count, &sample, 2);
        return count + 1;
    } else if constexpr (Format == muLawFormat8Bit) {
        output[count] = static_cast<uint8_t>((value >> 8) + 128);
        return count + 1;
    } else {
        // value >> 3 brings the 16-bit range onto the table's 8192 entries.
        output[count] = muLawTable[(value >> 3) + 4096];
        return count + 1;
    }
}

template <int Format>
int Resample(const int16_t* s, uint8_t* output) {
    MuLawState& m = muLaw;
    int count = 0;
    int p = m.position;
    // After a frame, the loop below leaves p in [span - 8, span): that output falls between the
    // previous frame's last sample and this frame's first.
    if (p < m.span) {
        count =
            Store<Format>(output, count, m.lastSample + (((s[0] - m.lastSample) * (p % 8)) >> 3));
        p += m.step;
    }
    p -= m.span;
    // Stopping 8 short keeps i + 1 inside the frame. With step 11 and span 2304, the first frame
    // writes outputs at 0, 11, ..., 2288 and leaves p = 2299; that output, 3/8 of the way to the
    // next s[0], comes first in the next call.
    while (p < m.span - 8) {
        int i = p / 8;
        count = Store<Format>(output, count, s[i] + (((s[i + 1] - s[i]) * (p % 8)) >> 3));
        p += m.step;
    }
    m.position = p;
    m.lastSample = s[m.frameLength - 1];
    return Format == muLawFormat16Bit ? 2 * count : count;
}

}  // namespace

int ResampleTo16Bit(const int16_t* frame, uint8_t* output) {
    return Resample<muLawFormat16Bit>(frame, output);
}

int ResampleTo8Bit(const int16_t* frame, uint8_t* output) {
    return Resample<muLawFormat8Bit>(frame, output);
}

int ResampleToMuLaw(const int16_t* frame, uint8_t* output) {
    return Resample<muLawFormatMuLaw>(frame, output);
}
