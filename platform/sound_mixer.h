// Software mixer of the sound buffers: every playing voice into 22050 Hz 16-bit stereo.
// Pure code, shared by both backends: the SDL callback mixes with it, the headless
// backend only moves the play positions along the clock with AdvanceVoice.
#pragma once
#include <cstdint>

constexpr int32_t mixOutputRate = 22050;

// One sound buffer as the mixer sees it. Positions are in sample frames, 32.32 fixed point.
struct MixVoice {
    const uint8_t* data = nullptr;  // PCM bytes, interleaved by channel
    uint32_t bytes = 0;             // buffer length in bytes
    uint16_t channels = 1;          // 1 or 2
    uint16_t bitsPerSample = 16;    // 8 (unsigned) or 16 (signed little-endian)
    uint32_t frequency = 22050;     // playback rate in Hz
    int32_t volume = 0;             // hundredths of a decibel, -10000..0
    int32_t pan = 0;                // -10000 (left only) .. 10000 (right only)
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;
};

// Bytes of one sample frame, and whole frames in the voice.
uint32_t VoiceBlockAlign(const MixVoice& voice);
uint32_t VoiceFrames(const MixVoice& voice);

// The play position in bytes (always below the buffer length).
uint32_t VoiceBytePosition(const MixVoice& voice);
void SetVoiceBytePosition(MixVoice& voice, uint32_t bytePosition);

// Moves a playing voice on by `step` (32.32 source frames): a looping voice wraps, a voice
// playing once stops at its end and rewinds to the start.
void AdvanceVoice(MixVoice& voice, uint64_t step);

// Source frames (32.32) that a voice plays in `ms` milliseconds.
uint64_t VoiceStepForMs(const MixVoice& voice, uint64_t ms);

// Linear gain of a level in hundredths of a decibel (-10000 and below is silence).
float GainOfLevel(int32_t hundredthsDb);

// Mixes `frames` stereo frames of every playing voice into `out` (overwritten, interleaved
// left/right), resampling each voice from its frequency and applying volume and pan.
void MixVoices(MixVoice* const* voices, int count, int16_t* out, int frames);

// ---- The device's buffers as a real-time audio device hears them.

// Mixes every playing buffer of the sound device into `frames` stereo frames (the SDL
// audio callback), moving their play cursors.
void PlatMixSoundDevice(int16_t* out, int frames);

// The SDL audio device (22050 Hz, 16-bit stereo, its callback mixing the buffers). The SDL
// backend puts these in its openAudio and closeAudio hooks; without SDL they do nothing
// and opening fails.
bool PlatSdlOpenAudio();
void PlatSdlCloseAudio();
