// Loading the saved-variable registry from a full store of 3,000 gameblocks.
// The baseline is one backward scan of the store per entry (the plain way to let
// the last match win); the load walks the store once with an index by key. A
// registry of 2,502 entries stands in for the finished game's; the game's own
// registry is loaded through SyncStoryState as well.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/saved_variable_index.h"
#include "state/story_state.h"

namespace {

constexpr int32_t kEntries = 2502;
constexpr int32_t kBlocks = 3000;

struct Data {
    std::vector<int32_t> variables = std::vector<int32_t>(kEntries);
    std::vector<SavedVariable> entries;
    SavedVariableIndex index;
    std::vector<GameBlock> blocks;
};

Data& Fixture() {
    static std::unique_ptr<Data> data;
    if (data) return *data;
    data = std::make_unique<Data>();
    for (int32_t i = 0; i < kEntries; i++) {
        // key cycles through 40 values, key2 through 60 values stepping every 40 entries, and key3
        // = 1 + i differs for each entry, so no two entries share a triple; for example, i = 45
        // gives the base key + 5, key2 101 and key3 46.
        SavedVariableKey key{0x51570001u + static_cast<uint32_t>(i % 40), 100u + i / 40 % 60,
                             1u + i};
        data->entries.push_back({key, &data->variables[i], nullptr, 0});
    }
    BuildSavedVariableIndex(data->entries.data(), kEntries, data->index);
    // Block i carries entry i's key with value i, so each entry has exactly one matching block, at
    // its own index.
    for (int32_t i = 0; i < kEntries; i++) {
        const SavedVariableKey& k = data->entries[i].key;
        data->blocks.push_back({k.key, k.key2, k.key3, static_cast<uint32_t>(i)});
    }
    // The 498 filler blocks have key2 and key3 of 0 and keys above the entries' range, so they
    // match nothing and only lengthen the walk.
    for (int32_t i = kEntries; i < kBlocks; i++)
        data->blocks.push_back({0xCC0000u + static_cast<uint32_t>(i), 0, 0, 1});
    return *data;
}

double baselineNs = 0;

double NsPerOp(std::chrono::steady_clock::time_point start, benchmark::State& state) {
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return ns.count() / static_cast<double>(state.iterations());
}

void BM_ScanPerEntryBaseline(benchmark::State& state) {
    Data& data = Fixture();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const SavedVariable& e : data.entries) {
            // Walking from the end makes the last matching block win; entry i visits 3000 − i
            // blocks before its match, which comes to 4,377,249 comparisons per load.
            for (int32_t i = kBlocks - 1; i >= 0; i--) {
                const GameBlock& b = data.blocks[i];
                if (b.key == e.key.key && b.key2 == e.key.key2 && b.key3 == e.key.key3) {
                    *e.variable = static_cast<int32_t>(b.value);
                    break;
                }
            }
        }
        benchmark::ClobberMemory();
    }
    baselineNs = NsPerOp(start, state);
    state.counters["ms_per_load"] = baselineNs / 1e6;
}

void BM_IndexedLoad(benchmark::State& state) {
    Data& data = Fixture();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Uses the index built once in Fixture, so only the walk is timed.
        LoadSavedVariables(data.index, data.blocks.data(), kBlocks);
        benchmark::ClobberMemory();
    }
    double ns = NsPerOp(start, state);
    state.counters["ms_per_load"] = ns / 1e6;
    // x_baseline appears only when the baseline has run earlier in the same process.
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
}

void BM_IndexedLoadWithIndexBuild(benchmark::State& state) {
    Data& data = Fixture();
    // A local index rebuilt on every iteration, so the build cost is timed along with the walk.
    SavedVariableIndex index;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        BuildSavedVariableIndex(data.entries.data(), kEntries, index);
        LoadSavedVariables(index, data.blocks.data(), kBlocks);
        benchmark::ClobberMemory();
    }
    double ns = NsPerOp(start, state);
    state.counters["ms_per_load"] = ns / 1e6;
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
}

void BM_SyncStoryStateFromFullStore(benchmark::State& state) {
    Data& data = Fixture();
    // The game's registry first, then filler up to 3,000 gameblocks.
    saveLoadRequest = saveLoadSave;
    // Clearing first makes gameBlockCount count only the game's own registry after the save;
    // indexes from there up to 2999 take the fixture blocks at the same positions.
    ClearGameBlockStore();
    SyncStoryState();
    for (int32_t i = gameBlockCount; i < kBlocks; i++) saveBuffer.gameBlocks[i] = data.blocks[i];
    gameBlockCount = kBlocks;
    saveLoadRequest = saveLoadLoad;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each iteration reloads the same full store, since the load request stays set for the
        // whole loop.
        SyncStoryState();
        benchmark::ClobberMemory();
    }
    double ns = NsPerOp(start, state);
    state.counters["ms_per_load"] = ns / 1e6;
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
    // Resets the request so none stays pending after the benchmark.
    saveLoadRequest = saveLoadNone;
}

BENCHMARK(BM_ScanPerEntryBaseline);
BENCHMARK(BM_IndexedLoad);
BENCHMARK(BM_IndexedLoadWithIndexBuild);
BENCHMARK(BM_SyncStoryStateFromFullStore);

}  // namespace
