// Scene manifests: what the placeholder data generator (tools/greybox) writes for a scene and
// where scene tests click. A story module keeps its scenes' manifests as constant tables beside
// its scripts, on the same constants, and adds them with one registration function of its own
// (RegisterFrontEndManifests for the front end); the generator and the scene test harness call
// every such function through RegisterStoryManifests (tools/greybox/story_manifests.cpp).
//
//     constexpr HotspotZoneSpec labZones[] = {
//         {.zone = 1, .label = "DOOR", .rect = {500, 120, 580, 330}},
//         {.zone = 2, .label = "LAMP", .seed = {210, 90}},  // the cells nearest this point
//     };
//     constexpr SceneManifest labManifest{.scene = 105, .hotspots = labZones};
//     void RegisterLabManifests(SceneManifestRegistry& r) { r.Add(labManifest); }
//
// Coordinates are screen pixels (window maps: pixels of the window); rectangles exclude their
// right and bottom edges and keep their edges on even pixels, since maps are half resolution.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/resource.h"

struct ManifestRect {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

struct ManifestPoint {
    int16_t x = 0, y = 0;
    constexpr bool Given() const { return x != 0 || y != 0; }
};

// A zone of a hotspot map: a rectangle, or without one the cells nearer to its seed than to
// any other seed of the map, within `reach` pixels of it. `click` is the point the layout file
// gives (none: the generator picks one inside the zone, clear of the scene's code rectangles).
struct HotspotZoneSpec {
    int16_t map = 2;   // hotspot map scene.4.map (ignored in window maps)
    int16_t zone = 0;  // 1-63
    const char* label = "";
    ManifestRect rect;
    ManifestPoint seed;
    int16_t reach = 40;
    ManifestPoint click;
};

// A zone of the walk map: a rectangle, or the cells of the floor nearest to its seed.
struct WalkZoneSpec {
    int16_t zone = 0;
    ManifestRect rect;
    ManifestPoint seed;
    ManifestPoint click;
};

// A zone map of a window (a close-up drawn over the scene), at half its size.
struct WindowMapSpec {
    ResourceNumber resource = 0;
    int16_t width = 0, height = 0;
    std::span<const HotspotZoneSpec> zones;
};

enum ManifestSpriteKind : uint8_t {
    mskTag,       // 16-bit, method 1: a small tag naming resource and frame (the default)
    mskPaletted,  // 8-bit, method 1, the colour table in the first frame
    mskRunCoded,  // 8-bit, method 2, 0xFA runs (what an 8-bit sprite drawn with alpha must be)
    mskFigure,    // 8-bit, method 2, 0xD0 runs inside the 95 x 168 box: a silhouette
    mskAlpha,     // 8-bit, method 2, 0xD0 alpha values
    mskMask,      // method 3, 1-bit mask over the 96 x 168 box
    mskTwoIndex,  // 8-bit, method 1, for tinted drawing: index 2 the body, 1 its edge; frame f
                  // shows (f / 10) % 3: a triangle up, a triangle down, a circle, each centred
                  // on (114, 116) of a 229 x 233 frame
};

enum FramePictureStyle : uint8_t {
    fpsOutline = 1,    // a one-pixel outline of the rectangle
    fpsFilled = 2,     // a tinted fill
    fpsDimming = 4,    // darker with each frame of the range
    fpsHighlight = 8,  // bright colours
};

// A picture that frames first..last of a sprite show: the rectangle (the frame's offsets and
// size) with its label. Several pictures may share frames.
struct FramePictureSpec {
    int16_t first = 0, last = 0;
    ManifestRect rect;
    const char* label = "";
    uint8_t style = fpsOutline;
};

struct SpriteSpec {
    ResourceNumber resource = 0;
    int16_t first = 0, last = 127;
    ManifestSpriteKind kind = mskTag;
    std::span<const FramePictureSpec> pictures;
    // Figures and alpha sprites: the facing the silhouette marks (base + facing sets).
    int16_t facing = -1;
};

struct SoundSpec {
    ResourceNumber resource = 0;
    bool looped = false;  // whole periods, so it loops without a click
};

enum SceneManifestFlags : uint8_t {
    smEmptyWalkMap = 1,     // scene.4.1 has no walkable zone
    smEmptyHotspotMap = 2,  // scene.4.2 is all zero (the screen tests rectangles itself)
    smPlainBackground = 4,  // scene.3.0 is plain black: its zones are the buttons of a box the
                            // script draws only at times (the film screen's error box)
};

struct SceneManifest {
    int32_t scene = 0;  // 0: resources of no scene (the runtime's and the global groups')
    uint8_t flags = 0;
    std::span<const int16_t> backgrounds;  // variants besides scene.3.0
    std::span<const HotspotZoneSpec> hotspots;
    std::span<const ManifestRect> floor;  // where seeded walk zones lie (none: the lower half)
    std::span<const WalkZoneSpec> walkZones;
    // Tested by the script itself: no click there. A manifest of no scene names what the
    // game tests in every game scene (the inventory icon's place).
    std::span<const ManifestRect> codeRects;
    std::span<const WindowMapSpec> windows;
    std::span<const SpriteSpec> sprites;
    std::span<const SoundSpec> sounds;
    std::span<const SoundSpec> sharedSounds;  // a list other scenes name too, after `sounds`
    // Any other resources, made in the default form of their type.
    std::span<const ResourceNumber> extras;
};

// The manifests of a run (the generator's, a test's). One per scene number.
struct SceneManifestRegistry {
    std::vector<const SceneManifest*> manifests;
    // False (and nothing added) when the scene already has one; scene 0 may be added often.
    bool Add(const SceneManifest& manifest);
    const SceneManifest* Find(int32_t scene) const;
};
