// The laser fight's tick alone: clock, scene, the hero's zone and y set by
// hand, Random pinned, sounds and film requests recorded. The alien's cycle,
// the volleys and their lengths and beams, the aimed shot, the sounds' glide
// and volume, the wind-down, long frames, and the first frames after a load.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "runtime/actor_records.h"
#include "runtime/random.h"
#include "runtime/screen_effects.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/sample_lab_words.h"
#include "state/story_state.h"
#include "tests/scenes/lab_test_support.h"

namespace {

// One sound request as the listener got it; the listener's third argument is dropped, so no test
// can check it.
struct Sound {
    ResourceNumber sound;
    int32_t volume, pan, loop;
};
// Shared by every test through Listen; SetUp clears it, so each case sees only the requests from
// its own ticks.
std::vector<Sound> played;

// Installed as soundEffectListener in SetUp, so every sound the tick asks for lands in played in
// call order instead of being heard.
void Listen(ResourceNumber sound, int32_t volume, int32_t, int32_t pan, int32_t loop) {
    played.push_back({sound, volume, pan, loop});
}

// Sound number index of type rtSound in resource group 105. Across these tests 20 to 25 follow
// volley slots 0 to 5, 26 and 27 follow alien slots 0 and 1, and 18 and 19 are impacts.
constexpr ResourceNumber Sfx(uint32_t index) {
    return MakeResourceNumber(105, rtSound, index);
}

// Every story word's value, to compare before and after.
std::vector<int32_t> Snapshot() {
    // Flattens every story word that has a variable into one vector, count values each. Two
    // snapshots taken over the same words line up value for value, so equal vectors mean no value
    // moved.
    std::vector<int32_t> values;
    for (int32_t i = 0; i < storyWordCount; i++) {
        const StoryWord& w = storyWords[i];
        if (w.variable != nullptr) values.insert(values.end(), w.variable, w.variable + w.count);
    }
    return values;
}

class LaserFight : public ::testing::Test {
protected:
    // Also called by hand at the top of each case in the table-driven tests, so one case's
    // leftovers (slots, counters, played) never reach the next.
    void SetUp() override {
        ResetStoryState();
        played.clear();
        soundEffectListener = Listen;
        noDiscMode = 1;
        cutsceneToPlay = gameOverLine = 0;
        films = 0;
        // 0x400000 is far enough above zero that VolleyDue's gameClock - 1 and the elapsed-time
        // subtractions in the tests stay positive.
        gameClock = 0x400000;  // clock bits 0x100-0x1FFF clear
        // 108 is one of the two fight scenes; the tests treat 108 and 109 alike for beams and
        // differently for pans.
        currentScene = nextScene = 108;
        playerActor = {};
        playerActor.zone = 2;
        playerActor.y = 420.0f;
    }
    // Unhooks Listen so nothing after the fixture writes into played, and zeroes the scene and the
    // request words the tick writes.
    void TearDown() override {
        soundEffectListener = nullptr;
        ResetStoryState();
        cutsceneToPlay = gameOverLine = 0;
        currentScene = nextScene = 0;
    }
    // One tick, counting the death films it asks for.
    void Tick() {
        // A hit shows up as a cutscene request. Checking it is the death film, counting it and
        // clearing it lets one tick's request be told apart from the next tick's, so a repeated
        // request would raise films again.
        LaserFightTick();
        if (cutsceneToPlay != 0) {
            EXPECT_EQ(cutsceneToPlay, laserDeathFilm);
            films++;
            cutsceneToPlay = 0;
        }
    }
    // Frames of 33 ms.
    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            // 2163 / 65536 s is about 0.033 s, so a second is 0x10000 on this clock. The other
            // constants follow that scale: 0x20000 is two seconds, 0x999A is 0.6 s, 0xCCD is one
            // twentieth.
            gameClock += 2163;
            Tick();
        }
    }
    // The alien stopped and a volley of `count` shots whose next shot is due now.
    void VolleyDue(int32_t count) {
        // State 0 keeps the alien out of the way. A volley time one below the clock makes the next
        // shot due on the very next Tick, with no need to move the clock.
        laserAlienState = 0;
        laserVolleyCount = count;
        laserVolleyTime = gameClock - 1;
    }
    int Count(ResourceNumber sound) const {
        int n = 0;
        // The bool comparison adds 1 for each matching request and 0 otherwise.
        for (const Sound& s : played) n += s.sound == sound;
        return n;
    }

    // Death films asked for since the last SetUp; Tick adds to it.
    int films = 0;
};

