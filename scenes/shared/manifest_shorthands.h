// The shorthands the scenes' manifests are written in.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"

namespace manifest_shorthands {

// A resource a story constant names.
constexpr ResourceNumber Res(int32_t storyConstant) {
    return static_cast<ResourceNumber>(storyConstant);
}
constexpr ResourceNumber Sprite(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSprite, index);
}
constexpr ResourceNumber Sound(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSound, index);
}
constexpr ManifestPoint At(int x, int y) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
constexpr ManifestRect Box(int left, int top, int right, int bottom) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}
// A rectangular hotspot zone.
constexpr HotspotZoneSpec Spot(int zone, const char* label, int left, int top, int right,
                               int bottom) {
    return {
        .zone = static_cast<int16_t>(zone), .label = label, .rect = Box(left, top, right, bottom)};
}
// A rectangular zone of a window map, without a label.
constexpr HotspotZoneSpec WindowSpot(int zone, int left, int top, int right, int bottom) {
    return Spot(zone, "", left, top, right, bottom);
}
// A seeded walk zone: the floor cells nearest to this point.
constexpr WalkZoneSpec Walk(int zone, int x, int y) {
    return {.zone = static_cast<int16_t>(zone), .seed = At(x, y)};
}
// A rectangular walk zone.
constexpr WalkZoneSpec Zone(int zone, int left, int top, int right, int bottom) {
    return {.zone = static_cast<int16_t>(zone), .rect = Box(left, top, right, bottom)};
}
// Frames first..last of sprite group.7.index.
constexpr SpriteSpec Frames(uint32_t group, uint32_t index, int first, int last,
                            ManifestSpriteKind kind = mskTag) {
    return {.resource = Sprite(group, index),
            .first = static_cast<int16_t>(first),
            .last = static_cast<int16_t>(last),
            .kind = kind};
}

// Frame picture styles.
constexpr uint8_t filled = fpsFilled | fpsOutline;
constexpr uint8_t dimmed = fpsFilled | fpsOutline | fpsDimming;
constexpr uint8_t lit = fpsOutline | fpsHighlight;

}  // namespace manifest_shorthands
