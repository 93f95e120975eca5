#include <gtest/gtest.h>

#include <cstring>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/memory.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "tests/support/engine_env.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineEnvSetUp();
        PlatSetVirtualTicks(777);
        sessionStartTick = 777;
    }
    void TearDown() override {
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
        EngineEnvTearDown();
    }
};

TEST_F(ClockTest, CountsUnitsPerMillisecond) {
    EXPECT_EQ(ReadGameClock(), 0);
    PlatStepVirtualTicks(1000);
    EXPECT_EQ(ReadGameClock(), 65536);
    EXPECT_EQ(ReadGameClock(), 65536);  // same millisecond, same value
    PlatStepVirtualTicks(1);
    EXPECT_EQ(ReadGameClock(), 65601);  // 1001 x 65.536, fraction dropped
    EXPECT_EQ(gameClock, 0);            // reading stores nothing

    UpdateGameClock();
    EXPECT_EQ(gameClock, 65601);
    EXPECT_EQ(resourceClock, 65601);
}

TEST_F(ClockTest, PauseContinuesFromHeldValue) {
    gameClock = 5000;
    HoldGameClock(1000);  // the window goes to the background
    EXPECT_EQ(clockResumeValue, 6000);
    PlatStepVirtualTicks(3 * 3600 * 1000);  // however long the pause
    UpdateGameClock();
    EXPECT_EQ(gameClock, 6000);
    EXPECT_EQ(resourceClock, 6000);
    EXPECT_EQ(clockResumeValue, 0);

    // Later reads count on from there (the base lands on a whole millisecond).
    PlatStepVirtualTicks(1000);
    int32_t later = ReadGameClock();
    EXPECT_GE(later, 6000 + 65536);
    EXPECT_LT(later, 6000 + 65536 + 66);
}

TEST_F(ClockTest, RestartAndIgnoredResumeValues) {
    PlatStepVirtualTicks(500);
    for (int32_t value : {0, -1, -65536}) {
        clockResumeValue = value;
        EXPECT_EQ(ReadGameClock(), 32768) << value;
    }
    RestartGameClock(4096);  // a game load
    EXPECT_EQ(ReadGameClock(), 4096);
    PlatStepVirtualTicks(1000);
    EXPECT_GE(ReadGameClock(), 4096 + 65536);
}

// Demo time: the clock counts the fixed steps it is given, not the host's milliseconds, and
// going into it or out of it continues from the clock's value without a jump.
TEST_F(ClockTest, DemoTimeCountsStepsAndContinuesAcrossItsEdges) {
    PlatStepVirtualTicks(1000);
    UpdateGameClock();
    ASSERT_EQ(gameClock, 65536);
    SetDemoClock(true);
    EXPECT_TRUE(DemoClockOn());
    PlatStepVirtualTicks(5000);  // the host's time counts for nothing now
    UpdateGameClock();
    EXPECT_EQ(gameClock, 65536);
    int32_t last = gameClock;
    for (int step = 1; step <= 30; ++step) {
        PlatStepVirtualTicks(step % 2 ? 16 : 50);  // any host frame rate
        StepDemoClock(33);
        UpdateGameClock();
        // 33 ms are 2162.688 units; the base of a hold lies on a whole step's millisecond.
        const int32_t d = GameTimeDiff(gameClock, last);
        EXPECT_GE(d, 2162) << step;
        EXPECT_LE(d, 2163 + 66) << step;
        last = gameClock;
    }
    // 30 steps of 33 ms past the held value, within the millisecond the hold's base rounds.
    EXPECT_GE(gameClock, 65536 + 64880);
    EXPECT_LE(gameClock, 65536 + 64880 + 66);

    SetDemoClock(false);
    EXPECT_FALSE(DemoClockOn());
    PlatStepVirtualTicks(7);
    UpdateGameClock();
    EXPECT_EQ(gameClock, last) << "out of demo time: on from the same value";
    PlatStepVirtualTicks(1000);
    UpdateGameClock();
    EXPECT_GE(GameTimeDiff(gameClock, last), 65536);
    EXPECT_LE(GameTimeDiff(gameClock, last), 65536 + 66);
}

