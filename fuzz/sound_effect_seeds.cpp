/*
 * Sound resources from MakeSoundResource, the smallest of size 1, and one of size 100 cut to 60
 * bytes, short of its header.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/sound_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(MakeSoundResource(4410));
    seeds.Add(MakeSoundResource(882, 11025, 2, true));
    seeds.Add(MakeSoundResource(1));
    Bytes cut = MakeSoundResource(100);
    cut.resize(60);  // the header promises more than follows
    seeds.Add(cut);
}
