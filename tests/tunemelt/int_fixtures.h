// Helpers for the decoder-variant tests: a small Layer I tone encoder and a frame loop over
// any decoder variant.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tunemelt/decode_loop.h"

// Layer I frames carrying a slow tone in each of the lowest `subbands` subbands (padding on
// every third frame), in the given id, sampling index, bit-rate index and mode.
std::vector<uint8_t> MakeToneLayer1Stream(int frames, int id, int samplingIndex, int bitRateIndex,
                                          int mode, int subbands);

struct VariantRun {
    bool initialised = false;
    DecoderInfo info{};
    std::vector<uint8_t> output;
    std::vector<int> consumed;
    std::vector<int> produced;
};

// Runs the whole stream through a variant: init on the first header, then frames while at
// least one first-frame size of bytes remains and frames are accepted.
VariantRun RunVariant(const DecoderVariant& variant, const std::vector<uint8_t>& stream,
                      int reduction, int outputOptions, int frequencyLimit);

std::string TunemeltDataPath(const std::string& file);
