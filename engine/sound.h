// Sound effects: 32 effect channels, each keeping one sound resource in a buffer of its own,
// so a repeated sound starts at once. Volume in hundredths of a decibel (0 full, -10000
// silent), pan -10000..10000; -11111 (volume, pan) or a frequency of 0 or less leaves a value
// unchanged.
#pragma once
#include <cstdint>

#include "engine/resource.h"

struct PlatSoundBuffer;

// The first 16 bytes of a sound resource and of a music file; the PCM data follow.
struct SoundHeader {
    uint16_t sampleRate;  // Hz
    uint8_t format;       // bits 0-3: 1 = PCM; bit 7: 8-bit samples, else 16-bit
    uint8_t channels;
    uint32_t pcmBytes;
    uint8_t spare[8];
};
static_assert(sizeof(SoundHeader) == 16);

constexpr int soundChannelCount = 32;
constexpr int32_t soundUnchanged = -11111;  // a volume, pan or target that means "none"
constexpr int32_t loopStateOnce = -12345;   // the channel was last started to play once

// Loop argument of PlaySoundEffect.
enum : int32_t {
    soundOnce = 0,
    soundLooped = 1,
    soundStopRewind = 2,
    soundReleaseAll = 3,
    soundStopLooping = 4,
};

struct SoundChannel {
    PlatSoundBuffer* buffer;  // the whole sound, or none
    ResourceNumber sound;     // 0 = none
    int32_t startTime;        // gameClock at the last request for the sound
    int32_t length;           // play time in game-clock units
    int32_t volume;           // last volume a caller gave (soundVolume is added on the buffer)
    int32_t frequency;        // last frequency a caller gave; -1 = the recorded rate
    int32_t pan;              // last pan a caller gave
    int32_t panTarget;        // pan at the sound's end; -11111 = no ramp
    int32_t volumeTarget;     // volume at the sound's end; -11111 = no ramp
    uint32_t pcmBytes;
    ResourceNumber waitFor;  // started when the channel of this sound ends; 0 = not waiting
    uint32_t nearEnd;        // a play position at or past it counts as the end
    int32_t loopState;       // loopStateOnce, 2 stopped and rewound, >0 looped with that value
    // The play as demo time hears it: the channel's own calls played on the game's tick count
    // (GameTickCount), never read off the device, so that a recording and its replay meet the
    // same answers whatever the audio does.
    uint32_t frames;              // sample frames of the sound
    uint32_t rate;                // frames a second it plays at now
    int32_t heard;                // heardIdle, heardOnce, heardLooped or heardWaiting
    ResourceNumber heardWaitFor;  // heardWaiting: it starts once this sound is not heard
    uint32_t heardSince;          // the tick count at which it stood at heardFrame
    uint32_t heardFrame;
};

enum : int32_t { heardIdle = 0, heardOnce = 1, heardLooped = 2, heardWaiting = 3 };

// 1 while a demo is recorded or played: what scripts read of the sounds (GetSoundStatus) and of
// the music follows demo time, not the device. Set under the sound lock (SetSoundDemoTime).
extern int32_t soundDemoTime;

extern SoundChannel soundChannels[soundChannelCount];
extern int32_t soundChannelsInUse;  // only grows, up to 32; a release of all resets it

extern int32_t soundVolume;         // the player's effect volume, added to every channel
extern int32_t appliedSoundVolume;  // soundVolume last applied to the channels

// One-shot options taken and reset by the next playResSound, whatever it does.
extern int32_t nextSoundPanTarget;     // -11111 = none
extern int32_t nextSoundVolumeTarget;  // -11111 = none
extern ResourceNumber nextSoundWaitFor;
extern int32_t nextSoundRewind;  // 1 = restart from the start

extern int32_t lastSoundDuration;   // -1, or the length of the channel the last call used
extern int32_t channelRampPending;  // a ramp or held-back start waits for the channel pass

// Told of every PlaySoundEffect call before it runs (tests record the calls); none by default.
extern void (*soundEffectListener)(ResourceNumber sound, int32_t volume, int32_t frequency,
                                   int32_t pan, int32_t loop);

// The entry for all game code: takes the sound lock and calls playResSound.
void PlaySoundEffect(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t loop);
void playResSound(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                  int32_t loop);

// 2 looping, 1 playing once, 0 idle or not held by any channel. In demo time: as heard.
int32_t GetSoundStatus(ResourceNumber sound);

// The channel pass of the sound service: ramps and held-back starts.
void UpdateSoundChannels();

// Demo time's channel pass, once a frame on the game's thread: a held-back sound is heard from
// the first frame its awaited sound is not.
void StartHeardWaits();

// InitDirectX: every channel forgets its sound and start time; none in use.
void ClearSoundChannels();
// ShutdownDirectX: every channel's buffer is released (the in-use count stays).
void ReleaseSoundChannelBuffers();
