// The vent views' placeholder data: each view's picture N.7.71 from the view table, its zones
// on the default grid (the look-down views' way back along the bottom), the room-side
// picture of view 243 and the sounds the scripts pick by number.
#include <array>

#include "scenes/first/vent_maze.h"

namespace {

constexpr ResourceNumber Res(int32_t scene, int32_t type, int32_t index) {
    return MakeResourceNumber(static_cast<uint32_t>(scene), static_cast<uint32_t>(type),
                              static_cast<uint32_t>(index));
}

// The echoing and fading vent sounds after the first of each, and the grate's handles.
constexpr SoundSpec ventSounds[] = {
    {Res(201, rtSound, 12)}, {Res(201, rtSound, 13)}, {Res(201, rtSound, 14)},
    {Res(201, rtSound, 15)}, {Res(201, rtSound, 16)}, {Res(201, rtSound, 21)},
    {Res(201, rtSound, 22)}, {Res(201, rtSound, 23)}, {Res(201, rtSound, 24)},
    {Res(201, rtSound, 25)}, {Res(201, rtSound, 26)},
};
constexpr SoundSpec handleSounds[] = {
    {Res(243, rtSound, 11)}, {Res(243, rtSound, 12)}, {Res(243, rtSound, 13)}};
constexpr int16_t roomSideBackground[] = {1};
constexpr HotspotZoneSpec lookDownZones[] = {
    {.zone = 1, .label = "BACK", .rect = {0, 402, 640, 480}},
};

std::array<std::array<SpriteSpec, 2>, ventViewCount> pictures;
std::array<SceneManifest, ventViewCount> manifests;

}  // namespace

void RegisterVentMazeManifests(SceneManifestRegistry& registry) {
    for (int32_t i = 0; i < ventViewCount; i++) {
        const int32_t scene = ventViews[i].scene;
        std::array<SpriteSpec, 2>& p = pictures[i];
        p[0] = {.resource = Res(scene, rtSprite, 71), .first = 1, .last = 1};
        p[1] = {.resource = Res(scene, rtSprite, 72), .first = 1, .last = 1};
        SceneManifest& m = manifests[i];
        m = {.scene = scene, .flags = smEmptyWalkMap};
        m.sprites = std::span<const SpriteSpec>(p.data(), scene == 243 ? 2 : 1);
        if (scene == 201) m.sounds = ventSounds;
        if (scene == 243) {
            m.backgrounds = roomSideBackground;
            m.sounds = handleSounds;
        }
        if (scene >= 277 && scene <= 279) m.hotspots = lookDownZones;
        registry.Add(m);
    }
}
