// Echo sounds: registration, intervals and counts by length, the echoes' volumes
// and pans, busy slots and the clear.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/echoes.h"
#include "runtime/random.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

// A sound resource of library 0 with the given index.
ResourceNumber Sound(int32_t index) {
    return MakeResourceNumber(0, rtSound, static_cast<uint32_t>(index));
}

struct Length {
    int32_t sound;
    uint32_t bytes;    // mono 16-bit at 22050 Hz: 44100 bytes a second
    int32_t duration;  // clock units
};
constexpr Length lengths[] = {
    {1, 44100, 65536},    // 1 s
    {2, 8820, 13107},     // 0.2 s
    {3, 39690, 58982},    // 0.9 s
    {4, 35280, 52428},    // 0.8 s
    {5, 132300, 196608},  // 3 s
    {6, 2000, 2972},      // under 0.05 s
};

class Echoes : public SoundTest {
protected:
    // Each sound is played once here so its duration is known and checked before the tests start
    // echoes.
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        for (const Length& l : lengths) fixture.Add(Sound(l.sound), MakeSoundResource(l.bytes));
        // Sounds 10 to 20 are eleven one-second sounds, one more than there are echo slots.
        for (int32_t i = 10; i < 21; i++) fixture.Add(Sound(i), MakeSoundResource(44100));
        // 8-bit mono at 65535 Hz: n bytes last n clock units, so the 0.05 s edge is exact.
        fixture.Add(Sound(7), MakeSoundResource(3277, 65535, 1, true));
        fixture.Add(Sound(8), MakeSoundResource(3276, 65535, 1, true));
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
        // Loading a sound reads the clock: load every one first, then set the clock.
        for (const Length& l : lengths) {
            PlaySoundEffect(Sound(l.sound), 0, -1, 0, soundOnce);
            ASSERT_EQ(lastSoundDuration, l.duration) << l.sound;
        }
        for (int32_t i = 10; i < 21; i++) PlaySoundEffect(Sound(i), 0, -1, 0, soundOnce);
        PlaySoundEffect(Sound(7), 0, -1, 0, soundOnce);
        ASSERT_EQ(lastSoundDuration, 3277);
        PlaySoundEffect(Sound(8), 0, -1, 0, soundOnce);
        ASSERT_EQ(lastSoundDuration, 3276);
        // Every test starts with all echo slots free, whatever the loading plays did.
        for (EchoSlot& slot : echoSlots) slot = {};
        // A fixed random state and shift make the chosen pans the same on every run.
        randomState = 4;
        randomShift = 0;
        gameClock = 100000;
    }
    void TearDown() override {
        for (EchoSlot& slot : echoSlots) slot = {};
        SoundTest::TearDown();
    }
    // Finds the active channel playing the sound. A sound that is not playing returns a shared
    // zeroed channel, so its startTime reads as 0.
    const SoundChannel& ChannelOf(int32_t index) {
        for (int32_t i = 0; i < soundChannelsInUse; i++) {
            if (soundChannels[i].sound == Sound(index)) return soundChannels[i];
        }
        static SoundChannel none{};
        return none;
    }
    // A slot counts as busy while its sound is non-zero.
    static int32_t BusySlots() {
        int32_t busy = 0;
        for (const EchoSlot& slot : echoSlots) busy += slot.sound != 0;
        return busy;
    }
};

TEST_F(Echoes, IntervalAndCountFollowTheLength) {
    struct Case {
        int32_t sound, interval, count;
    } cases[] = {
        {1, 73728, 5}, {2, 14745, 5}, {3, 66354, 5}, {4, 58981, 6}, {5, 221184, 3},
    };
    // The interval is the duration plus an eighth of it: sound 1 lasts 65536, so 65536 + 8192 =
    // 73728. The first play happens at once, so repeatsLeft is one less than the count. The volume
    // step is 3000 / count: 600 for sound 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        StartEcho(Sound(c.sound), 0, 1000);
        EXPECT_EQ(ChannelOf(c.sound).startTime, gameClock);  // played once at once
        const EchoSlot& slot = echoSlots[0];
        EXPECT_EQ(slot.sound, static_cast<int32_t>(Sound(c.sound)));
        EXPECT_EQ(slot.interval, c.interval);
        EXPECT_EQ(slot.repeatsLeft, c.count - 1);
        EXPECT_EQ(slot.volumeStep, 3000 / c.count);
        EXPECT_EQ(slot.nextTime, gameClock + c.interval);
        EXPECT_EQ(slot.pan, 1000);
        ClearEchoes();
    }
}

