/*
 * Tag and background pairs: a whole 640x480 image tagged '1', the same one byte short tagged '2',
 * a 320x200 image, and an empty tag.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/background_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    Bytes whole = PlainBackgroundImage(640, 480, 0xF800);
    seeds.Add(JoinParts({Bytes{'1'}, whole}));
    whole.resize(whole.size() - 1);
    seeds.Add(JoinParts({Bytes{'2'}, whole}));
    seeds.Add(JoinParts({Bytes{'x'}, PlainBackgroundImage(320, 200, 0x1234)}));
    seeds.Add(JoinParts({Bytes{}, Bytes(256, 0)}));
}
