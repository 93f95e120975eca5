// Volume and pan by screen position, and the footsteps of walking figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors_words.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "state/settings.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

// The table pins volume at -1000 up to row 250. From there it adds about 9.1 per row: 300 gives
// -1000 + 50 x 9.1 = -545, and 350 gives -90. From row 351 it is 0, and a negative row stays at
// -1000.
TEST(PositionalSound, VolumeFromScreenY) {
    struct Case {
        int32_t y, volume;
    } cases[] = {{0, -1000}, {249, -1000}, {250, -1000}, {300, -545},
                 {350, -90}, {351, 0},     {479, 0},     {-5, -1000}};
    for (const Case& c : cases) EXPECT_EQ(VolumeFromScreenY(c.y), c.volume) << c.y;
}

// Pan is symmetric about column 320 and has three bands. Between 40 and 80 it moves 175 per
// column, so 79 gives -3000 - 175 = -3175. Between 80 and 560 it moves 12.5 per column, so 81
// gives -2987.5, kept as -2987. At or beyond 40 and 600 it is a full -10000 or 10000.
TEST(PositionalSound, PanFromScreenX) {
    struct Case {
        int32_t x, pan;
    } cases[] = {
        {-20, -10000}, {39, -10000}, {40, -10000},  {79, -3175}, {80, -3000},
        {81, -2987},   {320, 0},     {559, 2987},   {560, 3000}, {599, 9825},
        {600, 10000},  {639, 10000}, {2000, 10000},
    };
    for (const Case& c : cases) EXPECT_EQ(PanFromScreenX(c.x), c.pan) << c.x;
}

// The five footstep sounds are 10.8.82 to 10.8.86.
ResourceNumber Footstep(int32_t k) {
    return MakeResourceNumber(10, 8, static_cast<uint32_t>(82 + k));
}

class Footsteps : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        for (int32_t k = 0; k < 5; k++) {
            // The five resources differ only in their last argument (1 to 5), so each footstep
            // index has its own data.
            fixture.Add(Footstep(k), MakeSoundResource(4410, 22050, 1, false, uint32_t(k + 1)));
        }
        Install(fixture);
        // The sound device must report 1 before anything can play; the ASSERT ends the set-up
        // otherwise.
        ASSERT_EQ(InitDirectX(), 1);
        // Loading a sound moves the clock (every fetch reads it): load all five first,
        // so the tests set the clock themselves.
        for (int32_t k = 0; k < 5; k++) PlaySoundEffect(Footstep(k), 0, -1, 0, soundOnce);
        // The clock, the draw state, the setting and the scene are pinned, so every test sees the
        // same sequence of footstep choices. Scene 105 is not one of the silent scenes 113 and
        // 114, and frame 38 is a footfall frame.
        gameClock = 1000;
        randomState = 4;
        randomShift = 0;
        footsteps = 1;
        currentScene = 105;
        lastFootstepSound = 0;
        lastFootstepTime = 0;
        walker = {};
        walker.x = 81.7f;
        walker.y = 300.9f;
        walker.frame = 38;
    }
    void TearDown() override {
        // Puts the setting back on and the scene back to 0, so the next test starts from the same
        // place.
        footsteps = 1;
        currentScene = 0;
        SoundTest::TearDown();
    }
    // Channels started at the current clock.
    int32_t Started() {
        // Counts the channels whose start time equals the clock now. A test moves the clock before
        // each call, so only the sounds started by that call are counted.
        int32_t started = 0;
        for (int32_t i = 0; i < soundChannelsInUse; i++) {
            if (soundChannels[i].startTime == gameClock) started++;
        }
        return started;
    }
    const SoundChannel* ChannelOf(ResourceNumber sound) {
        for (int32_t i = 0; i < soundChannelsInUse; i++) {
            // Returns the first channel playing that resource, or null if none is.
            if (soundChannels[i].sound == sound) return &soundChannels[i];
        }
        return nullptr;
    }
    ActorRecord walker{};
};

TEST_F(Footsteps, OnlyOnFootfallFrames) {
    for (int32_t frame = 31; frame <= 61; frame++) {
        // Each step moves the clock by 2184, so Started sees only this call. Of the frames 31 to
        // 61, only 38 and 53 start a sound.
        gameClock += 2184;
        walker.frame = frame;
        PlayFootstep(walker);
        EXPECT_EQ(Started(), frame == 38 || frame == 53 ? 1 : 0) << frame;
    }
}

TEST_F(Footsteps, AtTheFeetOfTheActor) {
    // The walker stands at (81.7, 300.9). The expected volume and pan are those of row 300 and
    // column 81, so the fractions are dropped, not rounded up.
    gameClock = 5000;
    PlayFootstep(walker);
    ASSERT_EQ(lastFootstepTime, 5000);
    // lastFootstepSound is an index from 0 to 4; Footstep turns it back into the resource number
    // to find its channel.
    const SoundChannel* ch = ChannelOf(Footstep(lastFootstepSound));
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->volume, -545);  // row 300
    EXPECT_EQ(ch->pan, -2987);    // column 81
    EXPECT_EQ(ch->startTime, 5000);
}

TEST_F(Footsteps, SilentWhenSwitchedOffAndInScenes113And114) {
    struct Case {
        int32_t setting, scene;
    } cases[] = {{0, 105}, {1, 113}, {1, 114}};
    // Each case alone must keep footsteps silent: the setting off in an ordinary scene, or the
    // setting on in scene 113 or 114. The clock moves each time, so an unchanged lastFootstepTime
    // cannot match it by chance.
    for (const Case& c : cases) {
        footsteps = c.setting;
        currentScene = c.scene;
        gameClock += 1000;
        PlayFootstep(walker);
        EXPECT_EQ(Started(), 0) << c.scene;
        EXPECT_NE(lastFootstepTime, gameClock);
    }
}

TEST_F(Footsteps, OneSoundPerClockValueAndNeverTheSameTwice) {
    ActorRecord other = walker;
    other.frame = 53;
    // Both actors are on footfall frames at clock 7000. The second call starts nothing and leaves
    // the chosen index as the first call set it.
    gameClock = 7000;
    PlayFootstep(walker);
    int32_t first = lastFootstepSound;
    PlayFootstep(other);  // a second actor at a footfall in the same frame
    EXPECT_EQ(Started(), 1);
    EXPECT_EQ(lastFootstepSound, first);
    std::set<int32_t> heard{first};
    int32_t last = first;
    // Sixty steps 2184 apart each start a sound. Each index lies in 0 to 4 and differs from the
    // one just played, and between them all five are heard.
    for (int32_t i = 0; i < 60; i++) {
        gameClock += 2184;
        PlayFootstep(walker);
        EXPECT_NE(lastFootstepSound, last) << i;
        EXPECT_GE(lastFootstepSound, 0);
        EXPECT_LT(lastFootstepSound, 5);
        last = lastFootstepSound;
        heard.insert(last);
    }
    EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
