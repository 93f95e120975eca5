// The colony's ambience: fifteen noises, 10.8.61-75, that the tunnel, the secret door's chamber,
// the tarot room and the photograph chamber pick at random, and the one list of them their
// manifests name.
#pragma once
#include <array>
#include <cstdint>

#include "runtime/random.h"
#include "runtime/scene_manifest.h"

inline constexpr ResourceNumber firstAmbienceNoise = MakeResourceNumber(10, rtSound, 61);
inline constexpr uint32_t ambienceNoiseCount = 15;

// One of the noises, drawn from the game's random source.
inline ResourceNumber RandomAmbienceNoise() {
    return firstAmbienceNoise + static_cast<ResourceNumber>(Random(ambienceNoiseCount));
}

inline constexpr std::array<SoundSpec, ambienceNoiseCount> colonyAmbience = [] {
    std::array<SoundSpec, ambienceNoiseCount> sounds{};
    for (uint32_t i = 0; i < ambienceNoiseCount; i++) sounds[i] = {firstAmbienceNoise + i};
    return sounds;
}();
