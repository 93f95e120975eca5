// Timed steps: one step per step time passed, the catch-up limits, the restart of a
// time below 10, and the clock's fold past 2^31 - 1.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/game_clock.h"
#include "runtime/timed_steps.h"

namespace {

// Each case sets gameClock to clock, passes time, step and limit to RunTimedSteps, and expects
// steps calls of the step function with time left at timeAfter.
struct Case {
    const char* name;
    int32_t clock, time, step, limit;
    int32_t steps, timeAfter;
};

TEST(TimedSteps, StepsAndCatchUp) {
    constexpr int32_t top = 0x7FFFFFFF;
    // In "three due", clock 10250 is 250 past time 10000 at step 100. Three steps run and time
    // ends at 10300, ahead of the clock. In "past the limit", the 900 behind exceeds the limit of
    // 800, so a single step runs and time restarts at clock plus step, 11000.
    const Case cases[] = {
        {"not yet", 10000, 10000, 100, 800, 0, 10000},
        {"one due", 10001, 10000, 100, 800, 1, 10100},
        {"three due", 10250, 10000, 100, 800, 3, 10300},
        {"past the limit: restart", 10900, 10000, 100, 800, 1, 11000},
        {"past 24576: restart", 40000, 10000, 1000, 48000, 1, 41000},
        {"zero: at once", 10000, 0, 100, 800, 1, 10100},
        {"below ten", 10000, 9, 100, 800, 1, 10100},
        {"across the fold", 50, top - 149, 100, 800, 2, 50},
        {"ahead across the fold", top - 20, 30, 100, 800, 0, 30},
        {"a zero step counts as one", 10003, 10000, 0, 8, 3, 10003},
    };
    for (const Case& c : cases) {
        gameClock = c.clock;
        int32_t time = c.time, steps = 0;
        // The step function only counts calls and always returns true, so every due step runs.
        RunTimedSteps(time, c.step, c.limit, [&steps] {
            steps++;
            return true;
        });
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(time, c.timeAfter) << c.name;
    }
    // gameClock is global, so it is put back to keep later tests independent of this one.
    gameClock = 0;
}

TEST(TimedSteps, AStepMayEndTheFramesSteps) {
    gameClock = 20000;
    int32_t time = 19000, steps = 0;
    // The second call returns false, which ends this frame's steps after two. Time moves by only
    // two steps, 19000 to 19200, although ten steps were due.
    RunTimedSteps(time, 100, 2000, [&steps] { return ++steps < 2; });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(time, 19200);
    gameClock = 0;
}

}  // namespace
