// Common set-up of the renderer, figure and stretch-surface tests: a resource folder for
// sprite fixtures, a 640x480 fixture screen, an empty display list and 5-6-5 pixels; and a
// headless display whose back buffer is the screen, for the stretch surfaces.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/figure.h"
#include "engine/renderer.h"
#include "platform/display.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/sprite_fixture.h"

class RendererTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        pixelFormat555 = convert555 = 0;
        displayListCount = 0;
        secondPassStart = 0;
        errorText[0] = 0;
        figureHooks = {};
        RegisterFigureSplitTables(0, nullptr, 0);
        screen = std::make_unique<FixtureScreen>(640, 480, screenFill, backgroundFill);
    }
    void TearDown() override {
        screen.reset();
        displayListCount = 0;
        pixelFormat555 = convert555 = 0;
        figureHooks = {};
        RegisterFigureSplitTables(0, nullptr, 0);
        ResourceTest::TearDown();
    }

    // A sprite resource of group 100 with the given index and frames (first frame 1).
    ResourceNumber AddSpriteResource(int index, const std::vector<FixtureFrame>& frames) {
        ResourceNumber n = MakeResourceNumber(100, rtSprite, index);
        fixture.Add(n, BuildSpriteResource(1, frames), 1);
        return n;
    }
    void InstallSprites() { Install(fixture); }

    void RenderBothPasses() {
        RenderDisplayList(0);
        RenderDisplayList(1);
    }
    uint16_t& At(int x, int y) { return screen->At(x, y); }

    ResourceFixture fixture;
    std::unique_ptr<FixtureScreen> screen;
    uint16_t screenFill = 0;
    uint16_t backgroundFill = 0;
};

// A headless display with the back buffer and both stretch surfaces, the back buffer locked
// as the screen (screenPixels follows it); the old drawing state comes back at the end.
struct StretchDisplay {
    uint16_t* oldScreen = screenPixels;
    int32_t oldPitch = screenPitch, oldHeight = screenHeight;

    explicit StretchDisplay(uint16_t fill = 0, bool format555 = false) {
        PlatReleaseDisplay();
        PlatSetPixelFormat555(format555);
        EXPECT_EQ(PlatCreateDisplay(), prOk);
        EXPECT_EQ(PlatCreateSurface(640, 480, &backBuffer), prOk);
        EXPECT_EQ(PlatCreateSurface(95, 168, &smallStretchSurface), prOk);
        EXPECT_EQ(PlatCreateSurface(200, 200, &largeStretchSurface), prOk);
        PlatFillSurface(backBuffer, nullptr, fill, bfWait);
        uint8_t* pixels = nullptr;
        EXPECT_EQ(PlatLockSurface(backBuffer, nullptr, bfWait, &pixels, nullptr), prOk);
        screenPixels = reinterpret_cast<uint16_t*>(pixels);
        screenPitch = 640;
        screenHeight = 480;
    }
    ~StretchDisplay() {
        PlatReleaseDisplay();
        PlatSetPixelFormat555(false);
        backBuffer = smallStretchSurface = largeStretchSurface = nullptr;
        screenPixels = oldScreen;
        screenPitch = oldPitch;
        screenHeight = oldHeight;
    }
    StretchDisplay(const StretchDisplay&) = delete;
    StretchDisplay& operator=(const StretchDisplay&) = delete;

    uint16_t At(int x, int y) const {
        return reinterpret_cast<const uint16_t*>(backBuffer->pixels)[y * 640 + x];
    }
    // Columns [first, last] of a row that differ from `fill`; -1 when none.
    void Span(int y, uint16_t fill, int* first, int* last) const {
        *first = *last = -1;
        for (int x = 0; x < 640; ++x) {
            if (At(x, y) == fill) continue;
            if (*first < 0) *first = x;
            *last = x;
        }
    }
};
