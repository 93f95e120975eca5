// A sprite resource drawn through RenderDisplayList by every route: plain, tinted, scaled and
// cropped, recoloured, doubled, with alpha, as a figure with its alpha and cut mask, through
// both stretch surfaces, and as masks; in 5-6-5 and 5-5-5 (by the input's length).
#include <algorithm>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/figure.h"
#include "engine/renderer.h"
#include "fuzz/fuzz_env.h"
#include "platform/display.h"
#include "tests/support/sprite_fixture.h"

namespace {

const ResourceNumber sprite = MakeResourceNumber(100, rtSprite, 1);

// The back buffer and both stretch surfaces, the back buffer locked as the screen.
void MakeDisplay() {
    static bool made = false;
    if (made) return;
    made = true;
    PlatCreateDisplay();
    PlatCreateSurface(640, 480, &backBuffer);
    PlatCreateSurface(95, 168, &smallStretchSurface);
    PlatCreateSurface(200, 200, &largeStretchSurface);
    uint8_t* pixels = nullptr;
    PlatLockSurface(backBuffer, nullptr, bfWait, &pixels, nullptr);
    screenPixels = reinterpret_cast<uint16_t*>(pixels);
    screenPitch = 640;
    screenHeight = 480;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    MakeDisplay();
    static std::vector<uint16_t> background(640 * 480, 0x1234);
    static std::vector<uint16_t> figureColours = GreyColourTable(figureColourCount);
    static std::vector<uint16_t> recordColours = GreyColourTable();
    ResourceFixture fixture;
    fixture.Add(sprite, Bytes(data, data + size), 1);
    if (!FuzzInstall(fixture)) return 0;
    backgroundPixels = background.data();
    clipRect = {0, 0, 640, 480};
    pixelFormat555 = convert555 = static_cast<int32_t>(size & 1);
    figureColours = GreyColourTable(figureColourCount);  // converted in place by a 5-5-5 pass
    recordColours = GreyColourTable();
    displayListCount = 0;
    secondPassStart = 0;

    for (int frame = 1; frame <= 4; ++frame) {
        int x = frame * 90, y = frame * 60;
        AddSprite(20, sprite, frame, x, y);
        AddSprite(21, sprite, frame, 10000 + x, 10000 + y, recordColours.data());
        AddTintedSprite(22, sprite, frame, x - 40, y, 0xF800001Fu, frame);
        AddScaledSprite(23, sprite, frame, -5, y, 10000 + 30, 10000 + 470);
        AddRecolouredSprite(24, sprite, frame, x, -3, frame, 0xABCD);
        AddSprite(25, sprite, frame, x, y, nullptr, sprite, frame + 1);
        AddSpriteEx(26, sprite, frame, x, 300, 95, 168, figureColours.data(), sprite, frame + 2,
                    sprite, frame + 1);
        AddSpriteEx(27, sprite, frame, 600, 400, 47, 300, nullptr, 0, 0, 0, 0);
        AddStretchedSprite(28, sprite, frame, x, 100, 150, 120);
        AddSprite(doubledDepth, sprite, frame, x, 380);
        AddSprite(30100, sprite, frame, x, 5);
        lastDisplayRecord->op = opMaskBlack;
    }
    RenderDisplayList(0);
    RenderDisplayList(1);
    backgroundPixels = nullptr;
    return 0;
}
