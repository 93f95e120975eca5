// The software mixer, without a device: volume, pan, resampling, looping and run-out.
#include "platform/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Writes each sample low byte first, the little-endian 16-bit layout the mixer reads.
std::vector<uint8_t> Mono16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(uint8_t(uint16_t(s) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return bytes;
}

// The voice is set to 22050 Hz, where the cases show one source frame taken per output frame.
MixVoice VoiceOf(const std::vector<uint8_t>& pcm, uint16_t channels = 1, uint16_t bits = 16) {
    MixVoice v;
    v.data = pcm.data();
    v.bytes = uint32_t(pcm.size());
    v.channels = channels;
    v.bitsPerSample = bits;
    v.frequency = 22050;
    v.playing = true;
    return v;
}

std::vector<int16_t> Mix(std::vector<MixVoice*> voices, int frames) {
    // The interleaved stereo output is prefilled with 12345, so any slot the mixer failed to write
    // would stand out.
    std::vector<int16_t> out(size_t(2 * frames), 12345);
    MixVoices(voices.data(), int(voices.size()), out.data(), frames);
    return out;
}

TEST(SoundMixer, VolumeAndPanScaleEachSide) {
    std::vector<uint8_t> pcm = Mono16(std::vector<int16_t>(8, 10000));
    struct Case {
        int32_t volume, pan;
        int left, right;
    } cases[] = {
        {0, 0, 10000, 10000},     {-600, 0, 5012, 5012}, {-10000, 0, 0, 0},
        {0, -10000, 10000, 0},    {0, 10000, 0, 10000},  {0, 2000, 1000, 10000},
        {-2000, -4000, 1000, 10}, {-11111, 0, 0, 0},
    };
    // The cases show hundredths of a decibel: -2000 scales by 0.1 and -600 by about 0.501. Pan
    // cuts only the far side, so -2000 volume with -4000 pan gives left 1000 and right 10.
    // Anything below -10000 is silence.
    for (const Case& c : cases) {
        MixVoice v = VoiceOf(pcm);
        v.volume = c.volume;
        v.pan = c.pan;
        std::vector<int16_t> out = Mix({&v}, 4);
        EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    }
}

TEST(SoundMixer, VoicesAddAndClip) {
    std::vector<uint8_t> a = Mono16(std::vector<int16_t>(4, 20000));
    std::vector<uint8_t> b = Mono16(std::vector<int16_t>(4, -3000));
    MixVoice va = VoiceOf(a), vb = VoiceOf(b), vc = VoiceOf(a);
    // 20000 plus -3000 makes 17000, while two voices of 20000 reach 40000 and clip to 32767.
    EXPECT_EQ(Mix({&va, &vb}, 1)[0], 17000);
    va.position = vb.position = 0;
    EXPECT_EQ(Mix({&va, &vc}, 1)[0], 32767);
    MixVoice stopped = VoiceOf(a);
    stopped.playing = false;
    // A voice that is not playing writes zeros and does not advance.
    std::vector<int16_t> silent = Mix({&stopped}, 2);
    EXPECT_EQ(silent, std::vector<int16_t>(4, 0));
    EXPECT_EQ(stopped.position, 0u);
}

TEST(SoundMixer, EightBitStereoKeepsItsSides) {
    std::vector<uint8_t> pcm = {128 + 10, 128 - 20, 128 + 10, 128 - 20};
    MixVoice v = VoiceOf(pcm, 2, 8);
    std::vector<int16_t> out = Mix({&v}, 1);
    // 8-bit samples are unsigned around 128 and widened by 256, with each channel kept on its own
    // side.
    EXPECT_EQ(out[0], 10 * 256);
    EXPECT_EQ(out[1], -20 * 256);
}

TEST(SoundMixer, ResamplesByFrequency) {
    std::vector<uint8_t> pcm = Mono16({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
    MixVoice half = VoiceOf(pcm);
    half.frequency = 11025;
    // Half the rate takes half a source frame per output frame and interpolates: 0, 500, 1000,
    // 1500, ending at byte 4.
    std::vector<int16_t> out = Mix({&half}, 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 500);
    EXPECT_EQ(out[4], 1000);
    EXPECT_EQ(out[6], 1500);
    EXPECT_EQ(VoiceBytePosition(half), 4u);

    MixVoice twice = VoiceOf(pcm);
    twice.frequency = 44100;
    // Twice the rate skips every other frame, giving samples 0, 2 and 4, then byte 12 after six
    // source frames.
    out = Mix({&twice}, 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 2000);
    EXPECT_EQ(out[4], 4000);
    EXPECT_EQ(VoiceBytePosition(twice), 12u);
}

TEST(SoundMixer, OnceStopsAtTheEndAndRewinds) {
    std::vector<uint8_t> pcm = Mono16({100, 200, 300, 400});
    MixVoice v = VoiceOf(pcm);
    // The voice runs out after four frames: the rest is silence, and it stops and rewinds to 0.
    std::vector<int16_t> out = Mix({&v}, 6);
    std::vector<int16_t> left;
    for (int i = 0; i < 6; i++) left.push_back(out[2 * i]);
    EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 0, 0}));
    EXPECT_FALSE(v.playing);
    EXPECT_EQ(v.position, 0u);
}

TEST(SoundMixer, LoopingWrapsAndPlayOnceEndsThePass) {
    std::vector<uint8_t> pcm = Mono16({100, 200, 300, 400});
    MixVoice v = VoiceOf(pcm);
    v.looping = true;
    // Ten frames over a four-frame loop make two and a half passes, which leaves the next frame at
    // 2, byte 4.
    std::vector<int16_t> out = Mix({&v}, 10);
    std::vector<int16_t> left;
    for (int i = 0; i < 10; i++) left.push_back(out[2 * i]);
    EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 100, 200, 300, 400, 100, 200}));
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(VoiceBytePosition(v), 4u);

    // Asked to play once while looping: the current pass runs out, then it stops.
    v.looping = false;
    out = Mix({&v}, 4);
    EXPECT_EQ(out[0], 300);
    EXPECT_EQ(out[2], 400);
    EXPECT_EQ(out[4], 0);
    EXPECT_FALSE(v.playing);
}

TEST(SoundMixer, AdvanceFollowsMilliseconds) {
    std::vector<uint8_t> pcm(88200, 0);  // 2 s of 22050 Hz mono 16-bit
    MixVoice v = VoiceOf(pcm);
    // 1000 ms at 22050 Hz is 22050 frames, or 44100 bytes. 1 ms is 22.05 frames, which moves the
    // byte position by 22 whole frames, 44 bytes.
    AdvanceVoice(v, VoiceStepForMs(v, 1000));
    EXPECT_EQ(VoiceBytePosition(v), 44100u);
    AdvanceVoice(v, VoiceStepForMs(v, 1));
    EXPECT_EQ(VoiceBytePosition(v), 44144u);  // 22.05 frames
    // Another second would reach 88244 bytes, past the 88200 end, so the non-looping voice stops
    // and rewinds.
    AdvanceVoice(v, VoiceStepForMs(v, 1000));
    EXPECT_FALSE(v.playing);
    EXPECT_EQ(v.position, 0u);

    v.playing = v.looping = true;
    // Looping from 0, 2500 ms wraps the 2 s buffer once and lands half a second in.
    AdvanceVoice(v, VoiceStepForMs(v, 2500));
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(VoiceBytePosition(v), 22050u);
}

}  // namespace
