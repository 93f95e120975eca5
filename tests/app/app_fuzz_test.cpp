// The game's fuzz entries on their seeds and on a few hundred fixed mutations of them, so
// that they keep working between fuzzing runs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/app/app_fuzz_entries.h"
#include "tests/app/game_env.h"
#include "tests/support/fuzz_support.h"

namespace {

class AppFuzzEntries : public GameTest {};

TEST_F(AppFuzzEntries, SaveGameLoad) {
    const std::vector<std::vector<uint8_t>> seeds = SaveGameSeeds();
    std::mt19937 random(22);
    for (const auto& seed : seeds) FuzzSaveGameLoad(seed.data(), seed.size());
    for (int i = 0; i < 150; i++) {
        // Mutations of the whole file mostly break its checksums; those of a file whose
        // checksums are made again reach the syncs.
        std::vector<uint8_t> input = FuzzMutate(seeds[random() % seeds.size()], random);
        if (i % 3) ResealSaveFixture(input);
        FuzzSaveGameLoad(input.data(), input.size());
    }
}

}  // namespace
