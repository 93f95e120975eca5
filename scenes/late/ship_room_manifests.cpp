// The placeholder data of the ship's rooms with BLOOM's booth and the ship's consoles: the
// hibernation room with its booth console and maintenance panel.
#include "scenes/late/ship_consoles.h"
#include "scenes/late/ship_rooms.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// ---- 501: BLOOM's booth (zone 1) on the left, the elevator's doorway (zones 3 and 4) at the
// back, the rack (zone 5) in front, the console (zone 6) on the right.
constexpr int16_t hibernationBackgrounds[] = {1};
constexpr HotspotZoneSpec hibernationSpots[] = {
    Spot(1, "ELEVATOR", 300, 120, 380, 236),  Spot(2, "CRYO-BOOTH", 130, 160, 200, 260),
    Spot(3, "CRYO-BOOTH", 20, 160, 120, 300), Spot(4, "PANEL", 200, 200, 230, 250),
    Spot(5, "SCREEN", 200, 150, 230, 196),    Spot(6, "SLOTS", 220, 380, 270, 420),
    Spot(7, "GAS TANK", 226, 280, 252, 330),  Spot(8, "GAS TANK", 256, 280, 282, 330),
    Spot(9, "CONSOLE", 470, 200, 560, 290),
};
constexpr ManifestRect hibernationFloor[] = {Box(150, 230, 540, 370)};
constexpr WalkZoneSpec hibernationWalk[] = {
    Walk(1, 190, 279), Walk(2, 300, 300), Walk(3, 316, 240),
    Walk(4, 364, 247), Walk(5, 245, 345), Walk(6, 487, 300),
};
// The maintenance panel: the close mark, the two microslots, the two wires, the cover.
constexpr HotspotZoneSpec panelZones[] = {
    WindowSpot(1, 296, 0, 320, 20),   WindowSpot(2, 60, 56, 100, 90),
    WindowSpot(3, 264, 28, 300, 60),  WindowSpot(4, 120, 80, 180, 110),
    WindowSpot(5, 190, 80, 250, 110), WindowSpot(6, 120, 20, 250, 50),
};
constexpr WindowMapSpec hibernationWindows[] = {
    {MakeResourceNumber(501, 4, 11), 320, 120, panelZones},
};
constexpr SpriteSpec hibernationSprites[] = {
    Frames(501, 1, 0, 19),
    Frames(501, 2, 1, 30),
    Frames(501, 3, 1, 2),
    Frames(501, 4, 1, 30),
    Frames(501, 5, 1, 1),
    Frames(501, 6, 1, 1),
    Frames(501, 7, 0, 1),
    Frames(501, 8, 1, 1),
    Frames(501, 10, 0, 11),
    Frames(501, 11, 0, 40),
    Frames(501, 12, 1, 2, mskRunCoded),
    Frames(501, 13, 1, 1, mskAlpha),
    Frames(501, 50, 1, 3),
};
constexpr SoundSpec hibernationSounds[] = {
    {Sound(501, 1), true}, {Sound(501, 2)}, {Sound(501, 3)}, {Sound(501, 4)},
    {Sound(501, 5)},       {Sound(501, 6)}, {Sound(501, 7)},
};

// ---- 516: the lit booth's lid and the booth itself; no floor.
constexpr HotspotZoneSpec boothSpots[] = {
    Spot(1, "", 180, 60, 460, 300),
    Spot(2, "BOOTH", 180, 320, 460, 440),
};
constexpr SpriteSpec boothSprites[] = {Frames(516, 1, 1, 1)};
constexpr SoundSpec boothSounds[] = {{Sound(516, 1), true}};

constexpr SceneManifest rooms[] = {
    {.scene = 501,
     .backgrounds = hibernationBackgrounds,
     .hotspots = hibernationSpots,
     .floor = hibernationFloor,
     .walkZones = hibernationWalk,
     .windows = hibernationWindows,
     .sprites = hibernationSprites,
     .sounds = hibernationSounds},
    {.scene = 516,
     .flags = smEmptyWalkMap,
     .hotspots = boothSpots,
     .sprites = boothSprites,
     .sounds = boothSounds},
};

}  // namespace

void RegisterShipRoomManifests(SceneManifestRegistry& registry) {
    RegisterShipConsoleManifests(registry);
    for (const SceneManifest& m : rooms) registry.Add(m);
    RegisterLifeSupportManifest(registry);
}
