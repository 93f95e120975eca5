// Placeholder data of the church scenes (309-314): the walk zones the actions wait for
// (seeded at each walk's target; the floor elsewhere is a zone no action uses), the hotspots,
// the close-ups' maps, the sprites and the sounds.
#include "scenes/colony/church.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Zone id of the scattered floor points in the entrance, altar and area walk maps; actions there
// wait on ids 1 to 5, each of which has a single target point.
constexpr int floorZone = 20;  // the floor where no action waits

// ---- 310, the mass.

constexpr SpriteSpec massSprites[] = {Frames(310, 1, 1, 60), Frames(310, 3, 0, 5),
                                      Frames(310, 4, 0, 5)};
// The second field is left at its default here; the picture and room lists set it to true for some
// entries.
constexpr SoundSpec massSounds[] = {{Sound(310, 1)}};
// Scene 310 gives no hotspots, floor or walk points, and its two flags declare both maps empty to
// match, so the manifest carries only three sprite sets and one sound.
const SceneManifest massManifest{.scene = 310,
                                 .flags = smEmptyWalkMap | smEmptyHotspotMap,
                                 .sprites = massSprites,
                                 .sounds = massSounds};

// ---- 311, the church entrance.

constexpr HotspotZoneSpec entranceZones[] = {
    Spot(1, "DOOR", 340, 200, 420, 330), Spot(2, "CROSS", 460, 140, 520, 250),
    Spot(3, "", 600, 300, 640, 460),     Spot(4, "", 0, 300, 40, 460),
    Spot(5, "", 200, 40, 260, 100),      Spot(20, "", 280, 20, 320, 60),
};
// Every walk point of the entrance lies inside this box, from the left target (115, 387) to the
// right one (591, 387).
constexpr ManifestRect entranceFloor[] = {Box(60, 330, 630, 450)};
// Zones 1, 3, 4 and 5 each get one target point; the CROSS, hotspot 2, has no walk zone.
constexpr WalkZoneSpec entranceWalk[] = {
    Walk(1, 115, 387),         Walk(3, 384, 354),         Walk(4, 591, 387),
    Walk(5, 368, 358),         Walk(floorZone, 483, 421), Walk(floorZone, 300, 400),
    Walk(floorZone, 200, 380), Walk(floorZone, 450, 380), Walk(floorZone, 320, 350),
    Walk(floorZone, 420, 350), Walk(floorZone, 280, 430), Walk(floorZone, 540, 420),
};
constexpr SpriteSpec entranceSprites[] = {Frames(311, 1, 1, 16), Frames(311, 2, 1, 2),
                                          Frames(311, 3, 1, 1), Frames(311, 50, 1, 3)};
constexpr SoundSpec entranceSounds[] = {{Sound(10, 21)}, {Sound(10, 22)}, {Sound(104, 2)}};
// Sets no flags, since its hotspot, floor and walk lists are all given.
const SceneManifest entranceManifest{.scene = 311,
                                     .hotspots = entranceZones,
                                     .floor = entranceFloor,
                                     .walkZones = entranceWalk,
                                     .sprites = entranceSprites,
                                     .sounds = entranceSounds};

// ---- 313, the altar.

constexpr HotspotZoneSpec altarZones[] = {
    Spot(1, "", 20, 20, 60, 60),     Spot(2, "CROSS", 120, 180, 190, 290),
    Spot(3, "", 440, 200, 500, 290), Spot(4, "", 600, 380, 640, 470),
    Spot(5, "", 80, 20, 120, 60),    Spot(7, "BOOK", 200, 250, 260, 320),
    Spot(11, "", 140, 20, 180, 60),  Spot(20, "", 200, 20, 240, 60),
};
// The altar's walk points all stay inside this box; zone 1's target (457, 311) is the nearest to
// its top edge at 300.
constexpr ManifestRect altarFloor[] = {Box(140, 300, 620, 470)};
// Only zones 1, 3 and 4 have targets here; hotspots 2, 5, 7, 11 and 20 have none.
constexpr WalkZoneSpec altarWalk[] = {
    Walk(1, 457, 311),         Walk(3, 574, 457),         Walk(4, 178, 336),
    Walk(floorZone, 289, 378), Walk(floorZone, 413, 416), Walk(floorZone, 391, 321),
    Walk(floorZone, 302, 334), Walk(floorZone, 477, 419), Walk(floorZone, 250, 420),
    Walk(floorZone, 530, 380),
};
constexpr SpriteSpec altarSprites[] = {Frames(313, 1, 1, 2), Frames(313, 50, 1, 1)};
const SceneManifest altarManifest{.scene = 313,
                                  .hotspots = altarZones,
                                  .floor = altarFloor,
                                  .walkZones = altarWalk,
                                  .sprites = altarSprites};

