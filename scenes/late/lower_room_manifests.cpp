// The placeholder data of the ship's lower rooms: their hotspots, the walk zones their doors,
// exits and actions wait for (seeded at the walk targets), the close-ups' window maps, the
// sprites with their frame ranges and every sound the scripts reach.
#include "scenes/late/lower_rooms.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// ---- 502: the door to the junction at the back right (doorway zone 4, its front zone 6),
// the container on the right (zone 1), the console at the back (zone 5), the floor zone 2,
// which also runs between the container and the door's front, so that the shut doorway does
// not cut the container off.
constexpr HotspotZoneSpec cargoSpots[] = {
    Spot(1, "ELEVATOR", 20, 150, 110, 300),      Spot(2, "DOOR", 440, 100, 500, 205),
    Spot(3, "STORAGE AREAS", 130, 40, 300, 190), Spot(4, "CONTAINER", 520, 150, 630, 245),
    Spot(5, "CONSOLE", 370, 150, 425, 210),      Spot(6, "REPTOID", 560, 320, 630, 380),
};
constexpr ManifestRect cargoFloor[] = {Box(280, 215, 600, 390)};
constexpr WalkZoneSpec cargoWalk[] = {
    Walk(1, 535, 258), Walk(4, 467, 224), Walk(6, 447, 236),
    Walk(5, 404, 228), Walk(2, 390, 300), Walk(2, 480, 290),
};
// The front view: the close mark, the place on the crates, the crates, the way behind them,
// the implant, the tank and its valve.
constexpr HotspotZoneSpec containerZones[] = {
    WindowSpot(1, 256, 0, 280, 24),    WindowSpot(2, 20, 120, 140, 200),
    WindowSpot(3, 20, 30, 120, 110),   WindowSpot(4, 130, 30, 250, 110),
    WindowSpot(5, 150, 120, 190, 200), WindowSpot(6, 200, 120, 240, 170),
    WindowSpot(7, 200, 175, 240, 200),
};
// Behind the crates (the map's own numbers): the floor, the implant, the way back, the tank
// and its valve; the rest closes the view.
constexpr HotspotZoneSpec behindZones[] = {
    WindowSpot(1, 20, 150, 160, 200),  WindowSpot(2, 170, 85, 210, 130),
    WindowSpot(3, 0, 0, 40, 60),       WindowSpot(4, 215, 85, 255, 140),
    WindowSpot(5, 215, 145, 255, 180),
};
constexpr WindowMapSpec cargoWindows[] = {
    {MakeResourceNumber(502, 4, 10), 280, 210, containerZones},
    {MakeResourceNumber(502, 4, 11), 280, 210, behindZones},
};
constexpr SpriteSpec cargoSprites[] = {
    Frames(502, 1, 0, 19),  Frames(502, 2, 0, 39),  Frames(502, 3, 0, 44), Frames(502, 10, 0, 2),
    Frames(502, 11, 0, 20), Frames(502, 12, 0, 20), Frames(502, 21, 0, 1), Frames(502, 22, 0, 1),
};
constexpr SoundSpec cargoSounds[] = {
    {Sound(502, 1), true}, {Sound(502, 2)}, {Sound(502, 3)}, {Sound(502, 4), true}, {Sound(502, 5)},
};

// ---- 503: the cockpit door at the back (doorway 5, front 4), the life-support door on the
// left (doorway 1, front 8), the elevator door (doorway 3, front 7), the way down (zone 6).
constexpr HotspotZoneSpec deckSpots[] = {
    Spot(1, "", 220, 440, 330, 478),
    Spot(2, "DOOR", 320, 150, 370, 245),
    Spot(3, "DOOR", 150, 170, 215, 285),
    Spot(4, "ELEVATOR", 240, 160, 300, 250),
};
constexpr ManifestRect deckFloor[] = {Box(150, 248, 420, 440)};
constexpr WalkZoneSpec deckWalk[] = {
    Walk(5, 345, 255), Walk(4, 340, 268), Walk(1, 182, 298), Walk(8, 262, 298),
    Walk(3, 258, 266), Walk(7, 303, 268), Walk(6, 267, 425), Walk(2, 320, 360),
};
constexpr SpriteSpec deckSprites[] = {
    Frames(503, 1, 0, 19), Frames(503, 2, 0, 19), Frames(503, 3, 0, 19),
    Frames(503, 4, 0, 1),  Frames(503, 50, 1, 2),
};
constexpr SoundSpec deckSounds[] = {{Sound(503, 1), true}};