TEST_F(LaserFight, OverChangesNoWordAndPlaysNothing) {
    // Mode 0 is the fight over. A volley is left mid-flight and the hero stands in zone 3, so any
    // work the tick still did would show in the words, the sounds or a film over 1000 frames
    // (about 33 s).
    laserFightMode = 0;
    laserVolleyCount = 3;
    laserVolleyFrame[2] = 24;
    laserVolleyStart[2] = gameClock;
    playerActor.zone = 3;
    const std::vector<int32_t> before = Snapshot();
    Frames(1000);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(films, 0);
}

TEST_F(LaserFight, NewGameAlienAndFirstVolleyTwoSecondsAfterTheFirstTick) {
    // The clock the first Frames(1) ticks at. Both first events must come after 0x20000 past it,
    // and no later than one frame beyond.
    const int32_t start = gameClock + 2163;
    int32_t alienMoved = 0, volleyFired = 0;
    // Records the clock of the first frame the alien leaves state 1 and the first frame slot 0
    // gets a beam. At most 100 frames (about 3.3 s) are run; an event never seen keeps 0 and fails
    // the range checks.
    for (int i = 0; i < 100 && (alienMoved == 0 || volleyFired == 0); i++) {
        Frames(1);
        if (alienMoved == 0 && laserAlienState != 1) alienMoved = gameClock;
        if (volleyFired == 0 && laserVolleyFrame[0] != 0) volleyFired = gameClock;
    }
    for (int32_t at : {alienMoved, volleyFired}) {
        EXPECT_GT(at - start, 0x20000);
        EXPECT_LE(at - start, 0x20000 + 2163);
    }
}

TEST_F(LaserFight, VolleyLengthFollowsTheClock) {
    // Bits 0x80 and 0x100 of the clock pick the length: the cases fit 5 + ((clock >> 7) & 3), e.g.
    // 0x180 >> 7 = 3 gives 8 shots.
    const struct { int32_t bits, shots; } cases[] = {{0, 5}, {0x80, 6}, {0x100, 7}, {0x180, 8}};
    for (const auto& c : cases) {
        SetUp();
        gameClock = 0x400000 | c.bits;
        laserAlienState = 0;
        // Any time below the clock will do; 1 keeps the pause long past.
        laserVolleyTime = 1;  // the pause between volleys is over
        Tick();
        // The volley's first shot goes at once.
        EXPECT_EQ(laserVolleyCount, c.shots - 1) << c.bits;
        // The first shot took slot 0 and the ring moved on to 1, so one shot fired on this tick.
        EXPECT_EQ(laserVolleySlot, 1) << c.bits;
    }
}

TEST_F(LaserFight, VolleyBeamsByClockAndScene) {
    const struct {
        int32_t clockHigh, frame, pan108, pan109;
    } cases[] = {
        {2, 50, 10000, -10000}, {4, 40, 2000, 0},      {11, 20, 1000, 10000},
        {12, 25, 1000, 10000},  {13, 30, 1000, -2000},
    };
    for (const auto& c : cases) {
        for (int32_t scene : {108, 109, 105, 101}) {
            SetUp();
            currentScene = scene;
            // The clock's second byte selects the beam, e.g. clockHigh 11 gives 0xB40 and frame
            // 20. Scenes other than 108 and 109 always get frame 30 and pan -10000.
            gameClock = c.clockHigh << 8 | 0x40;
            VolleyDue(4);
            Tick();
            const bool fight = scene == 108 || scene == 109;
            EXPECT_EQ(laserVolleyFrame[0], fight ? c.frame : 30) << c.clockHigh << " " << scene;
            EXPECT_EQ(laserVolleyPan[0], scene == 108   ? c.pan108
                                         : scene == 109 ? c.pan109
                                                        : -10000)
                << c.clockHigh << " " << scene;
            EXPECT_EQ(laserVolleyStart[0], gameClock);
            // 0xCCD is one twentieth of a second, the beam's first frame step.
            EXPECT_EQ(laserVolleyStepTime[0], gameClock + 0xCCD);
        }
    }
}

