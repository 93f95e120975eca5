// The sound device and its buffers: a primary buffer with the output format,
// static buffers for effects and one looping streaming buffer for music and
// film sound. Headless buffers play silently, their play cursor following the
// clock; the SDL backend mixes them to the audio device.
#pragma once
#include <cstdint>

#include "platform/result.h"

struct PlatWaveFormat {
    uint16_t channels;       // 1 or 2
    uint32_t samplesPerSec;  // e.g. 22050
    uint16_t bitsPerSample;  // 8 (unsigned) or 16 (signed little-endian)
    uint16_t blockAlign;     // channels x bytes per sample
    uint32_t bytesPerSec;    // blockAlign x samplesPerSec
};

struct PlatSoundBuffer;

// Device. prNoDriver: no sound device; prAllocated: taken by another program.
PlatResult PlatCreateSoundDevice();
void PlatReleaseSoundDevice();  // releases every buffer too
bool PlatSoundDeviceExists();
PlatResult PlatSetSoundExclusive();

// Buffer creation flags.
enum PlatSoundBufferFlags : uint32_t {
    sbStatic = 0x01,           // whole sound, software mixed
    sbStream = 0x02,           // looping ring filled while it plays
    sbVolume = 0x10,           // volume control
    sbPan = 0x20,              // pan control
    sbFrequency = 0x40,        // frequency control
    sbPrecisePosition = 0x80,  // exact play cursor
};

PlatResult PlatCreatePrimarySoundBuffer(PlatSoundBuffer** out);
PlatResult PlatSetSoundFormat(PlatSoundBuffer* b, const PlatWaveFormat* f);
// prOutOfMemory when there is no memory for the buffer.
PlatResult PlatCreateSoundBuffer(const PlatWaveFormat* f, uint32_t bytes, uint32_t flags,
                                 PlatSoundBuffer** out);
void PlatReleaseSoundBuffer(PlatSoundBuffer* b);

// Lock `bytes` from `offset`: one span, or two when the range wraps at the end.
PlatResult PlatLockSoundBuffer(PlatSoundBuffer* b, uint32_t offset, uint32_t bytes, void** p1,
                               uint32_t* n1, void** p2, uint32_t* n2);
PlatResult PlatUnlockSoundBuffer(PlatSoundBuffer* b, void* p1, uint32_t n1, void* p2, uint32_t n2);

PlatResult PlatPlaySound(PlatSoundBuffer* b, bool looped);
PlatResult PlatStopSound(PlatSoundBuffer* b);  // keeps the position
PlatResult PlatSetSoundPosition(PlatSoundBuffer* b, uint32_t offset);
PlatResult PlatGetSoundPosition(PlatSoundBuffer* b, uint32_t* playCursor, uint32_t* writeCursor);

// Status bits.
enum PlatSoundStatus : uint32_t { ssPlaying = 0x01, ssLooping = 0x04 };
PlatResult PlatGetSoundStatus(PlatSoundBuffer* b, uint32_t* status);

// Volume in hundredths of a decibel (-10000 silence .. 0), pan -10000 (left)
// .. 10000 (right), frequency in Hz.
PlatResult PlatSetSoundVolume(PlatSoundBuffer* b, int32_t volume);
PlatResult PlatSetSoundPan(PlatSoundBuffer* b, int32_t pan);
PlatResult PlatSetSoundFrequency(PlatSoundBuffer* b, uint32_t hz);
PlatResult PlatGetSoundVolume(PlatSoundBuffer* b, int32_t* volume);
PlatResult PlatGetSoundPan(PlatSoundBuffer* b, int32_t* pan);
PlatResult PlatGetSoundFrequency(PlatSoundBuffer* b, uint32_t* hz);

// Failure injection (tests): the next `count` calls of an operation give `result`.
enum PlatSoundOp {
    soCreateDevice,
    soSetExclusive,
    soCreatePrimary,
    soSetFormat,
    soCreateBuffer,
    soLock,
    soUnlock,
    soPlay,
    soGetPosition,
    soGetStatus,
    soCount
};
void PlatInjectSoundFailure(int op, PlatResult result, int count);

// Tests: the next lock gives at most `bytes` bytes in all (0: no limit).
void PlatInjectShortSoundLock(uint32_t bytes);
// Tests: releases the device and forgets every injected failure.
void PlatResetSound();
