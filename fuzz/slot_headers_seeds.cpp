/*
 * A save with one keyed block, then the same save with thumbnail format 1 cut to 300 bytes.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/save_file_builder.h"

void BuildSeeds(SeedWriter& seeds) {
    SaveFixture save;
    save.description = "A SAVED GAME";
    save.blocks = {{0x51570001, 1, 1, 5}, {0, 1, 2, 3}};
    seeds.Add(BuildSaveFile(save));
    save.thumbnailFormat = 1;
    Bytes cut = BuildSaveFile(save);
    cut.resize(300);
    seeds.Add(cut);
}
