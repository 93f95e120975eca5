// Headless sound buffers: locks at the wrap, play cursors on the virtual clock, status,
// controls and injected device failures.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"

namespace {

class SoundBuffers : public ::testing::Test {
protected:
    // Resets before turning on the virtual clock and pins it at 1000 ticks, so each test starts
    // with a fresh device and a clock that only PlatStepVirtualTicks moves.
    void SetUp() override {
        PlatResetSound();
        PlatUseVirtualClock(true);
        PlatSetVirtualTicks(1000);
        ASSERT_EQ(PlatCreateSoundDevice(), prOk);
    }
    // Puts back the real clock and drops the device, so later tests start clean.
    void TearDown() override {
        PlatResetSound();
        PlatUseVirtualClock(false);
    }
    // 22050 Hz mono 16-bit: 44100 bytes a second, 44.1 bytes a millisecond.
    PlatSoundBuffer* Make(uint32_t bytes, uint16_t channels = 1, uint32_t rate = 22050) {
        // Block align is channels times 2 and the byte rate is the rate times that, so stereo
        // gives 4 bytes a frame and 88200 bytes a second.
        PlatWaveFormat f{channels, rate, 16, uint16_t(channels * 2), rate * channels * 2};
        PlatSoundBuffer* b = nullptr;
        EXPECT_EQ(PlatCreateSoundBuffer(&f, bytes, sbStatic | sbVolume | sbPan | sbFrequency, &b),
                  prOk);
        return b;
    }
    static uint32_t Cursor(PlatSoundBuffer* b) {
        // 12345 is preset so a getter that never writes the play cursor shows up as a wrong value
        // instead of a lucky zero.
        uint32_t play = 12345, write = 0;
        EXPECT_EQ(PlatGetSoundPosition(b, &play, &write), prOk);
        return play;
    }
    static uint32_t Status(PlatSoundBuffer* b) {
        uint32_t s = 99;
        EXPECT_EQ(PlatGetSoundStatus(b, &s), prOk);
        return s;
    }
};

TEST_F(SoundBuffers, LockGivesTwoSpansAtTheWrapAndUnlockStores) {
    PlatSoundBuffer* b = Make(1000);
    void *p1, *p2;
    uint32_t n1, n2;
    // Locking 300 bytes at 900 in a 1000-byte buffer splits at the wrap: 100 bytes from 900 to
    // 999, then 200 from the start.
    ASSERT_EQ(PlatLockSoundBuffer(b, 900, 300, &p1, &n1, &p2, &n2), prOk);
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(n2, 200u);
    std::memset(p1, 0x11, n1);
    std::memset(p2, 0x22, n2);
    ASSERT_EQ(PlatUnlockSoundBuffer(b, p1, n1, p2, n2), prOk);

    // A whole-buffer lock shows both spans landed at their offsets, while bytes 200 to 899, never
    // written, read as zero.
    ASSERT_EQ(PlatLockSoundBuffer(b, 0, 1000, &p1, &n1, &p2, &n2), prOk);
    ASSERT_EQ(n1, 1000u);
    EXPECT_EQ(n2, 0u);
    EXPECT_EQ(p2, nullptr);
    const uint8_t* d = static_cast<const uint8_t*>(p1);
    EXPECT_EQ(d[0], 0x22);
    EXPECT_EQ(d[199], 0x22);
    EXPECT_EQ(d[200], 0);
    EXPECT_EQ(d[899], 0);
    EXPECT_EQ(d[900], 0x11);
    EXPECT_EQ(d[999], 0x11);
    EXPECT_EQ(PlatUnlockSoundBuffer(b, p1, n1, nullptr, 0), prOk);
    // A second unlock of the same lock is refused. An offset equal to the size, or a length past
    // it, is rejected.
    EXPECT_EQ(PlatUnlockSoundBuffer(b, p1, n1, nullptr, 0), prNotLocked);
    EXPECT_EQ(PlatLockSoundBuffer(b, 1000, 10, &p1, &n1, &p2, &n2), prInvalidArgs);
    EXPECT_EQ(PlatLockSoundBuffer(b, 0, 1001, &p1, &n1, &p2, &n2), prInvalidArgs);

    // The injected short lock caps the next lock at 500 bytes across both spans.
    PlatInjectShortSoundLock(500);
    ASSERT_EQ(PlatLockSoundBuffer(b, 0, 1000, &p1, &n1, &p2, &n2), prOk);
    EXPECT_EQ(n1 + n2, 500u);
    PlatUnlockSoundBuffer(b, p1, n1, p2, n2);
}

TEST_F(SoundBuffers, OnceRunsToItsEndThenStartsAgainFromTheStart) {
    PlatSoundBuffer* b = Make(44100);  // 1 s
    ASSERT_EQ(PlatPlaySound(b, false), prOk);
    EXPECT_EQ(Status(b), uint32_t(ssPlaying));
    // At 44100 bytes a second, 500 ms is 22050 bytes; the buffer runs out at exactly 1000 ms, not
    // at 999.
    PlatStepVirtualTicks(500);
    EXPECT_EQ(Cursor(b), 22050u);
    PlatStepVirtualTicks(499);
    EXPECT_EQ(Status(b), uint32_t(ssPlaying));
    PlatStepVirtualTicks(1);
    // Running out stops the buffer and rewinds it, so the 3000 idle ticks leave the cursor at 0
    // and the replay starts over.
    EXPECT_EQ(Status(b), 0u);
    EXPECT_EQ(Cursor(b), 0u);
    PlatStepVirtualTicks(3000);
    ASSERT_EQ(PlatPlaySound(b, false), prOk);
    // 250 ms is 5512.5 frames; the cursor is rounded down to 5512 whole frames of 2 bytes.
    PlatStepVirtualTicks(250);
    EXPECT_EQ(Cursor(b), 11024u);  // 5512.5 frames
}

TEST_F(SoundBuffers, LoopingWrapsAndPlayOnceFinishesThePass) {
    PlatSoundBuffer* b = Make(44100);
    ASSERT_EQ(PlatPlaySound(b, true), prOk);
    // 2250 ms is two full passes and a quarter, so the cursor sits at a quarter second, 11024.
    PlatStepVirtualTicks(2250);
    EXPECT_EQ(Status(b), uint32_t(ssPlaying | ssLooping));
    EXPECT_EQ(Cursor(b), 11024u);
    ASSERT_EQ(PlatPlaySound(b, false), prOk);  // lets the current pass end
    EXPECT_EQ(Status(b), uint32_t(ssPlaying));
    // Clearing the loop leaves 750 ms of the current pass, so 740 ms still plays and 20 more end
    // it.
    PlatStepVirtualTicks(740);
    EXPECT_EQ(Status(b), uint32_t(ssPlaying));
    PlatStepVirtualTicks(20);
    EXPECT_EQ(Status(b), 0u);
}

TEST_F(SoundBuffers, StopKeepsThePositionAndFrequencySetsTheSpeed) {
    PlatSoundBuffer* b = Make(88200, 2);  // 22050 Hz stereo: 88200 bytes a second
    ASSERT_EQ(PlatPlaySound(b, false), prOk);
    // 100 ms of stereo at 88200 bytes a second is 8820 bytes, and stopping holds the cursor there
    // through the 5000 idle ticks.
    PlatStepVirtualTicks(100);
    ASSERT_EQ(PlatStopSound(b), prOk);
    PlatStepVirtualTicks(5000);
    EXPECT_EQ(Cursor(b), 8820u);
    EXPECT_EQ(Status(b), 0u);
    // At 44100 Hz, 100 ms is 4410 frames of 4 bytes, 17640 bytes on from where it stopped.
    ASSERT_EQ(PlatSetSoundFrequency(b, 44100), prOk);
    ASSERT_EQ(PlatPlaySound(b, false), prOk);
    PlatStepVirtualTicks(100);
    EXPECT_EQ(Cursor(b), 8820u + 17640u);
    // 4002 over a 4-byte frame leaves 2, which is dropped to give 4000; 88200 equals the buffer
    // size and is out of range.
    ASSERT_EQ(PlatSetSoundPosition(b, 4002), prOk);  // rounded down to a whole frame
    EXPECT_EQ(Cursor(b), 4000u);
    EXPECT_EQ(PlatSetSoundPosition(b, 88200), prInvalidArgs);
    ASSERT_EQ(PlatSetSoundFrequency(b, 0), prOk);  // back to the recorded rate
    uint32_t hz = 0;
    PlatGetSoundFrequency(b, &hz);
    EXPECT_EQ(hz, 22050u);
}

TEST_F(SoundBuffers, ControlsKeepTheirRanges) {
    PlatSoundBuffer* b = Make(100);
    struct Case {
        int32_t volume, pan;
        PlatResult volumeResult, panResult;
    } cases[] = {
        {0, 0, prOk, prOk},
        {-10000, -10000, prOk, prOk},
        {-10001, 10001, prInvalidArgs, prInvalidArgs},
        {1, 10000, prInvalidArgs, prOk},
    };
    // A rejected value leaves the control as it was, so volume ends at -10000 from the second row
    // and pan at 10000 from the last.
    for (const Case& c : cases) {
        EXPECT_EQ(PlatSetSoundVolume(b, c.volume), c.volumeResult) << c.volume;
        EXPECT_EQ(PlatSetSoundPan(b, c.pan), c.panResult) << c.pan;
    }
    int32_t v = 1, p = 1;
    PlatGetSoundVolume(b, &v);
    PlatGetSoundPan(b, &p);
    EXPECT_EQ(v, -10000);
    EXPECT_EQ(p, 10000);
}

TEST_F(SoundBuffers, InjectedFailuresComeOnceEach) {
    // The reset drops the device SetUp made so the create failure can be tried. An injection with
    // count 1 fails only the next call of that operation.
    PlatResetSound();
    PlatInjectSoundFailure(soCreateDevice, prAllocated, 1);
    EXPECT_EQ(PlatCreateSoundDevice(), prAllocated);
    EXPECT_FALSE(PlatSoundDeviceExists());
    ASSERT_EQ(PlatCreateSoundDevice(), prOk);
    PlatInjectSoundFailure(soSetExclusive, prAllocated, 1);
    EXPECT_EQ(PlatSetSoundExclusive(), prAllocated);
    EXPECT_EQ(PlatSetSoundExclusive(), prOk);
    PlatSoundBuffer* primary = nullptr;
    PlatInjectSoundFailure(soCreatePrimary, prGeneric, 1);
    EXPECT_EQ(PlatCreatePrimarySoundBuffer(&primary), prGeneric);
    EXPECT_EQ(primary, nullptr);
    ASSERT_EQ(PlatCreatePrimarySoundBuffer(&primary), prOk);
    PlatWaveFormat f{2, 22050, 16, 4, 88200};
    PlatInjectSoundFailure(soSetFormat, prGeneric, 1);
    EXPECT_EQ(PlatSetSoundFormat(primary, &f), prGeneric);
    EXPECT_EQ(PlatPlaySound(primary, true), prOk);
    PlatSoundBuffer* b = nullptr;
    PlatInjectSoundFailure(soCreateBuffer, prOutOfMemory, 1);
    EXPECT_EQ(PlatCreateSoundBuffer(&f, 400, sbStatic, &b), prOutOfMemory);
    ASSERT_EQ(PlatCreateSoundBuffer(&f, 400, sbStatic, &b), prOk);
    // Three operations armed at once each fail once on their own, and the fourth call shows the
    // status failure was used up.
    for (int op : {soPlay, soGetPosition, soGetStatus}) {
        PlatInjectSoundFailure(op, prBufferLost, 1);
    }
    uint32_t value;
    EXPECT_EQ(PlatPlaySound(b, false), prBufferLost);
    EXPECT_EQ(PlatGetSoundPosition(b, &value, nullptr), prBufferLost);
    EXPECT_EQ(PlatGetSoundStatus(b, &value), prBufferLost);
    EXPECT_EQ(PlatGetSoundStatus(b, &value), prOk);
    PlatReleaseSoundDevice();
    EXPECT_FALSE(PlatSoundDeviceExists());
    EXPECT_EQ(PlatCreatePrimarySoundBuffer(&primary), prInvalidArgs);
}

}  // namespace