// A hold or restart that is pending when demo time starts or ends is what the clock
// continues from (a demo starts with the load of its save).
TEST_F(ClockTest, APendingRestartOutlastsTheSwitchToDemoTime) {
    PlatStepVirtualTicks(90000);
    UpdateGameClock();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        RestartGameClock(4096);
        SetDemoClock(on);
        StepDemoClock(33);
        PlatStepVirtualTicks(33);
        UpdateGameClock();
        EXPECT_EQ(gameClock, 4096);
        StepDemoClock(33);
        PlatStepVirtualTicks(33);
        UpdateGameClock();
        // The base is floor(now - 62.5 ms): 96 ms later, 6291 units.
        EXPECT_EQ(gameClock, 6291);
    }
    ResetDemoClock();
    EXPECT_FALSE(DemoClockOn());
}

// The tick count of the effects and films: the host's milliseconds outside demo time, the 33 ms
// steps in it, going on from its value at both edges (only its steps change).
TEST_F(ClockTest, TheEffectsTickCountFollowsDemoStepsInDemoTime) {
    PlatSetVirtualTicks(5000);
    EXPECT_EQ(GameTickCount(), 5000u);
    PlatStepVirtualTicks(40);
    EXPECT_EQ(GameTickCount(), 5040u);
    SetDemoClock(true);
    EXPECT_EQ(GameTickCount(), 5040u) << "into demo time without a jump";
    for (uint32_t host : {0u, 20u, 80u, 500u}) {
        PlatStepVirtualTicks(host);
        StepDemoClock(33);
    }
    EXPECT_EQ(GameTickCount(), 5040u + 4 * 33) << "the host's passes count for nothing";
    SetDemoClock(false);
    EXPECT_EQ(GameTickCount(), 5172u) << "out of demo time without a jump";
    PlatStepVirtualTicks(250);
    StepDemoClock(33);
    EXPECT_EQ(GameTickCount(), 5422u) << "the host's milliseconds again";
    SetDemoClock(true);
    PlatStepVirtualTicks(1000);
    EXPECT_EQ(GameTickCount(), 5422u);
    ResetDemoClock();
    EXPECT_EQ(GameTickCount(), PlatTickCount());
}

TEST_F(ClockTest, TickCountWrapIsHarmless) {
    sessionStartTick = 0xFFFFFF00u;
    PlatSetVirtualTicks(0x100);  // the tick count wrapped 512 ms after the base
    EXPECT_EQ(ReadGameClock(), 33554);
}

TEST_F(ClockTest, FoldsPastTheTopAndTimersStillMeasure) {
    // 32,768 s after the base the value reaches 2^31 and counts on from 0.
    PlatStepVirtualTicks(32768 * 1000 - 1);
    int32_t before = ReadGameClock();
    EXPECT_EQ(before, 2147483582);
    PlatStepVirtualTicks(1);
    EXPECT_EQ(ReadGameClock(), 0);
    PlatStepVirtualTicks(2);
    int32_t after = ReadGameClock();
    EXPECT_EQ(after, 131);
    EXPECT_EQ(GameTimeDiff(after, before), 197);
    EXPECT_EQ(GameTimeDiff(before, after), -197);

    struct Case {
        int32_t time, units, sum;
    } cases[] = {{2147483600, 100, 52}, {100, -200, 2147483548}, {4096, 65536, 69632}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameTimeAdd(c.time, c.units), c.sum);
        EXPECT_EQ(GameTimeDiff(c.sum, c.time), c.units);
    }

    // A hold across the top stays a pending (positive) value.
    gameClock = 2147483647 - 500;
    HoldGameClock(1000);
    EXPECT_EQ(clockResumeValue, 499);
    EXPECT_EQ(ReadGameClock(), 499);
}

TEST_F(ClockTest, MemoryBlocksAndFailedRelease) {
    PlatSetMemoryBudget(4096);
    EXPECT_EQ(AllocMemory(8192), nullptr);
    void* block = AllocMemory(4000);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, 4000);
    FreeMemory(block);
    FreeMemory(nullptr);
    EXPECT_EQ(closingAfterError, 0);

    int notOurs = 0;
    FreeMemory(&notOurs);
    EXPECT_NE(std::strstr(errorText, "GlobalFree error"), nullptr);
    EXPECT_EQ(closingAfterError, 1);
}

}  // namespace
