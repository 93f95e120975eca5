// Scene 103's placeholder data: its hotspots (things of 102 seen through the passage
// among them), the walk zones its actions wait for, the shot alien's window.
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/scenes.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "DOOR", 100, 100, 160, 200),         Spot(2, "PASSAGE", 240, 400, 400, 470),
    Spot(3, "ALIEN BODY", 180, 200, 240, 250),   Spot(6, "EXIT", 560, 200, 630, 320),
    Spot(7, "DOOR", 240, 150, 300, 280),         Spot(8, "ALIEN BODY", 100, 220, 170, 280),
    Spot(10, "ALIEN BODY", 320, 290, 380, 330),  Spot(11, "VENTILATION GRATE", 450, 180, 540, 260),
    Spot(20, "BROKEN LIGHTS", 300, 20, 420, 70),
};

// Zone 1 by the shot alien and the grate, 3 the shaft, 5 the hot door, 11 the passage up;
// the passage picks its entrance by the regions 2, 4 and 7 too.
constexpr ManifestRect floor[] = {Box(240, 284, 480, 384)};
constexpr WalkZoneSpec walkZones[] = {
    Walk(1, 344, 320), Walk(1, 348, 320),  Walk(1, 382, 320),  Walk(3, 460, 320),
    Walk(5, 263, 294), Walk(11, 335, 374), Walk(11, 301, 374), Walk(11, 269, 374),
    Walk(2, 320, 345), Walk(4, 290, 335),  Walk(7, 252, 330),  Walk(2, 420, 350),
};

constexpr HotspotZoneSpec windowZones[] = {
    Spot(1, "BODY", 20, 40, 150, 120),   Spot(2, "HOLE", 160, 40, 200, 90),
    Spot(3, "RING", 110, 130, 180, 180), Spot(4, "CLOSE", 160, 0, 200, 30),
    Spot(5, "BLOOD", 20, 130, 100, 190),
};
constexpr WindowMapSpec windows[] = {{Res(bodiesCorridorWindowZones), 200, 200, windowZones}};

constexpr FramePictureSpec windowPictures[] = {
    {1, 1, Box(0, 0, 200, 200), "SHOT ALIEN", filled},
    {2, 2, Box(160, 0, 200, 30), "X", lit},
    {3, 3, Box(110, 130, 180, 180), "RING", lit},
};
constexpr SpriteSpec sprites[] = {
    {.resource = Res(bodiesCorridorBounceSprite), .first = 0, .last = 6},
    {.resource = Res(bodiesCorridorHumLightSprite), .first = 0, .last = 2},
    {.resource = Res(bodiesCorridorGrateSprite), .first = 0, .last = 40},
    {.resource = Res(bodiesCorridorObjectsSprite), .first = 0, .last = 2},
    {.resource = Res(bodiesCorridorLoopSprite), .first = 0, .last = 10},
    {.resource = Res(bodiesCorridorForeground), .first = 0, .last = 1},
    {.resource = Res(bodiesCorridorWindowPicture),
     .first = 0,
     .last = 3,
     .pictures = windowPictures},
};
constexpr SoundSpec sounds[] = {{Sound(103, 2)}};  // the second bounce

}  // namespace

const SceneManifest bodiesCorridorManifest{.scene = 103,
                                           .hotspots = hotspots,
                                           .floor = floor,
                                           .walkZones = walkZones,
                                           .windows = windows,
                                           .sprites = sprites,
                                           .sounds = sounds};
