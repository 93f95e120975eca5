// Scene 301's placeholder data: the cavern floor, the bridge (walk zone 19, the only way to the
// control room's door, zone 7), the exits on the left, and the overlays and sounds.
#include "scenes/colony/cavern_hub.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Zone number shared by the two plain floor walk entries below.
constexpr int floorZone = 2;

// Hotspot numbers skip 8 and 13-19; hotspots 7 and 9-12 tile the top edge in 40-pixel cells from x
// 0 to 200.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "FISSURE", 300, 360, 460, 440),
    Spot(2, "", 0, 300, 30, 370),
    Spot(3, "", 90, 260, 150, 300),
    Spot(4, "", 170, 250, 225, 295),
    Spot(5, "FORCE BRIDGE", 470, 280, 560, 300),
    Spot(6, "CONTROL ROOM", 440, 150, 640, 270),
    Spot(7, "", 0, 0, 40, 40),
    Spot(9, "", 40, 0, 80, 40),
    Spot(10, "", 80, 0, 120, 40),
    Spot(11, "", 120, 0, 160, 40),
    Spot(12, "", 160, 0, 200, 40),
    Spot(20, "POSTS", 250, 100, 330, 240),
};
// The second box starts at x 480, where the first ends, so the floor spans 0-640; it is exactly
// the strip that walk zones 19 and 7 split between them.
constexpr ManifestRect floor[] = {Box(0, 294, 480, 346), Box(480, 290, 640, 312)};
// Zone 7's box lies wholly to the right of zone 19's and shares its edge at x 560, so a walk from
// the left floor to the door passes through the bridge.
constexpr WalkZoneSpec walkZones[] = {
    {.zone = 19, .rect = Box(480, 290, 560, 312)},
    {.zone = 7, .rect = Box(560, 290, 640, 312)},
    Walk(1, 21, 330),
    Walk(3, 126, 324),
    Walk(4, 196, 311),
    Walk(floorZone, 378, 303),
    Walk(floorZone, 265, 330),
};
// The two arrival sprites count their frames from 0, the rest from 1.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(firstArrivalSprite), .first = 0, .last = 70},
    {.resource = Res(cavernDoorSprite), .first = 1, .last = 19},
    {.resource = Res(bridgeSprite), .first = 1, .last = 23},
    {.resource = Res(returnArrivalSprite), .first = 0, .last = 72},
    {.resource = Res(cavernLightSprite), .first = 1, .last = 1},
    {.resource = Res(receiverSprite), .first = 1, .last = 7},
};
// All sounds come from group 301; only the entry for sound 10 sets the second field.
constexpr SoundSpec sounds[] = {
    {Sound(301, 1)},  {Sound(301, 2)},        {Sound(301, 3)},  {Sound(301, 4)},
    {Sound(301, 5)},  {Sound(301, 10), true}, {Sound(301, 11)}, {Sound(301, 12)},
    {Sound(301, 13)}, {Sound(301, 14)},       {Sound(301, 15)},
};

}  // namespace

const SceneManifest cavernHubManifest{.scene = 301,
                                      .hotspots = hotspots,
                                      .floor = floor,
                                      .walkZones = walkZones,
                                      .sprites = sprites,
                                      .sounds = sounds};
