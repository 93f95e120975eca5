// The placeholder data of scenes 401-408: hotspots, the walk zones the scripts' actions and
// exits wait for, the sprites with frame ranges of their own and every sound the scripts
// reach, on the scripts' own constants.
#include <vector>

#include "scenes/late/city_scenes.h"
#include "scenes/late/flights_words.h"
#include "scenes/late/shaft_corridor_words.h"
#include "scenes/late/walled_ledge_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// ---- 401: the sensor (zone 1), the doorway (zone 3, reaching above the exit line y 360),
// the rest of the floor zone 2.
constexpr HotspotZoneSpec shaftSpots[] = {
    Spot(1, "VENTILATION SHAFT", 20, 300, 100, 370),
    Spot(2, "GRATE", 110, 300, 170, 350),
    Spot(3, "SENSOR", 290, 270, 330, 320),
    Spot(4, "MASSIVE DOOR", 440, 180, 540, 320),
    Spot(5, "WINDOW", 150, 80, 300, 200),
    Spot(7, "", 580, 0, 640, 60),
};
constexpr ManifestRect shaftFloor[] = {Box(100, 366, 580, 440)};
constexpr WalkZoneSpec shaftWalk[] = {
    Zone(1, 296, 374, 324, 394),
    Zone(3, 300, 330, 560, 366),
    Walk(2, 200, 410),
};

// ---- 402: a ledge at the left.
constexpr HotspotZoneSpec corridorSpots[] = {
    Spot(1, "FLYING CORRIDOR", 200, 60, 640, 260),
    Spot(2, "", 120, 250, 180, 310),
    Spot(3, "", 30, 180, 110, 250),
    Spot(4, "ABYSS", 0, 340, 640, 480),
};
constexpr ManifestRect corridorFloor[] = {Box(0, 280, 110, 310)};
constexpr WalkZoneSpec corridorWalk[] = {Walk(1, 50, 296)};

// ---- 403: the corridor narrows towards the far end (y 295) and widens to the near end
// (y 386); nothing is floor above y 290.
constexpr HotspotZoneSpec walledSpots[] = {
    Spot(1, "", 60, 200, 200, 280),
    Spot(2, "", 100, 420, 560, 470),
    Spot(3, "", 210, 240, 260, 296),
    Spot(4, "MASSIVE WALLS", 300, 0, 640, 200),
    Spot(5, "FLYING CORRIDOR", 0, 0, 290, 180),
};
// Bands of ten rows from the left edge at their top to the right edge at their bottom.
constexpr ManifestRect walledFloor[] = {
    Box(46, 300, 242, 310), Box(50, 310, 286, 320), Box(54, 320, 332, 330), Box(58, 330, 378, 340),
    Box(62, 340, 422, 350), Box(66, 350, 468, 360), Box(70, 360, 514, 370), Box(74, 370, 568, 382),
};
constexpr WalkZoneSpec walledWalk[] = {
    Zone(4, 40, 290, 176, 300),
    Zone(1, 76, 382, 540, 392),
    Zone(3, 196, 300, 214, 312),
    Walk(2, 200, 350),
};

// ---- 404: the ledge (zone 2), the platform (zone 1) joined to it by zone 4, the sensor
// (zone 6), the way back (zone 5).
constexpr HotspotZoneSpec ledgeSpots[] = {
    Spot(1, "", 0, 0, 100, 100),     Spot(2, "SENSOR", 230, 260, 280, 320),
    Spot(3, "", 470, 280, 560, 360), Spot(4, "", 20, 444, 120, 480),
    Spot(5, "", 560, 100, 640, 200),
};
constexpr ManifestRect ledgeFloor[] = {Box(20, 350, 330, 440)};
constexpr WalkZoneSpec ledgeWalk[] = {
    Zone(1, 344, 306, 470, 360), Zone(4, 270, 330, 344, 362), Zone(6, 220, 330, 270, 352),
    Zone(5, 150, 420, 180, 440), Zone(5, 30, 376, 60, 396),   Walk(2, 150, 380),
};

