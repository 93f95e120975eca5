// Software mixer of the sound buffers.
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint64_t fixedOne = uint64_t{1} << 32;

// One channel of one source frame as a float in -32768..32767.
float SampleAt(const MixVoice& voice, uint32_t frame, int channel) {
    // 8-bit samples are unsigned around 128 and scaled by 256: 0 maps to -32768 and 255 to 32512.
    // 16-bit samples are built byte by byte as little-endian.
    uint32_t align = VoiceBlockAlign(voice);
    uint32_t offset = frame * align + uint32_t(channel) * (voice.bitsPerSample / 8);
    if (voice.bitsPerSample == 8) return float((int(voice.data[offset]) - 128) * 256);
    int16_t s = int16_t(uint16_t(voice.data[offset]) | uint16_t(voice.data[offset + 1]) << 8);
    return float(s);
}

}  // namespace

uint32_t VoiceBlockAlign(const MixVoice& voice) {
    uint32_t align = uint32_t(voice.channels) * (voice.bitsPerSample / 8);
    // A zero align would make the frame math divide by zero, so it counts as 1.
    return align ? align : 1;
}

uint32_t VoiceFrames(const MixVoice& voice) {
    return voice.bytes / VoiceBlockAlign(voice);
}

uint32_t VoiceBytePosition(const MixVoice& voice) {
    // The fractional frame is dropped, so the result is always a frame start.
    return uint32_t(voice.position >> 32) * VoiceBlockAlign(voice);
}

void SetVoiceBytePosition(MixVoice& voice, uint32_t bytePosition) {
    uint32_t frame = bytePosition / VoiceBlockAlign(voice);
    uint32_t frames = VoiceFrames(voice);
    // An offset at or past the last whole frame rewinds to 0.
    voice.position = frame < frames ? uint64_t(frame) << 32 : 0;
}

// For example, with 100 frames, position 99.5 plus a step of 1 becomes 0.5 when looping; a
// one-shot voice stops and goes back to 0. A voice with zero frames stops.
void AdvanceVoice(MixVoice& voice, uint64_t step) {
    if (!voice.playing) return;
    uint64_t end = uint64_t(VoiceFrames(voice)) << 32;
    if (end == 0) {
        voice.playing = false;
        voice.position = 0;
        return;
    }
    uint64_t pos = voice.position + step;
    if (pos < end) {
        voice.position = pos;
    } else if (voice.looping) {
        voice.position = pos % end;
    } else {
        voice.playing = false;
        voice.position = 0;
    }
}

uint64_t VoiceStepForMs(const MixVoice& voice, uint64_t ms) {
    uint64_t whole = ms * voice.frequency;
    // Splitting into whole and remainder keeps whole times 2^32 from overflowing. At 22050 Hz, 1
    // ms gives 22 frames plus 0.05 of a frame.
    return (whole / 1000) * fixedOne + ((whole % 1000) * fixedOne) / 1000;
}

float GainOfLevel(int32_t hundredthsDb) {
    if (hundredthsDb <= -10000) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    // -2000 hundredths is -20 dB, a gain of 0.1.
    return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

void MixVoices(MixVoice* const* voices, int count, int16_t* out, int frames) {
    if (frames <= 0) return;
    // Chunks of 4096 frames fit this per-thread accumulator, so any frame count mixes with no
    // allocation.
    static thread_local float acc[2 * 4096];
    int done = 0;
    while (done < frames) {
        int chunk = std::min(frames - done, 4096);
        std::fill(acc, acc + 2 * chunk, 0.0f);
        for (int v = 0; v < count; v++) {
            MixVoice& voice = *voices[v];
            uint32_t total = VoiceFrames(voice);
            if (!voice.playing || !voice.data || total == 0 || voice.frequency == 0) {
                // A voice with zero frames that is still playing is stopped through AdvanceVoice.
                if (voice.playing && total == 0) AdvanceVoice(voice, 0);
                continue;
            }
            float gain = GainOfLevel(voice.volume);
            // Pan only lowers the opposite side. For example, pan 2000 gives the left side gain
            // 0.1 and leaves the right side full.
            float left = gain * (voice.pan > 0 ? GainOfLevel(-voice.pan) : 1.0f);
            float right = gain * (voice.pan < 0 ? GainOfLevel(voice.pan) : 1.0f);
            // For example, an 11025 Hz voice steps 0.5 source frame per output frame (2^31), and a
            // 44100 Hz voice steps 2.
            uint64_t step = (uint64_t(voice.frequency) << 32) / uint64_t(mixOutputRate);
            bool stereo = voice.channels >= 2;
            for (int i = 0; i < chunk && voice.playing; i++) {
                uint32_t frame = uint32_t(voice.position >> 32);
                float frac = float(uint32_t(voice.position)) / float(fixedOne);
                uint32_t next = frame + 1;
                bool haveNext = true;
                // The last frame blends toward frame 0 only when looping; otherwise it holds its
                // own value.
                if (next >= total) {
                    next = 0;
                    haveNext = voice.looping;
                }
                float l0 = SampleAt(voice, frame, 0);
                float r0 = stereo ? SampleAt(voice, frame, 1) : l0;
                float l1 = haveNext ? SampleAt(voice, next, 0) : l0;
                float r1 = haveNext ? (stereo ? SampleAt(voice, next, 1) : l1) : r0;
                acc[2 * i] += (l0 + (l1 - l0) * frac) * left;
                acc[2 * i + 1] += (r0 + (r1 - r0) * frac) * right;
                AdvanceVoice(voice, step);
            }
        }
        for (int i = 0; i < 2 * chunk; i++) {
            // The sum of the voices is clamped to the 16-bit range before rounding, so loud mixes
            // clip instead of wrapping.
            float s = std::clamp(acc[i], -32768.0f, 32767.0f);
            out[2 * done + i] = int16_t(std::lrint(s));
        }
        done += chunk;
    }
}
