/*
 * Finds numbered frames inside a sprite resource block and checks them against the block's size
 * before anything reads them. The block starts with the first and last frame numbers (16 bits
 * each), followed by a table of 32-bit offsets, one per frame. FrameHeaderAt turns a frame number
 * into a header through that table. FindSpriteFrame adds the pixel pointer, the colour table (the
 * frame's own or the first frame's) and the bytes left. The script lookups go through GetResource
 * and read only the header.
 */
#include "engine/sprite.h"

#include <cstring>

namespace {

// Read through memcpy because values in the block may lie at any byte offset; native byte order.
uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
uint16_t Read16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

constexpr uint32_t colourTableBytes = 512;

// Header of frame number `frame`, or null.
SpriteFrameHeader* FrameHeaderAt(uint8_t* block, uint32_t blockSize, int32_t frame) {
    if (block == nullptr || blockSize < 4) return nullptr;
    int32_t first = Read16(block);
    int32_t last = Read16(block + 2);
    if (frame < first || frame > last) return nullptr;
    // Offset slot in 64 bits, so no frame difference can overflow. Example: first 10, frame 12
    // gives slot 4 + 8 = 12, and bytes 12 to 15 must lie in the block.
    uint64_t slot = 4 + 4ull * static_cast<uint32_t>(frame - first);
    if (slot + 4 > blockSize) return nullptr;
    uint32_t offset = Read32(block + slot);
    // Only the header is checked here; the data after it is checked by FindSpriteFrame and the
    // draw routines.
    if (static_cast<uint64_t>(offset) + sizeof(SpriteFrameHeader) > blockSize) return nullptr;
    return reinterpret_cast<SpriteFrameHeader*>(block + offset);
}

bool HasOwnColours(const SpriteFrameHeader* h) {
    return FrameIsPaletted(h) && h->data == -1;
}

}  // namespace

int64_t FrameDataNeeded(const SpriteFrameHeader* h) {
    int64_t w = h->width, rows = h->height;
    if (w < 1 || rows < 1) return 0;
    // One bit per pixel, so width/8 bytes per row. Example: width 20, height 3 needs 2 * 3 = 6
    // bytes; the leftover 4 columns have no bits.
    if (FrameMethod(h) == dmMask) return (w / 8) * rows;
    if (!FrameIsPaletted(h)) return w * rows * 2;
    // Run-coded frames need only their coding mark byte up front; the row decoders check every
    // later read.
    if (FrameMethod(h) == dmRunCoded) return 1;
    return w * rows;
}

SpriteFrame FindSpriteFrame(uint8_t* block, uint32_t blockSize, int32_t frame) {
    SpriteFrame f{};
    SpriteFrameHeader* h = FrameHeaderAt(block, blockSize, frame);
    if (h == nullptr) return f;
    uint8_t* end = block + blockSize;
    uint8_t* pixels = reinterpret_cast<uint8_t*>(h) + sizeof(SpriteFrameHeader);
    // The header alone answers the lookups; data that cannot be read is left undrawn
    // (pixelBytes 0, not drawable).
    f.header = h;
    f.pixels = pixels;
    if (HasOwnColours(h)) {
        // Own table cut short: f keeps its zeroed pixelBytes and drawable, so the header still
        // answers the lookups but nothing is drawn.
        if (end - pixels < static_cast<ptrdiff_t>(colourTableBytes)) return f;
        f.colours = reinterpret_cast<StoredPixel*>(pixels);
        f.colourOwner = h;
        pixels += colourTableBytes;
    } else if (FrameIsPaletted(h)) {
        // A paletted frame without its own table borrows the block's first frame's table, and only
        // when that frame has one of its own.
        uint32_t first = Read16(block);
        SpriteFrameHeader* owner = FrameHeaderAt(block, blockSize, static_cast<int32_t>(first));
        if (owner != nullptr && HasOwnColours(owner)) {
            uint8_t* table = reinterpret_cast<uint8_t*>(owner) + sizeof(SpriteFrameHeader);
            if (end - table >= static_cast<ptrdiff_t>(colourTableBytes)) {
                f.colours = reinterpret_cast<StoredPixel*>(table);
                f.colourOwner = owner;
            }
        }
    }
    f.pixels = pixels;
    // pixelBytes runs to the end of the whole block, not to the next frame. It is a bound on
    // reads, not the frame's own size.
    f.pixelBytes = static_cast<int32_t>(end - pixels);
    int64_t needed = FrameDataNeeded(h);
    f.drawable = h->width >= 1 && h->height >= 1 && needed <= f.pixelBytes;
    return f;
}

SpriteFrame GetSpriteFrameData(ResourceNumber no, int32_t frame) {
    uint32_t size = 0;
    uint8_t* block = GetResource(no, &size);
    return FindSpriteFrame(block, size, frame);
}

SpriteFrameHeader* GetSpriteFrame(ResourceNumber no, int32_t frame) {
    return GetSpriteFrameData(no, frame).header;
}

int32_t GetSpriteXOffset(ResourceNumber no, int32_t frame, int32_t defaultValue) {
    SpriteFrameHeader* h = GetSpriteFrame(no, frame);
    return h != nullptr ? h->xOffset : defaultValue;
}

int32_t GetSpriteWidth(ResourceNumber no, int32_t frame) {
    SpriteFrameHeader* h = GetSpriteFrame(no, frame);
    return h != nullptr ? h->width : 0;
}