namespace {

// A stand-in for the SDL audio device: the test pulls the mix itself.
int audioOpens = 0, audioCloses = 0;
bool audioOpenResult = true;
// Counts opens and closes and returns audioOpenResult, so a test can open the device without real
// audio and make it fail on demand.
PlatBackendHooks FakeAudio() {
    PlatBackendHooks hooks{};
    hooks.name = "fake audio";
    hooks.openAudio = [] {
        audioOpens++;
        return audioOpenResult;
    };
    hooks.closeAudio = [] { audioCloses++; };
    return hooks;
}

class SoundDeviceMix : public ::testing::Test {
protected:
    void SetUp() override {
        PlatResetSound();
        PlatUseVirtualClock(true);
        // The hooks are saved here and restored in TearDown; the hooks member outlives the pointer
        // installed to it.
        saved = platBackendHooks;
        hooks = FakeAudio();
        platBackendHooks = &hooks;
        audioOpens = audioCloses = 0;
        audioOpenResult = true;
    }
    void TearDown() override {
        PlatResetSound();
        platBackendHooks = saved;
        PlatUseVirtualClock(false);
    }
    // 22050 Hz mono 16-bit samples 1000, 2000, 3000, 4000.
    static PlatSoundBuffer* Ramp() {
        PlatWaveFormat f{1, 22050, 16, 2, 44100};
        PlatSoundBuffer* b = nullptr;
        EXPECT_EQ(PlatCreateSoundBuffer(&f, 8, sbStatic | sbVolume | sbPan, &b), prOk);
        void *p1, *p2;
        uint32_t n1, n2;
        EXPECT_EQ(PlatLockSoundBuffer(b, 0, 8, &p1, &n1, &p2, &n2), prOk);
        int16_t samples[4] = {1000, 2000, 3000, 4000};
        std::memcpy(p1, samples, 8);
        PlatUnlockSoundBuffer(b, p1, n1, p2, n2);
        return b;
    }
    static std::vector<int16_t> Left(int frames) {
        // The device mix writes interleaved stereo, two values a frame, and only the even, left
        // values are kept.
        std::vector<int16_t> out(size_t(frames) * 2);
        PlatMixSoundDevice(out.data(), frames);
        std::vector<int16_t> left;
        for (int i = 0; i < frames; i++) left.push_back(out[size_t(i) * 2]);
        return left;
    }
    const PlatBackendHooks* saved = nullptr;
    PlatBackendHooks hooks{};
};

TEST_F(SoundDeviceMix, CallbackMovesTheCursorsNotTheClock) {
    ASSERT_EQ(PlatCreateSoundDevice(), prOk);
    EXPECT_EQ(audioOpens, 1);
    PlatSoundBuffer* b = Ramp();
    ASSERT_EQ(PlatPlaySound(b, true), prOk);
    // Looping over four frames, six mixed frames wrap once and leave the next frame at 2, which is
    // byte 4.
    EXPECT_EQ(Left(6), (std::vector<int16_t>{1000, 2000, 3000, 4000, 1000, 2000}));
    PlatStepVirtualTicks(1000);  // the clock does not move a mixed buffer
    uint32_t play = 99;
    PlatGetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(play, 4u);
    ASSERT_EQ(PlatPlaySound(b, false), prOk);  // finish the pass, then stop
    EXPECT_EQ(Left(4), (std::vector<int16_t>{3000, 4000, 0, 0}));
    uint32_t status = 9;
    PlatGetSoundStatus(b, &status);
    EXPECT_EQ(status, 0u);
    // -600 scales by about 0.501 and full right pan silences the left, so frame 0 gives about 501
    // on the right and frame 3 about 2005.
    ASSERT_EQ(PlatSetSoundVolume(b, -600), prOk);
    ASSERT_EQ(PlatSetSoundPan(b, 10000), prOk);
    ASSERT_EQ(PlatPlaySound(b, false), prOk);  // again from the start, right side only
    std::vector<int16_t> out(8);
    PlatMixSoundDevice(out.data(), 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1], 501, 1);
    EXPECT_NEAR(out[7], 2005, 1);
    PlatReleaseSoundDevice();
    EXPECT_EQ(audioCloses, 1);
}

TEST_F(SoundDeviceMix, DeviceThatWillNotOpenIsNoDriver) {
    // A device that will not open is reported as no driver and leaves no device behind.
    audioOpenResult = false;
    EXPECT_EQ(PlatCreateSoundDevice(), prNoDriver);
    EXPECT_FALSE(PlatSoundDeviceExists());
}

}  // namespace
