/*
 * Three music pieces as seeds, the last cut to 20016 bytes, far short of what its header claims.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/sound_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(MakeMusicPiece(88200, 1));
    seeds.Add(MakeMusicPiece(4, 2));
    Bytes cut = MakeMusicPiece(441000, 3);
    cut.resize(16 + 20000);  // the header claims 5 s
    seeds.Add(cut);
}
