// The placeholder data every ship scene shares: the three close-ups with their window maps,
// the switch icon and the inventory icon's animation with their alpha layers, and the
// sounds of the alarms, the close-ups, the switch and the elevator; and the elevator cabin's
// and the scanner passage's own.
#include "scenes/late/ship_chapter.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr ResourceNumber Shared(uint32_t type, uint32_t index) {
    return MakeResourceNumber(0, type, index);
}
constexpr ResourceNumber ShipSound(uint32_t n) {
    return MakeResourceNumber(500, 8, n);
}

// The card slot: the slot in the middle, the close mark at the top right.
constexpr HotspotZoneSpec slotZones[] = {WindowSpot(2, 20, 50, 66, 130),
                                         WindowSpot(3, 66, 0, 86, 20)};
// The call panel: the call button at the left, the close mark at the right.
constexpr HotspotZoneSpec callZones[] = {WindowSpot(1, 10, 4, 110, 28),
                                         WindowSpot(2, 130, 0, 157, 32)};
constexpr WindowMapSpec windows[] = {
    {Shared(4, 30501), 86, 163, slotZones},
    {Shared(4, 30502), 157, 32, callZones},
};
constexpr SpriteSpec sprites[] = {
    {.resource = Shared(7, 30501), .first = 0, .last = 3},
    {.resource = Shared(7, 30502), .first = 0, .last = 3},
    {.resource = Shared(7, 30503), .first = 0, .last = 2},
    {.resource = Shared(7, 30504), .first = 0, .last = 17, .kind = mskRunCoded},
    {.resource = Shared(7, 30514), .first = 0, .last = 17, .kind = mskAlpha},
    {.resource = Shared(7, 30505), .first = 0, .last = 15, .kind = mskRunCoded},
    {.resource = Shared(7, 30515), .first = 0, .last = 15, .kind = mskAlpha},
};
constexpr SoundSpec sounds[] = {
    {ShipSound(1), true}, {ShipSound(2), true},  {ShipSound(3)},  {ShipSound(4)},  {ShipSound(5)},
    {ShipSound(6)},       {ShipSound(7)},        {ShipSound(8)},  {ShipSound(11)}, {ShipSound(12)},
    {ShipSound(13)},      {ShipSound(14), true}, {ShipSound(15)},
};
constexpr SceneManifest shared{
    .scene = 0, .windows = windows, .sprites = sprites, .sounds = sounds};

// A band across the scanner passage's floor.
constexpr WalkZoneSpec Band(int zone, int left, int right) {
    return {.zone = static_cast<int16_t>(zone), .rect = Box(left, 310, right, 352)};
}

// ---- 512: the way out below, the buttons of levels C, D and E on the wall.
constexpr HotspotZoneSpec cabinSpots[] = {
    Spot(1, "", 200, 420, 440, 478),
    Spot(2, "", 520, 160, 580, 200),
    Spot(3, "", 520, 210, 580, 250),
    Spot(4, "", 520, 260, 580, 300),
};
constexpr SpriteSpec cabinSprites[] = {
    {.resource = MakeResourceNumber(512, 7, 1), .first = 0, .last = 23},
};
constexpr SoundSpec cabinSounds[] = {{ShipSound(11)}};

// ---- 514: the floor along y 331 from the left door (zone 5) past the scanner (zone 1) to the
// right door (zone 6); the doors and the scanner as hotspots.
constexpr WalkZoneSpec scannerWalk[] = {
    Band(5, 40, 122),  Band(4, 122, 194), Band(2, 194, 274),
    Band(1, 274, 410), Band(3, 410, 530), Band(6, 530, 620),
};
constexpr ManifestRect scannerFloor[] = {Box(40, 310, 620, 352)};
constexpr HotspotZoneSpec scannerSpots[] = {
    Spot(1, "DOOR", 40, 120, 130, 300),
    Spot(2, "SCANNER", 270, 110, 370, 290),
    Spot(3, "DOOR", 520, 120, 610, 300),
};
constexpr SpriteSpec scannerSprites[] = {
    {.resource = MakeResourceNumber(514, 7, 1), .first = 0, .last = 15},
    {.resource = MakeResourceNumber(514, 7, 2), .first = 0, .last = 15},
    {.resource = MakeResourceNumber(514, 7, 3), .first = 0, .last = 25},
    {.resource = MakeResourceNumber(514, 7, 4), .first = 1, .last = 49, .kind = mskRunCoded},
    {.resource = MakeResourceNumber(514, 7, 5), .first = 1, .last = 49, .kind = mskAlpha},
    {.resource = MakeResourceNumber(514, 7, 50), .first = 1, .last = 2},
};
constexpr SoundSpec scannerSounds[] = {{MakeResourceNumber(514, 8, 1)}};

constexpr SceneManifest ship[] = {
    {.scene = 512,
     .flags = smEmptyWalkMap,
     .hotspots = cabinSpots,
     .sprites = cabinSprites,
     .sounds = cabinSounds},
    {.scene = 514,
     .hotspots = scannerSpots,
     .floor = scannerFloor,
     .walkZones = scannerWalk,
     .sprites = scannerSprites,
     .sounds = scannerSounds},
};

}  // namespace

void RegisterShipManifests(SceneManifestRegistry& registry) {
    registry.Add(shared);
    for (const SceneManifest& m : ship) registry.Add(m);
}
