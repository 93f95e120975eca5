// Placeholder data of the chambers (350-354, 326-329): the walk zones the actions wait for (seeded
// at each walk's target; the floor elsewhere is a zone no action uses), the hotspots, the sprites
// and the sounds.
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// This zone number is shared by the walk maps of scenes 350, 326, 327 and 328, so one value marks
// the plain floor in all four; a scene may seed it at many points, as the corridor does eight
// times.
constexpr int floorZone = 20;  // the floor where no action waits

// ---- 350, the corridor.

constexpr HotspotZoneSpec corridorZones[] = {
    Spot(1, "BEDROOM", 560, 250, 620, 400), Spot(2, "DOOR", 110, 280, 130, 420),
    Spot(6, "DOOR", 130, 280, 180, 420),    Spot(3, "DOOR", 290, 280, 310, 420),
    Spot(7, "DOOR", 310, 280, 360, 420),    Spot(4, "DOOR", 470, 280, 490, 420),
    Spot(8, "DOOR", 490, 280, 540, 420),    Spot(5, "", 200, 40, 240, 80),
    Spot(9, "", 620, 400, 640, 470),        Spot(10, "", 0, 380, 20, 475),
};
// A single box spanning y 432-479; every seed point and doorway rectangle in corridorWalk lies
// inside it, from x 23 to x 600.
constexpr ManifestRect corridorFloor[] = {Box(0, 432, 630, 479)};  // RIPPER leaves by the left edge
// Zones 1, 3 and 4 are seeded at single points under the three door columns (x 140, 324 and 514
// against hotspots 2/6, 3/7 and 4/8). Doorway zones 7, 6 and 5 are given as whole rectangles over
// the same columns, left to right. Zone 19 sits near the left edge at x 23, and the floorZone
// seeds cover the gaps.
constexpr WalkZoneSpec corridorWalk[] = {
    Walk(1, 140, 460),
    Walk(3, 324, 464),
    Walk(4, 514, 466),
    // The doorways keep to the corridor's back edge: shut, they leave the way along it open.
    {.zone = 7, .rect = Box(138, 432, 166, 448)},
    {.zone = 6, .rect = Box(312, 432, 340, 452)},
    {.zone = 5, .rect = Box(494, 432, 522, 452)},
    Walk(19, 23, 466),
    Walk(floorZone, 92, 469),
    Walk(floorZone, 407, 468),
    Walk(floorZone, 456, 468),
    Walk(floorZone, 354, 467),
    Walk(floorZone, 396, 467),
    Walk(floorZone, 373, 476),
    Walk(floorZone, 230, 470),
    Walk(floorZone, 600, 470),
};
// Three sprite entries, all of scene 350, numbered 1 to 3 with the same further arguments.
constexpr SpriteSpec corridorSprites[] = {Frames(350, 1, 1, 16), Frames(350, 2, 1, 16),
                                          Frames(350, 3, 1, 16)};
// Sound(104, 2) is also listed by scenes 353 and 327, and Sound(10, 21) by 327.
constexpr SoundSpec corridorSounds[] = {{Sound(10, 21)}, {Sound(104, 2)}};
// Unlike 351, 352, 353, 329 and 354, this manifest sets no flags and supplies its own floor and
// walk zones.
const SceneManifest corridorManifest{.scene = 350,
                                     .hotspots = corridorZones,
                                     .floor = corridorFloor,
                                     .walkZones = corridorWalk,
                                     .sprites = corridorSprites,
                                     .sounds = corridorSounds};

// ---- 351, the hero's own chamber.

constexpr HotspotZoneSpec ownChamberZones[] = {
    Spot(1, "", 280, 440, 360, 479),
    Spot(4, "CABINET", 420, 120, 560, 330),
    Spot(10, "CABINET LOCK", 560, 200, 590, 240),
    Spot(5, "BED", 40, 260, 300, 420),
    Spot(19, "VENTILATION GRATE", 300, 20, 380, 70),
    Spot(6, "", 0, 0, 30, 30),
    Spot(8, "", 610, 0, 640, 30),
};
// The last entry, Frames(scene, 21, 1, 32, mskPaletted), recurs with the same arguments in 352 and
// 353.
constexpr SpriteSpec ownChamberSprites[] = {Frames(351, 1, 0, 15),
                                            Frames(351, 21, 1, 32, mskPaletted)};
