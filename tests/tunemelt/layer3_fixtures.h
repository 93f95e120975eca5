// Layer III test helpers: the checked-in test streams with their reference decodes, a frame
// loop over the Layer III decoder, and signal-to-noise measures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Layer3StreamStats {
    int frames = 0;
    int shortGranules = 0;      // granule-channels with block type 2
    int startStopGranules = 0;  // block types 1 and 3
    int msFrames = 0;
    int reservoirFrames = 0;  // frames whose main data begins in an earlier frame
    int silentFrames = 0;     // main data reaching before the reservoir's contents
    int bitRates = 0;         // distinct frame lengths seen
};

// The source tree's tests/tunemelt folder, wherever the program runs from.
std::string TunemeltTestFolder();
std::string Layer3StreamPath(const std::string& file);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Reference decode: 32-bit floats, channels interleaved, 1.0 = 32768.
std::vector<float> ReadFloatReference(const std::string& path);

// Decodes a whole Layer III stream through InitLayer3 and DecodeLayer3Frame, frame by frame
// at each frame's own length, until a frame is refused or the bytes run out. Returns the
// output bytes.
std::vector<uint8_t> DecodeLayer3Stream(const std::vector<uint8_t>& stream, int outputOptions,
                                        int reduction, int frequencyLimit,
                                        Layer3StreamStats* stats = nullptr,
                                        std::vector<int>* consumed = nullptr);
std::vector<int16_t> AsSamples(const std::vector<uint8_t>& bytes);

struct SignalComparison {
    double snrDb = 0;   // signal power over difference power
    double psnrDb = 0;  // 32767^2 over mean squared difference
    double maxError = 0;
    size_t compared = 0;
};
SignalComparison CompareToReference(const std::vector<int16_t>& ours,
                                    const std::vector<float>& reference);
SignalComparison CompareSamples(const std::vector<int16_t>& ours,
                                const std::vector<int16_t>& reference);
