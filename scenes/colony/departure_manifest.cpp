// Scene 372's placeholder data: the background and the two talking figures, all frames of one
// sprite drawn at (0, 0) whose pictures stand where the subtitles put their speakers: the
// hero's (frames 1-11) on the right, Gowddeln's (12-22) on the left.
#include "scenes/colony/departure.h"
#include "scenes/colony/departure_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr FramePictureSpec figures[] = {
    {1, 11, Box(380, 100, 620, 460), "QUIL", dimmed},
    {12, 22, Box(20, 100, 260, 460), "GOWDDELN", dimmed},
};
constexpr SpriteSpec sprites[] = {
    {.resource = Res(departureSprite), .first = 1, .last = 22, .pictures = figures},
};

}  // namespace

const SceneManifest departureManifest{
    .scene = 372, .flags = smEmptyWalkMap | smEmptyHotspotMap, .sprites = sprites};
