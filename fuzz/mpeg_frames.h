// Shared by the MPEG decoder targets: the first input byte picks the reduction, the output
// options and the frequency limit, the rest is the stream, decoded frame by frame like the
// decode loop, in buffers of the stream's exact size and of one frame's output.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"
#include "tunemelt/decoder_registry.h"
#include "tunemelt/mpeg_header.h"

inline void DecodeFrames(const uint8_t* data, size_t size, int variant) {
    InstallDecoders();
    if (size < 1) return;
    const int reduction = data[0] % 3;
    const int options = (data[0] >> 2) & 7;
    const int limit = (data[0] & 0x20) ? 8000 : 22050;
    const Bytes stream(data + 1, data + size);
    MpegFrameHeader header;
    int bitRate = 0;
    int frameBytes = ParseFrameHeaderAndBitRate(stream.data(), static_cast<int>(stream.size()),
                                                &header, &bitRate);
    if (frameBytes <= 0) return;
    const DecoderVariant& v = decoderVariants[variant];
    if (!v.init(header, frameBytes, reduction, 0, options, limit)) return;
    DecoderInfo info{};
    v.info(&info);
    const int64_t frameOutput = int64_t{info.valuesPerFrame} * (info.bitsPerSample == 8 ? 1 : 2);
    if (frameOutput <= 0 || frameOutput > pcmBufferSize - pcmFlushLimit) return;
    Bytes out(static_cast<size_t>(frameOutput));
    size_t pos = 0;
    while (stream.size() - pos >= static_cast<size_t>(frameBytes)) {
        DecodeResult r =
            v.decode(stream.data() + pos, static_cast<int>(stream.size() - pos), out.data());
        if (r.consumed <= 0 || static_cast<size_t>(r.consumed) > stream.size() - pos) break;
        if (r.produced > frameOutput) std::abort();  // more than one frame's output
        pos += r.consumed;
    }
}

// A seed: the options byte, then the stream (at most `limit` bytes of it).
inline Bytes MpegSeed(uint8_t options, const Bytes& stream, size_t limit = 6000) {
    Bytes seed{options};
    seed.insert(seed.end(), stream.begin(), stream.begin() + std::min(limit, stream.size()));
    return seed;
}

inline Bytes CheckedInStream(const std::string& relative) {
    return ReadHostFile(SourceDir() + "/tests/tunemelt/" + relative);
}
