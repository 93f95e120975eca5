// Drawing one sprite frame into a 16-bit surface. Every routine takes the frame as found by
// FindSpriteFrame, the top-left point where its first row goes and the number of rows to draw
// from the top (the bottom-line limit); it clips to the surface at every edge and reads no
// byte past the frame's resource block. A frame that is not drawable draws nothing.
#pragma once
#include <cstdint>

#include "engine/resource.h"
#include "engine/sprite.h"

struct PixelSurface {
    uint16_t* pixels;
    int32_t pitch;   // pixels from one row to the next
    int32_t width;   // columns 0..width-1 may be written
    int32_t height;  // rows 0..height-1 may be written
};

// The locked back buffer: screenPixels, screenPitch x screenHeight.
PixelSurface ScreenSurface();

// Widest frame whose alpha values are kept; columns beyond read alpha 0.
constexpr int alphaRowSize = 1024;
extern uint8_t alphaRowBuffer[alphaRowSize];

// 16-bit frames. Value 0 is transparent except in DrawOpaqueRows. DrawDirectCropped draws
// only the leftmost visibleWidth columns (nothing when below 1).
void DrawDirectFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows);
void DrawDirectCropped(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                       int32_t visibleWidth);
void DrawOpaqueRows(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows);

// 8-bit frames of methods 0 and 1: indices through the colour table; with transparent set,
// index 0 is not drawn.
void DrawPalettedFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                       const StoredPixel* colours, bool transparent);
void DrawPalettedCropped(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                         int32_t visibleWidth, const StoredPixel* colours);

// 8-bit method-2 frames in the 0xFA coding; false (nothing drawn) when not so coded.
bool DrawRleFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                  const StoredPixel* colours);

// Results of the alpha routines.
enum : int {
    alphaDrawn = 0,
    alphaOutsideResource = 2,
    alphaEmpty = 3,
    alphaNotRunCoded = 4,
    alphaNotD0 = 5,
};
// Checks an alpha (or figure) frame: in its resource, non-empty, method 2, 0xD0-coded.
int CheckD0Frame(const SpriteFrame& f);

// 0xFA frame whose pixels add back a share of the screen given by the alpha frame's 0xD0
// values (in 32nds, 0 = opaque). Returns alphaDrawn (also when the alpha resource is missing,
// then nothing is drawn) or the reason the alpha frame is unusable (nothing drawn).
int DrawRleWithAlpha(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                     const StoredPixel* colours, ResourceNumber alphaNo, int32_t alphaFrame);
int DrawRleWithAlphaFrame(const SpriteFrame& f, const SpriteFrame& alpha, PixelSurface s, int32_t x,
                          int32_t y, int32_t rows, const StoredPixel* colours);
// One pixel of colour c over screen pixel p with alpha a, in the display's format.
uint16_t BlendAlphaPixel(uint16_t c, uint16_t p, int32_t a);

// Two-index frames laid over the screen (op 0x21): index 1 and 2 by the tint kind.
enum : int { tintXor = 0, tintMasked = 1, tintPaint = 2 };
// Tint kind and mask for a record's mode: 1 keeps green and blue, 2 red and blue, 3 red and
// green, 4 paints, anything else is exclusive-or alone. Masks follow the display's format.
void TintForMode(int32_t mode, int32_t* kind, uint16_t* mask);
void DrawTintedFrame(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows,
                     uint16_t colour1, uint16_t colour2, int32_t kind, uint16_t mask);

// 16-bit frame at twice its size, opaque; nothing unless the width is 1-320 and rows <= 240.
void DrawDoubled(const SpriteFrame& f, PixelSurface s, int32_t x, int32_t y, int32_t rows);

// Mask frames (method 3) placed at renderingRecord's (x1, y1): inside the rectangle, rounded
// out to 8-column groups, the set mask bits take the background pixel, or colour 0.
void RestoreBackgroundThroughMask(const SpriteFrame& mask, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom);
void DrawMaskFrame(const SpriteFrame& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Decodes a 0xD0 frame into a byte buffer (pitch x rows bytes) at its offsets; skipped
// positions keep their bytes. Results as for the alpha frame; alphaDrawn also when the
// resource is missing.
int DecodeFrameIndices(ResourceNumber no, int32_t frame, uint8_t* buffer, int32_t pitch,
                       int32_t rows);
int DecodeFrameIndicesFrom(const SpriteFrame& f, uint8_t* buffer, int32_t pitch, int32_t rows);

// Debug listing of alpha values over empty or too-bright pixels (prints nothing).
void DumpAlphaOverflow(const uint16_t* image, const uint8_t* alpha, int32_t width, int32_t height);

// 5-5-5 conversion in place: a 16-bit frame's pixels once (sfConverted), a colour table once
// (entry 0 is its mark: 0 = 5-6-5, then set to 1).
void ConvertFrameTo555(const SpriteFrame& f);
void ConvertColourTableTo555(StoredPixel* table, int32_t count);
