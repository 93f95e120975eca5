// Scene 321's placeholder data: the sliding door up to the plaza (walk zones 3 before it and 1
// beyond it) and the way down to the cavern hub (walk zone 5), with the ambience and noises.
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/tunnel_door.h"
#include "scenes/colony/tunnel_door_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr int floorZone = 2;

constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "DOOR", 250, 190, 330, 290),
    Spot(2, "", 290, 440, 390, 480),
    Spot(5, "", 0, 0, 60, 60),
};
constexpr ManifestRect floor[] = {Box(260, 286, 320, 320), Box(220, 320, 420, 440)};
constexpr WalkZoneSpec walkZones[] = {
    Walk(1, 289, 292),         Walk(3, 291, 304),         Walk(5, 337, 423),
    Walk(floorZone, 292, 325), Walk(floorZone, 300, 370), Walk(floorZone, 259, 424),
    Walk(floorZone, 359, 421),
};
constexpr SpriteSpec sprites[] = {
    {.resource = Res(tunnelRoomDoorSprite), .first = 1, .last = 16},
};
constexpr SoundSpec sounds[] = {
    {Res(tunnelAmbienceSound), true},
};

}  // namespace

const SceneManifest tunnelDoorManifest{.scene = 321,
                                       .hotspots = hotspots,
                                       .floor = floor,
                                       .walkZones = walkZones,
                                       .sprites = sprites,
                                       .sounds = sounds,
                                       .sharedSounds = colonyAmbience};
