#include "fuzz/mpeg_frames.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(MpegSeed(0, CheckedInStream("data/layer2_stereo_44k.mp2")));
    seeds.Add(MpegSeed(0x80, CheckedInStream("data/layer2_lsf_mono_24k.mp2")));
    seeds.Add(MpegSeed(0x04, MakeLayer1Stream(6, 0, 0, 14, 30, 1)));
    seeds.Add(MpegSeed(0x81, MakeLayer1Stream(6, 3, 1, 14, 20, 3, 0)));
}
