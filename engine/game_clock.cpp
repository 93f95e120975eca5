#include "engine/game_clock.h"

#include <cmath>

#include "platform/clock.h"

int32_t gameClock;
int32_t resourceClock;
uint32_t sessionStartTick;
int32_t clockResumeValue;
uint32_t gameClockRestarts;
int32_t gameClockRestartValue;

namespace {

constexpr uint32_t kClockMask = 0x7FFFFFFF;  // the clock runs on a circle of 2^31 units
constexpr double kUnitsPerMs = 65.536;

bool demoClockOn = false;
uint32_t demoTicks = 0;      // the fixed steps' milliseconds, counted while demo time is on
uint32_t demoClockBase = 0;  // the step count at which the clock's 0 lies in demo time
uint32_t tickOffset = 0;     // GameTickCount less the count it follows (moved at demo time's edges)

uint32_t FollowedTicks() {
    return demoClockOn ? demoTicks : PlatTickCount();
}

}  // namespace

int32_t ReadGameClock() {
    uint32_t now = demoClockOn ? demoTicks : PlatTickCount();
    uint32_t& base = demoClockOn ? demoClockBase : sessionStartTick;
    if (clockResumeValue > 0) {
        // Move the base so that the clock continues from the held value.
        double moved = std::floor(static_cast<double>(now) - clockResumeValue / kUnitsPerMs);
        base = static_cast<uint32_t>(static_cast<int64_t>(moved));
        int32_t value = clockResumeValue;
        clockResumeValue = 0;
        return value;
    }
    uint32_t elapsedMs = now - base;
    auto units = static_cast<uint64_t>(elapsedMs * kUnitsPerMs);
    return static_cast<int32_t>(units & kClockMask);
}

void UpdateGameClock() {
    gameClock = ReadGameClock();
    resourceClock = gameClock;
}

void HoldGameClock(int32_t extra) {
    int32_t value = GameTimeAdd(gameClock, extra);
    clockResumeValue = value > 0 ? value : 1;
}

void RestartGameClock(int32_t value) {
    clockResumeValue = value;
    ++gameClockRestarts;
    gameClockRestartValue = value;
}

void SetDemoClock(bool on) {
    if (on == demoClockOn) return;
    if (clockResumeValue <= 0) {
        int32_t now = ReadGameClock();
        clockResumeValue = now > 0 ? now : 1;
    }
    const uint32_t ticks = GameTickCount();
    demoClockOn = on;
    tickOffset = ticks - FollowedTicks();
    ++gameClockRestarts;
    gameClockRestartValue = clockResumeValue;
}

bool DemoClockOn() {
    return demoClockOn;
}

void StepDemoClock(uint32_t ms) {
    demoTicks += ms;
}

void ResetDemoClock() {
    demoClockOn = false;
    demoTicks = demoClockBase = tickOffset = 0;
}

uint32_t GameTickCount() {
    return FollowedTicks() + tickOffset;
}

int32_t GameTimeDiff(int32_t later, int32_t earlier) {
    uint32_t d = (static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & kClockMask;
    return d >= 0x40000000u ? static_cast<int32_t>(d) - 0x7FFFFFFF - 1 : static_cast<int32_t>(d);
}

int32_t GameTimeAdd(int32_t time, int32_t units) {
    return static_cast<int32_t>((static_cast<uint32_t>(time) + static_cast<uint32_t>(units)) &
                                kClockMask);
}
