// The 32 effect channels: PlaySoundEffect's loop modes and options, channel choice,
// durations, status, ramps, held-back starts and the fatal messages.
#include <gtest/gtest.h>

#include <string>

#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

ResourceNumber Sound(int index) {
    return MakeResourceNumber(0, rtSound, uint32_t(index));
}

// Sounds 1-40: 100 ms of 22050 Hz mono 16-bit (4410 bytes); 50: 2 s; 51: 10 ms (441 bytes).
class SoundChannels : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        for (int i = 1; i <= 40; i++)
            fixture.Add(Sound(i), MakeSoundResource(4410, 22050, 1, false, uint32_t(i)));
        fixture.Add(Sound(50), MakeSoundResource(88200));
        fixture.Add(Sound(51), MakeSoundResource(441));
        fixture.Add(Sound(60), MakeSoundResource(88200, 22050, 2));
        fixture.Add(Sound(61), MakeSoundResource(44100, 22050, 1, true));
        fixture.Add(Sound(62), MakeSoundResource(11025, 11025, 1, true));
        std::vector<uint8_t> bad = MakeSoundResource(100);
        bad[2] = 2;  // not PCM
        fixture.Add(Sound(70), bad);
        fixture.Add(Sound(71), MakeSoundResource(1));
        std::vector<uint8_t> cut = MakeSoundResource(100);
        cut.resize(60);  // header says 100 PCM bytes, 44 follow
        fixture.Add(Sound(72), cut);
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
    }
    static void Play(int index, int32_t loop, int32_t volume = soundUnchanged,
                     int32_t pan = soundUnchanged) {
        PlaySoundEffect(Sound(index), volume, -1, pan, loop);
    }
    static int ChannelOf(int index) {
        for (int i = 0; i < soundChannelsInUse; i++) {
            if (soundChannels[i].sound == Sound(index)) return i;
        }
        return -1;
    }
    static uint32_t Cursor(int index) {
        uint32_t play = 0;
        PlatGetSoundPosition(soundChannels[ChannelOf(index)].buffer, &play, nullptr);
        return play;
    }
    static int32_t Volume(int index) {
        int32_t v = 1;
        PlatGetSoundVolume(soundChannels[ChannelOf(index)].buffer, &v);
        return v;
    }
    static int32_t Pan(int index) {
        int32_t p = 1;
        PlatGetSoundPan(soundChannels[ChannelOf(index)].buffer, &p);
        return p;
    }
};

TEST_F(SoundChannels, DurationIsTheLengthInClockUnits) {
    struct Case {
        int sound;
        int32_t duration;
    } cases[] = {{50, 131072}, {60, 65536}, {61, 131072}, {62, 65536}, {1, 6553}};
    for (const Case& c : cases) {
        Play(c.sound, 0);
        EXPECT_EQ(lastSoundDuration, c.duration) << c.sound;
        Play(c.sound, -1);  // a repeated request reports the same
        EXPECT_EQ(lastSoundDuration, c.duration) << c.sound;
    }
}

TEST_F(SoundChannels, SameSoundReusesItsChannelAndBuffer) {
    gameClock = 5000;
    Play(50, 0);
    PlatSoundBuffer* buffer = soundChannels[0].buffer;
    gameClock = 7000;
    Play(50, 0, -600);
    EXPECT_EQ(soundChannelsInUse, 1);
    EXPECT_EQ(soundChannels[0].buffer, buffer);
    EXPECT_EQ(soundChannels[0].startTime, 7000);
    EXPECT_EQ(Volume(50), -600);
}

TEST_F(SoundChannels, ThirtyThirdSoundTakesTheEarliestIdleChannel) {
    // Each load holds the game clock one unit on, so the start times rise with i.
    for (int i = 1; i <= 32; i++) Play(i, i == 5 ? 1 : 0);  // sound 5 keeps looping
    EXPECT_LT(soundChannels[1].startTime, soundChannels[2].startTime);
    Play(1, -1);  // only parameters, but a fresh start time
    EXPECT_GE(soundChannels[0].startTime, soundChannels[31].startTime);
    PlatStepVirtualTicks(200);  // every one-shot has ended
    Play(33, 0);
    EXPECT_EQ(soundChannelsInUse, 32);
    EXPECT_EQ(ChannelOf(2), -1);  // index 1, started earliest among the idle ones
    EXPECT_EQ(soundChannels[1].sound, Sound(33));
    EXPECT_EQ(GetSoundStatus(Sound(33)), 1);
    EXPECT_EQ(GetSoundStatus(Sound(5)), 2);
    EXPECT_EQ(lastSoundDuration, 6553);
}

