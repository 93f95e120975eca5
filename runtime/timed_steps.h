// Timed steps: how every animation advances against the game clock. While the
// step time lies behind the clock, a time that lags by more than the catch-up
// limit (and never more than 24576 units) or is below 10 first restarts from the
// clock; then the time moves on by one step and one step is made. So a pause
// never replays more than a few steps, and a time of 0 makes the next step now.
// Times are compared with GameTimeDiff, so the clock's fold past 2^31 - 1 is
// crossed like any other moment.
#pragma once
#include <cstdint>

#include "engine/game_clock.h"

constexpr int32_t timedStepLagCeiling = 24576;

// A catch-up limit of n steps (saturating).
constexpr int32_t StepsOf(int32_t n, int32_t step) {
    int64_t units = static_cast<int64_t>(n) * step;
    return units > INT32_MAX ? INT32_MAX : static_cast<int32_t>(units);
}

// 1 when `time` lies behind the clock (a time below 10 does once the clock has
// passed 10).
inline bool TimeHasPassed(int32_t time) {
    return GameTimeDiff(gameClock, time) > 0 || (time < 10 && gameClock >= 10);
}

// Makes the steps due on `time`. `makeStep` runs after the time has moved on (it
// may set the time itself) and returns false to make no more steps this frame. A
// step below 1 unit counts as 1, so a zeroed record cannot hang the frame.
template <typename Step>
void RunTimedSteps(int32_t& time, int32_t step, int32_t catchUpLimit, Step&& makeStep) {
    if (step < 1) step = 1;
    while (TimeHasPassed(time)) {
        int32_t lag = GameTimeDiff(gameClock, time);
        if (time < 10 || lag > catchUpLimit || lag > timedStepLagCeiling) time = gameClock;
        time = GameTimeAdd(time, step);
        if (!makeStep()) break;
    }
}
