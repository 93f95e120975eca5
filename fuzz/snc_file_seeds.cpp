#include "fuzz/mpeg_frames.h"

void BuildSeeds(SeedWriter& seeds) {
    const Bytes layer1 = MakeLayer1Stream(6, 3, 0, 14, 20, 9);
    seeds.Add(MakePackedFile(layer1, 44100, 1, 6 * 384 * 2));
    seeds.Add(MakePackedFile(layer1, 44100, 1, 6 * 384 * 2 + 2));  // promises more
    Bytes layer2 = CheckedInStream("data/layer2_stereo_44k.mp2");
    layer2.resize(std::min<size_t>(layer2.size(), 4000));
    seeds.Add(MakePackedFile(layer2, 44100, 2, 4000));
    Bytes layer3 = CheckedInStream("layer3_streams/mpeg2_16k_mono.mp3");
    layer3.resize(std::min<size_t>(layer3.size(), 3000));
    seeds.Add(MakePackedFile(layer3, 16000, 1, 3000));
}
