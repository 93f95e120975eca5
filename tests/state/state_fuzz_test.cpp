// The state layer's fuzz entries on their seeds and on a few hundred fixed mutations of
// them, so that they keep working between fuzzing runs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/shell_state.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "tests/state/state_fuzz_entries.h"
#include "tests/support/engine_env.h"
#include "tests/support/fuzz_support.h"
#include "tests/support/save_file_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes of the string without a terminator; Text("") is an empty input.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class StateFuzzEntries : public ::testing::Test {
protected:
    void SetUp() override { EngineEnvSetUp(); }
    // Clears the settings read flag and the slot numbers that FuzzSettingsFile changes, so later
    // tests begin from zero.
    void TearDown() override {
        settingsFileRead = 0;
        lastUsedGameSlot = loadSlot = filesGameSlot = 0;
        EngineEnvTearDown();
    }
    template <typename Entry>
    void Run(Entry entry, const std::vector<Bytes>& seeds) {
        // The fixed seed 21 makes the 200 mutations the same on every run, so any failure repeats.
        // Each seed is also run once unchanged first. seeds must not be empty, since it is used as
        // a modulus.
        std::mt19937 random(21);
        for (const Bytes& seed : seeds) entry(seed.data(), seed.size());
        for (int i = 0; i < 200; i++) {
            const Bytes input = FuzzMutate(seeds[random() % seeds.size()], random);
            entry(input.data(), input.size());
        }
    }
};

TEST_F(StateFuzzEntries, SettingsFile) {
    // The seeds cover an empty file, a plain file, a lower-case key with an overlong value, a
    // 130-character key, a 200-character path, values that are empty or carry a '+' sign, and a
    // key without '='.
    Run(FuzzSettingsFile,
        {Text(""), Text("AviPath=D:\\Films\r\nMusicVolume=-300\r\nStartWithMenu=0\r\n"),
         Text("musicvolume=-99999999999\nLastUsedGameSlot=12\nAviCharDelayMs=100\n"),
         Text(std::string(130, 'A') + "=1\nAviPath=" + std::string(200, 'p') + "\n"),
         Text("AviPlayMode=2\nAviColors=1\nFootsteps=\nWalkerDumb\nPlayedAvisMask=+7\n")});
}

TEST_F(StateFuzzEntries, SlotHeaders) {
    SaveFixture save;
    save.description = "A SAVED GAME";
    save.blocks = {{0x51570001, 1, 1, 5}, {0, 1, 2, 3}};
    Bytes cut = BuildSaveFile(save);
    // A valid save cut to 300 bytes is one seed. The others are a full save built with
    // thumbnailFormat 1, 256 bytes of 0xFF and an empty file.
    cut.resize(300);
    save.thumbnailFormat = 1;
    Run(FuzzSlotHeaders, {BuildSaveFile(save), cut, Bytes(256, 0xFF), Bytes()});
}

}  // namespace
