// Small helpers for the chapter's manifests.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"

namespace first_manifest {

constexpr ResourceNumber Res(int32_t storyConstant) {
    return static_cast<ResourceNumber>(storyConstant);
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
// A seeded walk zone: the floor cells nearest to this point.
constexpr WalkZoneSpec Walk(int zone, int x, int y) {
    return {.zone = static_cast<int16_t>(zone), .seed = At(x, y)};
}
// A rectangular hotspot zone.
constexpr HotspotZoneSpec Spot(int zone, const char* label, int left, int top, int right,
                               int bottom) {
    return {
        .zone = static_cast<int16_t>(zone), .label = label, .rect = Box(left, top, right, bottom)};
}

constexpr uint8_t filled = fpsFilled | fpsOutline;
constexpr uint8_t dimmed = fpsFilled | fpsOutline | fpsDimming;
constexpr uint8_t lit = fpsOutline | fpsHighlight;

}  // namespace first_manifest