// ---- 309, the picture sequence, and 314, the church area.

constexpr int16_t pictureVariants[] = {1, 2, 3, 4};
// Only the first sound sets the second field to true; the last one comes from scene 10 rather than
// 309.
constexpr SoundSpec pictureSounds[] = {
    {Sound(309, 1), true}, {Sound(309, 10)}, {Sound(309, 11)}, {Sound(309, 12)},
    {Sound(309, 13)},      {Sound(309, 14)}, {Sound(309, 21)}, {Sound(309, 22)},
    {Sound(309, 31)},      {Sound(309, 32)}, {Sound(309, 51)}, {Sound(309, 52)},
    {Sound(309, 53)},      {Sound(309, 54)}, {Sound(309, 55)}, {Sound(10, 50)},
};
// Scene 309 names four background variants in place of sprites, and only the walk map is flagged
// empty; it lists no hotspots.
const SceneManifest pictureManifest{
    .scene = 309, .flags = smEmptyWalkMap, .backgrounds = pictureVariants, .sounds = pictureSounds};

constexpr HotspotZoneSpec areaZones[] = {
    Spot(1, "", 0, 260, 40, 340),
    Spot(2, "", 600, 300, 640, 400),
    Spot(5, "", 300, 40, 360, 100),
};
// Spans almost the full screen width, 8 to 636, so the edge targets at x 607 and x 18 still fall
// inside it.
constexpr ManifestRect areaFloor[] = {Box(8, 280, 636, 380)};
constexpr WalkZoneSpec areaWalk[] = {
    Walk(3, 607, 355),         Walk(4, 18, 298),          Walk(floorZone, 342, 329),
    Walk(floorZone, 521, 346), Walk(floorZone, 76, 304),  Walk(floorZone, 200, 320),
    Walk(floorZone, 430, 340), Walk(floorZone, 300, 360),
};
constexpr SpriteSpec areaSprites[] = {Frames(314, 1, 1, 1)};
const SceneManifest areaManifest{.scene = 314,
                                 .hotspots = areaZones,
                                 .floor = areaFloor,
                                 .walkZones = areaWalk,
                                 .sprites = areaSprites};

// ---- 312, the PREACHER's room.

