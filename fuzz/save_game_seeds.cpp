/*
 * Writes every seed SaveGameSeeds returns, once FuzzEngine has run.
 */
#include "fuzz/fuzz_env.h"
#include "tests/app/app_fuzz_entries.h"

void BuildSeeds(SeedWriter& seeds) {
    FuzzEngine();
    for (const Bytes& seed : SaveGameSeeds()) seeds.Add(seed);
}
