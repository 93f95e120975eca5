// Builders for sprite resources (every frame kind and coding), colour tables and the run
// codings, for tests and tools.
//
//     std::vector<uint8_t> sprite = BuildSpriteResource(1, {
//         PalettedFrame(4, 2, {1, 2, 3, 4, 0, 0, 5, 5}, dmTransparent, GreyColourTable()),
//         FaFrame(8, 1, {{-1, -1, 1, 2, -1, -1, -1, -1}}),  // uses frame 1's colour table
//         MaskFrame({"#......#", "........"}),
//     });
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/sprite.h"

// One frame: header fields and the bytes that follow the header (colour table included).
struct FixtureFrame {
    uint8_t flags = 0;
    uint8_t minDepth = 0;
    int16_t data = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> bytes;
};

// Rows of pixels for the run codings: -1 is a skipped (transparent) position.
using FixtureRows = std::vector<std::vector<int>>;

// 16-bit frames: method 1 (value 0 transparent), or opaque (flags 0x40).
FixtureFrame Direct16Frame(int width, int height, const std::vector<uint16_t>& pixels,
                           bool opaque = false);
// 8-bit frames of method 0 or 1; with a colour table the frame carries its own (data -1).
FixtureFrame PalettedFrame(int width, int height, const std::vector<uint8_t>& indices, int method,
                           const std::vector<uint16_t>& ownColours = {});
// 8-bit method-2 frames in the 0xFA coding (indices 1-250) or the 0xD0 coding (0-207).
FixtureFrame FaFrame(int width, int height, const FixtureRows& rows,
                     const std::vector<uint16_t>& ownColours = {});
FixtureFrame D0Frame(int width, int height, const FixtureRows& rows,
                     const std::vector<uint16_t>& ownColours = {});
// 1-bit mask frame from rows of '#' (set) and '.' (clear); the width is the row length,
// which should be a multiple of 8.
FixtureFrame MaskFrame(const std::vector<std::string>& rows);

// A sprite resource: the first frame number, then the frames in order.
std::vector<uint8_t> BuildSpriteResource(int firstFrame, const std::vector<FixtureFrame>& frames);
// A sprite resource whose frame numbers share frame data: frame firstFrame + k is
// frames[frameOf[k]], and each picture is stored once.
std::vector<uint8_t> BuildSpriteResource(int firstFrame, const std::vector<FixtureFrame>& frames,
                                         const std::vector<int>& frameOf);

// Run codings of one row.
std::vector<uint8_t> EncodeFaRow(const std::vector<int>& row);
std::vector<uint8_t> EncodeD0Row(const std::vector<int>& row);

// A screen and a background of their own, installed as the shared drawing state
// (screenPixels, screenPitch, screenHeight, backgroundPixels, clipRect = the whole screen,
// renderingRecord = record) for the fixture's life; the old state comes back after it.
struct FixtureScreen {
    std::vector<uint16_t> screen;
    std::vector<uint16_t> background;
    int width;
    int height;
    DLREC record{};

    FixtureScreen(int width = 640, int height = 480, uint16_t screenFill = 0,
                  uint16_t backgroundFill = 0);
    ~FixtureScreen();
    FixtureScreen(const FixtureScreen&) = delete;
    FixtureScreen& operator=(const FixtureScreen&) = delete;

    uint16_t& At(int x, int y) { return screen[static_cast<size_t>(y) * width + x]; }
    // Number of screen pixels that differ from `value`.
    int CountNot(uint16_t value) const;

private:
    uint16_t* oldScreen;
    int32_t oldPitch, oldHeight;
    uint16_t* oldBackground;
    ClipRect oldClip;
    DLREC* oldRecord;
};

// Colour tables (5-6-5): entry i = ((i & 31) << 11) | ((i & 63) << 5) | (i >> 3) & 31 and
// a mark 0 in entry 0; or every entry the same colour.
std::vector<uint16_t> GreyColourTable(int entries = 256);
std::vector<uint16_t> FlatColourTable(uint16_t colour, int entries = 256);
