// The save buffer: one game header, one thumbnail and the gameblock store, laid
// out exactly as the first 62,112 bytes of a full save file.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "save files are little-endian");

// The 16-byte unit of a save: a key of three words and a value.
struct GameBlock {
    uint32_t key;
    uint32_t key2;
    uint32_t key3;
    uint32_t value;
};
static_assert(sizeof(GameBlock) == 16);

constexpr int32_t gameBlockCapacity = 3002;

constexpr int32_t thumbnailWidth = 96;
constexpr int32_t thumbnailHeight = 72;

struct SaveThumbnail {
    uint16_t pixels[thumbnailWidth * thumbnailHeight];  // rows top to bottom
};
static_assert(sizeof(SaveThumbnail) == 13824);

struct GameHeader {
    char signature[4];  // "QUIL"
    uint32_t blockCount;
    uint16_t checksum1;  // rotate left
    uint16_t checksum2;  // rotate right
    uint16_t checksum3;  // sum
    uint16_t checksum4;  // exclusive or
    char description[64];
    char timeStamp[16];  // "YYYYMMDDwHHMMSS"
    uint32_t playSeconds;
    uint8_t reserved100[24];
    uint32_t thumbnailFormat;   // 0: 5-6-5 pixels, 1: 5-5-5
    int32_t descriptionEdited;  // in memory only (load/save screen); files carry 0
    uint8_t reserved132[124];
};
static_assert(sizeof(GameHeader) == 256);
static_assert(offsetof(GameHeader, checksum1) == 8 && offsetof(GameHeader, description) == 16);
static_assert(offsetof(GameHeader, timeStamp) == 80 && offsetof(GameHeader, playSeconds) == 96);
static_assert(offsetof(GameHeader, thumbnailFormat) == 124);
static_assert(offsetof(GameHeader, descriptionEdited) == 128);

struct SaveBuffer {
    GameHeader header;
    SaveThumbnail thumbnail;
    GameBlock gameBlocks[gameBlockCapacity];  // the gameblock store
};
static_assert(offsetof(SaveBuffer, thumbnail) == 256);
static_assert(offsetof(SaveBuffer, gameBlocks) == 14080);
static_assert(sizeof(SaveBuffer) == 62112);

constexpr int32_t saveFileHeadSize = 14080;  // header and thumbnail
constexpr int32_t saveFileMaxSize = static_cast<int32_t>(sizeof(SaveBuffer));

extern SaveBuffer saveBuffer;
extern int32_t gameBlockCount;     // gameblocks in use in the store
extern uint32_t gameBlockKeyBase;  // added to the ids of numbered and data gameblocks