TEST_F(SoundChannels, AllThirtyTwoPlayingDropsTheRequest) {
    for (int i = 1; i <= 32; i++) Play(i, 1);
    Play(33, 0);
    EXPECT_EQ(lastSoundDuration, -1);
    EXPECT_EQ(ChannelOf(33), -1);
    for (int i = 1; i <= 32; i++) EXPECT_EQ(soundChannels[i - 1].sound, Sound(i));
}

TEST_F(SoundChannels, LoopModes) {
    Play(50, 1);
    PlatStepVirtualTicks(500);
    uint32_t cursor = Cursor(50);
    EXPECT_EQ(cursor, 22050u);
    Play(50, 1);  // same loop value: not restarted
    EXPECT_EQ(Cursor(50), cursor);
    EXPECT_EQ(GetSoundStatus(Sound(50)), 2);
    Play(50, 0);  // the loop runs out after the current pass
    EXPECT_EQ(GetSoundStatus(Sound(50)), 1);
    PlatStepVirtualTicks(1400);
    EXPECT_EQ(GetSoundStatus(Sound(50)), 1);
    PlatStepVirtualTicks(200);
    EXPECT_EQ(GetSoundStatus(Sound(50)), 0);
    Play(50, 0);  // from the start once the play has ended
    PlatStepVirtualTicks(100);
    EXPECT_EQ(Cursor(50), 4410u);
    Play(50, 0);  // still playing: goes on
    EXPECT_EQ(Cursor(50), 4410u);
    nextSoundRewind = 1;
    Play(50, 0);
    EXPECT_EQ(Cursor(50), 0u);

    Play(50, 2);  // stop and rewind
    EXPECT_EQ(GetSoundStatus(Sound(50)), 0);
    EXPECT_EQ(Cursor(50), 0u);
    Play(40, 2);  // never played: loaded, left stopped
    EXPECT_NE(ChannelOf(40), -1);
    EXPECT_EQ(GetSoundStatus(Sound(40)), 0);

    Play(1, 1);
    Play(2, 0);
    Play(0, 4);  // stops every looping channel
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(GetSoundStatus(Sound(2)), 1);
    Play(1, 1);  // a looping ambience asked for again after a stop-all (film, load) plays
    EXPECT_EQ(GetSoundStatus(Sound(1)), 2);
    Play(0, 4);
    Play(0, 3);  // releases every channel
    EXPECT_EQ(soundChannelsInUse, 0);
    for (const SoundChannel& ch : soundChannels) {
        EXPECT_EQ(ch.buffer, nullptr);
        EXPECT_EQ(ch.sound, 0u);
    }
}

TEST_F(SoundChannels, VolumeFrequencyAndPan) {
    Play(50, 0, -600, -2000);
    EXPECT_EQ(Volume(50), -600);
    EXPECT_EQ(Pan(50), -2000);
    Play(50, -1, soundUnchanged, soundUnchanged);  // kept
    EXPECT_EQ(Volume(50), -600);
    EXPECT_EQ(Pan(50), -2000);
    soundVolume = -3000;
    Play(50, -1, -8000);
    EXPECT_EQ(Volume(50), -10000);  // the sum is clamped
    Play(50, -1, -10000);
    EXPECT_EQ(Volume(50), -10000);
    PlaySoundEffect(Sound(50), soundUnchanged, 44100, soundUnchanged, -1);
    uint32_t hz = 0;
    PlatGetSoundFrequency(soundChannels[0].buffer, &hz);
    EXPECT_EQ(hz, 44100u);
    PlaySoundEffect(Sound(50), soundUnchanged, 0, soundUnchanged, -1);  // 0: unchanged
    PlatGetSoundFrequency(soundChannels[0].buffer, &hz);
    EXPECT_EQ(hz, 44100u);
    soundVolume = -500;  // applied to the channels at the next request
    Play(50, -1, 0);
    EXPECT_EQ(Volume(50), -500);
}

