// The ship's rooms of the consoles, registered, and their placeholder data: the cockpit 504,
// the vitrifax room 511 and the ship computer's screen 515.
#include "scenes/late/ship_consoles.h"

#include "scenes/shared/manifest_shorthands.h"

using namespace manifest_shorthands;

namespace {

constexpr HotspotZoneSpec MapSpot(int map, int zone, const char* label, int left, int top,
                                  int right, int bottom) {
    return {.map = static_cast<int16_t>(map),
            .zone = static_cast<int16_t>(zone),
            .label = label,
            .rect = Box(left, top, right, bottom)};
}

// ---- 504: the five consoles around the floor, the main screen above them, the way out in
// front (zone 8).
constexpr HotspotZoneSpec cockpitSpots[] = {
    Spot(1, "CONSOLE-1", 400, 150, 470, 240), Spot(2, "CONSOLE-2", 150, 220, 230, 300),
    Spot(3, "CONSOLE-3", 560, 200, 630, 300), Spot(4, "CONSOLE-4", 260, 180, 330, 260),
    Spot(5, "CONSOLE-5", 480, 150, 550, 240), Spot(6, "MAIN SCREEN", 200, 20, 440, 140),
    Spot(7, "", 470, 420, 560, 478),
};
constexpr ManifestRect cockpitFloor[] = {Box(160, 260, 620, 420)};
constexpr WalkZoneSpec cockpitWalk[] = {
    Walk(3, 431, 277), Walk(1, 223, 348), Walk(5, 574, 338),
    Walk(9, 303, 315), Walk(4, 464, 279), Walk(8, 504, 397),
};
constexpr SpriteSpec cockpitSprites[] = {Frames(504, 1, 1, 60), Frames(504, 2, 1, 38)};
constexpr SoundSpec cockpitSounds[] = {{Sound(504, 1), true}};

// ---- 511: the way out along the front (zone 1), the vitrifax on the left (zone 4), the
// console at the back (zone 5), junk on the right.
constexpr HotspotZoneSpec vitrifaxSpots[] = {
    Spot(1, "", 0, 444, 640, 480),
    Spot(2, "VITRIFAX", 150, 220, 260, 350),
    Spot(3, "", 540, 300, 620, 400),
    Spot(4, "CONSOLE", 340, 180, 420, 290),
};
constexpr ManifestRect vitrifaxFloor[] = {Box(40, 280, 620, 440)};
constexpr WalkZoneSpec vitrifaxWalk[] = {
    Zone(1, 40, 416, 620, 440),
    Walk(4, 204, 370),
    Walk(5, 379, 306),
};
// The vitrifax: the close mark at the top right, the start button on the left.
constexpr HotspotZoneSpec vitrifaxZones[] = {
    WindowSpot(1, 150, 0, 178, 24),
    WindowSpot(2, 20, 40, 100, 76),
};
constexpr WindowMapSpec vitrifaxWindows[] = {
    {MakeResourceNumber(511, 4, 10), 178, 85, vitrifaxZones},
};
constexpr SpriteSpec vitrifaxSprites[] = {Frames(511, 10, 0, 1)};
constexpr SoundSpec vitrifaxSounds[] = {{Sound(511, 1)}};

// ---- 515: the level tabs along the top and the way out at the top right on every map (the
// scene's map is level C's); the entries in two rows, clear of the message panel and the
// report.
constexpr HotspotZoneSpec computerSpots[] = {
    MapSpot(2, 1, "LEVEL C", 20, 20, 140, 60),  MapSpot(2, 3, "LEVEL D", 160, 20, 280, 60),
    MapSpot(2, 2, "LEVEL E", 300, 20, 420, 60), MapSpot(2, 20, "", 560, 20, 620, 80),
    MapSpot(2, 4, "", 40, 100, 180, 180),       MapSpot(2, 5, "", 220, 100, 360, 180),
    MapSpot(2, 6, "", 400, 100, 540, 180),      MapSpot(3, 1, "LEVEL C", 20, 20, 140, 60),
    MapSpot(3, 3, "LEVEL D", 160, 20, 280, 60), MapSpot(3, 2, "LEVEL E", 300, 20, 420, 60),
    MapSpot(3, 20, "", 560, 20, 620, 80),       MapSpot(3, 4, "", 20, 90, 150, 190),
    MapSpot(3, 5, "", 160, 90, 290, 190),       MapSpot(3, 6, "", 300, 90, 430, 190),
    MapSpot(3, 7, "", 440, 90, 570, 190),       MapSpot(3, 8, "", 20, 290, 150, 390),
    MapSpot(3, 9, "", 160, 290, 290, 390),      MapSpot(3, 10, "", 300, 290, 430, 390),
    MapSpot(3, 11, "", 440, 290, 570, 390),     MapSpot(4, 1, "LEVEL C", 20, 20, 140, 60),
    MapSpot(4, 3, "LEVEL D", 160, 20, 280, 60), MapSpot(4, 2, "LEVEL E", 300, 20, 420, 60),
    MapSpot(4, 20, "", 560, 20, 620, 80),       MapSpot(4, 4, "", 20, 90, 180, 190),
    MapSpot(4, 5, "", 200, 90, 360, 190),       MapSpot(4, 6, "", 380, 90, 540, 190),
    MapSpot(4, 7, "", 20, 290, 180, 390),       MapSpot(4, 8, "", 200, 290, 360, 390),
    MapSpot(4, 9, "", 380, 290, 540, 390),
};
// The report and the message panel are tested by the script.
constexpr ManifestRect computerCodeRects[] = {Box(298, 398, 630, 470), Box(88, 200, 552, 278)};
constexpr SpriteSpec computerSprites[] = {
    Frames(515, 1, 0, 22),
    Frames(515, 2, 0, 1),
    Frames(515, 3, 0, 1),
    Frames(515, 4, 0, 2),
};
constexpr SoundSpec computerSounds[] = {{Sound(515, 1)}, {Sound(515, 2)}};

constexpr SceneManifest consoles[] = {
    {.scene = 504,
     .hotspots = cockpitSpots,
     .floor = cockpitFloor,
     .walkZones = cockpitWalk,
     .sprites = cockpitSprites,
     .sounds = cockpitSounds},
    {.scene = 511,
     .hotspots = vitrifaxSpots,
     .floor = vitrifaxFloor,
     .walkZones = vitrifaxWalk,
     .windows = vitrifaxWindows,
     .sprites = vitrifaxSprites,
     .sounds = vitrifaxSounds},
    {.scene = 515,
     .flags = smEmptyWalkMap,
     .hotspots = computerSpots,
     .codeRects = computerCodeRects,
     .sprites = computerSprites,
     .sounds = computerSounds},
};

}  // namespace

void RegisterShipConsoles(SceneRegistry& registry) {
    RegisterScene(registry, 504, EnterScene504, Scene504, LeaveScene504);
    RegisterScene(registry, 511, EnterScene511, Scene511);
    RegisterScene(registry, 515, EnterScene515, Scene515);
}

void RegisterShipConsoleManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest& m : consoles) registry.Add(m);
}
