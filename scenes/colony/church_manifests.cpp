// Placeholder data of the church scenes (309-314): the walk zones the actions wait for
// (seeded at each walk's target; the floor elsewhere is a zone no action uses), the hotspots,
// the close-ups' maps, the sprites and the sounds.
#include "scenes/colony/church.h"
#include "scenes/first/manifest_helpers.h"

namespace {

using namespace first_manifest;

constexpr int floorZone = 20;  // the floor where no action waits

constexpr ResourceNumber Sprite(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSprite, index);
}
constexpr SpriteSpec Frames(uint32_t group, uint32_t index, int first, int last,
                            ManifestSpriteKind kind = mskTag) {
    return {.resource = Sprite(group, index),
            .first = static_cast<int16_t>(first),
            .last = static_cast<int16_t>(last),
            .kind = kind};
}

// ---- 310, the mass.

constexpr SpriteSpec massSprites[] = {Frames(310, 1, 1, 60), Frames(310, 3, 0, 5),
                                      Frames(310, 4, 0, 5)};
constexpr SoundSpec massSounds[] = {{Sound(310, 1)}};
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
constexpr ManifestRect entranceFloor[] = {Box(60, 330, 630, 450)};
constexpr WalkZoneSpec entranceWalk[] = {
    Walk(1, 115, 387),         Walk(3, 384, 354),         Walk(4, 591, 387),
    Walk(5, 368, 358),         Walk(floorZone, 483, 421), Walk(floorZone, 300, 400),
    Walk(floorZone, 200, 380), Walk(floorZone, 450, 380), Walk(floorZone, 320, 350),
    Walk(floorZone, 420, 350), Walk(floorZone, 280, 430), Walk(floorZone, 540, 420),
};
constexpr SpriteSpec entranceSprites[] = {Frames(311, 1, 1, 16), Frames(311, 2, 1, 2),
                                          Frames(311, 3, 1, 1), Frames(311, 50, 1, 3)};
constexpr SoundSpec entranceSounds[] = {{Sound(10, 21)}, {Sound(10, 22)}, {Sound(104, 2)}};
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
constexpr ManifestRect altarFloor[] = {Box(140, 300, 620, 470)};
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
constexpr SoundSpec pictureSounds[] = {
    {Sound(309, 1), true}, {Sound(309, 10)}, {Sound(309, 11)}, {Sound(309, 12)},
    {Sound(309, 13)},      {Sound(309, 14)}, {Sound(309, 21)}, {Sound(309, 22)},
    {Sound(309, 31)},      {Sound(309, 32)}, {Sound(309, 51)}, {Sound(309, 52)},
    {Sound(309, 53)},      {Sound(309, 54)}, {Sound(309, 55)}, {Sound(10, 50)},
};
const SceneManifest pictureManifest{
    .scene = 309, .flags = smEmptyWalkMap, .backgrounds = pictureVariants, .sounds = pictureSounds};

constexpr HotspotZoneSpec areaZones[] = {
    Spot(1, "", 0, 260, 40, 340),
    Spot(2, "", 600, 300, 640, 400),
    Spot(5, "", 300, 40, 360, 100),
};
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

}  // namespace

void RegisterChurchManifests(SceneManifestRegistry& registry) {
    registry.Add(pictureManifest);
    registry.Add(massManifest);
    registry.Add(entranceManifest);
    registry.Add(altarManifest);
    registry.Add(areaManifest);
}
