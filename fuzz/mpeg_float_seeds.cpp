#include "fuzz/mpeg_frames.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(MpegSeed(0, CheckedInStream("data/layer2_stereo_44k.mp2")));
    seeds.Add(MpegSeed(0x05, CheckedInStream("data/layer2_lsf_mono_24k.mp2")));
    seeds.Add(MpegSeed(0x02, MakeLayer1Stream(6, 0, 0, 14, 30, 1)));
    seeds.Add(MpegSeed(0x24, MakeLayer1Stream(6, 1, 2, 9, 28, 2)));
    seeds.Add(MpegSeed(0x01, MakeLayer1Stream(6, 3, 1, 14, 20, 3, 0)));
}