// ---- 505: the way out below (zone 1), the tools' shelf (zone 3), the electronics' (zone 4).
constexpr HotspotZoneSpec storageSpots[] = {
    Spot(1, "HELMETS", 20, 40, 120, 140),
    Spot(2, "SPACE SUITS", 500, 40, 620, 260),
    Spot(3, "", 300, 455, 440, 478),
    Spot(4, "HARDWARE/TOOLS", 400, 150, 480, 240),
    Spot(5, "ELECTRONIC PARTS", 150, 100, 260, 160),
    Spot(6, "ELECTRONIC DEVICES", 150, 170, 260, 240),
    Spot(7, "MAINTENANCE EQUIPMENT", 400, 250, 480, 300),
};
constexpr ManifestRect storageFloor[] = {Box(250, 290, 450, 460)};
constexpr WalkZoneSpec storageWalk[] = {
    Walk(1, 368, 451),
    Walk(3, 398, 359),
    Walk(4, 342, 313),
    Walk(2, 300, 410),
};
// A locker: the contents, the cover's edge, the label, the button, the close mark.
constexpr HotspotZoneSpec lockerZones[] = {
    WindowSpot(1, 20, 40, 130, 110),   WindowSpot(2, 20, 112, 128, 128),
    WindowSpot(3, 20, 8, 108, 34),     WindowSpot(4, 112, 8, 142, 34),
    WindowSpot(5, 130, 130, 150, 150),
};
constexpr WindowMapSpec storageWindows[] = {
    {MakeResourceNumber(505, 4, 10), 150, 150, lockerZones},
    {MakeResourceNumber(505, 4, 11), 150, 150, lockerZones},
};
constexpr SpriteSpec storageSprites[] = {Frames(505, 10, 0, 17), Frames(505, 11, 0, 17)};

// ---- 506: the door on the right (doorway 3, front 1), the fog, the floor zone 2.
constexpr HotspotZoneSpec fogSpots[] = {
    Spot(1, "FOG", 80, 60, 400, 260),
    Spot(2, "PANEL", 480, 150, 520, 210),
    Spot(3, "DOOR", 540, 120, 620, 300),
};
constexpr ManifestRect fogFloor[] = {Box(60, 280, 630, 450)};
constexpr WalkZoneSpec fogWalk[] = {Walk(3, 618, 322), Walk(1, 531, 323), Walk(2, 157, 316)};
constexpr SpriteSpec fogSprites[] = {
    Frames(506, 1, 0, 19),
    Frames(506, 2, 1, 51),
    Frames(506, 50, 1, 3),
};
constexpr SoundSpec fogSounds[] = {{Sound(506, 1), true}, {Sound(506, 11)}, {Sound(506, 12)}};

// ---- 508: the walk's floor, no hotspots.
constexpr ManifestRect followFloor[] = {Box(150, 300, 450, 420)};
constexpr WalkZoneSpec followWalk[] = {Walk(1, 300, 350)};
constexpr SpriteSpec followSprites[] = {Frames(508, 1, 0, 90)};
constexpr SoundSpec followSounds[] = {{Sound(508, 1), true}};

// ---- 509: the elevator door (doorway 3, front 7), the scanner door (doorway 1, front 4), the
// way up to the corridor (zone 6).
constexpr HotspotZoneSpec landingSpots[] = {
    Spot(1, "", 200, 180, 270, 270),
    Spot(2, "DOOR", 430, 150, 490, 260),
    Spot(4, "ELEVATOR", 520, 250, 630, 380),
};
constexpr ManifestRect landingFloor[] = {Box(200, 275, 636, 440)};
constexpr WalkZoneSpec landingWalk[] = {
    Walk(3, 626, 391), Walk(7, 484, 402), Walk(1, 457, 293),
    Walk(4, 344, 294), Walk(6, 237, 287), Walk(2, 380, 370),
};
constexpr SpriteSpec landingSprites[] = {
    Frames(509, 1, 0, 19), Frames(509, 2, 0, 19), Frames(509, 3, 1, 1),
    Frames(509, 4, 0, 1),  Frames(509, 50, 1, 2),
};
constexpr SoundSpec landingSounds[] = {{Sound(509, 1), true}};

