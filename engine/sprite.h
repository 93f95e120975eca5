// Sprite resources (rtSprite): numbered frames of 16-bit or 8-bit pixels, each with a
// 16-byte header. Every frame is checked against its resource block before use.
#pragma once
#include <cstdint>

#include "engine/resource.h"

// Frame flags.
constexpr uint8_t sfPaletted = 0x80;   // 8-bit colour indices, else 16-bit 5-6-5 pixels
constexpr uint8_t sfOpaque = 0x40;     // 16-bit frame drawn opaque
constexpr uint8_t sfConverted = 0x20;  // already converted to 5-5-5 (set in memory)
constexpr uint8_t sfMethodMask = 0x03;

// Display methods (the two low flag bits).
constexpr uint8_t dmPlain = 0;  // 8-bit: every index drawn
constexpr uint8_t dmTransparent = 1;
constexpr uint8_t dmRunCoded = 2;  // 0xFA or 0xD0 coding
constexpr uint8_t dmMask = 3;      // 1-bit mask

constexpr uint8_t faCoding = 0xFA;  // screen frames
constexpr uint8_t d0Coding = 0xD0;  // figure and alpha frames

// As stored; frames may lie at any byte offset, so the header has no alignment needs.
struct __attribute__((packed)) SpriteFrameHeader {
    uint8_t flags;
    uint8_t minDepth;  // a record drawing the frame has its Z raised to this
    int16_t data;      // -1: an 8-bit frame followed by its own 256-colour table
    int16_t xOffset;
    int16_t yOffset;
    int16_t width;
    int16_t height;
    uint8_t unused[4];
};
static_assert(sizeof(SpriteFrameHeader) == 16);

inline int FrameMethod(const SpriteFrameHeader* h) {
    return h->flags & sfMethodMask;
}
inline bool FrameIsPaletted(const SpriteFrameHeader* h) {
    return (h->flags & sfPaletted) != 0;
}

// A 16-bit pixel or colour as stored in a sprite resource. Frames and colour tables may lie at
// any byte offset, so reads through this type never assume alignment.
typedef uint16_t StoredPixel __attribute__((aligned(1)));

// A frame found in its resource block, with its data bounds.
struct SpriteFrame {
    SpriteFrameHeader* header;  // null: no such frame
    uint8_t* pixels;            // frame data: after the header (and after its own colour table)
    int32_t pixelBytes;         // bytes from pixels to the end of the resource block
    // 8-bit frames: the frame's own colour table or the first frame's (null when neither has
    // one), and the header of the frame that owns it (its sfConverted bit marks conversion).
    StoredPixel* colours;
    SpriteFrameHeader* colourOwner;
    bool drawable;  // width and height >= 1 and the data the frame's kind needs lie in the block
};

// Looks up a frame in a sprite resource block of the given size. Frames whose header lies
// past the block are not found. Frames whose own colour table is cut short are found for the
// lookups but have no data (pixelBytes 0, not drawable).
SpriteFrame FindSpriteFrame(uint8_t* block, uint32_t blockSize, int32_t frame);
// The same through GetResource.
SpriteFrame GetSpriteFrameData(ResourceNumber no, int32_t frame);

// Bytes of data a frame of fixed layout needs (method 2: the coding mark only).
int64_t FrameDataNeeded(const SpriteFrameHeader* h);

// Lookups for scripts.
SpriteFrameHeader* GetSpriteFrame(ResourceNumber no, int32_t frame);  // null: none
int32_t GetSpriteXOffset(ResourceNumber no, int32_t frame, int32_t defaultValue);
int32_t GetSpriteWidth(ResourceNumber no, int32_t frame);  // 0: none
