// A font resource and a text from one input: the text drawn plain and in a box, measured and
// wrapped, with the font both as a plain font (below 200) and through the metric table.
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/font_text.h"
#include "fuzz/fuzz_env.h"
#include "tests/support/font_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    static std::vector<uint16_t> screen(640 * 480);
    static const uint16_t colours[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<Bytes> parts = SplitInput(data, size, 2);
    ResourceFixture fixture;
    fixture.Add(MakeResourceNumber(0, rtLocalized, 7), parts[0]);
    fixture.Add(
        MakeResourceNumber(0, rtLocalized, static_cast<uint32_t>(FixtureFontMetric(200, 0))),
        parts[0]);
    if (!FuzzInstall(fixture)) return 0;
    std::string text(parts[1].begin(), parts[1].end());
    text = text.substr(0, 2000).c_str();  // up to the first 0
    screenPixels = screen.data();
    screenPitch = 640;
    screenHeight = 480;
    clipRect = {0, 0, 640, 480};
    DLREC record{};
    renderingRecord = &record;
    textHooks = {FixtureFontMetric, nullptr};
    for (int32_t font : {7, 200}) {
        DrawFontText(10, 20, text.c_str(), font, colours);
        DrawFontTextInBox(600, 400, text.c_str(), font, 200, colours);
        int32_t widest = 0, height = 0;
        MeasureTextLines(text.c_str(), font, &widest, &height);
        std::vector<char> wrapped(text.size() + 600, 0);
        std::memcpy(wrapped.data(), text.c_str(), text.size());
        WrapTextLines(wrapped.data(), font, 120, 8, &widest, &height);
    }
    renderingRecord = nullptr;
    screenPixels = nullptr;
    textHooks = {};
    return 0;
}