constexpr HotspotZoneSpec roomZones[] = {
    Spot(1, "PICTURE", 280, 150, 340, 230), Spot(2, "DOOR", 290, 230, 340, 310),
    Spot(5, "RADIO", 400, 250, 440, 290),   Spot(6, "CLOSET", 150, 200, 230, 320),
    Spot(19, "BUTTON", 450, 230, 470, 250), Spot(20, "WARNING SIGN", 450, 200, 490, 226),
};
constexpr ManifestRect roomFloor[] = {Box(200, 310, 440, 420)};
// Here the spread points carry zone 2 instead of floorZone, eight of them, and zone 1 has two
// targets one pixel apart; all thirteen points lie inside roomFloor.
constexpr WalkZoneSpec roomWalk[] = {
    Walk(1, 309, 326), Walk(1, 310, 325), Walk(3, 311, 320), Walk(4, 369, 324), Walk(5, 241, 347),
    Walk(2, 322, 344), Walk(2, 314, 400), Walk(2, 361, 387), Walk(2, 291, 361), Walk(2, 269, 338),
    Walk(2, 297, 365), Walk(2, 260, 400), Walk(2, 400, 400),
};
// Coordinates are in the close-up's own space: every spot fits the 200 by 200 given in
// roomWindows, with CLOSE at 176-196 in its bottom right corner.
constexpr HotspotZoneSpec panelZones[] = {
    Spot(1, "WIRES", 60, 80, 140, 140),       Spot(2, "WIRES", 60, 140, 100, 160),
    Spot(3, "WIRES", 100, 140, 140, 160),     Spot(4, "WIRES", 40, 60, 60, 80),
    Spot(5, "FUSE CAP", 60, 160, 100, 180),   Spot(6, "FUSE", 100, 160, 140, 180),
    Spot(7, "FUSE CAP", 140, 160, 160, 180),  Spot(8, "HIDDEN SWITCH", 160, 20, 190, 50),
    Spot(9, "METAL COVER", 20, 100, 40, 140), Spot(10, "CLOSE", 176, 176, 196, 196),
    Spot(12, "", 140, 60, 170, 90),           Spot(18, "", 140, 100, 170, 130),
};
// Seven BOOK spots, ids 1-7, each 30 pixels wide from x 10 to 220, then CLOSE as id 8 at 224-246
// by 124-146, inside the 250 by 150 window.
constexpr HotspotZoneSpec shelfZones[] = {
    Spot(1, "BOOK", 10, 20, 40, 120),   Spot(2, "BOOK", 40, 20, 70, 120),
    Spot(3, "BOOK", 70, 20, 100, 120),  Spot(4, "BOOK", 100, 20, 130, 120),
    Spot(5, "BOOK", 130, 20, 160, 120), Spot(6, "BOOK", 160, 20, 190, 120),
    Spot(7, "BOOK", 190, 20, 220, 120), Spot(8, "CLOSE", 224, 124, 246, 146),
};
// Uses the same window size and CLOSE spot as the shelf, but has no ids 1 or 5, and spots 2-4 are
// 50 pixels wide, covering x 10 to 160.
constexpr HotspotZoneSpec bibleZones[] = {
    Spot(2, "", 10, 20, 60, 120),   Spot(3, "", 60, 20, 110, 120),
    Spot(4, "", 110, 20, 160, 120), Spot(6, "", 160, 20, 190, 120),
    Spot(7, "", 190, 20, 220, 120), Spot(8, "CLOSE", 224, 124, 246, 146),
};
// Each entry pairs a zone-map resource of scene 312 with two sizes and its spot table; every
// table's coordinates fit inside its pair.
constexpr WindowMapSpec roomWindows[] = {
    {MakeResourceNumber(312, rtZoneMap, 10), 200, 200, panelZones},
    {MakeResourceNumber(312, rtZoneMap, 31), 250, 150, shelfZones},
    {MakeResourceNumber(312, rtZoneMap, 32), 250, 150, bibleZones},
};
// Only sets 21 and 22 use mskPaletted; set 12 starts at frame 25 and set 15 at frame 15.
constexpr SpriteSpec roomSprites[] = {
    Frames(312, 1, 1, 16),
    Frames(312, 2, 1, 1),
    Frames(312, 3, 1, 1),
    Frames(312, 4, 0, 9),
    Frames(312, 5, 0, 15),
    Frames(312, 10, 1, 1),
    Frames(312, 11, 1, 2),
    Frames(312, 12, 25, 103),
    Frames(312, 13, 0, 16),
    Frames(312, 14, 1, 7),
    Frames(312, 15, 15, 25),
    Frames(312, 31, 0, 2),
    Frames(312, 32, 0, 10),
    Frames(312, 50, 1, 1),
    Frames(312, 21, 1, 32, mskPaletted),
    Frames(312, 22, 1, 32, mskPaletted),
};
// Sounds 10 to 16 set the second field to true; the last three come from scene 155.
constexpr SoundSpec roomSounds[] = {
    {Sound(312, 1)},        {Sound(312, 2)},        {Sound(312, 3)},        {Sound(312, 4)},
    {Sound(312, 6)},        {Sound(312, 10), true}, {Sound(312, 11), true}, {Sound(312, 12), true},
    {Sound(312, 13), true}, {Sound(312, 14), true}, {Sound(312, 15), true}, {Sound(312, 16), true},
    {Sound(312, 20)},       {Sound(312, 21)},       {Sound(312, 22)},       {Sound(312, 23)},
    {Sound(312, 24)},       {Sound(312, 25)},       {Sound(312, 26)},       {Sound(312, 31)},
    {Sound(312, 32)},       {Sound(312, 41)},       {Sound(312, 42)},       {Sound(312, 45)},
    {Sound(312, 46)},       {Sound(312, 47)},       {Sound(312, 48)},       {Sound(155, 1)},
    {Sound(155, 2)},        {Sound(155, 3)},
};
// The only church manifest that has close-up windows.
const SceneManifest roomManifest{.scene = 312,
                                 .hotspots = roomZones,
                                 .floor = roomFloor,
                                 .walkZones = roomWalk,
                                 .windows = roomWindows,
                                 .sprites = roomSprites,
                                 .sounds = roomSounds};

}  // namespace

// Adds the six church manifests in the order 309, 310, 311, 313, 312, 314, which is not scene
// order.
void RegisterChurchManifests(SceneManifestRegistry& registry) {
    registry.Add(pictureManifest);
    registry.Add(massManifest);
    registry.Add(entranceManifest);
    registry.Add(altarManifest);
    registry.Add(roomManifest);
    registry.Add(areaManifest);
}
