// Figures: walking characters (op-0x31 records with an 8-bit 0xD0-coded frame) composed in a
// fixed 95x168 box of 32-bit pixels with a figure colour table, cut by a 1-bit mask, made
// translucent by an alpha frame, then resampled onto a screen rectangle given in 12.20 fixed
// point (pixels times 1048576).
#pragma once
#include <cstdint>

#include "engine/resource.h"
#include "engine/sprite.h"

struct DLREC;

constexpr int32_t figureWidth = 95;
constexpr int32_t figureHeight = 168;
constexpr int32_t figurePitchBytes = figureWidth * 4;
constexpr int32_t figureColourCount = 208;  // a FigureColourTable: entry 0 is the 5-5-5 mark
constexpr int32_t fixedOne = 1 << 20;

// Pixels: alpha (top byte), red, green, blue; 0 is fully transparent.
extern uint32_t figureBuffer[figureWidth * figureHeight];
extern uint32_t figurePalette32[256];                    // the table in use, expanded to 32 bits
extern uint16_t splitBlendTables[3][figureColourCount];  // 3:1, 1:1 and 1:3 mixes
extern uint32_t stretchAccumulator[640 * 2];

// Services of the runtime: the walk area's figure colour table (used when a record carries
// none) and the current scene. Null hooks answer null and 0.
struct FigureHooks {
    uint16_t* (*sceneFigureColourTable)();
    int32_t (*currentScene)();
};
extern FigureHooks figureHooks;

// One scene switches to a second table below a line that depends on the figure's depth. The
// colony code registers that scene and its pairs (upper table, its lower variant).
constexpr int32_t maxFigureSplitTables = 10;
struct FigureSplitPair {
    uint16_t* upper;
    uint16_t* lower;
};
extern FigureSplitPair figureSplitTables[maxFigureSplitTables];
extern int32_t figureSplitCount;
extern int32_t figureSplitScene;  // 0: no scene splits
void RegisterFigureSplitTables(int32_t scene, const FigureSplitPair* pairs, int32_t count);

// Draws an op-0x31 record with an 8-bit frame. The record's x1, y1 hold the placed frame
// position; its rectangle becomes the figure's box.
void DrawFigure(DLREC* rec, const SpriteFrame& frame);

// Sets the alpha byte of the buffer pixels under the alpha frame's 0xD0 values a to
// 4 * (32 - a) + 3; nothing for an unusable alpha frame.
void ApplyFigureAlpha(uint32_t* buffer, int32_t pitchBytes, int32_t rows, ResourceNumber alphaNo,
                      int32_t alphaFrame);
// Clears the buffer pixels under the set bits of a 1-bit mask frame covering the whole box.
// Clears the pixels (rows of pitchBytes) that a mask frame marks, reading each row's 95 bits
// from its start within the mask's own data; for uint32_t figures and uint16_t images.
template <typename Pixel>
void CutByMaskFrame(Pixel* image, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                    int32_t maskFrame);
void CutFigureByMask(uint32_t* buffer, int32_t pitchBytes, int32_t rows, ResourceNumber maskNo,
                     int32_t maskFrame);

// Resamples figureBuffer (w x h of it) onto the screen rectangle (x, y, width, height) given in
// 12.20 fixed point, blending by the pixels' alpha.
void StretchFigureToScreen(int32_t w, int32_t h, int32_t x, int32_t y, int32_t width,
                           int32_t height);

// Per-channel average of two colours of the display's format, rounding up.
uint16_t MixFigureColours(uint16_t a, uint16_t b);