TEST_F(LaserFight, AimedShotByPlaceAndLuck) {
    enum Outcome { hit, safe };
    constexpr int32_t any = -1;
    // Each row gives a place, the exposure before the shot and the pinned draw. The draw column is
    // any when the outcome must be the same for all four draws. exposureAfter is checked only on
    // safe rows: some safe shots from 0 raise exposure to 1 or 2, and safe shots with exposure
    // already set drop it to 0.
    const struct {
        int32_t scene, zone;
        float y;
        int32_t exposure, draw;
        Outcome outcome;
        int32_t exposureAfter;
    } cases[] = {
        {108, 3, 400, 0, 1, hit, 0},    {108, 3, 400, 0, 2, safe, 1},
        {108, 7, 400, 1, any, hit, 0},  {108, 2, 400, 1, any, safe, 0},
        {108, 1, 400, 0, 0, safe, 1},   {109, 8, 420, 0, 0, safe, 2},
        {109, 10, 420, 2, any, hit, 0}, {109, 2, 404, 0, any, hit, 0},
        {109, 4, 420, 2, any, safe, 0}, {105, 3, 400, 1, any, safe, 0},
        {107, 1, 300, 1, any, safe, 0},
    };
    for (const auto& c : cases) {
        for (int32_t draw = 0; draw < 4; draw++) {
            if (c.draw != any && draw != c.draw) continue;
            SetUp();
            currentScene = c.scene;
            playerActor.zone = c.zone;
            playerActor.y = c.y;
            laserExposure = c.exposure;
            // Every case fires from a count of two, so the tick leaves one shot, checked below.
            VolleyDue(2);
            // Fixes what Random returns for this tick, looping over each of four values when the
            // row allows any.
            PinRandom(4, draw);
            Tick();
            SCOPED_TRACE(testing::Message() << c.scene << " zone " << c.zone << " draw " << draw);
            EXPECT_EQ(laserVolleyCount, 1);
            if (c.outcome == hit) {
                EXPECT_EQ(gameOverLine, laserDeathLine);
                EXPECT_EQ(films, 1);
            } else {
                EXPECT_EQ(gameOverLine, 0);
                EXPECT_EQ(films, 0);
                EXPECT_EQ(laserExposure, c.exposureAfter);
            }
        }
    }
}

TEST_F(LaserFight, AHitAsksForTheFilmOnceAndSilencesTheVolleyThatFrame) {
    // Zone 3 in scene 108 with exposure 1: the aimed shot that the first Tick fires is a hit.
    playerActor.zone = 3;
    laserExposure = 1;
    VolleyDue(2);
    Tick();
    EXPECT_EQ(gameOverLine, laserDeathLine);
    // On the hit frame none of the six volley slot sounds is asked for.
    for (uint32_t slot = 0; slot < 6; slot++) EXPECT_EQ(Count(Sfx(20 + slot)), 0) << slot;
    // About one second, which ends the volley's last shot. films staying at 1 shows the later
    // ticks ask for the death film no more.
    Frames(30);  // the rest of the volley
    EXPECT_EQ(laserVolleyCount, 0);
    EXPECT_EQ(films, 1);
}

