// The sprite drawers alone: one 200x150 frame of each kind drawn ten times into a 640x480
// screen, partly clipped at the right edge. The baseline copies the same number of 16-bit
// pixels with memcpy in the same run; each drawer reports its time as a multiple of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/draw_state.h"
#include "engine/sprite_draw.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Each iteration draws kDraws frames of kWidth by kHeight, so kPixels is 200 × 150 × 10 = 300,000,
// the divisor for ns_per_pixel.
constexpr int kWidth = 200, kHeight = 150, kDraws = 10;
constexpr int kPixels = kWidth * kHeight * kDraws;

// An oval with 1 pixel in 8 left out, so the transparent paths see holes.
bool Inside(int x, int y) {
    // Integer form of the ellipse test (dx/(W/2))² + (dy/(H/2))² ≤ 1, multiplied through by
    // W²H²/4; the largest sum, 450,000,000 at a corner, still fits an int. For example (100, 75)
    // gives 0 and is inside, while (0, 0) gives 450,000,000 against 225,000,000 and is outside;
    // points where x + y is a multiple of 8 are dropped.
    int dx = x - kWidth / 2, dy = y - kHeight / 2;
    return dx * dx * kHeight * kHeight + dy * dy * kWidth * kWidth <=
               kWidth * kWidth * kHeight * kHeight / 4 &&
           (x + y) % 8 != 0;
}

struct Frames {
    std::vector<uint8_t> block;
    std::vector<uint16_t> colours = GreyColourTable();
    std::vector<uint16_t> screen = std::vector<uint16_t>(640 * 480, 0x4208);
    // Looks frame n up in block on every call; numbers 1 to 4 follow the order in which Fixture
    // passes the frames to BuildSpriteResource.
    SpriteFrame Frame(int n) {
        return FindSpriteFrame(block.data(), static_cast<uint32_t>(block.size()), n);
    }
};

// Built on the first call and shared by every benchmark; it also points screenPixels, screenPitch
// and screenHeight at this screen, so the drawers and the baseline write the same 640 × 480
// buffer.
Frames& Fixture() {
    static std::unique_ptr<Frames> f;
    if (f) return *f;
    f = std::make_unique<Frames>();
    std::vector<uint16_t> direct(kWidth * kHeight);
    std::vector<uint8_t> indices(kWidth * kHeight);
    FixtureRows runs(kHeight, std::vector<int>(kWidth)), alpha = runs;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool in = Inside(x, y);
            // Inside the oval the 16-bit value is x·97 + y·31 + 1, at most 23,923, so it is never
            // 0; outside pixels get 0 here and in indices, and -1 in both run grids.
            direct[y * kWidth + x] = in ? static_cast<uint16_t>(x * 97 + y * 31 + 1) : 0;
            indices[y * kWidth + x] = in ? static_cast<uint8_t>(1 + (x + y) % 200) : 0;
            // Inside values fall in 1 to 200 for indices and runs, and in 0 to 23 for alpha.
            runs[y][x] = in ? 1 + (x * 3 + y) % 200 : -1;
            alpha[y][x] = in ? (x + y) % 24 : -1;
        }
    }
    f->block = BuildSpriteResource(
        1, {Direct16Frame(kWidth, kHeight, direct), PalettedFrame(kWidth, kHeight, indices, 1),
            FaFrame(kWidth, kHeight, runs), D0Frame(kWidth, kHeight, alpha)});
    screenPixels = f->screen.data();
    screenPitch = 640;
    screenHeight = 480;
    return *f;
}

double baselineNs = 0;

// The library's memcpy, as the drawers call it (not an inline expansion).
void* (*volatile copyRow)(void*, const void*, size_t) = memcpy;

// Divides the time of the whole loop, taken with steady_clock around it, by the iteration count.
double NsPerOp(std::chrono::steady_clock::time_point start, benchmark::State& state) {
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    return ns.count() / static_cast<double>(state.iterations());
}

void BM_CopyBaseline(benchmark::State& state) {
    Frames& f = Fixture();
    const uint8_t* pixels = f.Frame(1).pixels;  // the 16-bit frame's rows
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            for (int y = 0; y < kHeight; ++y) {
                // Frame i goes to x = 50i and top = 40i mod 330; for example, i = 9 lands at (450,
                // 30) and only 190 of its 200 columns fit, which is the clipped case, while the
                // lowest top, 320 for i = 8, ends at row 469. Source rows are kWidth × 2 bytes
                // apart.
                int x = 50 * i, top = 40 * i % 330;  // where the drawers put frame i
                copyRow(&f.screen[(top + y) * 640 + x], pixels + y * kWidth * 2,
                        std::min(kWidth, 640 - x) * sizeof(uint16_t));
            }
        }
        // Keeps the screen writes from being dropped as unused.
        benchmark::ClobberMemory();
    }
    // Kept for BM_Drawer, which reports x_memcpy only if this baseline has run earlier in the same
    // process.
    baselineNs = NsPerOp(start, state);
}

enum Kind { kDirect, kOpaque, kPaletted, kRuns, kRunsWithAlpha, kDoubled };

void BM_Drawer(benchmark::State& state) {
    Frames& f = Fixture();
    // The argument is one of the Kind values registered below; kOpaque and kDoubled also draw the
    // 16-bit frame, and kRunsWithAlpha pairs the run frame with the alpha frame.
    const int kind = static_cast<int>(state.range(0));
    SpriteFrame direct = f.Frame(1), paletted = f.Frame(2), runs = f.Frame(3), alpha = f.Frame(4);
    const PixelSurface s = ScreenSurface();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            int x = 50 * i, y = 40 * i % 330;
            switch (kind) {
                case kDirect:
                    DrawDirectFrame(direct, s, x, y, kHeight);
                    break;
                case kOpaque:
                    DrawOpaqueRows(direct, s, x, y, kHeight);
                    break;
                case kPaletted:
                    DrawPalettedFrame(paletted, s, x, y, kHeight, f.colours.data(), true);
                    break;
                case kRuns:
                    DrawRleFrame(runs, s, x, y, kHeight, f.colours.data());
                    break;
                case kRunsWithAlpha:
                    DrawRleWithAlphaFrame(runs, alpha, s, x, y, kHeight, f.colours.data());
                    break;
                case kDoubled:
                    // Passes kHeight / 2 = 75 as the height, while ns_per_pixel still divides by
                    // the full kPixels.
                    DrawDoubled(direct, s, x, y, kHeight / 2);
                    break;
            }
        }
        benchmark::ClobberMemory();
    }
    double ns = NsPerOp(start, state);
    state.counters["ns_per_pixel"] = ns / kPixels;
    if (baselineNs > 0) state.counters["x_memcpy"] = ns / baselineNs;
}

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_Drawer)
    ->ArgName("kind")
    ->Arg(kDirect)
    ->Arg(kOpaque)
    ->Arg(kPaletted)
    ->Arg(kRuns)
    ->Arg(kRunsWithAlpha)
    ->Arg(kDoubled);

}  // namespace
