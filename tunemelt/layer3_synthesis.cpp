// Polyphase synthesis of Layer III granules: 18 blocks of 32 subband values per channel.
#include "tunemelt/layer3.h"
#include "tunemelt/synthesis.h"

namespace {

template <int EightBit, int Reduction, int TwoChannels>
void SynthesizeLayer3(const float* blocks, uint8_t* output, int channel) {
    constexpr int samples = 32 >> Reduction;
    constexpr int ringMask = 16 * samples - 1;
    constexpr int spacing = TwoChannels ? 2 : 1;
    constexpr int sampleBytes = EightBit ? 1 : 2;
    const bool right = TwoChannels && channel == 1;
    float* ring = synthesisRing[right ? 1 : 0];
    int& offset = right ? ringOffsetRight : ringOffset;
    uint8_t* out = output + (right ? sampleBytes : 0);
    for (int t = 0; t < 18; ++t) {
        TransformBlock(Reduction, blocks + 32 * t, 1, ring, offset);
        WindowBlock(EightBit, Reduction, ring, offset, out, spacing);
        offset = (offset - samples) & ringMask;
        out += samples * spacing * sampleBytes;
    }
}

}  // namespace

const Layer3Synthesis layer3SynthesisVariants[12] = {
    SynthesizeLayer3<0, 0, 0>, SynthesizeLayer3<0, 0, 1>, SynthesizeLayer3<0, 1, 0>,
    SynthesizeLayer3<0, 1, 1>, SynthesizeLayer3<0, 2, 0>, SynthesizeLayer3<0, 2, 1>,
    SynthesizeLayer3<1, 0, 0>, SynthesizeLayer3<1, 0, 1>, SynthesizeLayer3<1, 1, 0>,
    SynthesizeLayer3<1, 1, 1>, SynthesizeLayer3<1, 2, 0>, SynthesizeLayer3<1, 2, 1>,
};