TEST_F(Echoes, EchoesFadeAtTheirInterval) {
    StartEcho(Sound(1), 0, 0);
    int32_t lastPlay = gameClock;
    int32_t pan = 0;
    // With volume 0 and a step of 600, each echo is 1200 quieter than the one before. The slot's
    // four repeats are used up after -4800.
    for (int32_t volume : {-1200, -2400, -3600, -4800}) {
        SCOPED_TRACE(volume);
        // At exactly nextTime nothing plays; the echo plays one unit later.
        gameClock = lastPlay + 73728;  // not yet: an echo is due after this time
        UpdateEchoes();
        EXPECT_EQ(ChannelOf(1).startTime, lastPlay);
        gameClock++;
        UpdateEchoes();
        const SoundChannel& ch = ChannelOf(1);
        EXPECT_EQ(ch.startTime, gameClock);
        EXPECT_EQ(ch.volume, volume);
        EXPECT_EQ(ch.volumeTarget, volume);  // no volume ramp
        EXPECT_GE(ch.pan, -3000);
        EXPECT_LE(ch.pan, 4000);
        EXPECT_EQ(ch.panTarget, -ch.pan);  // sweeps to the mirrored side
        EXPECT_EQ(echoSlots[0].pan, ch.pan);
        EXPECT_NE(ch.pan, pan);
        pan = ch.pan;
        lastPlay = gameClock;
    }
    EXPECT_EQ(echoSlots[0].sound, 0);  // freed by its last echo
    // The freed slot plays nothing more, however long the clock runs.
    gameClock += 500000;
    UpdateEchoes();
    EXPECT_EQ(ChannelOf(1).startTime, lastPlay);
}

TEST_F(Echoes, QuietSoundsGrowLouder) {
    // With volume -6000 the step is -600, so the first echo comes in 1200 louder at -4800.
    StartEcho(Sound(2), -6000, 0);
    EXPECT_EQ(echoSlots[0].volumeStep, -600);
    gameClock += 14746;
    UpdateEchoes();
    EXPECT_EQ(ChannelOf(2).volume, -4800);
}

TEST_F(Echoes, ShortSoundPlaysOnceWithoutASlot) {
    // Sound 6 lasts 2972 units, under the 3277 threshold: it plays once and takes no slot.
    StartEcho(Sound(6), -100, 0);
    EXPECT_EQ(ChannelOf(6).startTime, gameClock);
    EXPECT_EQ(BusySlots(), 0);
}

TEST_F(Echoes, ASoundOf3277UnitsIsTheShortestEchoed) {
    // Below 3277 clock units (0.05 s) a sound plays once; from 3277 on it echoes:
    // interval 3277 + 3277 div 8 = 3686, and 393216 div 3686 = 106 repeats become 5.
    StartEcho(Sound(8), 0, 0);
    EXPECT_EQ(ChannelOf(8).startTime, gameClock);
    EXPECT_EQ(BusySlots(), 0);
    StartEcho(Sound(7), 0, 0);
    EXPECT_EQ(ChannelOf(7).startTime, gameClock);
    ASSERT_EQ(BusySlots(), 1);
    EXPECT_EQ(echoSlots[0].interval, 3686);
    EXPECT_EQ(echoSlots[0].repeatsLeft, 4);
}

TEST_F(Echoes, AnEchoingSoundIsNotPlayedAgain) {
    // The second start finds the sound already echoing: it is not replayed and takes no second
    // slot.
    StartEcho(Sound(1), 0, 0);
    gameClock += 100;
    StartEcho(Sound(1), -500, 0);
    EXPECT_EQ(ChannelOf(1).startTime, gameClock - 100);
    EXPECT_EQ(BusySlots(), 1);
    EXPECT_EQ(echoSlots[1].sound, 0);
}

TEST_F(Echoes, TenBusySlotsLeaveANewSoundSilent) {
    // Sounds 10 to 19 fill all ten slots.
    for (int32_t i = 10; i < 20; i++) StartEcho(Sound(i), 0, 0);
    EXPECT_EQ(BusySlots(), 10);
    // Sound 20's start time is the one left by the fixture's loading play.
    int32_t played = ChannelOf(20).startTime;
    gameClock += 100;
    StartEcho(Sound(20), 0, 0);
    EXPECT_EQ(ChannelOf(20).startTime, played);
    for (const EchoSlot& slot : echoSlots) EXPECT_NE(slot.sound, static_cast<int32_t>(Sound(20)));
}

TEST_F(Echoes, SlotsSurviveASceneChangeAndTheClearKeepsAllButTheSound) {
    // A scene change set between the starts and the clear does not free the slots.
    StartEcho(Sound(1), -300, 700);
    StartEcho(Sound(2), 0, 0);
    currentScene = 201;
    nextScene = 105;
    EXPECT_EQ(BusySlots(), 2);
    EchoSlot before = echoSlots[0];
    ClearEchoes();
    EXPECT_EQ(BusySlots(), 0);
    const EchoSlot& after = echoSlots[0];
    EXPECT_EQ(after.volume, before.volume);
    EXPECT_EQ(after.volumeStep, before.volumeStep);
    EXPECT_EQ(after.pan, before.pan);
    EXPECT_EQ(after.interval, before.interval);
    EXPECT_EQ(after.nextTime, before.nextTime);
    EXPECT_EQ(after.repeatsLeft, before.repeatsLeft);
    gameClock += 1000000;
    UpdateEchoes();  // cleared slots play nothing
    // The start time is still the one from the first play: no cleared slot played.
    EXPECT_EQ(ChannelOf(1).startTime, gameClock - 1000000);
    currentScene = nextScene = 0;
}

}  // namespace
