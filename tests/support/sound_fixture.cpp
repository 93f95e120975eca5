/*
 * Builds sound resources for tests and resets the engine's sound globals. Each resource is a
 * SoundHeader copied byte for byte, followed by PCM bytes that are either a seeded pattern or
 * given 16-bit samples. MakeMusicPiece and MakeSoundFromSamples both start from MakeSoundResource,
 * so the header is filled in one place. ResetSoundState stops the sound thread and the devices
 * first, and only then sets each global back.
 */
#include "tests/support/sound_fixture.h"

#include <cstring>

#include "engine/devices.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "engine/sound_thread.h"
#include "engine/switches.h"
#include "platform/sound.h"

// A pure function of seed and offset, so a test can recompute any PCM byte it finds in a buffer.
// Multiplication binds before xor and the arithmetic wraps at 32 bits; the byte is bits 13 to 20
// of the mix.
uint8_t SoundFixtureByte(uint32_t seed, uint32_t offset) {
    uint32_t x = (offset + 1) * 2654435761u ^ seed * 40503u;
    return uint8_t(x >> 13);
}

std::vector<uint8_t> MakeSoundResource(uint32_t pcmBytes, uint16_t rate, uint8_t channels,
                                       bool eightBit, uint32_t seed) {
    SoundHeader header{};
    header.sampleRate = rate;
    header.format = uint8_t(eightBit ? 0x81 : 0x01);
    header.channels = channels;
    header.pcmBytes = pcmBytes;
    // A pcmBytes of 0 gives a resource that is the header alone, which MakeSoundFromSamples relies
    // on.
    std::vector<uint8_t> data(sizeof header + pcmBytes);
    std::memcpy(data.data(), &header, sizeof header);
    for (uint32_t i = 0; i < pcmBytes; i++) data[sizeof header + i] = SoundFixtureByte(seed, i);
    return data;
}

std::vector<uint8_t> MakeSoundFromSamples(const std::vector<int16_t>& samples, uint16_t rate,
                                          uint8_t channels) {
    // The header's pcmBytes is patched to two bytes per sample whatever the channel count, because
    // the samples come already interleaved; 4 stereo samples give 8 bytes.
    std::vector<uint8_t> data = MakeSoundResource(0, rate, channels);
    reinterpret_cast<SoundHeader*>(data.data())->pcmBytes = uint32_t(samples.size() * 2);
    data.resize(sizeof(SoundHeader) + samples.size() * 2);
    std::memcpy(data.data() + sizeof(SoundHeader), samples.data(),
                samples.size() * 2);  // little-endian
    return data;
}

std::vector<uint8_t> MakeMusicPiece(uint32_t pcmBytes, uint32_t seed) {
    return MakeSoundResource(pcmBytes, 22050, 2, false, seed);
}

void ResetSoundState() {
    StopSoundThread();
    ShutdownDirectX();
    PlatResetSound();
    noSound = noThreads = 0;
    soundAvailable = cutsceneColorMode = dxInitCount = 0;
    std::memset(soundChannels, 0, sizeof soundChannels);
    soundChannelsInUse = 0;
    soundVolume = appliedSoundVolume = 0;
    // The one-shot targets go back to the soundUnchanged marker, not to zero.
    nextSoundPanTarget = nextSoundVolumeTarget = soundUnchanged;
    nextSoundWaitFor = 0;
    nextSoundRewind = 0;
    lastSoundDuration = 0;
    channelRampPending = 0;
    switchMusic = queuedMusic = 0;
    musicFadeMs = musicVolume = musicVolumeRamp = 0;
    musicRampTick = 0;
    musicRampOffset = 0;
    playingMusic = 0;
    musicStream = nullptr;
    musicHeader = SoundHeader{};
    musicBytesLeft = musicWritePos = musicBufferedUntil = 0;
    appliedMusicVolume = 0;
    musicFadeDuration = musicFadeOffset = 0;
    musicFadeStart = 0;
    soundServiceOff = 0;
    soundThreadPasses = 0;
}
