// Scene 316's placeholder data: the plaza's floor with the ways left (zones 6 and 7), right
// (zone 1) and to the lamp room (zone 10), the surveillance room's doorway (zones 9, 5, 11),
// the holoprojector and the fountain, the overlays.
#include "scenes/colony/orange_plaza.h"
#include "scenes/colony/orange_plaza_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Zone number shared by the nine plain floor entries at the end of walkZones; each other walk
// entry carries its own zone number.
constexpr int floorZone = 2;

// Ten hotspot entries numbered 1 to 10. Only 2, 4 and 10 carry a label; the rest pass an empty
// one.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "", 600, 300, 640, 420), Spot(2, "HOLOPROJECTOR", 130, 200, 190, 270),
    Spot(3, "", 210, 200, 260, 280), Spot(4, "DOOR", 300, 220, 380, 320),
    Spot(5, "", 0, 0, 40, 40),       Spot(6, "", 0, 240, 30, 300),
    Spot(7, "", 0, 300, 30, 360),    Spot(8, "", 40, 0, 80, 40),
    Spot(9, "", 80, 0, 120, 40),     Spot(10, "FOUNTAIN", 420, 230, 560, 330),
};
// Both boxes have 0 and 640 as their first and third values. The second starts at 300, which is
// the first box's fourth value, so together they run from 282 to 430.
constexpr ManifestRect floor[] = {Box(0, 282, 640, 300), Box(0, 300, 640, 430)};
// Zones 5, 11 and 9 get whole rectangles through designated initializers, while each Walk entry
// passes a single point.
constexpr WalkZoneSpec walkZones[] = {
    Walk(1, 605, 383),
    {.zone = 5, .rect = Box(332, 296, 346, 318)},
    {.zone = 11, .rect = Box(330, 318, 350, 334)},
    {.zone = 9, .rect = Box(305, 318, 330, 340)},
    Walk(6, 5, 289),
    Walk(7, 7, 334),
    Walk(8, 161, 286),
    Walk(10, 232, 287),
    Walk(floorZone, 463, 413),
    Walk(floorZone, 73, 291),
    Walk(floorZone, 519, 400),
    Walk(floorZone, 223, 297),
    Walk(floorZone, 49, 290),
    Walk(floorZone, 300, 380),
    Walk(floorZone, 120, 330),
    Walk(floorZone, 420, 330),
    Walk(floorZone, 280, 300),
};
// first and last bound each sprite's frames. The fountain runs 30 frames (0 to 29), and the lock
// has the single frame 1.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(orangePlazaDoorSprite), .first = 1, .last = 16},
    {.resource = Res(orangeFountainSprite), .first = 0, .last = 29},
    {.resource = Res(orangePlazaLockSprite), .first = 1, .last = 1},
    {.resource = Res(orangePlazaForeground), .first = 1, .last = 3},
};

}  // namespace

// Ties the four tables above to scene 316. The header declares it extern so it can be reached
// outside this file.
const SceneManifest orangePlazaManifest{
    .scene = 316, .hotspots = hotspots, .floor = floor, .walkZones = walkZones, .sprites = sprites};
