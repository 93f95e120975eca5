// The display list: everything drawn in a frame apart from the background, one record per
// drawing, kept sorted by depth. Emptied every frame after the erase step, so whatever shows
// on screen is added anew each frame.
#pragma once
#include <cstdint>

#include "engine/resource.h"

// One drawing record. Fields written by the renderer after drawing: frameFlags, Z (raised to
// a frame's minimum depth) and the rectangle x1..y2 (x1 = -10000 when nothing was drawn).
struct DLREC {
    uint16_t Z;          // depth: 30000 and above is drawn in the second pass; 30006 doubles
    uint8_t frameFlags;  // flags byte of the drawn frame
    uint8_t op;          // operation code (below); 0 = nothing to draw
    int16_t x1;          // as added: the position; after drawing: what was drawn
    int16_t y1;
    int16_t x2;
    int16_t y2;
    ResourceNumber no;      // sprite resource (ops 0x20-0x3F)
    const char* text;       // ops 3, 4: the line, copied into the list's own text store
    const uint16_t* block;  // op 7: pixel block, owned by the caller until the frame is drawn
    // Colour table: sprites' replacement table or figure table, ops 3 and 4 the text colours.
    // Sprite tables are converted to 5-5-5 in place; text tables are only read.
    uint16_t* extra;
    uint32_t tint;          // op 0x21: colour for index 1 in the high half, index 2 in the low half
    uint16_t fr;            // frame number; font id for ops 3 and 4
    int16_t width;          // box width (op 4), crop width (0x22), target width (0x31, 0x32)
    int16_t height;         // crop height (0x22), target height (0x31, 0x32)
    uint16_t mode;          // marker kind (1), shade (5), tint mode (0x21), cut-mask frame (0x31)
    uint16_t colour;        // ops 1, 2, 6; replacement colour (0x23); cut-mask number low half
    uint16_t paletteIndex;  // entry replaced by op 0x23; cut-mask number high half (0x31)
    ResourceNumber alphaNo;  // alpha frame's resource, 0 = none
    uint16_t alphaFr;
    int32_t fixedX;  // op 0x31 target rectangle in 12.20 fixed point, used when fixedWidth > 0
    int32_t fixedY;
    int32_t fixedWidth;
    int32_t fixedHeight;
};

enum : uint8_t {
    opMarker = 1,
    opPixel = 2,
    opText = 3,
    opTextInBox = 4,
    opFilledRect = 5,
    opRectEffect = 6,
    opRestoreBlock = 7,
    opSprite = 0x20,
    opTintedSprite = 0x21,
    opScaledSprite = 0x22,
    opRecolouredSprite = 0x23,
    opMaskBlack = 0x27,
    opSpriteEx = 0x31,
    opStretchedSprite = 0x32,
};

constexpr int maxDisplayRecords = 100;
constexpr int16_t nothingDrawn = -10000;  // x1 of a record that drew nothing
constexpr int32_t secondPassDepth = 30000;
constexpr int32_t doubledDepth = 30006;

// Per-frame text store: each op-3/4 record keeps its own copy of its line.
constexpr int maxDisplayTextLength = 1023;
constexpr int displayTextStoreSize = maxDisplayRecords * (maxDisplayTextLength + 1);

extern DLREC displayList[maxDisplayRecords];
extern int32_t displayListCount;  // the scene runner sets it to 0 after the erase step
extern DLREC* lastDisplayRecord;  // the record added last; callers may fill more fields
extern char displayTextStore[displayTextStoreSize];

// Inserts a zeroed record of depth (low 16 bits) after every record of the same depth and
// returns it. A full list reports "Display List too small (%d recs)!" and hands out a spare
// record outside the list, so the new drawing is dropped and the list stays as it was.
DLREC* AddDisplayRecord(int32_t depth);

// Adders: the depth first; positions are screen pixels. In sprite records an x or y of 10000
// or more centres the frame on the value minus 10000. Ops 1, 2, 4 and 5 are drawn relative to
// the clip rectangle's top-left corner.
void AddMarker(int32_t depth, uint16_t colour, int32_t x, int32_t y, int32_t kind);
void AddPixel(int32_t depth, uint16_t colour, int32_t x, int32_t y);
// Nothing is added for a null or empty text or a null colour table. The line (up to 0, 1 or
// '|') is copied. An x of -10000 centres it on the screen, 10000 + c centres it on c.
void AddText(int32_t depth, int32_t x, int32_t y, const char* text, int32_t font,
             const uint16_t* colours);
// Nothing is added for a null or empty text. The line (up to 0 or '|') is copied.
void AddTextInBox(int32_t depth, int32_t x, int32_t y, const char* text, int32_t font,
                  int32_t boxWidth, const uint16_t* colours);
void AddFilledRect(int32_t depth, int32_t x, int32_t y, int32_t w, int32_t h, int32_t shade);
void AddRectEffect(int32_t depth, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
// The block (w x h pixels, w even) must stay valid until the frame is drawn.
void AddRestoreBlock(int32_t depth, const uint16_t* block, int32_t x, int32_t y, int32_t w,
                     int32_t h);
void AddSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
               uint16_t* colours = nullptr, ResourceNumber alphaNo = 0, int32_t alphaFrame = 0);
// tint: index-1 colour in the high half, index-2 colour in the low half; mode 1-3 picks a
// mask, 4 paints, anything else is exclusive-or alone.
void AddTintedSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                     uint32_t tint, int32_t mode);
// Crop width 4999 = none, 10000 + c = right edge at screen column c; crop height 10000 + r =
// no row below screen row r, 4999 = none.
void AddScaledSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                     int32_t cropWidth, int32_t cropHeight);
void AddRecolouredSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                         int32_t paletteIndex, uint16_t colour);
void AddSpriteEx(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y, int32_t w,
                 int32_t h, uint16_t* colours, ResourceNumber maskNo, int32_t maskFrame,
                 ResourceNumber alphaNo, int32_t alphaFrame);
void AddStretchedSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                        int32_t w, int32_t h);

// Cut-mask resource number of an op-0x31 record.
inline ResourceNumber SpriteExMaskNumber(const DLREC& rec) {
    return (static_cast<uint32_t>(rec.paletteIndex) << 16) | rec.colour;
}

// Debug dump of one record (and of the frame's data word when a header is given).
struct SpriteFrameHeader;
void DumpDisplayList(const DLREC* rec, const SpriteFrameHeader* frame);