TEST_F(LaserFight, ShotSoundsGlideFromTheListenerToTheirPan) {
    const struct {
        int32_t scene, door;
        bool volley;
        // wantPan, wantVolume and wantLoop are what the single request must carry. Half of 0x999A
        // (0x4CCD) takes an alien shot half way from 0 to -10000; 0x6667, four tenths of a second,
        // takes a 109 volley to -4000. The rows with loop -1 are the ones mid-glide; the other
        // rows keep their own pan from the start.
        int32_t pan, elapsed, wantPan, wantVolume, wantLoop;
    } cases[] = {
        {108, 0, false, -10000, 0, 0, 0, 0},            // alien shot, at the listener
        {108, 0, false, -10000, 0x4CCD, -5000, 0, -1},  // half way, only adjusted
        {109, 0, true, -10000, 0x6667, -4000, 0, -1},
        {109, 0, false, 2000, 0x1000, 2000, 0, 0},
        {105, 1, false, -1000, 0x100, -1000, -2000, 0},  // the door to 108 closed
        {105, 20, true, -1000, 0x100, -1000, -1000, 0},  // and open
        {105, 1, true, -1000, 0x100, -1000, -2000, 0},
        {107, 0, false, -1000, 0x100, -1000, -515, 0},
        {107, 0, true, -1000, 0x100, -1000, -1000, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.scene << (c.volley ? " volley" : " alien"));
        currentScene = c.scene;
        sampleLabDoorFrame = c.door;
        laserAlienState = 0;
        // Pushes the next volley shot a long way off, so the one slot set below is the only sound
        // source.
        laserVolleyTime = gameClock + 0x100000;  // no volley starts
        if (c.volley) {
            // Only slot 1 is filled, so exactly one request is expected, for Sfx(21) or Sfx(27).
            laserVolleyStart[1] = gameClock - c.elapsed;
            laserVolleyPan[1] = c.pan;
            laserVolleyFrame[1] = 40;
        } else {
            laserAlienShotStart[1] = gameClock - c.elapsed;
            laserAlienShotPan[1] = c.pan;
        }
        Tick();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].sound, c.volley ? Sfx(21) : Sfx(27));
        EXPECT_EQ(played[0].pan, c.wantPan);
        EXPECT_EQ(played[0].volume, c.wantVolume);
        EXPECT_EQ(played[0].loop, c.wantLoop);
    }
}

