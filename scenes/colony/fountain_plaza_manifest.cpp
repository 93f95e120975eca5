// Scene 315's placeholder data: the plaza's floor with the book-room door on the left (zones 9
// and 1), the toilet door (10 and 3), the tunnel door up on the right (11 and 4), the ways right
// (6 and 7), the fountain, the ambush spot (17) and the place of the frozen body (19); the
// close-up of the body with its pockets; the doors, fountain, shot and freezing.
#include "scenes/colony/fountain_plaza.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr int floorZone = 2;

constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "DOOR", 480, 170, 520, 262),      Spot(2, "HOLOPROJECTOR", 330, 180, 380, 250),
    Spot(3, "DOOR", 200, 200, 260, 290),      Spot(5, "", 0, 0, 40, 40),
    Spot(6, "", 600, 240, 640, 340),          Spot(7, "", 600, 340, 640, 440),
    Spot(10, "FOUNTAIN", 380, 200, 460, 290), Spot(11, "DOOR", 40, 280, 110, 370),
    Spot(20, "MARSHALL", 520, 250, 570, 300),
};
constexpr ManifestRect floor[] = {Box(0, 262, 640, 440)};
constexpr WalkZoneSpec walkZones[] = {
    {.zone = 4, .rect = Box(510, 262, 536, 271)},
    {.zone = 11, .rect = Box(510, 271, 536, 278)},
    {.zone = 19, .rect = Box(540, 278, 562, 290)},
    // The ambush spot reaches to where the hero steps up to fire: MARSHALL's hunt ends the game
    // whenever the hero is outside it.
    {.zone = 17, .rect = Box(430, 346, 520, 392)},
    Walk(1, 59, 378),
    Walk(3, 238, 300),
    Walk(6, 623, 306),
    Walk(7, 622, 390),
    Walk(8, 398, 302),
    Walk(9, 140, 381),
    Walk(10, 253, 304),
    Walk(floorZone, 281, 321),
    Walk(floorZone, 532, 300),
    Walk(floorZone, 494, 289),
    Walk(floorZone, 495, 336),
    Walk(floorZone, 223, 379),
    Walk(floorZone, 300, 420),
    Walk(floorZone, 580, 350),
    Walk(floorZone, 330, 350),
};

constexpr HotspotZoneSpec windowZones[] = {
    Spot(1, "MARSHALL", 20, 30, 180, 90),
    Spot(2, "LEFT INNER POCKET", 20, 100, 90, 150),
    Spot(3, "RIGHT INNER POCKET", 110, 100, 180, 150),
    Spot(4, "FREEZER", 60, 155, 140, 195),
    Spot(5, "CLOSE", 170, 0, 200, 25),
    Spot(6, "BODY", 0, 155, 55, 200),
};
constexpr WindowMapSpec windows[] = {{Res(bodyCloseUpZones), 200, 200, windowZones}};

constexpr FramePictureSpec closeUpPictures[] = {
    {1, 1, Box(0, 0, 200, 200), "FROZEN MARSHALL", filled},
};
constexpr FramePictureSpec detailPictures[] = {
    {2, 2, Box(60, 155, 140, 195), "FREEZER", lit},
    {3, 3, Box(170, 0, 200, 25), "X", lit},
    {4, 10, Box(20, 30, 180, 90), "", lit},
};
constexpr SpriteSpec sprites[] = {
    {.resource = Res(plazaToiletDoorSprite), .first = 1, .last = 16},
    {.resource = Res(plazaBookDoorSprite), .first = 1, .last = 16},
    {.resource = Res(plazaTunnelDoorSprite), .first = 1, .last = 16},
    {.resource = Res(plazaFountainSprite), .first = 0, .last = 29},
    {.resource = Res(freezeShotSprite), .first = 0, .last = 13, .kind = mskFigure},
    {.resource = Res(frozenMarshallSprite), .first = 3, .last = 37},
    {.resource = Res(bodyCloseUpPicture), .first = 0, .last = 1, .pictures = closeUpPictures},
    {.resource = Res(bodyCloseUpDetails), .first = 2, .last = 10, .pictures = detailPictures},
    {.resource = Res(plazaForeground), .first = 1, .last = 3},
};
constexpr SoundSpec sounds[] = {{Res(ripperEntranceSound)}, {Res(freezerShotSound)}};

}  // namespace

const SceneManifest fountainPlazaManifest{.scene = 315,
                                          .hotspots = hotspots,
                                          .floor = floor,
                                          .walkZones = walkZones,
                                          .windows = windows,
                                          .sprites = sprites,
                                          .sounds = sounds};
