// The colony scenes' shared routines: timed steps with their caps, the sliding door, the card
// lock's decision, the ambience fade and the scene change at black.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_routines.h"

namespace {

// Unit-tests the colony routines by calling them directly on global state rather than through
// scenes. The fixture routes every sound the routines start into the played vector, storing the
// volume target pending at that moment with the call's arguments. It starts the game clock at
// 0x100000 so tests can place timers behind it with GameTimeAdd, and TearDown zeroes each global
// the tests touch so the cases stay independent. The door tests pose a SlidingDoor whose frame,
// motion and timer live in three file-level words. Each simulated frame runs StepSlidingDoor
// before TriggerSlidingDoor.
struct Played {
    ResourceNumber sound;
    int32_t volume, frequency, pan, loop, volumeTarget;
};
std::vector<Played> played;
// Installed as soundEffectListener. nextSoundVolumeTarget is read at call time, so each record
// keeps the target that was pending when that sound started.
void Listen(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan, int32_t loop) {
    played.push_back({sound, volume, frequency, pan, loop, nextSoundVolumeTarget});
}

class ColonyRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        played.clear();
        soundEffectListener = Listen;
        gameClock = 0x100000;
    }
    void TearDown() override {
        soundEffectListener = nullptr;
        nextSoundVolumeTarget = soundUnchanged;
        gameClock = 0;
        currentScene = nextScene = 0;
        walkAction = heldItem = 0;
        playerActor.zone = 0;
        currentLine = 0;
        inputLocked = sequenceActive = 0;
        fadeOutStep = fadeInStep = fadeHoldTime = 0;
    }
};

// The door's two sounds: each full open plays opening once and each full close plays closing once,
// as the fifteen-step test counts.
constexpr ResourceNumber opening = MakeResourceNumber(10, rtSound, 21);
constexpr ResourceNumber closing = MakeResourceNumber(104, rtSound, 2);

// Storage behind the door's frame, motion and time pointers. The routines read and write through
// them, so the tests pose the door by assigning these words.
int32_t frameWord, motionWord, timeWord;
const SlidingDoor door{.frame = &frameWord,
                       .motion = &motionWord,
                       .time = &timeWord,
                       .behindScene = 315,
                       .sprite = MakeResourceNumber(316, rtSprite, 5),
                       .soundX = 228,
                       .soundY = 298};

// A frame of the door's scene: the steps due, then the trigger rule.
void DoorFrame(bool someone) {
    StepSlidingDoor(door);
    TriggerSlidingDoor(door, someone);
}

TEST_F(ColonyRoutines, TheDoorsFirstStepOpensItOnlyForWhoCameThroughIt) {
    struct Case {
        int32_t seed, first;
    };
    // 2315 is the value SeedSlidingDoor writes when the current scene is 315, the door's
    // behindScene, and the first step turns it into a fully open door at frame 16. 2316 and 2000
    // do not match that scene, so the door falls back to shut at frame 1.
    for (const Case& c : {Case{2315, 16}, Case{2316, 1}, Case{2000, 1}}) {
        SCOPED_TRACE(c.seed);
        frameWord = c.seed;
        motionWord = timeWord = 2;
        DoorFrame(false);
        EXPECT_EQ(frameWord, c.first);
        if (c.first != 16) continue;
        // Held open a second, then it closes with nobody in its way.
        const int32_t opened = gameClock;
        // Moves the clock 0x800 per frame until the door leaves frame 16. The cap of 0x30000 ends
        // the loop for a door that never closes.
        while (frameWord == 16 && GameTimeDiff(gameClock, opened) < 0x30000) {
            gameClock = GameTimeAdd(gameClock, 0x800);
            DoorFrame(false);
        }
        // At 0x800 per frame, the door must leave frame 16 between 0x10000 and 0x10FFF after
        // opening, that is, within two frames of the one-second hold.
        EXPECT_GE(GameTimeDiff(gameClock, opened), 0x10000);
        EXPECT_LT(GameTimeDiff(gameClock, opened), 0x10000 + 0x1000);
    }
    // The enter case seeds it from the scene left.
    currentScene = 315;
    // Entered from scene 315, the door is seeded with the marker 2315 and with motion and time
    // both 2. The first case above shows the first step turning this into an open door.
    SeedSlidingDoor(door);
    EXPECT_EQ(frameWord, 2315);
    EXPECT_EQ(motionWord, 2);
    EXPECT_EQ(timeWord, 2);
}

