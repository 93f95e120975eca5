// Whole game frames on the generated data, through the scene test harness (real engine, scene
// runner, tick and renderer, headless): a busy test scene (40 sprites, an actor figure with its
// alpha frame, a text box) against one 640x480x2 memcpy, and a scene change (leave, enter,
// background and both zone maps read from disk, 5-5-5 conversion on a 5-5-5 display) against
// reading the same bytes with one fread each (the runner's frame timed alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/resource.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "runtime/scene_runner.h"
#include "runtime/text_colours.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

constexpr int32_t busyScene = 902;
constexpr int32_t sceneA = 903, sceneB = 904;
constexpr int kPixels = 640 * 480;

constexpr SpriteSpec busySprites[] = {
    {MakeResourceNumber(busyScene, rtSprite, 1), 0, 7},
    {MakeResourceNumber(busyScene, rtSprite, 2), 0, 7, mskPaletted},
    {MakeResourceNumber(busyScene, rtSprite, 3), 0, 7, mskRunCoded},
    {MakeResourceNumber(busyScene, rtSprite, 4), 0, 7},
};
constexpr SceneManifest busyManifest{.scene = busyScene, .sprites = busySprites};

int32_t busyFrame = 0;

// What a scene usually draws in a frame: sprites, the player figure, a text box.
int32_t BusyScript() {
    ++busyFrame;
    for (int i = 0; i < 40; i++) {
        const ResourceNumber sprite = MakeResourceNumber(busyScene, rtSprite, 1 + i % 4);
        AddSprite(100 + i, sprite, (busyFrame + i) % 8, (i % 10) * 60, (i / 10) * 80);
    }
    const int facing = 2;
    const int frame = 32 + busyFrame % 30;
    AddSpriteEx(300, MakeResourceNumber(0, rtSprite, 20000 + facing), frame, 260, 180, 76, 134,
                nullptr, 0, 0, MakeResourceNumber(0, rtSprite, 20080 + facing), frame);
    lastDisplayRecord->fixedX = static_cast<int32_t>((260 + (busyFrame % 7) * 0.3) * 1048576);
    lastDisplayRecord->fixedY = static_cast<int32_t>(180.5 * 1048576);
    lastDisplayRecord->fixedWidth = static_cast<int32_t>(76.2 * 1048576);
    lastDisplayRecord->fixedHeight = static_cast<int32_t>(134.7 * 1048576);
    AddFilledRect(10250, 120, 380, 400, 64, 1);
    for (int line = 0; line < 3; line++)
        AddText(10251, 130, 388 + 18 * line, "The hatch hums. Somebody welded it from inside.", 206,
                whiteTextRamp);
    return 0;
}

HarnessOptions Options(bool display555) {
    HarnessOptions o;
    o.scenes = {busyScene, sceneA, sceneB};
    o.manifests = {&busyManifest};
    o.registerScenes = [](SceneRegistry& r) { RegisterScene(r, busyScene, nullptr, BusyScript); };
    o.record = false;
    o.pixelFormat555 = display555;
    return o;
}

double Ns(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

double memcpyNs = 0;
double freadNs = 0;

void BM_ScreenCopyBaseline(benchmark::State& state) {
    std::vector<uint16_t> from(kPixels, 0x1234), to(kPixels);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    memcpyNs =
        Ns(std::chrono::steady_clock::now() - start) / static_cast<double>(state.iterations());
}

void BM_GameFrame(benchmark::State& state) {
    SceneHarness game(Options(false));
    game.EnterScene(busyScene);
    game.RunFrames(30);  // every resource of the frame in the cache
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) game.RunFrames(1);
    const double ns =
        Ns(std::chrono::steady_clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = ns / 1000;
    state.counters["records"] = displayListCount;
    if (memcpyNs > 0) state.counters["x_memcpy"] = ns / memcpyNs;
}

// The three files a scene change reads, each opened and read whole with one fread.
void BM_SceneFilesFreadBaseline(benchmark::State& state) {
    SceneHarness game(Options(true));
    std::vector<std::string> files;
    for (ResourceNumber n :
         {MakeResourceNumber(sceneA, rtBackground, 0), MakeResourceNumber(sceneA, rtZoneMap, 1),
          MakeResourceNumber(sceneA, rtZoneMap, 2)}) {
        char name[16];
        std::snprintf(name, sizeof name, "/%08X.RES", n);
        files.push_back(game.Folder() + name);
    }
    std::vector<uint8_t> buffer(1 << 20);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::string& f : files) {
            std::FILE* in = std::fopen(f.c_str(), "rb");
            if (!in) {
                state.SkipWithError("cannot open the scene's files");
                return;
            }
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
            std::fclose(in);
        }
        benchmark::ClobberMemory();
    }
    freadNs =
        Ns(std::chrono::steady_clock::now() - start) / static_cast<double>(state.iterations());
}

// The scene runner's frame alone (the main loop's copy to the screen is not part of a change).
std::chrono::steady_clock::duration runnerTime{};
int32_t TimedRunScene() {
    const auto start = std::chrono::steady_clock::now();
    const int32_t result = RunScene();
    runnerTime += std::chrono::steady_clock::now() - start;
    return result;
}

void BM_SceneChange(benchmark::State& state) {
    SceneHarness game(Options(true));
    game.EnterScene(sceneA);
    shellHooks.runScene = TimedRunScene;
    runnerTime = {};
    for (auto _ : state) {
        FreeAllResources();  // the next scene's files come from disk
        nextScene = currentScene == sceneA ? sceneB : sceneA;
        game.RunFrames(1);
    }
    const double ns = Ns(runnerTime) / static_cast<double>(state.iterations());
    state.counters["us_per_change"] = ns / 1000;
    if (freadNs > 0) state.counters["x_fread"] = ns / freadNs;
}

BENCHMARK(BM_ScreenCopyBaseline);
BENCHMARK(BM_GameFrame);
BENCHMARK(BM_SceneFilesFreadBaseline);
BENCHMARK(BM_SceneChange);

}  // namespace