// ---- 510: the room's floor.
constexpr ManifestRect room510Floor[] = {Box(40, 290, 400, 420)};
constexpr WalkZoneSpec room510Walk[] = {Walk(1, 85, 322), Walk(3, 300, 380)};
constexpr SpriteSpec room510Sprites[] = {Frames(510, 50, 1, 1)};

// ---- 513: the scanner door on the left (doorway 1, front 7), the cargo-bay door at the back
// (doorway 5, front 4), the storage door on the right (doorway 3, front 8), the way up (6).
constexpr HotspotZoneSpec junctionSpots[] = {
    Spot(1, "DOOR", 230, 150, 290, 255),
    Spot(2, "DOOR", 380, 180, 440, 300),
    Spot(3, "DOOR", 10, 200, 80, 370),
    Spot(4, "", 230, 440, 350, 478),
};
constexpr ManifestRect junctionFloor[] = {Box(10, 255, 440, 440)};
constexpr WalkZoneSpec junctionWalk[] = {
    Walk(1, 27, 387),  Walk(7, 174, 387), Walk(5, 256, 264), Walk(4, 259, 279),
    Walk(3, 403, 318), Walk(8, 326, 318), Walk(6, 288, 425), Walk(2, 250, 350),
};
constexpr SpriteSpec junctionSprites[] = {
    Frames(513, 1, 0, 19),
    Frames(513, 2, 0, 19),
    Frames(513, 3, 0, 19),
    Frames(513, 50, 1, 2),
};

// ---- 519: the door to 510 (doorway 1, front 4) and the way back up (zone 9).
constexpr HotspotZoneSpec corridorSpots[] = {
    Spot(1, "", 300, 180, 390, 250),
    Spot(2, "DOOR", 480, 150, 560, 300),
};
constexpr ManifestRect corridorFloor[] = {Box(300, 255, 560, 420)};
constexpr WalkZoneSpec corridorWalk[] = {
    Walk(1, 508, 323),
    Walk(4, 398, 322),
    Walk(9, 345, 267),
    Walk(2, 400, 390),
};
constexpr SpriteSpec corridorSprites[] = {
    Frames(519, 1, 0, 19),
    Frames(519, 2, 1, 1),
    Frames(519, 50, 1, 1),
};

constexpr SceneManifest rooms[] = {
    {.scene = 502,
     .hotspots = cargoSpots,
     .floor = cargoFloor,
     .walkZones = cargoWalk,
     .windows = cargoWindows,
     .sprites = cargoSprites,
     .sounds = cargoSounds},
    {.scene = 503,
     .hotspots = deckSpots,
     .floor = deckFloor,
     .walkZones = deckWalk,
     .sprites = deckSprites,
     .sounds = deckSounds},
    {.scene = 505,
     .hotspots = storageSpots,
     .floor = storageFloor,
     .walkZones = storageWalk,
     .windows = storageWindows,
     .sprites = storageSprites},
    {.scene = 506,
     .hotspots = fogSpots,
     .floor = fogFloor,
     .walkZones = fogWalk,
     .sprites = fogSprites,
     .sounds = fogSounds},
    {.scene = 508,
     .flags = smEmptyHotspotMap,
     .floor = followFloor,
     .walkZones = followWalk,
     .sprites = followSprites,
     .sounds = followSounds},
    {.scene = 509,
     .hotspots = landingSpots,
     .floor = landingFloor,
     .walkZones = landingWalk,
     .sprites = landingSprites,
     .sounds = landingSounds},
    {.scene = 510,
     .flags = smEmptyHotspotMap,
     .floor = room510Floor,
     .walkZones = room510Walk,
     .sprites = room510Sprites},
    {.scene = 513,
     .hotspots = junctionSpots,
     .floor = junctionFloor,
     .walkZones = junctionWalk,
     .sprites = junctionSprites},
    {.scene = 519,
     .hotspots = corridorSpots,
     .floor = corridorFloor,
     .walkZones = corridorWalk,
     .sprites = corridorSprites},
};

}  // namespace

void RegisterLowerShipRoomManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest& m : rooms) registry.Add(m);
}
