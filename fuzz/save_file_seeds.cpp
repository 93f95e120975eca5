/*
 * Three save files: four blocks whose first three keys, 0xCC1001 to 0xCC1003, are the target's key
 * base 0xCC1000 plus 1 to 3; an empty fixture; and the first with a block count of 5000.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/save_file_builder.h"

void BuildSeeds(SeedWriter& seeds) {
    SaveFixture plain;
    plain.description = "SLOT ONE";
    plain.blocks = {{0xCC1001, 0, 0, 7},
                    {0xCC1002, 0, 0, 0x423E0000},
                    {0xCC1003, 20, 0x64636261, 0},
                    {0, 0x11111111, 0x22222222, 0x33333333}};
    seeds.Add(BuildSaveFile(plain));
    SaveFixture empty;
    seeds.Add(BuildSaveFile(empty));
    SaveFixture wrongCount = plain;
    wrongCount.blockCountOverride = 5000;
    seeds.Add(BuildSaveFile(wrongCount));
}