TEST_F(LaserFight, SoundsEndWithTheirGlideAndOnlyTwoAlienSlotsSound) {
    laserAlienState = 0;
    laserVolleyTime = gameClock + 0x100000;
    // Slots 0 and 2 are fresh. Of the two, only slot 0 is heard: slot 2 never makes a sound.
    for (int32_t slot = 0; slot < 3; slot++) laserAlienShotStart[slot] = gameClock - 0x100;
    // 0x999B is one past 0.6 s, so slot 1's glide is over and it stays silent.
    laserAlienShotStart[1] = gameClock - 0x999B;  // past 0.6 s
    laserVolleyStart[4] = gameClock - 0xCCCD;     // 0.8 s: still heard
    // One unit later than slot 4, and past the volley's 0.8 s limit, so slot 5 is not heard.
    laserVolleyStart[5] = gameClock - 0xCCCE;
    Tick();
    EXPECT_EQ(Count(Sfx(26)), 1);
    EXPECT_EQ(Count(Sfx(27)), 0);
    EXPECT_EQ(Count(Sfx(24)), 1);
    EXPECT_EQ(Count(Sfx(25)), 0);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(LaserFight, ImpactsAtTheLastFramesOfTheShortBeams) {
    laserAlienState = 0;
    laserVolleyTime = gameClock + 0x100000;
    // These beam lengths are set directly. Slots 2 (24), 3 (28) and 5 (24) give impacts at 0x3000
    // in; slots 0, 1 and 4 do not.
    const int32_t frames[6] = {23, 30, 24, 28, 39, 24};
    for (int32_t slot = 0; slot < 6; slot++) {
        laserVolleyStart[slot] = gameClock - 0x3000;
        laserVolleyFrame[slot] = frames[slot];
        laserVolleyPan[slot] = 5000;
    }
    Tick();
    EXPECT_EQ(Count(Sfx(18)), 1);  // slot 2
    EXPECT_EQ(Count(Sfx(19)), 2);  // slots 3 and 5
    for (const Sound& s : played) {
        if (s.sound != Sfx(18) && s.sound != Sfx(19)) continue;
        EXPECT_EQ(s.loop, 0);
        // The impact's pan ignores the slot's pan of 5000. 0x3000 is 0.1875 s; 0.1875 / 0.8 * 6000
        // is 1406.25, truncated to 1406, so the pan is 406.
        EXPECT_EQ(s.pan, -1000 + static_cast<int32_t>(0x3000 / 65536.0 / 0.8 * 6000));
    }
}

TEST_F(LaserFight, WindingDownFinishesTheVolleyAndStartsNoMore) {
    // Mode 2 is the wind-down. The alien is in its wait with the wait already over, yet it must
    // stay in state 1 the whole run.
    laserFightMode = 2;
    laserAlienState = 1;
    laserAlienWaitEnd = gameClock - 1;
    laserVolleyCount = 3;
    laserVolleyTime = gameClock - 1;
    laserExposure = 1;  // standing safe at the aimed shot forgets it
    bool aimed = false;
    for (int i = 0; i < 300; i++) {  // ten seconds
        Frames(1);
        EXPECT_EQ(laserAlienState, 1);
        aimed = aimed || laserExposure == 0;
        if (laserVolleyCount == 0) {
            EXPECT_TRUE(aimed);
        }
        // A three-shot volley has finished within 21 frames (about 0.7 s), and no new one starts
        // in the remaining nine seconds.
        if (i > 20) {
            EXPECT_EQ(laserVolleyCount, 0);
        }
    }
    EXPECT_TRUE(aimed);
    EXPECT_EQ(gameOverLine, 0);
}

TEST_F(LaserFight, ALongFrameFiresOneAlienShotAndOneVolleyShot) {
    laserAlienState = 3;
    laserAlienShootFrame = 16;
    laserAlienStepDir = -1;
    laserAlienStepTime = gameClock + 0x100000;  // stays out
    laserAlienShotTime = gameClock;
    laserVolleyCount = 6;
    laserVolleyTime = gameClock;
    // Moves the clock 0.6 s past both due times, so several shots could be owed. A single Tick
    // fires one alien shot (slot 0 to 1) and one volley shot (count 6 to 5).
    gameClock += 0x999A;  // 0.6 s
    Tick();
    EXPECT_EQ(laserAlienShotSlot, 1);
    EXPECT_EQ(laserVolleyCount, 5);
    EXPECT_EQ(laserVolleySlot, 1);
}

// The alien's shots take a ring of three slots in turn: 0, 1, 2, 0.
TEST_F(LaserFight, TheAlienShotsTakeThreeSlotsInTurn) {
    laserAlienState = 3;
    laserAlienShootFrame = 16;
    laserAlienStepDir = -1;
    // Steps and volleys are pushed about 256 s away, so only alien shots happen. Each 0x999A jump
    // makes exactly one due.
    laserAlienStepTime = gameClock + 0x1000000;  // stays out
    laserAlienShotTime = gameClock;
    laserVolleyTime = gameClock + 0x1000000;
    for (const int32_t next : {1, 2, 0, 1}) {
        const int32_t slot = laserAlienShotSlot;
        gameClock += 0x999A;  // one shot due
        Tick();
        EXPECT_EQ(laserAlienShotSlot, next) << "after slot " << slot;
        // The slot read before the Tick is the one that got the beam.
        EXPECT_NE(laserAlienShotFrame[slot], 0) << slot;
    }
}

TEST_F(LaserFight, TheAlienPeeksThenShootsThenWaits) {
    // With a next state of 2 and the wait ended, the first Tick starts a peek.
    laserAlienNextState = 2;
    laserAlienWaitEnd = gameClock - 1;
    laserVolleyTime = gameClock + 0x1000000;
    Tick();
    ASSERT_EQ(laserAlienState, 2);
    int32_t shots = 0, states[4] = {};
    // About ten seconds of frames. Each frame's state is tallied, and a change of alien slot
    // counts as a shot; states is indexed by the state, so states 0 to 3 are assumed.
    for (int i = 0; i < 300; i++) {
        const int32_t slot = laserAlienShotSlot;
        Frames(1);
        shots += laserAlienShotSlot != slot;
        states[laserAlienState]++;
        if (laserAlienState == 3) {
            EXPECT_LE(laserAlienShootFrame, 16);
        }
    }
    EXPECT_GT(states[3], 0);
    EXPECT_GT(shots, 0);
    EXPECT_GT(states[1], 0);
}

TEST_F(LaserFight, AfterALoadNoRestoredSlotSounds) {
    // After this the slots keep their frames but have no start times, as after a load. The clock
    // is set low to 4096.
    ClearTransientState();  // as a load leaves the times
    gameClock = 4096;
    for (int32_t slot = 0; slot < 3; slot++) laserAlienShotFrame[slot] = 7;
    for (int32_t slot = 0; slot < 6; slot++) laserVolleyFrame[slot] = slot % 2 ? 24 : 28;
    laserVolleyCount = 0;
    // The one fixture carries through all four scenes. The lab scenes and both fight scenes must
    // stay silent for beams restored this way.
    for (int32_t scene : {105, 107, 108, 109}) {
        currentScene = scene;
        Tick();
    }
    EXPECT_TRUE(played.empty());
}

TEST_F(LaserFight, APeekingAlienHoldsFullyOutForThreeTenthsOfASecond) {
    // At peek frame 16 the alien turns back; its next step comes 0x4CCD (0.3 s)
    // later.
    laserAlienState = 2;
    // One step short of fully out, with a step due now.
    laserAlienPeekFrame = 15;
    laserAlienStepDir = 1;
    laserAlienStepTime = gameClock - 1;
    laserVolleyTime = gameClock + 0x1000000;
    Tick();
    ASSERT_EQ(laserAlienPeekFrame, 16);
    EXPECT_EQ(laserAlienStepDir, -1);
    // The step time counts from the clock, not from the old step time.
    EXPECT_EQ(laserAlienStepTime - gameClock, 0x4CCD);
}

TEST_F(LaserFight, TheAlienStaysOutFiringATenthToJustUnderASecond) {
    // Fully out at shoot frame 16, the next step comes 0x199A + RandomMixed
    // (0xE666) later.
    int32_t shortest = 0x7FFFFFFF, longest = 0;
    // The clock moves on 0x1357 each run so Random is drawn afresh. 0x199A is a tenth of a second,
    // and 0x199A + 0xE666 is 0x10000, one second. The spread checks only ask that some holds fall
    // near each end.
    for (int run = 0; run < 60; run++) {
        laserAlienState = 3;
        laserAlienShootFrame = 15;
        laserAlienStepDir = 1;
        laserAlienStepTime = gameClock - 1;
        laserVolleyTime = gameClock + 0x1000000;
        Tick();
        ASSERT_EQ(laserAlienShootFrame, 16);
        const int32_t hold = laserAlienStepTime - gameClock;
        shortest = std::min(shortest, hold);
        longest = std::max(longest, hold);
        gameClock += 0x1357;
    }
    EXPECT_GE(shortest, 0x199A);
    EXPECT_LT(shortest, 0x199A + 0x1000);
    EXPECT_LT(longest, 0x199A + 0xE666);
    EXPECT_GT(longest, 0x199A + 0xB000);
}

TEST_F(LaserFight, TheAlienChoosesByClockBitAndStepsAtItsRates) {
    laserVolleyTime = gameClock + 0x1000000;
    // A wait with no next state ends in a peek (2) when clock bit 0x1000 is set,
    // else in a shoot (3); the first step is 0xCCD away.
    for (const auto& [clock, state] : {std::pair{0x401000, 2}, std::pair{0x402000, 3}}) {
        gameClock = clock;
        laserAlienState = 1;
        laserAlienNextState = 0;
        laserAlienWaitEnd = gameClock - 1;
        Tick();
        EXPECT_EQ(laserAlienState, state) << std::hex << clock;
        EXPECT_EQ(laserAlienStepTime - gameClock, 0xCCD);
    }
    // The peek steps every 0xCCD (20 a second), the shoot every 0xA3D (25 a
    // second).
    struct Case {
        int32_t state, step;
        int32_t* counter;
    } const cases[] = {{2, 0xCCD, &laserAlienPeekFrame}, {3, 0xA3D, &laserAlienShootFrame}};
    for (const Case& c : cases) {
        gameClock = 0x500000;
        laserAlienState = c.state;
        *c.counter = 3;
        laserAlienStepDir = 1;
        const int32_t t = gameClock;
        laserAlienStepTime = t;
        for (int32_t n = 1; n <= 4; n++) {
            // One past each step time triggers a step. Each new step time is the old one plus the
            // rate, so steps stay on a fixed grid even though the clock ran one unit late.
            gameClock = t + (n - 1) * c.step + 1;
            Tick();
            EXPECT_EQ(*c.counter, 3 + n) << c.state;
            EXPECT_EQ(laserAlienStepTime, t + n * c.step) << c.state;
            // Exactly at the step time no step is taken: a step needs the clock past it.
            gameClock = t + n * c.step;  // not past the next step yet
            Tick();
            EXPECT_EQ(*c.counter, 3 + n) << c.state;
        }
    }
}

TEST_F(LaserFight, AfterAShootTheAlienWaitsThreeToJustUnderFiveSeconds) {
    laserVolleyTime = gameClock + 0x1000000;
    int32_t shortest = 0x7FFFFFFF, longest = 0;
    for (int run = 0; run < 80; run++) {
        laserAlienState = 3;
        // Stepping back from frame 1 ends the shoot and puts the alien into its wait, with no next
        // state chosen.
        laserAlienShootFrame = 1;
        laserAlienStepDir = -1;
        laserAlienStepTime = gameClock - 1;
        Tick();
        ASSERT_EQ(laserAlienState, 1);
        EXPECT_EQ(laserAlienNextState, 0);
        const int32_t wait = laserAlienWaitEnd - gameClock;
        shortest = std::min(shortest, wait);
        longest = std::max(longest, wait);
        gameClock += 0x1357;
    }
    // The wait runs from 0x30000 to just under 0x50000, three to five seconds. The bounds near
    // each end check that the draws spread across it.
    EXPECT_GE(shortest, 0x30000);
    EXPECT_LT(shortest, 0x34000);
    EXPECT_LT(longest, 0x50000);
    EXPECT_GT(longest, 0x4C000);
}

TEST_F(LaserFight, AlienShotBeamsByClockAndScene) {
    // q = (clock AND 0x300) >> 8 gives the beam's start frame and, in 108 and
    // 109, its pan; elsewhere frame 1 and pan -10000. The first shot goes at
    // once.
    const struct {
        int32_t q, frame, pan108, pan109;
    } cases[] = {
        {0, 1, -10000, 2000}, {1, 6, -1000, 2000}, {2, 11, -2000, 2000}, {3, 16, -10000, 2000}};
    for (const auto& c : cases) {
        for (int32_t scene : {108, 109, 107, 101}) {
            SetUp();
            SCOPED_TRACE(testing::Message() << "q " << c.q << " scene " << scene);
            currentScene = scene;
            gameClock = 0x400000 | c.q << 8;
            laserAlienState = 0;
            laserAlienShootFrame = 16;
            // A shot time of 0 is long past, so the first shot goes on this Tick.
            laserAlienShotTime = 0;
            laserVolleyTime = gameClock + 0x100000;
            Tick();
            const bool fight = scene == 108 || scene == 109;
            EXPECT_EQ(laserAlienShotFrame[0], fight ? c.frame : 1);
            EXPECT_EQ(laserAlienShotPan[0], scene == 108   ? c.pan108
                                            : scene == 109 ? c.pan109
                                                           : -10000);
            EXPECT_EQ(laserAlienShotStart[0], gameClock);
            EXPECT_EQ(laserAlienShotStepTime[0], gameClock + 0xCCD);
            EXPECT_EQ(laserAlienShotSlot, 1);
        }
    }
}

TEST_F(LaserFight, TheNextVolleyComesTwoToJustUnderSixSecondsLater) {
    int32_t shortest = 0x7FFFFFFF, longest = 0;
    // Each run fires a volley's last shot (count 1 to 0) and measures the pause set after it.
    // 0x20000 to 0x60000 is two to six seconds.
    for (int run = 0; run < 80; run++) {
        VolleyDue(1);
        Tick();
        ASSERT_EQ(laserVolleyCount, 0);
        const int32_t pause = laserVolleyTime - gameClock;
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);
        gameClock += 0x1357;
    }
    EXPECT_GE(shortest, 0x20000);
    EXPECT_LT(shortest, 0x28000);
    EXPECT_LT(longest, 0x60000);
    EXPECT_GT(longest, 0x58000);
}