// A volume of -10000 (silence) is still a volume; only one below it leaves the channel's.
TEST_F(SoundChannels, VolumeDownToMinus10000IsSetBelowItIsKept) {
    struct Case {
        int32_t request, kept;
    } cases[] = {{-600, -600},   {-10000, -10000}, {-400, -400},     {-10001, -400},
                 {-11111, -400}, {-9999, -9999},   {-10000, -10000}, {0, 0}};
    for (const Case& c : cases) {
        Play(50, -1, c.request);
        EXPECT_EQ(soundChannels[ChannelOf(50)].volume, c.kept) << c.request;
        EXPECT_EQ(Volume(50), c.kept) << c.request;
    }
}

TEST_F(SoundChannels, RampsFollowThePlayPosition) {
    soundVolume = -500;
    nextSoundVolumeTarget = -2000;
    nextSoundPanTarget = 10000;
    Play(50, 0, 0, 0);
    EXPECT_EQ(channelRampPending, 1);
    PlatStepVirtualTicks(1000);  // half way
    RunSoundService();
    EXPECT_EQ(Volume(50), -1500);
    EXPECT_EQ(Pan(50), 5000);
    EXPECT_EQ(soundChannels[0].volume, 0);  // the channel keeps its starting values
    EXPECT_EQ(channelRampPending, 1);
    PlatStepVirtualTicks(500);
    RunSoundService();
    EXPECT_EQ(Volume(50), -2000);
    EXPECT_EQ(Pan(50), 7500);
    PlatStepVirtualTicks(600);  // ended: the ramp stops where it stands
    RunSoundService();
    EXPECT_EQ(soundChannels[0].volumeTarget, soundUnchanged);
    EXPECT_EQ(soundChannels[0].panTarget, soundUnchanged);
    EXPECT_EQ(channelRampPending, 0);
}

TEST_F(SoundChannels, HeldBackSoundStartsNearTheEndOfTheOther) {
    Play(50, 0);
    nextSoundWaitFor = Sound(50);
    Play(1, 0);
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    nextSoundWaitFor = Sound(39);  // no channel holds it: never starts
    Play(2, 0);
    PlatStepVirtualTicks(1970);  // 10 ms before the 20 ms mark
    RunSoundService();
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(channelRampPending, 1);
    PlatStepVirtualTicks(11);
    RunSoundService();
    EXPECT_EQ(GetSoundStatus(Sound(1)), 1);
    EXPECT_EQ(soundChannels[ChannelOf(1)].waitFor, 0u);
    PlatStepVirtualTicks(1000);
    RunSoundService();
    EXPECT_EQ(GetSoundStatus(Sound(2)), 0);
    EXPECT_EQ(soundChannels[ChannelOf(2)].waitFor, Sound(39));
}

TEST_F(SoundChannels, SoundShorterThanTwentyMsStillEndsItsWaiters) {
    Play(51, 0);
    EXPECT_EQ(soundChannels[0].nearEnd, 0u);
    EXPECT_EQ(lastSoundDuration, 655);
    nextSoundWaitFor = Sound(51);
    Play(1, 0);
    RunSoundService();  // the short sound counts as ending at once
    EXPECT_EQ(GetSoundStatus(Sound(1)), 1);
    PlatStepVirtualTicks(20);
    EXPECT_EQ(GetSoundStatus(Sound(51)), 0);
    Play(51, 0);  // starts again from the start
    EXPECT_EQ(GetSoundStatus(Sound(51)), 1);
}

