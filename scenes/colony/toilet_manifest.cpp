// Scene 323's placeholder data: the cubicle on the left (walk zone 10, x below 27, with zone 1
// before its door), the exit door on the right (zone 3), the pipe, the overlays and the noises.
#include "scenes/colony/toilet.h"
#include "scenes/colony/toilet_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr int floorZone = 2;

constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "DOOR", 0, 220, 60, 330), Spot(2, "DOOR", 580, 220, 640, 330),
    Spot(3, "", 100, 0, 140, 40),     Spot(4, "PIPE", 280, 200, 330, 280),
    Spot(5, "", 0, 0, 40, 40),        Spot(6, "", 40, 0, 80, 40),
    Spot(7, "", 140, 0, 180, 40),
};
constexpr ManifestRect floor[] = {Box(0, 336, 640, 390)};
constexpr WalkZoneSpec walkZones[] = {
    {.zone = 10, .rect = Box(0, 336, 27, 352)},
    Walk(1, 80, 347),
    Walk(3, 555, 347),
    Walk(3, 634, 343),
    Walk(floorZone, 540, 350),
    Walk(floorZone, 98, 352),
    Walk(floorZone, 460, 375),
    Walk(floorZone, 300, 360),
    Walk(floorZone, 583, 343),
};
constexpr SpriteSpec sprites[] = {
    {.resource = Res(cubicleDoorSprite), .first = 1, .last = 16},
    {.resource = Res(toiletExitDoorSprite), .first = 1, .last = 16},
    {.resource = Res(toiletForeground), .first = 1, .last = 4},
};
constexpr SoundSpec sounds[] = {
    {Sound(300, 11)}, {Sound(300, 12)}, {Sound(300, 13)}, {Sound(300, 14)},
    {Sound(300, 15)}, {Sound(300, 16)}, {Sound(300, 17)}, {Sound(300, 18)},
};

}  // namespace

const SceneManifest toiletManifest{.scene = 323,
                                   .hotspots = hotspots,
                                   .floor = floor,
                                   .walkZones = walkZones,
                                   .sprites = sprites,
                                   .sounds = sounds};
