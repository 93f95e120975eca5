// A full load through SaveGame on the headless platform, sound device on: a 59,824-byte save
// of 2,859 gameblocks (the finished game's count: 2,502 registry blocks, padded with keys no
// word has while our registry is smaller, 63 actor fields, 15 core variables, 200 list
// entries and 79 blocks of gadget texts), read and checked, every resource freed and every
// channel released, the story state reset and restored, the start-up state's sprites fetched
// again. The baseline is reading the same file into memory in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/save_engine_hooks.h"
#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "items/memorizer_texts.h"
#include "platform/files.h"
#include "platform/window.h"
#include "runtime/inventory.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings_file.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/save_file_builder.h"

namespace {

constexpr int32_t kRegistryBlocks = 2502;
constexpr size_t kFileSize = 59824;

double baselineNs = 0;

double NsPerOp(std::chrono::steady_clock::time_point start, benchmark::State& state) {
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return ns.count() / static_cast<double>(state.iterations());
}

void Fail(const char* what) {
    std::fprintf(stderr, "bench_save_game: %s\n", what);
    std::abort();
}

int32_t Carry(int32_t request) {
    saveLoadRequest = request;
    const int32_t result = SaveGame();
    saveLoadRequest = saveLoadNone;
    if (errorText[0]) Fail(errorText);
    return result;
}

// The game set up once: devices, start-up resources, a full save in QUIL005.SAV.
void SetUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string root = EngineEnvSetUp();
    std::atexit(EngineEnvTearDown);
    ResourceFixture fixture;
    AddStartUpResources(fixture);
    if (fixture.Install(root) != 1) Fail("no resource directory");
    noSound = 0;
    if (!PlatCreateWindow(kWindowClassName, "The Quil", MainWindowProc) || InitDirectX() != 1)
        Fail("no devices");
    InstallSaveEngine();
    settingsFileRead = 1;

    // A game at its fullest: both lists and the memorizer's list filled.
    loadSlot = newGameLoadSlot;
    Carry(saveLoadLoad);
    inventoryCount = everOwnedCount = inventoryListSize;
    for (int32_t i = 0; i < inventoryListSize; i++) {
        inventoryList[i] = 0x72711 + i;
        everOwnedList[i] = 0x72711 + inventoryListSize + i;
    }
    localCodeCount = localCodeSlots;
    saveSlot = 5;
    if (Carry(saveLoadSave) != gameSavedLine) Fail("the game was not saved");

    // The registry padded to the finished game's size with keys no word has.
    int32_t count = 0, live = 0;
    const SavedVariable* registry = SavedVariableRegistry(&count);
    for (int32_t i = 0; i < count; i++) live += registry[i].variable != nullptr;
    SaveFixture full;
    for (int32_t i = 0; i < gameBlockCount; i++) {
        const GameBlock& b = saveBuffer.gameBlocks[i];
        if (i == live)
            for (uint32_t k = 0; k < static_cast<uint32_t>(kRegistryBlocks - live); k++)
                full.blocks.push_back({0x5157FFFF, 1, k + 1, k});
        full.blocks.push_back({b.key, b.key2, b.key3, b.value});
    }
    const std::vector<uint8_t> bytes = BuildSaveFile(full);
    if (bytes.size() != kFileSize) Fail("the save is not 59,824 bytes");
    if (!WriteFixtureBytes(root + "/QUIL005.SAV", bytes)) Fail("the save was not written");
}

void BM_ReadFileBaseline(benchmark::State& state) {
    SetUpGame();
    std::vector<uint8_t> buffer(kFileSize);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::FILE* file = PlatOpenFile("QUIL005.SAV", "rb");
        if (!file || std::fread(buffer.data(), 1, buffer.size(), file) != kFileSize)
            Fail("the save cannot be read");
        std::fclose(file);
        benchmark::ClobberMemory();
    }
    baselineNs = NsPerOp(start, state);
    state.counters["ms_per_read"] = baselineNs / 1e6;
}

void BM_LoadThroughSaveGame(benchmark::State& state) {
    SetUpGame();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        loadSlot = 5;
        Carry(saveLoadLoad);
        benchmark::ClobberMemory();
    }
    double ns = NsPerOp(start, state);
    if (gameBlockCount != 2859 || inventoryCount != inventoryListSize) Fail("not the full game");
    state.counters["ms_per_load"] = ns / 1e6;
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
}

BENCHMARK(BM_ReadFileBaseline);
BENCHMARK(BM_LoadThroughSaveGame);

}  // namespace
