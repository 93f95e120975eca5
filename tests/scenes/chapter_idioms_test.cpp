// The idioms the first chapter's scripts share.
#include <gtest/gtest.h>

#include "engine/game_clock.h"
#include "scenes/first/chapter.h"

namespace {

TEST(FrameStepping, CatchesUpAtMostEightStepsOrAShortLag) {
    struct Case {
        const char* what;
        int32_t step;
        bool shortCatchUp;
        int32_t timerBehind;  // the timer this far behind the clock; -1: timer 0, -2: timer 5
        int32_t steps;
    };
    const Case cases[] = {
        {"a cleared timer", 0xCCC, false, -1, 1},
        {"a timer below 10", 0xCCC, false, -2, 1},
        {"three steps behind", 0xCCC, false, 3 * 0xCCC, 3},
        {"eight steps behind", 0xCCC, false, 8 * 0xCCC, 8},
        {"nine steps behind", 0xCCC, false, 9 * 0xCCC, 1},
        {"five seconds behind", 0xCCC, false, 5 * 65536, 1},
        {"not yet due", 0xCCC, false, 0, 0},
        {"0.4 s behind, short catch-up", 0x1111, true, 26214, 1},
        {"0.3 s behind, short catch-up", 0x1111, true, 19660, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameClock = 0x200000;
        int32_t timer = c.timerBehind == -1   ? 0
                        : c.timerBehind == -2 ? 5
                                              : gameClock - c.timerBehind;
        int32_t made = 0;
        EXPECT_EQ(StepFrames(timer, c.step, c.shortCatchUp, [&] { return ++made > 0; }), c.steps);
        EXPECT_EQ(made, c.steps);
        EXPECT_GE(GameTimeDiff(timer, gameClock), 0) << "the timer ends at or past the clock";
    }
    // A step may stop the loop early.
    int32_t timer = gameClock - 5 * 0xCCC;
    EXPECT_EQ(StepFrames(timer, 0xCCC, false, [] { return false; }), 1);
    gameClock = 0;
}

}  // namespace
