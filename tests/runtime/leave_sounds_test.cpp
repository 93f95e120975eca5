// The sound steps of the scene switches: ambience, stop, run out.
#include <gtest/gtest.h>

#include "engine/devices.h"
#include "engine/sound.h"
#include "platform/sound.h"
#include "runtime/scene_registry.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

// Sounds 1 to 3 of resource group 401, each installed by the fixture below with the data from
// MakeSoundResource(88200).
ResourceNumber Sound(int index) {
    return MakeResourceNumber(401, rtSound, uint32_t(index));
}

class SceneSoundsTest : public SoundTest {
protected:
    // The sound layer is started only after the resources are installed, so that the three sounds
    // can be found when they are played.
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        for (int i = 1; i <= 3; i++) fixture.Add(Sound(i), MakeSoundResource(88200));
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
    }
    // Returns the first channel whose sound matches, or null when the sound never got a channel.
    static const SoundChannel* Channel(int index) {
        for (int i = 0; i < soundChannelsInUse; i++)
            if (soundChannels[i].sound == Sound(index)) return &soundChannels[i];
        return nullptr;
    }
    // Reads the level from the platform buffer; it dereferences Channel, so call it only for a
    // sound that has been started.
    static int32_t Volume(int index) {
        int32_t v = 1;
        PlatGetSoundVolume(Channel(index)->buffer, &v);
        return v;
    }
};

// An ambient sound is reported with status 2 and plays at level 0 unless a level such as -322 is
// given.
TEST_F(SceneSoundsTest, AmbienceLoopsAtItsLevel) {
    StartAmbientSound(Sound(1));
    EXPECT_EQ(GetSoundStatus(Sound(1)), 2);
    EXPECT_EQ(Volume(1), 0);
    StartAmbientSound(Sound(2), -322);
    EXPECT_EQ(GetSoundStatus(Sound(2)), 2);
    EXPECT_EQ(Volume(2), -322);
}

// Stopping gives status 0 and loop state 2, as the checks below show.
TEST_F(SceneSoundsTest, StopRewinds) {
    StartAmbientSound(Sound(1));
    StopSceneSound(Sound(1));
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(Channel(1)->loopState, 2);  // loop 2: stopped and rewound
}

// A sound that never played gets no channel and leaves nextSoundVolumeTarget alone; a playing one
// switches to a single pass with a fade target of -3000, and a stopped one keeps its loop state 2.
TEST_F(SceneSoundsTest, RunOutOnlyOfAPlayingSound) {
    RunOutSceneSound(Sound(3));  // never played
    EXPECT_EQ(Channel(3), nullptr);
    EXPECT_EQ(nextSoundVolumeTarget, soundUnchanged);

    StartAmbientSound(Sound(1));
    RunOutSceneSound(Sound(1));
    EXPECT_EQ(GetSoundStatus(Sound(1)), 1);  // plays out its pass
    EXPECT_EQ(Channel(1)->volumeTarget, -3000);
    EXPECT_EQ(Channel(1)->loopState, loopStateOnce);
    EXPECT_EQ(nextSoundVolumeTarget, soundUnchanged);  // taken by the one call

    StopSceneSound(Sound(1));
    RunOutSceneSound(Sound(1));  // stopped: left alone
    EXPECT_EQ(GetSoundStatus(Sound(1)), 0);
    EXPECT_EQ(Channel(1)->loopState, 2);
}

// Right after the call the level is already -322 and no fade target is left, so this variant sets
// its level at once instead of fading; a sound that is not playing gets no channel.
TEST_F(SceneSoundsTest, RunOutToALevelReplacesTheFade) {
    StartAmbientSound(Sound(2));
    RunOutSceneSoundToLevel(Sound(2));
    EXPECT_EQ(Volume(2), -322);
    EXPECT_EQ(Channel(2)->volumeTarget, soundUnchanged);
    RunOutSceneSoundToLevel(Sound(3));  // not playing: nothing
    EXPECT_EQ(Channel(3), nullptr);
}

}  // namespace
