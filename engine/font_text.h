// Bitmap-font text: font resources, metrics, line measuring and wrapping, and the glyph
// drawers for the display list (16-bit screen) and for film subtitles (16, 24, 32 bits).
#pragma once
#include <cstdint>

// Glyph shades 1-16 are coloured through 16 colours, darkest first; shade v takes entry v - 1.
using TextColourTable = uint16_t[16];

constexpr int maxTextLines = 510;
extern uint16_t lineWidths[maxTextLines + 1];  // widths of the lines measured last, from 1

// Services of higher layers. A null hook answers 0 (font metrics) or -1 (condition unknown).
struct TextHooks {
    int32_t (*getFontMetric)(int32_t font, int32_t metric);  // the 200-214 metric table
    int32_t (*isDialogConditionSet)(const char* name);       // 1 met, 0 not met, -1 unknown
};
extern TextHooks textHooks;

// Plain letter of an accented Latin-1 letter; 22 gives '@'; other codes below 0xC0 unchanged.
int FoldAccents(int c);

// The font's block brought into the resource cache without holding the game clock (a fetch
// from disk through GetResource holds it one unit on). For a text drawn only while a demo is
// recorded: its font's load must not move the clock that the demo's times are read from.
void LoadFontKeepingClock(int32_t font);

// One line (up to 0, code 1 or '|') into the screen at (x, y); x = -10000 centres it on the
// screen, 10000 + c on column c. Writes the drawn rectangle into renderingRecord.
void DrawFontText(int32_t x, int32_t y, const char* text, int32_t font, const uint16_t* colours);
// One line (up to 0 or '|') centred in a box of boxWidth pixels; a leading '*' draws from x.
void DrawFontTextInBox(int32_t x, int32_t y, const char* text, int32_t font, int32_t boxWidth,
                       const uint16_t* colours);

// Lines split at '|': their count (0 for a null or empty text or a missing font, outputs
// then untouched); fills lineWidths, the widest line and the font's line height.
int MeasureTextLines(const char* text, int32_t font, int32_t* widest, int32_t* height);
// Word wrap at maxWidth: puts code-1 breaks into the caller's buffer (earlier breaks turn
// back into spaces first, so a text can be wrapped again); '>' after '|' indents by
// indentStep. Returns the line count and fills lineWidths as MeasureTextLines does.
int WrapTextLines(char* text, int32_t font, int32_t maxWidth, int32_t indentStep, int32_t* widest,
                  int32_t* height);

// Subtitle drawers: one line (up to 0 or '|') at `first`, rows one pitch apart (pitchBytes,
// or pitchPixels times the pixel size when 0). No clipping. Result: twice the advance in
// pixels, 0 when the font is missing. The deep variants take 32-bit colours.
int DrawGlyph16(uint16_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint16_t* colours, int32_t pitchBytes);
int DrawGlyph32(uint32_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint32_t* colours, int32_t pitchBytes);
int DrawGlyph24(uint8_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint32_t* colours, int32_t pitchBytes);
// By cutsceneColorMode (engine/devices.h): 32-bit at base + rowOffset + 2x, 24-bit at base +
// rowOffset + (x/2)*3, else nothing (0). x is a byte offset in a 16-bit row.
int DrawGlyphDeep(uint8_t* base, int32_t rowOffset, int32_t x, int32_t pitchPixels,
                  const char* text, int32_t font, const uint32_t* colours, int32_t pitchBytes);
