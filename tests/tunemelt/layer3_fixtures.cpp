/*
 * Locates the checked-in Layer III streams and their float reference decodes, and reads either as
 * raw bytes. It runs a whole stream through the decoder one frame at a time and scores decoded
 * 16-bit samples against a reference. DecodeLayer3Stream sets the decoder up once from the
 * stream's first header before any frame is decoded. Its statistics read the decoder's global
 * state (layer3FrameState, layer3SideInfo, reservoirStart) straight after each frame, so they
 * describe the frame just decoded. CompareSamples rescales integer references to the float scale
 * and hands them to CompareToReference.
 */
#include "tests/tunemelt/layer3_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tunemelt/layer3.h"
#include "tunemelt/mpeg_header.h"

std::string TunemeltTestFolder() {
    // A set, non-empty environment variable wins over the compiled-in default; an empty value
    // counts as unset.
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    return std::string(source && *source ? source : QUIL_SOURCE_DIR_DEFAULT) + "/tests/tunemelt";
}

std::string Layer3StreamPath(const std::string& file) {
    return TunemeltTestFolder() + "/layer3_streams/" + file;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the range is empty and an empty
    // vector comes back.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<float> ReadFloatReference(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Trailing bytes short of a whole float are dropped, and the bytes are taken in host byte
    // order.
    std::vector<float> values(bytes.size() / 4);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

std::vector<uint8_t> DecodeLayer3Stream(const std::vector<uint8_t>& stream, int outputOptions,
                                        int reduction, int frequencyLimit, Layer3StreamStats* stats,
                                        std::vector<int>* consumed) {
    std::vector<uint8_t> out;
    MpegFrameHeader header{};
    int firstSize = ParseFrameHeader(stream.data(), static_cast<int>(stream.size()), &header);
    if (firstSize <= 0) return out;
    // Only the first header configures the decoder; later headers are parsed frame by frame inside
    // DecodeLayer3Frame.
    if (!InitLayer3(header, firstSize, reduction, 0, outputOptions, frequencyLimit)) return out;
    std::set<int> lengths;
    size_t pos = 0;
    // 4608 bytes is the largest frame output: 1152 samples times two channels times two bytes.
    std::vector<uint8_t> frameOut(4608);
    // Fewer than 4 bytes cannot hold a header, so the loop ends there.
    while (stream.size() - pos >= 4) {
        // Bytes inside r.produced that the decoder does not write show up as 0xA5 instead of the
        // previous frame's samples.
        std::memset(frameOut.data(), 0xA5, frameOut.size());
        DecodeResult r = DecodeLayer3Frame(stream.data() + pos,
                                           static_cast<int>(stream.size() - pos), frameOut.data());
        // The count is recorded before the check, so the refusing call (0 or less) is the last
        // entry the fuzz tests see.
        if (consumed) consumed->push_back(r.consumed);
        if (r.consumed <= 0) break;
        if (stats) {
            const Layer3FrameState& f = layer3FrameState;
            stats->frames++;
            lengths.insert(r.consumed);
            if (f.msStereo) stats->msFrames++;
            if (f.mainDataBegin > 0) stats->reservoirFrames++;
            // A negative reservoirStart marks the frame whose main data reached before the
            // reservoir's contents.
            if (reservoirStart < 0) stats->silentFrames++;
            // MPEG-1 frames (id 1) carry two granules in side-info slots 0 and 1; other frames
            // carry one, read from the slot opposite granuleSlot.
            int granules = f.id == 1 ? 2 : 1;
            for (int g = 0; g < granules; ++g) {
                int slot = f.id == 1 ? g : (f.granuleSlot ^ 1);
                for (int c = 0; c < f.channels; ++c) {
                    int bt = layer3SideInfo[slot][c].blockType;
                    if (bt == 2) stats->shortGranules++;
                    if (bt == 1 || bt == 3) stats->startStopGranules++;
                }
            }
        }
        out.insert(out.end(), frameOut.begin(), frameOut.begin() + r.produced);
        pos += r.consumed;
    }
    // The set holds frame lengths, so a stream whose frames differ only by padding (417 and 418
    // bytes) counts two.
    if (stats) stats->bitRates = static_cast<int>(lengths.size());
    return out;
}

std::vector<int16_t> AsSamples(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

SignalComparison CompareToReference(const std::vector<int16_t>& ours,
                                    const std::vector<float>& reference) {
    SignalComparison c;
    // Only the overlapping prefix is compared; a length mismatch shows only in compared.
    c.compared = std::min(ours.size(), reference.size());
    long double signal = 0;
    long double noise = 0;
    for (size_t i = 0; i < c.compared; ++i) {
        // Reference floats are on a 1.0 = 32768 scale, so 0.5 becomes 16384.
        double ref = static_cast<double>(reference[i]) * 32768.0;
        double diff = ours[i] - ref;
        signal += ref * ref;
        noise += diff * diff;
        c.maxError = std::max(c.maxError, std::fabs(diff));
    }
    double n = static_cast<double>(std::max<size_t>(c.compared, 1));
    // Zero noise is reported as 200 dB. Example: a constant reference of 0.5 (16384) decoded one
    // off everywhere gives 10·log10(16384²/1) ≈ 84.3 dB.
    c.snrDb = noise > 0 ? 10.0 * std::log10(static_cast<double>(signal / noise)) : 200.0;
    c.psnrDb =
        noise > 0 ? 10.0 * std::log10(32767.0 * 32767.0 / static_cast<double>(noise / n)) : 200.0;
    return c;
}

SignalComparison CompareSamples(const std::vector<int16_t>& ours,
                                const std::vector<int16_t>& reference) {
    std::vector<float> asFloat(reference.size());
    // Dividing by 32768 means CompareToReference's multiply by 32768 gives back the exact
    // integers.
    for (size_t i = 0; i < reference.size(); ++i) asFloat[i] = reference[i] / 32768.0f;
    return CompareToReference(ours, asFloat);
}
