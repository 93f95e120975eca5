// A busy frame drawn headless: full background restore, 60 sprites of mixed kinds, 2 figures,
// 20 shaded and outlined rectangles and 8 lines of text on a 640x480 screen. The baseline is
// one plain copy of a 640x480 16-bit screen in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/figure.h"
#include "engine/renderer.h"
#include "tests/support/font_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Matches the 640x480 screen size set in Fixture.
constexpr int kPixels = 640 * 480;

// Builds a w×h 16-bit image, with 0 outside a circle and a varying value inside. The test is
// dx²+dy² <= w·h/4: for 48×48 that is a radius of 24, so corner (0,0) gives 24²+24² = 1152 > 576
// and is outside.
std::vector<uint16_t> Round16(int w, int h) {
    std::vector<uint16_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool in = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) <= w * h / 4;
            p[y * w + x] = in ? static_cast<uint16_t>(x * 2047 + y * 31 + 1) : 0;
        }
    }
    return p;
}

// Builds an ellipse, with -1 outside. The x distance is scaled by h²/w² so that a non-square frame
// such as 95×168 stays inside its bounds. Inside values run from base to base+modulo-1: base 1,
// modulo 200 gives 1 to 200, and base 4, modulo 20 gives 4 to 23.
FixtureRows RoundRows(int w, int h, int base, int modulo) {
    FixtureRows rows(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool in = (x - w / 2) * (x - w / 2) * h * h / (w * w) + (y - h / 2) * (y - h / 2) <=
                      h * h / 4;
            rows[y][x] = in ? base + (x + y) % modulo : -1;
        }
    }
    return rows;
}

// Every seventh index gets 0 and the others get 1+i%200: i=0 gives 0, i=1 gives 2, i=7 gives 0 and
// i=8 gives 9.
std::vector<uint8_t> Indices(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) p[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : 1 + i % 200);
    return p;
}

// Owns the buffers that the engine's screen and background pointers are aimed at, so it must
// outlive every render; the static pointer in Fixture is never reset.
struct Scene {
    ResourceFixtureFolder folder;
    std::vector<uint16_t> screen = std::vector<uint16_t>(kPixels);
    std::vector<uint16_t> background = std::vector<uint16_t>(kPixels);
    std::vector<uint16_t> figureTable = GreyColourTable(figureColourCount);
    uint16_t textColours[16];
    ResourceNumber sprites = MakeResourceNumber(100, rtSprite, 1);
    ResourceNumber figures = MakeResourceNumber(100, rtSprite, 2);
};