TEST_F(LaserFight, InTheDarkLaboratoryAllButTheLastVolleyShotFlash) {
    // Scene 107 flashes for a volley shot fired while more than one shot was
    // left.
    currentScene = 107;
    // No state is reset between counts: VolleyDue rewrites the count and time, and the flash flag
    // is cleared each time by hand.
    for (const auto& [count, flash] : {std::pair{3, 1}, std::pair{2, 1}, std::pair{1, 0}}) {
        laserFlashPending = 0;
        VolleyDue(count);
        Tick();
        EXPECT_EQ(laserFlashPending, flash) << count;
    }
    // The same shot in fight scene 108 sets no flash.
    currentScene = 108;
    laserFlashPending = 0;
    VolleyDue(3);
    Tick();
    EXPECT_EQ(laserFlashPending, 0);
}

TEST_F(LaserFight, TheLaboratoryHearsTheFightLouderOnceItsDoorLeavesFrameOne) {
    // In 105 the shots sound at -2000 while the door to 108 is closed (frame
    // below 2), else at -1000.
    for (const auto& [door, volume] : {std::pair{1, -2000}, std::pair{2, -1000}}) {
        for (bool volley : {false, true}) {
            SetUp();
            currentScene = 105;
            // Door frame 1 is still closed and gives -2000; frame 2 is open and gives -1000. Both
            // alien and volley shots follow this rule.
            sampleLabDoorFrame = door;
            laserAlienState = 0;
            laserVolleyTime = gameClock + 0x100000;
            if (volley) {
                laserVolleyStart[0] = gameClock - 0x100;
                laserVolleyFrame[0] = 40;
            } else {
                laserAlienShotStart[0] = gameClock - 0x100;
            }
            Tick();
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].volume, volume) << door << (volley ? " volley" : " alien");
        }
    }
}

}  // namespace