TEST_F(ColonyRoutines, TheDoorOpensInFifteenStepsWithItsSoundsAtTheEnds) {
    frameWord = 1;
    motionWord = 0;
    // With the timer equal to the clock, no step is due yet. The first frame only starts the
    // opening, setting motion to 1, because someone is in the way.
    timeWord = gameClock;
    int32_t steps = 0;
    DoorFrame(true);
    EXPECT_EQ(motionWord, 1);
    // Each doorStep of clock advances one frame, so going from frame 1 to 16 takes 15 steps. The
    // cap of 40 stops a door that never finishes.
    while (frameWord < 16 && steps < 40) {
        gameClock = GameTimeAdd(gameClock, doorStep);
        DoorFrame(true);
        ++steps;
    }
    EXPECT_EQ(steps, 15);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, opening);
    // Volume and pan are derived from the door's sound point (228, 298), and the closing sound
    // below must get the same pair.
    EXPECT_EQ(played[0].volume, -563);
    EXPECT_EQ(played[0].pan, -1150);
    // Nobody in its way: it closes after the hold, with one closing sound.
    for (int k = 0; k < 60; k++) {
        gameClock = GameTimeAdd(gameClock, doorStep);
        DoorFrame(false);
    }
    EXPECT_EQ(frameWord, 1);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].sound, closing);
    EXPECT_EQ(played[1].volume, -563);
    EXPECT_EQ(played[1].pan, -1150);
}

TEST_F(ColonyRoutines, ADoorLaggingPastItsCapMakesOneStep) {
    struct Case {
        int32_t lag, steps;
    };
    // A lag of 0x6661 is just past the cap, so the door makes a single step. A lag of 0x6660 is
    // within the cap, and the door catches up frame by frame, 8 steps here.
    for (const Case& c : {Case{0x6661, 1}, Case{0x6660, 8}}) {
        SCOPED_TRACE(c.lag);
        frameWord = 1;
        motionWord = 1;
        timeWord = GameTimeAdd(gameClock, -c.lag);
        StepSlidingDoor(door);
        EXPECT_EQ(frameWord, 1 + c.steps);
    }
}

TEST_F(ColonyRoutines, TimedStepsWithACapOfTheirOwn) {
    int32_t timer = GameTimeAdd(gameClock, -5000);
    int32_t made = 0;
    // A lag of 5000 at 1000 per step is five steps, which is under the cap of 6000.
    EXPECT_EQ(StepFramesCapped(timer, 1000, 6000, [&] { return ++made > 0; }), 5);
    timer = GameTimeAdd(gameClock, -7000);
    // A lag of 7000 exceeds the 6000 cap, so one step is taken instead of seven.
    EXPECT_EQ(StepFramesCapped(timer, 1000, 6000, [&] { return true; }), 1);
}

