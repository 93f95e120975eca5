/*
 * Seeds for the Layer III target: six checked-in streams, each wrapped by MpegSeed with an options
 * byte that grows by five per stream, giving 0, 5, 10, 15, 20 and 25.
 */
#include "fuzz/mpeg_frames.h"

void BuildSeeds(SeedWriter& seeds) {
    const char* streams[] = {"mpeg1_44k_joint", "mpeg1_44k_transients",
                             "mpeg1_44k_vbr",   "mpeg25_11k_joint",
                             "mpeg2_16k_mono",  "mpeg2_22k_joint_transients"};
    uint8_t options = 0;
    for (const char* name : streams) {
        seeds.Add(
            MpegSeed(options, CheckedInStream(std::string("layer3_streams/") + name + ".mp3")));
        options = static_cast<uint8_t>(options + 5);
    }
}