// A saved slot index outside its ring (a damaged save) writes no slot: the shot
// has no beam, and the ring starts again at slot 0 for the next one.
TEST_F(LaserFight, ASavedSlotOutsideItsRingWritesNoSlot) {
    // These fall outside the alien ring of three. Only 3 lies inside the volley ring of six, so
    // for 3 the volley shot lands normally and only the alien ring is checked.
    const int32_t slots[] = {-1, 3, 6, 1000, INT32_MIN, INT32_MAX};
    for (int32_t saved : slots) {
        SetUp();
        laserAlienState = 3;
        laserAlienShootFrame = 16;
        laserAlienStepDir = -1;
        laserAlienStepTime = gameClock + 0x100000;  // stays out
        laserAlienShotTime = gameClock;
        laserAlienShotSlot = saved;
        // Only when this holds are the volley slots expected to stay empty and the volley ring to
        // reset.
        const bool volleyRingOut = saved < 0 || saved >= 6;
        laserVolleyCount = 6;
        laserVolleyTime = gameClock;
        laserVolleySlot = saved;
        gameClock += 0x999A;  // one shot of each is due (as in a long frame)
        Tick();
        for (int32_t slot = 0; slot < 3; slot++) EXPECT_EQ(laserAlienShotFrame[slot], 0) << saved;
        EXPECT_EQ(laserAlienShotSlot, 0) << saved;
        if (volleyRingOut) {
            for (int32_t slot = 0; slot < 6; slot++) EXPECT_EQ(laserVolleyFrame[slot], 0) << saved;
            EXPECT_EQ(laserVolleySlot, 0) << saved;
        }
        // The shot is counted even when its slot was not written.
        EXPECT_EQ(laserVolleyCount, 5) << saved;  // the shot itself still counts

        // The next shots go into slot 0.
        gameClock += 0x999A;
        Tick();
        EXPECT_NE(laserAlienShotFrame[0], 0) << saved;
        EXPECT_EQ(laserAlienShotSlot, 1) << saved;
        if (volleyRingOut) {
            EXPECT_NE(laserVolleyFrame[0], 0) << saved;
        }
    }
}