TEST_F(ColonyRoutines, ACardLockTestsTheHeldCardOnArrival) {
    constexpr int32_t good[] = {itemGamblersCard};
    constexpr int32_t bad[] = {itemPersonalCard};
    // Static so the capture-less accept lambda can reach it.
    static int32_t accepted;
    accepted = 0;
    const CardLock lock{.zone = 4,
                        .accepted = good,
                        .refused = bad,
                        .facing = 3,
                        .lockedLine = 11,
                        .noEffectLine = 12,
                        .accept = [] { ++accepted; }};
    // With scene 321 current, the locked line key expected below is SceneLineKey(321, 11).
    currentScene = nextScene = 321;
    playerActor.zone = 4;
    struct Case {
        int32_t held, action;
    };
    // An accepted card gives 0x104 and a refused one 0x304, and each is left in walkAction. Any
    // other item gives 0 and says lockedLine straight away.
    for (const Case& c :
         {Case{itemGamblersCard, 0x104}, Case{itemPersonalCard, 0x304}, Case{itemBlade, 0}}) {
        SCOPED_TRACE(c.held);
        heldItem = c.held;
        walkAction = 4;
        currentLine = 0;
        EXPECT_EQ(ArriveAtCardLock(lock), c.action);
        EXPECT_EQ(walkAction, c.action);
        EXPECT_EQ(currentLine, c.action == 0 ? SceneLineKey(321, 11) : 0);
    }
    // Not there yet: nothing.
    playerActor.zone = 3;
    walkAction = 4;
    heldItem = itemGamblersCard;
    EXPECT_EQ(ArriveAtCardLock(lock), 0);
    EXPECT_EQ(walkAction, 4);
}

TEST_F(ColonyRoutines, TheAmbienceFadesWithItsVolumeAndPanLeftAlone) {
    const ResourceNumber loop = MakeResourceNumber(315, rtSound, 1);
    FadeOutAmbience(loop);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, loop);
    // Only the volume target of -3000 carries the fade. Volume and pan are soundUnchanged and
    // frequency is -1, so the loop's current mix is kept, and it is started with soundOnce.
    EXPECT_EQ(played[0].volumeTarget, -3000);
    EXPECT_EQ(played[0].volume, soundUnchanged);
    EXPECT_EQ(played[0].frequency, -1);
    EXPECT_EQ(played[0].pan, soundUnchanged);
    EXPECT_EQ(played[0].loop, soundOnce);
}

TEST_F(ColonyRoutines, ASceneChangeAtBlackWaitsForTheFadeIn) {
    currentScene = nextScene = 315;
    // The first call starts the fade out (fadeOutStep -1), locks input, marks a sequence as active
    // and returns false.
    EXPECT_FALSE(ChangeSceneAtBlack(316, 0x8000));
    EXPECT_EQ(fadeOutStep, -1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    // While the fade out is still running, the scene change waits and nextScene stays 315.
    fadeOutStep = 3;
    EXPECT_FALSE(ChangeSceneAtBlack(316, 0x8000));
    EXPECT_EQ(nextScene, 315);
    fadeOutStep = 0;
    fadeInStep = 5;
    // Once black is reached (fadeOutStep 0) and a fade in has begun, the change to 316 happens and
    // the call returns true.
    EXPECT_TRUE(ChangeSceneAtBlack(316, 0x8000));
    EXPECT_EQ(nextScene, 316);
}

TEST_F(ColonyRoutines, NarrationOnBlackShowsThroughTheHold) {
    int32_t stage = 0;
    // Stage 1 starts the fade out, sets the hold to the given 0x30000 and reports that it is still
    // running.
    EXPECT_EQ(RunBlackNarration(stage, 0x8000, 0x30000, "Days later."), 1);
    EXPECT_EQ(fadeOutStep, -1);
    EXPECT_EQ(fadeHoldTime, 0x30000);
    fadeOutStep = 0;  // black now
    // At black the routine moves on to stage 2 and still returns 1.
    EXPECT_EQ(RunBlackNarration(stage, 0x8000, 0x30000, "Days later."), 1);
    EXPECT_EQ(stage, 2);
    fadeHoldTime = 0;  // the hold is over (or a click ended it)
    // With the hold cleared, the routine returns 0 and resets the stage to 0, ready for another
    // run.
    EXPECT_EQ(RunBlackNarration(stage, 0x8000, 0x30000, "Days later."), 0);
    EXPECT_EQ(stage, 0);
}

}  // namespace