// smEmptyWalkMap goes with the lack of floor and walkZones here, and the same pairing holds for
// 352, 353, 329 and 354.
const SceneManifest ownChamberManifest{.scene = 351,
                                       .flags = smEmptyWalkMap,
                                       .hotspots = ownChamberZones,
                                       .sprites = ownChamberSprites};

// ---- 352, the second chamber.

constexpr HotspotZoneSpec secondChamberZones[] = {
    Spot(1, "", 280, 440, 360, 479),
    Spot(2, "CABINET", 380, 120, 470, 330),
    Spot(4, "CABINET", 470, 120, 560, 330),
    Spot(10, "CABINET LOCK", 560, 200, 590, 240),
    Spot(5, "BED", 40, 260, 300, 420),
    Spot(19, "VENTILATION GRATE", 300, 20, 380, 70),
    Spot(6, "", 0, 0, 30, 30),
    Spot(8, "", 610, 0, 640, 30),
};
// The hotspot layout repeats 351, except that the cabinet is split into zones 2 (x 380-470) and 4
// (x 470-560); the lock, bed and grate keep 351's rectangles and zone numbers.
constexpr SpriteSpec secondChamberSprites[] = {Frames(352, 1, 0, 15), Frames(352, 2, 0, 15),
                                               Frames(352, 21, 1, 32, mskPaletted)};
const SceneManifest secondChamberManifest{.scene = 352,
                                          .flags = smEmptyWalkMap,
                                          .hotspots = secondChamberZones,
                                          .sprites = secondChamberSprites};

// ---- 326, the photograph chamber.

constexpr HotspotZoneSpec photoZones[] = {
    Spot(1, "", 600, 250, 640, 340),
    Spot(7, "PHOTOGRAPH", 300, 120, 380, 200),
    Spot(17, "NOTEBOOK", 120, 240, 170, 275),
    Spot(3, "", 0, 0, 20, 20),
    Spot(4, "", 20, 0, 40, 20),
    Spot(8, "", 40, 0, 60, 20),
    Spot(10, "", 60, 0, 80, 20),
    Spot(20, "", 80, 0, 100, 20),
};
// Every seed in photoWalk falls inside this box (x 120-620, y 320-420).
constexpr ManifestRect photoFloor[] = {Box(120, 320, 620, 420)};
// Zones 1 and 8 are single targets at (587, 326) and (173, 361); the five floorZone seeds spread
// over the rest of the floor.
constexpr WalkZoneSpec photoWalk[] = {
    Walk(1, 587, 326),         Walk(8, 173, 361),         Walk(floorZone, 539, 356),
    Walk(floorZone, 563, 347), Walk(floorZone, 352, 340), Walk(floorZone, 300, 380),
    Walk(floorZone, 450, 390),
};
constexpr SpriteSpec photoSprites[] = {Frames(326, 1, 1, 4), Frames(326, 2, 1, 1),
                                       Frames(326, 50, 1, 1)};
constexpr SoundSpec photoSounds[] = {{Sound(326, 1), true}};
// This is the only manifest in this file that adds the shared colonyAmbience sounds.
const SceneManifest photoManifest{.scene = 326,
                                  .hotspots = photoZones,
                                  .floor = photoFloor,
                                  .walkZones = photoWalk,
                                  .sprites = photoSprites,
                                  .sounds = photoSounds,
                                  .sharedSounds = colonyAmbience};

// ---- 353, the freezer chamber.

