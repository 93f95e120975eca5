// Sound resources for tests (a SoundHeader followed by PCM data) and a clean start for the
// engine's sound state: devices, effect channels, music and the sound thread.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/resource.h"

// A sound resource: 16-byte header, then `pcmBytes` of PCM whose bytes follow a pattern of
// `seed`, so data found in a buffer can be traced back to the sound and offset.
std::vector<uint8_t> MakeSoundResource(uint32_t pcmBytes, uint16_t rate = 22050,
                                       uint8_t channels = 1, bool eightBit = false,
                                       uint32_t seed = 1);

// A 16-bit sound resource holding the given samples (interleaved by channel).
std::vector<uint8_t> MakeSoundFromSamples(const std::vector<int16_t>& samples,
                                          uint16_t rate = 22050, uint8_t channels = 1);

// A music piece: 22050 Hz 16-bit stereo.
std::vector<uint8_t> MakeMusicPiece(uint32_t pcmBytes, uint32_t seed);

// The PCM byte at `offset` of a resource made with `seed`.
uint8_t SoundFixtureByte(uint32_t seed, uint32_t offset);

// Stops the sound thread, releases the devices and puts every sound global back to its value
// at the start of a run (switches off, no devices, empty channels, no music, no requests).
void ResetSoundState();
