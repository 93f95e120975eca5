// Scene 371's placeholder data: the eight stakes' hotspots between the two card rows, the
// cards, the rules button, the easy game's win button and the table's sounds.
#include "scenes/colony/blackjack_table.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Two rows of four between the dealer's cards (to y 120) and the hero's (from y 340).
constexpr ManifestRect stakeBoxes[] = {
    Box(40, 140, 150, 230),  Box(160, 140, 270, 230), Box(280, 140, 390, 230),
    Box(400, 140, 510, 230), Box(40, 240, 150, 330),  Box(160, 240, 270, 330),
    Box(280, 240, 390, 330), Box(400, 240, 510, 330),
};
// Each zone number equals the stake's picture frame, not its stake number: card_game's stake 3 is
// ROLEX with frame 1, so ROLEX is zone 1 and sits in stakeBoxes[0].
constexpr HotspotZoneSpec hotspots[] = {
    {.zone = 1, .label = "ROLEX", .rect = stakeBoxes[0]},
    {.zone = 2, .label = "SCREWDRIVER", .rect = stakeBoxes[1]},
    {.zone = 3, .label = "HALF A CARD", .rect = stakeBoxes[2]},
    {.zone = 4, .label = "GOLDEN RING", .rect = stakeBoxes[3]},
    {.zone = 5, .label = "C.S.M. MODEL", .rect = stakeBoxes[4]},
    {.zone = 6, .label = "SILVER DOLLAR", .rect = stakeBoxes[5]},
    {.zone = 7, .label = "GAMBLER CARD", .rect = stakeBoxes[6]},
    {.zone = 8, .label = "ROBOT HAND", .rect = stakeBoxes[7]},
};
// The card rows and the two buttons, which the script tests itself.
constexpr ManifestRect codeRects[] = {Box(8, 24, 640, 120), Box(8, 340, 640, 436),
                                      Box(578, 22, 616, 70), Box(524, 22, 560, 70)};

// Each stake's frame lies on its hotspot: frame = the stake's picture frame.
constexpr FramePictureSpec stakePictures[] = {
    {1, 1, stakeBoxes[0], "ROLEX", fpsFilled | fpsOutline},
    {2, 2, stakeBoxes[1], "SCREWDRIVER", fpsFilled | fpsOutline},
    {3, 3, stakeBoxes[2], "HALF A CARD", fpsFilled | fpsOutline},
    {4, 4, stakeBoxes[3], "GOLDEN RING", fpsFilled | fpsOutline},
    {5, 5, stakeBoxes[4], "C.S.M. MODEL", fpsFilled | fpsOutline},
    {6, 6, stakeBoxes[5], "SILVER DOLLAR", fpsFilled | fpsOutline},
    {7, 7, stakeBoxes[6], "GAMBLER CARD", fpsFilled | fpsOutline},
    {8, 8, stakeBoxes[7], "ROBOT HAND", fpsFilled | fpsOutline},
};
// Frames 1-52 use the same numbering as the card bytes, so a hand byte can be drawn as its own
// frame. Frame 53, the face-down card, has no label and adds the highlight flag. Every card frame
// has the same 70 by 95 box at the origin.
constexpr FramePictureSpec cards[] = {
    {1, 52, Box(0, 0, 70, 95), "CARD", fpsFilled | fpsOutline},
    {53, 53, Box(0, 0, 70, 95), "", fpsFilled | fpsOutline | fpsHighlight},
};
// A single picture spec covers all thirty frames, 0 to 29, of the rules button.
constexpr FramePictureSpec rulesButton[] = {{0, 29, Box(579, 410, 615, 458), "?", fpsOutline}};
// Likewise, one spec covers the win button's five frames, 0 to 4, in a 36 by 48 box at the origin.
constexpr FramePictureSpec winButton[] = {
    {0, 4, Box(0, 0, 36, 48), "WIN", fpsOutline | fpsDimming}};
// Each sprite's first and last give the frame range that its picture specs describe. The stakes'
// frames 1-8 match the hotspot zones above.
constexpr SpriteSpec sprites[] = {
    {.resource = static_cast<ResourceNumber>(stakesPicture),
     .first = 1,
     .last = 8,
     .pictures = stakePictures},
    {.resource = static_cast<ResourceNumber>(cardSprite),
     .first = 1,
     .last = 53,
     .pictures = cards},
    {.resource = static_cast<ResourceNumber>(rulesButtonSprite),
     .first = 0,
     .last = 29,
     .pictures = rulesButton},
    {.resource = static_cast<ResourceNumber>(winButtonSprite),
     .first = 0,
     .last = 4,
     .pictures = winButton},
};
// All seventeen sounds come from group 371, the scene's own number, in four runs: 1-3, 11-16,
// 21-25 and 31-33.
constexpr SoundSpec sounds[] = {
    {Sound(371, 1)},  {Sound(371, 2)},  {Sound(371, 3)},  {Sound(371, 11)}, {Sound(371, 12)},
    {Sound(371, 13)}, {Sound(371, 14)}, {Sound(371, 15)}, {Sound(371, 16)}, {Sound(371, 21)},
    {Sound(371, 22)}, {Sound(371, 23)}, {Sound(371, 24)}, {Sound(371, 25)}, {Sound(371, 31)},
    {Sound(371, 32)}, {Sound(371, 33)},
};

}  // namespace

// The manifest is keyed by blackjackScene, 371. The book room's Gambler sets this number as
// nextScene when the hero sits down at the table.
const SceneManifest blackjackTableManifest{.scene = blackjackScene,
                                           .flags = smEmptyWalkMap,
                                           .hotspots = hotspots,
                                           .codeRects = codeRects,
                                           .sprites = sprites,
                                           .sounds = sounds};
