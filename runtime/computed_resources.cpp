#include "runtime/computed_resources.h"

#include <span>
#include <vector>

#include "runtime/actors_words.h"
#include "runtime/positional_sound.h"
#include "runtime/screen_aids_words.h"

namespace {

// The cursors and deaths are still written here as numbers; the code that computes
// them rewrites its part of the list on its constants.
constexpr int facings = 12;

struct FigureSet {
    int32_t base, alphaBase;  // sprite + facing, alpha sprite + facing
    int16_t first, last;
};

constexpr FigureSet figureSets[] = {
    // Walk sets (31 standing, 32-61 walking).
    {walkerWalkSprite, walkerWalkAlpha, 31, 61},
    {shipWalkSprite, shipWalkAlpha, 31, 61},
    {colonyActorWalkSprite, colonyActorWalkAlpha, 31, 61},
    {followerWalkSprite, followerWalkAlpha, 31, 61},
    {bloomWalkSprite, bloomWalkAlpha, 31, 61},
    // Idle sets (poses 10, 20, 30).
    {walkerIdleSprite, walkerIdleAlpha, 10, 30},
    {shipIdleSprite, shipIdleAlpha, 10, 30},
    {followerIdleSprite, followerIdleAlpha, 10, 30},
    {bloomIdleSprite, bloomIdleAlpha, 10, 30},
    // The five player gestures.
    {gesture1Sprite, gesture1Alpha, 12, 30},
    {gesture2Sprite, gesture2Alpha, 10, 30},
    {gesture3Sprite, gesture3Alpha, 12, 46},
    {gesture4Sprite, gesture4Alpha, 12, 46},
    {gesture5Sprite, gesture5Alpha, 12, 30},
};

// The animated cursors: one picture for all their frames, as large as the ranges the tick keeps
// their drawing point in allow (so it stays on the screen), with the pointer's point (the offset
// the tick draws them at) inside it. A plain tag would sit at its own offset, away from the
// pointer, and the pointer, which the cursor replaces, would seem to vanish. Each has an alpha
// sprite of the same frames at its number plus ten.
constexpr uint8_t cursorStyle = fpsOutline | fpsFilled | fpsHighlight;
constexpr FramePictureSpec arrowDownPicture[] = {{0, 10, {0, 0, 30, 50}, "DOWN", cursorStyle}};
constexpr FramePictureSpec arrowLeftPicture[] = {{0, 10, {0, 0, 50, 30}, "LEFT", cursorStyle}};
constexpr FramePictureSpec arrowRightPicture[] = {{0, 10, {0, 0, 50, 30}, "RIGHT", cursorStyle}};
constexpr FramePictureSpec arrowUpPicture[] = {{0, 10, {0, 0, 30, 50}, "UP", cursorStyle}};
constexpr FramePictureSpec ventExitPicture[] = {{0, 39, {0, 0, 70, 45}, "EXIT", cursorStyle}};
constexpr int32_t cursorAlphaOffset = 10;
struct AnimatedCursor {
    int32_t sprite;
    int16_t last;
    std::span<const FramePictureSpec> picture;
};
constexpr AnimatedCursor animatedCursors[] = {
    {cursorArrowDown, 10, arrowDownPicture},   {cursorArrowLeft, 10, arrowLeftPicture},
    {cursorArrowRight, 10, arrowRightPicture}, {cursorArrowUp, 10, arrowUpPicture},
    {cursorVentExit, 39, ventExitPicture},
};

constexpr ResourceNumber Sprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}

// A story constant's resource number plus an offset.
constexpr ResourceNumber Plus(int32_t constant, int32_t offset) {
    return static_cast<ResourceNumber>(constant + offset);
}

std::vector<SpriteSpec> BuildSprites() {
    std::vector<SpriteSpec> sprites;
    for (const FigureSet& set : figureSets) {
        for (int16_t f = 0; f < facings; f++) {
            sprites.push_back({.resource = Plus(set.base, f),
                               .first = set.first,
                               .last = set.last,
                               .kind = mskFigure,
                               .facing = f});
            sprites.push_back({.resource = Plus(set.alphaBase, f),
                               .first = set.first,
                               .last = set.last,
                               .kind = mskAlpha,
                               .facing = f});
        }
    }
    // The holomask transformation (frames 0-39, facing the viewer) and its alpha sprite; the
    // dissolve mask (frames 2-19).
    sprites.push_back({.resource = Plus(holomaskSprite, 0),
                       .first = 0,
                       .last = 39,
                       .kind = mskFigure,
                       .facing = 9});
    sprites.push_back({.resource = Plus(holomaskSprite, 1),
                       .first = 0,
                       .last = 39,
                       .kind = mskAlpha,
                       .facing = 9});
    sprites.push_back({.resource = Sprite(20991), .first = 1, .last = 19, .kind = mskMask});
    for (const AnimatedCursor& c : animatedCursors)
        sprites.push_back({.resource = Plus(c.sprite, cursorAlphaOffset),
                           .first = 0,
                           .last = c.last,
                           .kind = mskAlpha});
    for (const AnimatedCursor& c : animatedCursors)
        sprites.push_back({.resource = static_cast<ResourceNumber>(c.sprite),
                           .first = 0,
                           .last = c.last,
                           .pictures = c.picture});
    return sprites;
}

std::vector<SoundSpec> BuildSounds() {
    std::vector<SoundSpec> sounds;
    for (int32_t k = 0; k < footstepSoundCount; k++)
        sounds.push_back({static_cast<ResourceNumber>(footstepSoundBase + k)});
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