constexpr HotspotZoneSpec freezerZones[] = {
    Spot(6, "", 200, 150, 300, 400),
    Spot(7, "", 280, 440, 360, 479),
    Spot(8, "CABINET", 520, 100, 600, 330),
    Spot(9, "CABINET", 600, 100, 640, 330),
    Spot(10, "CABINET LOCK", 500, 200, 520, 240),
    Spot(17, "RIPPER", 340, 330, 480, 420),
    Spot(1, "", 0, 0, 20, 20),
    Spot(5, "", 20, 0, 40, 20),
    Spot(19, "", 40, 0, 60, 20),
};
// These zones belong to the window map named in freezerWindows (zone map 16 of scene 353), not to
// the scene's own hotspots; their coordinates stay between 20 and 196 on both axes.
constexpr HotspotZoneSpec ripperWindowZones[] = {
    Spot(1, "FREEZER", 20, 40, 90, 110), Spot(2, "PAGER", 110, 40, 170, 100),
    Spot(3, "FACE", 40, 120, 100, 170),  Spot(4, "CLOSE", 176, 176, 196, 196),
    Spot(5, "BODY", 110, 120, 170, 170),
};
constexpr WindowMapSpec freezerWindows[] = {
    {MakeResourceNumber(353, rtZoneMap, 16), 200, 200, ripperWindowZones},
};
constexpr SpriteSpec freezerSprites[] = {
    Frames(353, 11, 0, 16), Frames(353, 12, 0, 10),
    Frames(353, 13, 0, 18), Frames(353, 14, 0, 0),
    Frames(353, 15, 0, 9),  Frames(353, 16, 0, 3),
    Frames(353, 17, 1, 2),  Frames(353, 21, 1, 32, mskPaletted),
};
constexpr SoundSpec freezerSounds[] = {{Sound(104, 2)}};
// Besides the empty walk map, this is the only manifest here with a windows entry.
const SceneManifest freezerManifest{.scene = 353,
                                    .flags = smEmptyWalkMap,
                                    .hotspots = freezerZones,
                                    .windows = freezerWindows,
                                    .sprites = freezerSprites,
                                    .sounds = freezerSounds};

// ---- 327, the sensor wall.

constexpr HotspotZoneSpec sensorZones[] = {
    Spot(1, "DOOR", 590, 250, 640, 400), Spot(2, "SENSOR", 380, 220, 410, 260),
    Spot(7, "BOOK", 380, 200, 410, 220), Spot(10, "WALL", 300, 150, 370, 300),
    Spot(3, "", 0, 0, 20, 20),           Spot(4, "", 20, 0, 40, 20),
    Spot(6, "", 40, 0, 60, 20),          Spot(11, "", 60, 0, 80, 20),
    Spot(12, "", 80, 0, 100, 20),        Spot(14, "", 100, 0, 120, 20),
    Spot(19, "", 120, 0, 140, 20),
};
constexpr ManifestRect sensorFloor[] = {Box(300, 290, 636, 400)};
// Zone 6 is seeded twice, at (342, 298) and (338, 317); all ten seeds fall inside sensorFloor (x
// 300-636, y 290-400).
constexpr WalkZoneSpec sensorWalk[] = {
    Walk(1, 555, 389),         Walk(3, 625, 389),         Walk(5, 395, 341),
    Walk(17, 330, 339),        Walk(6, 342, 298),         Walk(6, 338, 317),
    Walk(floorZone, 505, 389), Walk(floorZone, 405, 371), Walk(floorZone, 328, 348),
    Walk(floorZone, 460, 360),
};
constexpr SpriteSpec sensorSprites[] = {Frames(327, 1, 1, 29), Frames(327, 2, 1, 16),
                                        Frames(327, 4, 1, 20), Frames(327, 50, 1, 2)};
// Twelve sounds, eight of them scene 300's numbers 11 to 18.
constexpr SoundSpec sensorSounds[] = {
    {Sound(327, 1)},  {Sound(300, 11)}, {Sound(300, 12)}, {Sound(300, 13)},
    {Sound(300, 14)}, {Sound(300, 15)}, {Sound(300, 16)}, {Sound(300, 17)},
    {Sound(300, 18)}, {Sound(10, 12)},  {Sound(10, 21)},  {Sound(104, 2)},
};
const SceneManifest sensorManifest{.scene = 327,
                                   .hotspots = sensorZones,
                                   .floor = sensorFloor,
                                   .walkZones = sensorWalk,
                                   .sprites = sensorSprites,
                                   .sounds = sensorSounds};

// ---- 328, the notebook table.

