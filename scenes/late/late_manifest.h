// The shorthands the late scenes' manifests are written in.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"

namespace late_manifest {

constexpr ManifestRect Box(int left, int top, int right, int bottom) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}
// A hotspot zone of map 2 over a rectangle.
constexpr HotspotZoneSpec Spot(int zone, const char* label, int left, int top, int right,
                               int bottom) {
    return {
        .zone = static_cast<int16_t>(zone), .label = label, .rect = Box(left, top, right, bottom)};
}
// A rectangular walk zone.
constexpr WalkZoneSpec Zone(int zone, int left, int top, int right, int bottom) {
    return {.zone = static_cast<int16_t>(zone), .rect = Box(left, top, right, bottom)};
}
// A seeded walk zone: the floor cells nearest to this point.
constexpr WalkZoneSpec Walk(int zone, int x, int y) {
    return {.zone = static_cast<int16_t>(zone),
            .seed = {static_cast<int16_t>(x), static_cast<int16_t>(y)}};
}
constexpr ResourceNumber Res(int32_t storyConstant) {
    return static_cast<ResourceNumber>(storyConstant);
}

}  // namespace late_manifest