// In demo time a script hears a sound on the game's ticks, whatever the device's cursor does:
// played once for its length (shorter at a higher frequency), looped until stopped, and held
// back until the frame its awaited sound is over.
TEST_F(SoundChannels, InDemoTimeASoundIsHeardOnTheGamesTicks) {
    SetDemoClock(true);
    SetSoundDemoTime(true);
    // One frame: the host's audio moves on `hostMs`, demo time on `demoMs`.
    auto frame = [](uint32_t demoMs, uint32_t hostMs) {
        PlatStepVirtualTicks(hostMs);
        StepDemoClock(demoMs);
        RunSoundService();  // the sound thread's pass
        RunDemoSoundPass();
    };
    Play(1, 0);   // 100 ms
    Play(61, 1);  // 1 s, looped
    Play(2, 0);   // 100 ms, and sound 3 after it
    nextSoundWaitFor = Sound(2);
    Play(3, 0);
    PlaySoundEffect(Sound(50), soundUnchanged, 44100, soundUnchanged, 0);  // 2 s at twice its rate
    struct Step {
        uint32_t demoMs, hostMs;
        int32_t sound1, sound2, sound3, sound50, sound61;
    } steps[] = {
        {60, 500, 1, 1, 0, 1, 2},  // the device has played 1, 2 and 3 through
        {60, 10, 0, 0, 1, 1, 2},   // 120: 3 from this frame
        {90, 10, 0, 0, 1, 1, 2},   // 210
        {20, 10, 0, 0, 0, 1, 2},   // 230
        {760, 0, 0, 0, 0, 1, 2},   // 990
        {20, 0, 0, 0, 0, 0, 2},    // 1010
    };
    for (const Step& s : steps) {
        frame(s.demoMs, s.hostMs);
        SCOPED_TRACE(GameTickCount());
        EXPECT_EQ(GetSoundStatus(Sound(1)), s.sound1);
        EXPECT_EQ(GetSoundStatus(Sound(2)), s.sound2);
        EXPECT_EQ(GetSoundStatus(Sound(3)), s.sound3);
        EXPECT_EQ(GetSoundStatus(Sound(50)), s.sound50);
        EXPECT_EQ(GetSoundStatus(Sound(61)), s.sound61);
    }
    PlaySoundEffect(0, 0, -1, 0, soundStopLooping);
    EXPECT_EQ(GetSoundStatus(Sound(61)), 0);
    SetSoundDemoTime(false);
    ResetDemoClock();
}

TEST_F(SoundChannels, OneShotOptionsAreGoneAfterAnyCall) {
    auto setOptions = [] {
        nextSoundPanTarget = 0;
        nextSoundVolumeTarget = -100;
        nextSoundWaitFor = Sound(3);
        nextSoundRewind = 1;
    };
    auto gone = [] {
        return nextSoundPanTarget == soundUnchanged && nextSoundVolumeTarget == soundUnchanged &&
               nextSoundWaitFor == 0 && nextSoundRewind == 0;
    };
    setOptions();
    Play(0, 3);
    EXPECT_TRUE(gone());
    setOptions();
    PlaySoundEffect(MakeResourceNumber(1, 7, 3), 0, -1, 0, 0);
    EXPECT_TRUE(gone());
    setOptions();
    Play(0, 0);
    EXPECT_TRUE(gone());
    soundAvailable = 0;
    setOptions();
    Play(1, 0);
    EXPECT_TRUE(gone());
    EXPECT_EQ(lastSoundDuration, -1);
    EXPECT_EQ(soundChannelsInUse, 0);
}

TEST_F(SoundChannels, BadRequestsAreFatalOrDropped) {
    struct Case {
        ResourceNumber sound;
        int op;
        PlatResult result;
        std::string message;  // "" = dropped without a message
    } cases[] = {
        {MakeResourceNumber(1, 7, 3), soCount, prOk, "playResSound: resType <> rtSound (1.7.3)"},
        {Sound(70), soCount, prOk, "Invalid Sound Format"},
        {Sound(72), soCount, prOk, "Invalid Sound Format"},
        {Sound(71), soCount, prOk, ""},
        {Sound(1), soCreateBuffer, prOutOfMemory, ""},
        {Sound(2), soCreateBuffer, prGeneric, "Create Sound Buffer Failed (80004005)\n"},
        {Sound(3), soLock, prBufferLost, "Lock Sound Buffer Failed (88780096)\n"},
        {Sound(4), soUnlock, prGeneric, "Unlock Sound Buffer Failed (80004005)\n"},
    };
    for (const Case& c : cases) {
        size_t logSize = ErrorLog().size();
        if (c.op != soCount) PlatInjectSoundFailure(c.op, c.result, 1);
        PlaySoundEffect(c.sound, 0, -1, 0, 0);
        EXPECT_EQ(lastSoundDuration, -1);
        EXPECT_EQ(GetSoundStatus(c.sound), 0);
        std::string added = ErrorLog().substr(logSize);
        if (c.message.empty()) {
            EXPECT_EQ(added, "") << c.sound;
        } else {
            EXPECT_NE(added.find(c.message), std::string::npos) << added;
        }
    }
    // The failed fills left no buffer behind; the next sound still plays.
    Play(5, 0);
    EXPECT_EQ(GetSoundStatus(Sound(5)), 1);
}

TEST_F(SoundChannels, StatusOfUnknownOrUnreadableChannels) {
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(GetSoundStatus(0), 0);
    Play(1, 0);
    PlatInjectSoundFailure(soGetStatus, prBufferLost, 1);
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(GetSoundStatus(Sound(1)), 1);
}

}  // namespace
