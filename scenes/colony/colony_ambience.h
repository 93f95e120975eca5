// The colony's ambience, 10.8.61-75: the noises the tunnel, the secret door's chamber, the
// tarot room and the photograph chamber pick at random. One list for their manifests to name.
#pragma once
#include <array>
#include <cstdint>

#include "runtime/scene_manifest.h"

inline constexpr std::array<SoundSpec, 15> colonyAmbience = [] {
    std::array<SoundSpec, 15> sounds{};
    for (uint32_t i = 0; i < sounds.size(); i++)
        sounds[i] = {MakeResourceNumber(10, rtSound, 61 + i)};
    return sounds;
}();
