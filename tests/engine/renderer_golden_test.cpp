// Golden scenes: a background with sprites of every kind, texts over shaded boxes, primitives,
// figures (plain, translucent, cut, scaled, split off by a mask frame) and both stretch
// surfaces, rendered headless on 5-6-5 and 5-5-5 displays and compared with checked-in
// checksums. QUIL_REGEN_GOLDEN=1 writes the checksums anew; a mismatch leaves a PNG of the
// scene in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/font_text.h"
#include "tests/engine/renderer_test_env.h"
#include "tests/support/font_fixture.h"

namespace {

// Builds a direct-colour image in which pixels outside the disc of squared radius w·h/4 about the
// centre are 0; for 32 by 32 that radius is 16. Every other pixel has bit 0 set, so 0 appears only
// in the holes.
std::vector<uint16_t> Pattern16(int w, int h, int seed) {
    std::vector<uint16_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool hole = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) > w * h / 4;
            p[y * w + x] = hole ? 0 : static_cast<uint16_t>((x * 2047 + y * 63 + seed * 997) | 1);
        }
    }
    return p;
}

// Palette indices in diagonal bands three columns wide and two rows tall, running from 0 to modulo
// − 1 and then wrapping.
std::vector<uint8_t> Indices(int w, int h, int modulo) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) p[y * w + x] = static_cast<uint8_t>((x / 3 + y / 2) % modulo);
    }
    return p;
}

// Run-coded rows: -1 marks a hole outside the ellipse inscribed in the w × h frame, since the x
// term is scaled by h²/w² before it is compared with h²/4. Other cells run from base to base +
// modulo − 1. With holes false, every cell is filled.
FixtureRows Rows(int w, int h, int base, int modulo, bool holes) {
    FixtureRows rows(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool hole =
                holes &&
                (x - w / 2) * (x - w / 2) * h * h / (w * w) + (y - h / 2) * (y - h / 2) > h * h / 4;
            rows[y][x] = hole ? -1 : base + (x + y / 4) % modulo;
        }
    }
    return rows;
}

// 64-bit FNV-1a over each pixel's low byte, then its high byte, so the sum does not depend on the
// host's byte order.
uint64_t Checksum(const uint16_t* pixels, size_t count) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < count; ++i) {
        h = (h ^ (pixels[i] & 0xFF)) * 1099511628211ull;
        h = (h ^ (pixels[i] >> 8)) * 1099511628211ull;
    }
    return h;
}

std::string GoldenPath() {
    // QUIL_SOURCE_DIR, when set, takes the place of the compiled-in source directory.
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    if (!source) source = QUIL_SOURCE_DIR_DEFAULT;
    return std::string(source) + "/tests/engine/golden/renderer_scenes.txt";
}

std::map<std::string, std::string> ReadGolden() {
    std::map<std::string, std::string> sums;
    // Reads whitespace-separated pairs of name and checksum. A missing file gives an empty map;
    // the lookup in Compare then yields an empty string, and the check fails.
    std::ifstream in(GoldenPath());
    std::string name, sum;
    while (in >> name >> sum) sums[name] = sum;
    return sums;
}