// ---- 405: the floor before the door, the door's zones 1 and 3, the way back (zone 5).
constexpr HotspotZoneSpec abyssSpots[] = {
    Spot(1, "", 0, 0, 100, 100),
    Spot(2, "DOOR", 500, 150, 620, 276),
    Spot(3, "", 0, 200, 40, 280),
    Spot(4, "ABYSS", 100, 340, 640, 480),
};
constexpr ManifestRect abyssFloor[] = {Box(0, 284, 504, 330)};
constexpr WalkZoneSpec abyssWalk[] = {
    Zone(1, 504, 280, 560, 300),
    Zone(3, 560, 276, 620, 300),
    Zone(5, 6, 292, 20, 310),
    Walk(2, 200, 300),
};
constexpr SpriteSpec abyssSprites[] = {
    {.resource = Res(abyssDoorSprite), .first = 0, .last = 19},
};
constexpr SoundSpec abyssSounds[] = {{Res(abyssLoopSound), true}};

// ---- 406-408: no hotspots; 406's zone 1 is the hatch. The craft's floors are wide: the
// conversation walks everyone about them.
constexpr ManifestRect boardingFloor[] = {Box(0, 240, 640, 480)};
constexpr WalkZoneSpec boardingWalk[] = {Zone(1, 520, 280, 600, 320), Walk(2, 360, 296)};
constexpr ManifestRect cabinFloor[] = {Box(0, 224, 640, 480)};
constexpr WalkZoneSpec cabinWalk[] = {Walk(1, 200, 260)};
constexpr SpriteSpec cabinSprites[] = {
    {.resource = Res(flightHatchSprite407), .first = 0, .last = 19},
    {.resource = Res(flightSwingSprite407), .first = 0, .last = 47},
};

constexpr SoundSpec shaftSounds[] = {{Res(shaftLoopSound), true}};
constexpr SoundSpec corridorSounds[] = {{Res(corridorLoopSound), true}};
constexpr SoundSpec walledSounds[] = {{Res(walledLoopSound), true}};
constexpr SoundSpec boardingSounds[] = {{Res(flightLoopSound), true}};

const SceneManifest cityManifests[] = {
    {.scene = 401,
     .hotspots = shaftSpots,
     .floor = shaftFloor,
     .walkZones = shaftWalk,
     .sounds = shaftSounds},
    {.scene = 402,
     .hotspots = corridorSpots,
     .floor = corridorFloor,
     .walkZones = corridorWalk,
     .sounds = corridorSounds},
    {.scene = 403,
     .hotspots = walledSpots,
     .floor = walledFloor,
     .walkZones = walledWalk,
     .sounds = walledSounds},
    {.scene = 404, .hotspots = ledgeSpots, .floor = ledgeFloor, .walkZones = ledgeWalk},
    {.scene = 405,
     .hotspots = abyssSpots,
     .floor = abyssFloor,
     .walkZones = abyssWalk,
     .sprites = abyssSprites,
     .sounds = abyssSounds},
    {.scene = 406,
     .flags = smEmptyHotspotMap,
     .floor = boardingFloor,
     .walkZones = boardingWalk,
     .sounds = boardingSounds},
    {.scene = 407,
     .flags = smEmptyHotspotMap,
     .floor = cabinFloor,
     .walkZones = cabinWalk,
     .sprites = cabinSprites},
    {.scene = 408, .flags = smEmptyHotspotMap},
};

// The sounds the scripts compute from a first number: the city's ambience (400.8.1-13), the
// vehicles (400.8.21-24), the craft's ambience (400.8.31-60) and its engines (408.8.1-7 and
// 408.8.11-18).
std::vector<SoundSpec> ComputedCitySounds() {
    std::vector<SoundSpec> sounds;
    const auto range = [&](int32_t first, int32_t count) {
        for (int32_t k = 0; k < count; k++)
            sounds.push_back({static_cast<ResourceNumber>(first + k)});
    };
    range(cityAmbienceSound, 13);
    range(vehicleSoundB1, 4);
    range(flightAmbienceSound, 30);
    range(engineSoundNear, 7);
    range(engineSoundFar, 8);
    return sounds;
}

}  // namespace

void RegisterCityManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest& m : cityManifests) registry.Add(m);
    static const std::vector<SoundSpec> computed = ComputedCitySounds();
    static const SceneManifest computedSounds{.scene = 0, .sounds = computed};
    registry.Add(computedSounds);
}
