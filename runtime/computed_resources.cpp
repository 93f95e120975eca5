#include "runtime/computed_resources.h"

#include <vector>

namespace {

// Until the actor, gesture, cursor and sound code holds these numbers as its own constants,
// they are written here as numbers; that code rewrites this list on its constants.
constexpr int facings = 12;

struct FigureSet {
    int32_t base, alphaBase;
    int16_t first, last;
};

constexpr FigureSet figureSets[] = {
    // Walk sets (31 standing, 32-61 walking): the player, the player with the holomask and the
    // ship kind, the first colony actor, the follower, BLOOM.
    {20000, 20080, 31, 61},
    {24000, 24080, 31, 61},
    {21000, 21080, 31, 61},
    {22000, 22080, 31, 61},
    {23000, 23080, 31, 61},
    // Idle sets (poses 10, 20, 30).
    {20900, 20920, 10, 30},
    {24900, 24980, 10, 30},
    {22900, 22980, 10, 30},
    {23900, 23980, 10, 30},
    // The five player gestures.
    {20100, 20180, 12, 30},
    {20500, 20580, 10, 30},
    {20200, 20280, 12, 46},
    {20400, 20480, 12, 46},
    {20300, 20380, 12, 30},
};

// Alpha sprites of the animated cursors: the cursor's number plus ten, the same frames.
struct CursorAlpha {
    int32_t index;
    int16_t last;
};
constexpr CursorAlpha cursorAlphas[] = {{1041, 10}, {1042, 10}, {1043, 10}, {1044, 10}, {1045, 39}};

constexpr ResourceNumber Sprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}

std::vector<SpriteSpec> BuildSprites() {
    std::vector<SpriteSpec> sprites;
    for (const FigureSet& set : figureSets) {
        for (int16_t f = 0; f < facings; f++) {
            sprites.push_back({.resource = Sprite(set.base + f),
                               .first = set.first,
                               .last = set.last,
                               .kind = mskFigure,
                               .facing = f});
            sprites.push_back({.resource = Sprite(set.alphaBase + f),
                               .first = set.first,
                               .last = set.last,
                               .kind = mskAlpha,
                               .facing = f});
        }
    }
    // The holomask transformation (frames 0-39, facing the viewer) and its alpha sprite; the
    // dissolve mask (frames 2-19).
    sprites.push_back(
        {.resource = Sprite(24998), .first = 0, .last = 39, .kind = mskFigure, .facing = 9});
    sprites.push_back(
        {.resource = Sprite(24999), .first = 0, .last = 39, .kind = mskAlpha, .facing = 9});
    sprites.push_back({.resource = Sprite(20991), .first = 2, .last = 19, .kind = mskMask});
    for (const CursorAlpha& c : cursorAlphas)
        sprites.push_back(
            {.resource = Sprite(c.index), .first = 0, .last = c.last, .kind = mskAlpha});
    return sprites;
}

std::vector<SoundSpec> BuildSounds() {
    std::vector<SoundSpec> sounds;
    for (uint32_t i = 82; i <= 86; i++)
        sounds.push_back({MakeResourceNumber(10, rtSound, i)});  // footsteps
    for (uint32_t i = 1; i <= 4; i++)
        sounds.push_back({MakeResourceNumber(1, rtSound, i)});  // deaths
    sounds.push_back({MakeResourceNumber(104, rtSound, 19)});   // shot deaths
    sounds.push_back({MakeResourceNumber(105, rtSound, 20)});   // guard deaths
    return sounds;
}

}  // namespace

const SceneManifest& ComputedResources() {
    static const std::vector<SpriteSpec> sprites = BuildSprites();
    static const std::vector<SoundSpec> sounds = BuildSounds();
    static const SceneManifest manifest{.scene = 0, .sprites = sprites, .sounds = sounds};
    return manifest;
}