constexpr HotspotZoneSpec tableZones[] = {
    Spot(1, "TABLE", 250, 260, 330, 300),
    Spot(2, "NOTEBOOK", 290, 240, 330, 260),
    Spot(5, "OBJECT", 290, 200, 340, 240),
    Spot(4, "", 610, 250, 640, 400),
    Spot(6, "", 0, 0, 20, 20),
    Spot(19, "", 20, 0, 40, 20),
    Spot(20, "", 40, 0, 60, 20),
};
// All six seeds in tableWalk fall inside this box; it shares sensorFloor's x range of 300-636 but
// starts lower, at y 310.
constexpr ManifestRect tableFloor[] = {Box(300, 310, 636, 400)};
constexpr WalkZoneSpec tableWalk[] = {
    Walk(1, 599, 341),         Walk(3, 337, 323),         Walk(floorZone, 536, 344),
    Walk(floorZone, 516, 350), Walk(floorZone, 384, 327), Walk(floorZone, 450, 370),
};
constexpr SpriteSpec tableSprites[] = {Frames(328, 1, 19, 125), Frames(328, 50, 1, 1)};
constexpr SoundSpec tableSounds[] = {{Sound(328, 1)}};
const SceneManifest tableManifest{.scene = 328,
                                  .hotspots = tableZones,
                                  .floor = tableFloor,
                                  .walkZones = tableWalk,
                                  .sprites = tableSprites,
                                  .sounds = tableSounds};

// ---- 329, the diary: the left page (the tray while the tiles are out), the right page (the
// board), the way back below. The layout clicks the pages at their outer corners, clear of the
// tray and the board.

constexpr HotspotZoneSpec diaryZones[] = {
    Spot(1, "", 0, 440, 40, 480),
    Spot(2, "", 600, 440, 640, 480),
    Spot(3, "", 280, 440, 360, 480),
    {.zone = 4, .rect = Box(20, 20, 320, 440), .click = At(30, 430)},
    {.zone = 5, .rect = Box(320, 20, 630, 440), .click = At(620, 430)},
};
constexpr SpriteSpec diarySprites[] = {Frames(329, 1, 0, 6), Frames(329, 2, 1, 28)};
constexpr SoundSpec diarySounds[] = {
    {Sound(329, 1)},  {Sound(329, 2)},  {Sound(329, 3)},  {Sound(329, 4)},
    {Sound(329, 5)},  {Sound(329, 6)},  {Sound(329, 7)},  {Sound(329, 8)},
    {Sound(329, 11)}, {Sound(329, 12)}, {Sound(329, 13)},
};
// Zones 4 and 5 carry click points 10 pixels inside each page's lower outer corner: (30, 430) in
// the box x 20-320, y 20-440, and (620, 430) in x 320-630.
const SceneManifest diaryManifest{.scene = 329,
                                  .flags = smEmptyWalkMap,
                                  .hotspots = diaryZones,
                                  .sprites = diarySprites,
                                  .sounds = diarySounds};

// ---- 354, the freezer chamber's pictures.

constexpr int16_t pictureVariants[] = {1, 2, 3, 4};
// Numbers 10-14, 21-22 and 31-32 are the three groups CrowdSound in church_area.cpp picks from,
// and 54 is the sound PictureShown plays as picture 3 ends.
constexpr SoundSpec pictureSounds[] = {
    {Sound(309, 10)}, {Sound(309, 11)}, {Sound(309, 12)}, {Sound(309, 13)}, {Sound(309, 14)},
    {Sound(309, 21)}, {Sound(309, 22)}, {Sound(309, 31)}, {Sound(309, 32)}, {Sound(309, 54)},
};
// Both the walk map and the hotspot map are empty; besides its sounds, the scene supplies only
// four background variants, 1 to 4.
const SceneManifest picturesManifest{.scene = 354,
                                     .flags = smEmptyWalkMap | smEmptyHotspotMap,
                                     .backgrounds = pictureVariants,
                                     .sounds = pictureSounds};

}  // namespace

// Adds the nine manifests defined above; the order follows neither scene numbers nor definition
// order, since picturesManifest, defined last, goes in third.
void RegisterChambersManifests(SceneManifestRegistry& registry) {
    registry.Add(corridorManifest);
    registry.Add(ownChamberManifest);
    registry.Add(picturesManifest);
    registry.Add(secondChamberManifest);
    registry.Add(photoManifest);
    registry.Add(freezerManifest);
    registry.Add(sensorManifest);
    registry.Add(tableManifest);
    registry.Add(diaryManifest);
}
