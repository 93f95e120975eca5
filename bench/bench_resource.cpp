// Cached resource fetches from a directory of 20,000 entries, with the sound-service hook a
// no-op. The baseline is a bare binary search over the same numbers; the fetch adds the
// sound-service pass, the last-use stamp, the clock update and the sound lock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/resource.h"
#include "tests/support/resource_fixture.h"

namespace {

// 100 groups of 200 numbers each, as built in Fixture.
constexpr int kEntries = 20000;

struct Data {
    ResourceFixtureFolder folder;
    std::vector<ResourceNumber> numbers;  // in fetch order (scattered over the directory)
    std::vector<ResourceNumber> sorted;
};

void NoSoundService() {}

// Builds once. Each entry holds 16 bytes filled with i's low byte.
Data& Fixture() {
    static std::unique_ptr<Data> data;
    if (data) return *data;
    data = std::make_unique<Data>();
    ResourceFixture fixture;
    for (int i = 0; i < kEntries; i++) {
        ResourceNumber n = MakeResourceNumber(1 + i / 200, rtSprite, i % 200);
        fixture.Add(n, std::vector<uint8_t>(16, static_cast<uint8_t>(i)), 1);
        data->sorted.push_back(n);
    }
    std::sort(data->sorted.begin(), data->sorted.end());
    // Aborts, because no fetch could succeed without the installed directory.
    if (fixture.Install(data->folder.path) != 1) std::abort();
    resourceHooks.runSoundService = NoSoundService;
    // Fetches every resource once before timing, so the benchmark measures only cached fetches; a
    // miss aborts.
    for (ResourceNumber n : data->sorted) {
        if (GetResource(n) == nullptr) std::abort();
    }
    for (int i = 0; i < kEntries; i++) {
        // 7919 shares no factor with 20000, so each index is visited exactly once per 20000 steps,
        // scattered: i=1 gives 7919, i=2 gives 15838, i=3 gives 3757.
        data->numbers.push_back(data->sorted[(static_cast<uint32_t>(i) * 7919u) % kEntries]);
    }
    return *data;
}

double baselineNs = 0;

double NsPerOp(std::chrono::steady_clock::time_point start, benchmark::State& state) {
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return ns.count() / static_cast<double>(state.iterations());
}

// Searches in the same scattered order as the fetches, so the two differ only in the work per
// lookup.
void BM_BinarySearchBaseline(benchmark::State& state) {
    Data& data = Fixture();
    size_t i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ResourceNumber n = data.numbers[i];
        // Wraps back to the start after the last number.
        i = i + 1 == data.numbers.size() ? 0 : i + 1;
        benchmark::DoNotOptimize(std::lower_bound(data.sorted.begin(), data.sorted.end(), n));
    }
    baselineNs = NsPerOp(start, state);
}

void BM_GetResourceCached(benchmark::State& state) {
    Data& data = Fixture();
    size_t i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ResourceNumber n = data.numbers[i];
        i = i + 1 == data.numbers.size() ? 0 : i + 1;
        benchmark::DoNotOptimize(GetResource(n));
    }
    double ns = NsPerOp(start, state);
    state.counters["ns_per_fetch"] = ns;
    // The ratio is reported only when the baseline ran first in this process.
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
}

BENCHMARK(BM_BinarySearchBaseline);
BENCHMARK(BM_GetResourceCached);

}  // namespace
