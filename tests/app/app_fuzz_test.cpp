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
    // A game that went somewhere, saved by the game itself; a core-only file; junk.
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    inventoryCount = 2;
    inventoryList[0] = inventoryList[1] = 0x72711;
    localCodeCount = 6;
    playerActor.state = 2;
    nextScene = currentScene = 120;
    ASSERT_EQ(SaveInto(3), gameSavedLine);
    SaveFixture core;
    core.blocks = {{0xCC0006, 0, 0, 105}, KeyOf("inventoryCount", 150)};
    const std::vector<std::vector<uint8_t>> seeds = {
        ReadFixtureBytes(Here("QUIL003.SAV")), BuildSaveFile(core), std::vector<uint8_t>(300, 7)};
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
