// System tick count and sleeping. Headless runs and tests can switch to a
// virtual clock that only moves when told to.
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start; wraps at 2^32 like the system counter.
uint32_t PlatTickCount();

// Sleeps the calling thread. With the virtual clock on it sleeps at most 1 ms
// of real time and leaves the virtual clock alone.
void PlatSleep(uint32_t ms);

// Virtual clock: while on, PlatTickCount returns the virtual value.
void PlatUseVirtualClock(bool on);
bool PlatVirtualClockOn();
void PlatSetVirtualTicks(uint32_t ms);
void PlatStepVirtualTicks(uint32_t ms);  // wraps at 2^32

// Milliseconds the virtual clock moves per main-loop pass (QUIL_CLOCK_STEP_MS);
// 0 when not set. The main loop calls PlatStepVirtualTicks with it.
extern uint32_t platClockStepMs;
