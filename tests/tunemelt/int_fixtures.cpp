#include "tests/tunemelt/int_fixtures.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/tunemelt/layer3_fixtures.h"
#include "tunemelt/mpeg_header.h"

namespace {

// Appends bits most significant first. A new zero byte starts whenever bits is a multiple of 8,
// e.g. Put(3, 2) on an empty writer gives one byte 0xC0.
struct Writer {
    std::vector<uint8_t> bytes;
    int bits = 0;
    void Put(uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (bits % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (bits % 8));
            ++bits;
        }
    }
};

}  // namespace

std::vector<uint8_t> MakeToneLayer1Stream(int frames, int id, int samplingIndex, int bitRateIndex,
                                          int mode, int subbands) {
    std::vector<uint8_t> out;
    const int channels = mode == 3 ? 1 : 2;
    MpegFrameHeader header{};
    for (int f = 0; f < frames; ++f) {
        // Frames 1, 4, 7 and so on are padded.
        int padding = f % 3 == 1;
        Writer w;
        w.Put(0xFFF, 12);
        w.Put(id, 1);
        w.Put(3, 2);  // Layer I
        w.Put(1, 1);  // no CRC
        w.Put(bitRateIndex, 4);
        w.Put(samplingIndex, 2);
        w.Put(padding, 1);
        w.Put(0, 1);
        w.Put(mode, 2);
        w.Put(0, 2);
        w.Put(0, 4);
        int size = ParseFrameHeader(w.bytes.data(), 4, &header) + 4 * padding;
        const int allocation = 5;  // 6-bit codes
        for (int sb = 0; sb < 32; ++sb) {
            for (int c = 0; c < channels; ++c) w.Put(sb < subbands ? allocation : 0, 4);
        }
        for (int sb = 0; sb < subbands; ++sb) {
            // Scale factors rise with the subband and channel, e.g. subband 5 of channel 1 gets 4
            // + 2 + 1 = 7.
            for (int c = 0; c < channels; ++c) w.Put(4 + sb / 2 + c, 6);
        }
        for (int s = 0; s < 12; ++s) {
            for (int sb = 0; sb < subbands; ++sb) {
                for (int c = 0; c < channels; ++c) {
                    double t = (12 * f + s) * (0.07 + 0.013 * sb + 0.05 * c);
                    // 31 + round(28 sin t) stays within 3..59, inside the 6-bit code range of
                    // 0..63.
                    int code = 31 + static_cast<int>(std::lround(28 * std::sin(t)));
                    w.Put(code, allocation + 1);
                }
            }
        }
        w.bytes.resize(size, 0);
        out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    }
    return out;
}

VariantRun RunVariant(const DecoderVariant& variant, const std::vector<uint8_t>& stream,
                      int reduction, int outputOptions, int frequencyLimit) {
    VariantRun run;
    MpegFrameHeader header{};
    int firstSize = ParseFrameHeader(stream.data(), static_cast<int>(stream.size()), &header);
    if (firstSize <= 0) return run;
    run.initialised =
        variant.init(header, firstSize, reduction, 0, outputOptions, frequencyLimit) != 0;
    if (!run.initialised) return run;
    variant.info(&run.info);
    // One 8192-byte buffer is reused for every frame; only the first produced bytes are appended.
    std::vector<uint8_t> frame(8192);
    size_t pos = 0;
    while (stream.size() - pos >= static_cast<size_t>(firstSize)) {
        DecodeResult r = variant.decode(stream.data() + pos, static_cast<int>(stream.size() - pos),
                                        frame.data());
        // The counts are stored before the refusal check, so a refused frame's results are
        // recorded too.
        run.consumed.push_back(r.consumed);
        run.produced.push_back(r.produced);
        if (r.consumed <= 0) break;
        run.output.insert(run.output.end(), frame.begin(), frame.begin() + r.produced);
        pos += r.consumed;
    }
    return run;
}

std::string TunemeltDataPath(const std::string& file) {
    // The data files sit in data/ below TunemeltTestFolder().
    return TunemeltTestFolder() + "/data/" + file;
}