// Built on the first call only; every later call and benchmark reuses the same scene and installed
// resources.
Scene& Fixture() {
    static std::unique_ptr<Scene> scene;
    if (scene) return *scene;
    scene = std::make_unique<Scene>();
    ResourceFixture fixture;
    // Five sprite frames, numbered 1 to 5 as BuildList uses them, one per drawing mode in this
    // order.
    fixture.Add(scene->sprites,
                BuildSpriteResource(
                    1, {PalettedFrame(48, 48, Indices(48, 48), dmTransparent, GreyColourTable()),
                        Direct16Frame(48, 48, Round16(48, 48)),
                        Direct16Frame(48, 48, Round16(48, 48), true),
                        FaFrame(48, 48, RoundRows(48, 48, 1, 200)),
                        PalettedFrame(48, 48, Indices(48, 48), dmPlain)}),
                1);
    fixture.Add(scene->figures,
                BuildSpriteResource(1, {D0Frame(95, 168, RoundRows(95, 168, 1, 200)),
                                        D0Frame(95, 168, RoundRows(95, 168, 4, 20))}),
                1);
    fixture.Add(MakeResourceNumber(0, rtLocalized, 1),
                BuildPatternFont(12, 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
    // Aborts, because without the resource folder no benchmark can fetch its sprites.
    if (fixture.Install(scene->folder.path) != 1) std::abort();
    // i*7 is truncated to 16 bits, so the restore copies varied data rather than a constant.
    for (int i = 0; i < kPixels; ++i) scene->background[i] = static_cast<uint16_t>(i * 7);
    for (int i = 0; i < 16; ++i) scene->textColours[i] = static_cast<uint16_t>(0x1082 * (i + 1));
    // Aims the renderer's globals at this scene's buffers, clipped to the full screen.
    screenPixels = scene->screen.data();
    backgroundPixels = scene->background.data();
    screenPitch = 640;
    screenHeight = 480;
    clipRect = {0, 0, 640, 480};
    return *scene;
}

// What a frame holds: everything, or only the sprites, texts and rectangles, or only the
// two figures.
enum Parts { allParts = 3, noFigures = 1, onlyFigures = 2 };

// The count is reset each call, so the list does not grow across iterations. Bit 1 (noFigures)
// adds sprites, rectangles and text, and bit 2 (onlyFigures) adds figures; allParts = 3 adds both.
void BuildList(Scene& s, int parts) {
    displayListCount = 0;
    for (int i = 0; i < 60 && (parts & noFigures); ++i) {
        // A 12-column grid, 52 px apart, with 5 rows 90 px apart: i=59 lands at x=572, y=370.
        int x = (i % 12) * 52, y = (i / 12) * 90 + 10;
        // i%6 cycles through frames 1 to 4, then a tinted frame 5, then a recoloured frame 1, ten
        // sprites of each kind.
        switch (i % 6) {
            case 0:
                AddSprite(20, s.sprites, 1, x, y);
                break;
            case 1:
                AddSprite(20, s.sprites, 2, x, y);
                break;
            case 2:
                AddSprite(20, s.sprites, 3, x, y);
                break;
            case 3:
                AddSprite(20, s.sprites, 4, x, y);
                break;
            case 4:
                AddTintedSprite(20, s.sprites, 5, x, y, 0xF8000010u, 1);
                break;
            default:
                AddRecolouredSprite(20, s.sprites, 1, x, y, 5, 0xFFFF);
                break;
        }
    }
    if (parts & onlyFigures) {
        AddSpriteEx(40, s.figures, 1, 200, 150, 95, 168, s.figureTable.data(), 0, 0, 0, 0);
        // Values are scaled by 1048576 (2^20) so the fractions .4 and .7 are kept. Only the first
        // figure's record gets these values.
        lastDisplayRecord->fixedX = static_cast<int32_t>(200.4 * 1048576);
        lastDisplayRecord->fixedY = static_cast<int32_t>(150.7 * 1048576);
        lastDisplayRecord->fixedWidth = static_cast<int32_t>(80.3 * 1048576);
        lastDisplayRecord->fixedHeight = static_cast<int32_t>(142.1 * 1048576);
        AddSpriteEx(41, s.figures, 1, 380, 200, 95, 168, s.figureTable.data(), 0, 0, s.figures, 2);
    }
    // An only-figures frame stops here, before the rectangles and text.
    if (!(parts & noFigures)) return;
    for (int i = 0; i < 10; ++i) {
        // Ten filled rectangles plus ten effects make the twenty rectangles, at x = 20 to 560.
        AddFilledRect(30000, 20 + 60 * i, 400, 50, 30, 1);
        AddRectEffect(30001, 20 + 60 * i, 400, 50, 30, 0xFFFF);
    }
    for (int i = 0; i < 8; ++i) {
        AddText(30002, 20, 20 + 40 * i, "The Quil renders a busy frame", 1, s.textColours);
    }
}

double baselineNs = 0;

// Divides wall time, loop overhead included, by the iteration count.
double NsPerOp(std::chrono::steady_clock::time_point start, benchmark::State& state) {
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return ns.count() / static_cast<double>(state.iterations());
}

// Stores its time for BM_RenderBusyFrame, which is registered after it. If it does not run,
// baselineNs stays 0 and x_baseline is omitted.
void BM_ScreenCopyBaseline(benchmark::State& state) {
    Scene& s = Fixture();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        memcpy(s.screen.data(), s.background.data(), kPixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    baselineNs = NsPerOp(start, state);
}

// Besides the ratio to the baseline run before it, each frame's own background restore (the
// same plain copy) is timed, so that x_copy compares frame and copy under the same load.
void BM_RenderBusyFrame(benchmark::State& state) {
    Scene& s = Fixture();
    // The parts mask comes from the Arg given at registration.
    const int parts = static_cast<int>(state.range(0));
    std::chrono::steady_clock::duration copy{}, frame{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        memcpy(s.screen.data(), s.background.data(), kPixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        BuildList(s, parts);
        RenderDisplayList(0);
        RenderDisplayList(1);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        copy += t1 - t0;
        // frame is measured from t0, so it includes the copy as well.
        frame += t2 - t0;
    }
    const double ns = std::chrono::duration<double, std::nano>(frame).count() /
                      static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = ns / 1000;
    if (baselineNs > 0) state.counters["x_baseline"] = ns / baselineNs;
    if (copy.count() > 0)
        state.counters["x_copy"] = static_cast<double>(frame.count()) / copy.count();
}

BENCHMARK(BM_ScreenCopyBaseline);
// 3: the whole frame; 1: without the figures; 2: the figures alone (and the restore).
BENCHMARK(BM_RenderBusyFrame)->Arg(allParts)->Arg(noFigures)->Arg(onlyFigures);

}  // namespace
