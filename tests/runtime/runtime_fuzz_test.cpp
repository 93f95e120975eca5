// The runtime's fuzz entries on their seeds and on fixed mutations of them, so that they
// keep working between fuzzing runs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/runtime/runtime_fuzz_entries.h"
#include "tests/runtime/runtime_test_env.h"
#include "tests/support/background_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Flips, inserts, deletes and cuts bytes (cuts mostly near the end, where a
// background's pixels run out), with a fixed seed.
Bytes Mutate(Bytes bytes, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < steps; i++) {
        const size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 5) {
            case 0:
                if (!bytes.empty()) bytes[at % 260] = static_cast<uint8_t>(random());
                break;
            case 1:
                if (!bytes.empty()) bytes[at] = static_cast<uint8_t>(random());
                break;
            case 2:
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
                break;
            case 3:
                if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            case 4:
                bytes.resize(bytes.size() > 8 ? bytes.size() - random() % 8 : at);
                break;
        }
    }
    return bytes;
}

class RuntimeFuzzEntries : public RuntimeTest {
protected:
    template <typename Entry>
    void Run(Entry entry, const std::vector<Bytes>& seeds, int mutations) {
        std::mt19937 random(15);
        for (const Bytes& seed : seeds) entry(seed.data(), seed.size());
        for (int i = 0; i < mutations; i++) {
            const Bytes input = Mutate(seeds[random() % seeds.size()], random);
            entry(input.data(), input.size());
        }
    }
};

TEST_F(RuntimeFuzzEntries, SceneBackground) {
    Bytes whole = PlainBackgroundImage(640, 480, 0xF800);
    Bytes cut(whole.begin(), whole.end() - 1);
    Run(FuzzSceneBackground,
        {whole, cut, PlainBackgroundImage(320, 200, 0x1234), Bytes(256, 0), Bytes()}, 60);
}

TEST_F(RuntimeFuzzEntries, DiscTag) {
    Run(FuzzDiscTag, {Bytes{'1'}, Bytes{'2', '\n'}, Bytes{'x'}, Bytes()}, 100);
}

}  // namespace
