// The vent views' placeholder data: each view's picture N.7.71 from the view table, its zones
// on the default grid (the look-down views' way back along the bottom), the room-side
// picture of view 243 and the sounds the scripts pick by number.
#include <array>

#include "scenes/first/vent_maze.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// The echoing and fading vent sounds after the first of each, and the grate's handles.
constexpr SoundSpec ventSounds[] = {
    {Sound(201, 12)}, {Sound(201, 13)}, {Sound(201, 14)}, {Sound(201, 15)},
    {Sound(201, 16)}, {Sound(201, 21)}, {Sound(201, 22)}, {Sound(201, 23)},
    {Sound(201, 24)}, {Sound(201, 25)}, {Sound(201, 26)},
};
constexpr SoundSpec handleSounds[] = {{Sound(243, 11)}, {Sound(243, 12)}, {Sound(243, 13)}};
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
        p[0] = Frames(static_cast<uint32_t>(scene), 71, 1, 1);
        p[1] = Frames(static_cast<uint32_t>(scene), 72, 1, 1);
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