class RendererGolden : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // Text hooks are cleared here and again in TearDown, so no hook set elsewhere changes how
        // the scene's text is drawn.
        textHooks = {};
        const std::string letters = "THEQUILhequisafrdonwm.,0123456789";
        fixture.Add(MakeResourceNumber(0, rtLocalized, 1), BuildPatternFont(10, 5, letters));
        fixture.Add(MakeResourceNumber(0, rtLocalized, 3), BuildPatternFont(14, 7, letters));
        // Frames are numbered from 1. Frame 3 is the run-coded frame that the scene draws with
        // alpha frame 1 of resource 2, 5 to 7 are direct-colour frames with 7 drawn doubled, and 8
        // is the mask used as a pillar.
        sprites = AddSpriteResource(
            1, {PalettedFrame(30, 20, Indices(30, 20, 40), dmPlain, GreyColourTable()),
                PalettedFrame(30, 20, Indices(30, 20, 5), dmTransparent),
                FaFrame(30, 24, Rows(30, 24, 20, 60, true)),
                PalettedFrame(30, 20, Indices(30, 20, 3), dmTransparent),
                Direct16Frame(32, 32, Pattern16(32, 32, 1)),
                Direct16Frame(24, 16, Pattern16(24, 16, 2), true),
                Direct16Frame(16, 12, Pattern16(16, 12, 3)),
                MaskFrame({"################", "################", "########........",
                           "########........", "################", "################"})});
        alphas = AddSpriteResource(2, {D0Frame(30, 24, Rows(30, 24, 0, 32, false)),
                                       D0Frame(95, 168, Rows(95, 168, 8, 20, true))});
        figures = AddSpriteResource(3, {D0Frame(95, 168, Rows(95, 168, 1, 200, true))});
        // A mask 96 columns wide whose 168 rows are each 40 clear columns then 56 set ones. It
        // serves as the cut frame of the second figure.
        cuts = AddSpriteResource(4, {MaskFrame(std::vector<std::string>(
                                        168, std::string(40, '.') + std::string(56, '#')))});
        FixtureFrame large = FaFrame(60, 40, Rows(60, 40, 30, 90, true), GreyColourTable());
        large.xOffset = 20;
        large.yOffset = 30;
        FixtureFrame small = Direct16Frame(40, 60, Pattern16(40, 60, 4));
        small.xOffset = 30;
        small.yOffset = 50;
        // Frame 1 goes through AddStretchedSprite and frame 2 through AddSpriteEx, so both stretch
        // surfaces get used. Their offsets test placement inside the surfaces.
        stretched = AddSpriteResource(5, {large, small});
    }
    void TearDown() override {
        textHooks = {};
        RendererTest::TearDown();
    }

    // Builds the scene's list on a fresh resource load and renders it into the back buffer.
    uint64_t RenderScene(bool format555) {
        InstallSprites();
        pixelFormat555 = convert555 = format555 ? 1 : 0;
        // The display has to outlive the render, because stretched records draw through its
        // offscreen surfaces.
        StretchDisplay display(0, format555);
        // Background and screen get the same 8-by-8 checker plus a per-row gradient, so pixels
        // that a mask restores from the background match their surroundings.
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                uint16_t c = static_cast<uint16_t>(((x / 8) ^ (y / 8)) * 0x0821 + y * 32);
                screen->background[y * 640 + x] = c;
                screenPixels[y * 640 + x] = c;
            }
        }
        // backgroundPixels points into the fixture's vector, which must not be resized while the
        // scene renders.
        backgroundPixels = screen->background.data();
        std::vector<uint16_t> figureTable = GreyColourTable(figureColourCount);
        std::vector<uint16_t> warm = FlatColourTable(0xFB00, figureColourCount);
        std::vector<uint16_t> recolour = GreyColourTable();
        uint16_t textColours[16];
        for (int i = 0; i < 16; ++i) textColours[i] = static_cast<uint16_t>(0x1082 * (i + 1));
        // Entries 1 to 16 of the warm table become a red ramp with rising green bits; the other
        // entries stay 0xFB00.
        for (int i = 0; i < 16; ++i) warm[i + 1] = static_cast<uint16_t>(0xF800 | (i << 6));

        displayListCount = 0;
        AddSprite(20, sprites, 5, 20, 20);
        AddSprite(20, sprites, 6, 60, 20);
        AddSprite(20, sprites, 1, 100, 20);
        AddSprite(20, sprites, 2, 140, 20, recolour.data());
        AddSprite(20, sprites, 3, 180, 20);
        AddSprite(20, sprites, 3, 220, 20, nullptr, alphas, 1);
        for (int mode = 1; mode <= 5; ++mode) {
            AddTintedSprite(20, sprites, 4, 230 + 40 * mode, 20, 0xF81F07E0u, mode);
        }
        AddRecolouredSprite(20, sprites, 1, 20, 80, 7, 0xFFE0);
        AddScaledSprite(20, sprites, 5, 60, 80, 10080, 10100);
        AddSpriteEx(40, figures, 1, 400, 100, 95, 168, warm.data(), 0, 0, alphas, 2);
        AddSpriteEx(41, figures, 1, 500, 100, 95, 168, figureTable.data(), cuts, 1, 0, 0);
        AddSpriteEx(42, figures, 1, 420, 300, 95, 168, figureTable.data(), 0, 0, 0, 0);
        // The fixed fields hold values scaled by 2^20 (1048576). They override the whole-pixel
        // position and size, so this figure is drawn at 57.1 × 101.3 from a fractional position,
        // and the next one is shrunk to 11.3 × 19.9.
        lastDisplayRecord->fixedX = static_cast<int32_t>(420.3 * 1048576);
        lastDisplayRecord->fixedY = static_cast<int32_t>(300.6 * 1048576);
        lastDisplayRecord->fixedWidth = static_cast<int32_t>(57.1 * 1048576);
        lastDisplayRecord->fixedHeight = static_cast<int32_t>(101.3 * 1048576);
        AddSpriteEx(43, figures, 1, 300, 300, 95, 168, figureTable.data(), 0, 0, 0, 0);
        lastDisplayRecord->fixedX = static_cast<int32_t>(300.25 * 1048576);
        lastDisplayRecord->fixedY = static_cast<int32_t>(300.75 * 1048576);
        lastDisplayRecord->fixedWidth = static_cast<int32_t>(11.3 * 1048576);
        lastDisplayRecord->fixedHeight = static_cast<int32_t>(19.9 * 1048576);
        AddSprite(60, sprites, 8, 400, 150);  // a pillar in front of the translucent figure
        AddStretchedSprite(50, stretched, 1, 40, 200, 150, 120);
        AddSpriteEx(50, stretched, 2, 200, 200, 60, 110, nullptr, 0, 0, 0, 0);
        // Depths from 30000 up render in the second pass, above the figures: a shaded box, two
        // texts, an outline round the box, three markers and a pixel.
        AddFilledRect(30000, 20, 400, 200, 40, 1);
        AddText(30001, 30, 405, "THE QUIL, 0123", 1, textColours);
        AddTextInBox(30001, 20, 425, "hequi safr", 3, 200, textColours);
        AddRectEffect(30002, 18, 398, 204, 44, 0xFFFF);
        AddMarker(30003, 0xF800, 600, 40, 1);
        AddMarker(30003, 0x07E0, 600, 60, 2);
        AddMarker(30003, 0x001F, 600, 80, 3);
        AddPixel(30003, 0xFFFF, 620, 40);
        AddSprite(doubledDepth, sprites, 7, 560, 400);
        // Pass 0 has to run before pass 1, because the second pass starts where the first one
        // stopped.
        RenderDisplayList(0);
        RenderDisplayList(1);
        // The sum covers all 640 × 480 screen pixels and nothing else.
        uint64_t sum = Checksum(screenPixels, 640 * 480);
        // A picture of the scene beside the build, for a look after a change.
        if (const char* out = std::getenv("QUIL_BINARY_DIR")) {
            std::string png = std::string(out) + "/renderer_scene_" + (format555 ? "555" : "565");
            PlatWriteSurfacePng(backBuffer, (png + ".png").c_str());
        }
        return sum;
    }

    void Compare(const std::string& name, uint64_t sum) {
        char hex[17];
        // Sixteen zero-padded hex digits, the form in which the golden file stores each sum.
        snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
        std::map<std::string, std::string> sums = ReadGolden();
        // Regeneration rewrites the whole file from the map, sorted by name and keeping the other
        // scenes' sums, and skips the check.
        if (std::getenv("QUIL_REGEN_GOLDEN")) {
            sums[name] = hex;
            std::ofstream out(GoldenPath());
            for (const auto& [n, s] : sums) out << n << ' ' << s << '\n';
            return;
        }
        EXPECT_EQ(sums[name], hex) << name << ": regenerate with QUIL_REGEN_GOLDEN=1 after a "
                                   << "deliberate change";
    }

    // Filled in SetUp with the numbers AddSpriteResource returns.
    ResourceNumber sprites = 0, alphas = 0, figures = 0, cuts = 0, stretched = 0;
};

TEST_F(RendererGolden, Scene565) {
    Compare("scene565", RenderScene(false));
}

TEST_F(RendererGolden, Scene555) {
    Compare("scene555", RenderScene(true));
}

}  // namespace
