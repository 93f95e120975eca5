#include "runtime/random.h"

#include <gtest/gtest.h>

#include "engine/game_clock.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        randomState = 4;
        randomShift = 0;
        gameClock = 0;
    }
    void TearDown() override {
        randomState = 4;
        randomShift = 0;
        gameClock = 0;
    }
};

TEST_F(RandomTest, StateRunsTheFirstStreamWithoutItsCorrection) {
    const uint16_t states[] = {684, 26157, 23304, 19745, 16536, 12639};
    for (uint16_t s : states) {
        Random(65536);
        EXPECT_EQ(randomState, s);
    }
    randomState = 17700;  // 177 x 100: s' = -200
    Random(1000);
    EXPECT_EQ(randomState, 65336);
}

TEST_F(RandomTest, DrawsFromThePinnedStart) {
    const int32_t draws[] = {684, 157, 304, 745, 536, 639};
    for (int32_t d : draws) EXPECT_EQ(Random(1000), d);
}

TEST_F(RandomTest, ClockStirsTheDraw) {
    struct Case {
        const char* what;
        int32_t clock;
        bool mixed;
        uint32_t salt;
        int32_t expected;
    } cases[] = {
        {"Random, clock 65536 (>> 4)", 65536, false, 0, 780},  // 684 ^ 4096
        {"RandomMixed, clock 1 (<< 3)", 1, true, 0, 676},      // 684 ^ 8
        {"Random, salt 5", 0, false, 5, 681},                  // 684 ^ 5
        {"RandomMixed, salt 2, clock 1", 1, true, 2, 678},     // 684 ^ 10
    };
    for (const Case& c : cases) {
        randomState = 4;
        randomShift = 0;
        gameClock = c.clock;
        int32_t r = c.mixed ? RandomMixed(1000, c.salt) : Random(1000, c.salt);
        EXPECT_EQ(r, c.expected) << c.what;
    }
}

TEST_F(RandomTest, RangesZeroAndOne) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(randomState, 4);
    EXPECT_EQ(randomShift, 0);

    EXPECT_EQ(Random(1), 0);
    EXPECT_EQ(randomState, 684);
    EXPECT_EQ(randomShift, 1);

    EXPECT_EQ(RandomMixed(0), 0);  // no division, but both words step
    EXPECT_EQ(randomState, 26157);
    EXPECT_EQ(randomShift, 2);
}

TEST_F(RandomTest, ShiftRunsZeroToSevenAcrossBothDraws) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(randomShift, i % 8) << i;
        if (i % 3)
            Random(10);
        else
            RandomMixed(10);
    }
}

TEST_F(RandomTest, OtherThan) {
    uint16_t after20 = 4;
    for (int i = 0; i < 20; ++i)
        after20 = static_cast<uint16_t>(171 * (after20 % 177) - 2 * (after20 / 177));
    EXPECT_EQ(RandomOtherThan(1, 0), 0);  // 20 draws, then (0 + 1) mod 1
    EXPECT_EQ(randomState, after20);

    randomState = 4;
    randomShift = 0;
    EXPECT_EQ(RandomOtherThan(5, -1), 684 % 5);  // the first draw: no value equals -1
    EXPECT_EQ(randomState, 684);

    randomState = 4;
    randomShift = 0;
    EXPECT_EQ(RandomOtherThan(1000, 684), 157);  // the first draw equals last: draw again
}

// The music's draws: the game's own outside demo time. In demo time a pair of their own, from
// the same start and by the same steps, that leaves the game's draws where they were; a
// restart restarts both pairs.
TEST_F(RandomTest, MusicDrawsAreTheGamesOutsideDemoTimeAndTheirOwnInIt) {
    EXPECT_EQ(MusicRandom(1000), 684);
    EXPECT_EQ(randomState, 684);
    EXPECT_EQ(randomShift, 1);

    RestartRandom();
    SetDemoClock(true);
    EXPECT_EQ(MusicRandom(1000), 684);
    EXPECT_EQ(MusicRandomOtherThan(1000, 157), 304);  // the second draw equals last: again
    EXPECT_EQ(randomState, 4);
    EXPECT_EQ(randomShift, 0);
    EXPECT_EQ(Random(1000), 684);  // the game's first draw, as if no music had drawn
    EXPECT_EQ(MusicRandom(1000), 745);

    RestartRandom();
    EXPECT_EQ(MusicRandom(1000), 684);
    EXPECT_EQ(Random(1000), 684);
    ResetDemoClock();
    clockResumeValue = 0;
}

}  // namespace
