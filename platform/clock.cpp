// System tick count, sleep and the virtual clock.
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

// Set by PlatInit from QUIL_CLOCK_STEP_MS and zeroed by PlatResetForTests; this file only holds it
// and never reads it.
uint32_t platClockStepMs = 0;

static std::atomic<bool> virtualOn{false};
static std::atomic<uint32_t> virtualTicks{0};

uint32_t PlatTickCount() {
    // While virtual, only PlatSetVirtualTicks and PlatStepVirtualTicks move the value. Real
    // milliseconds are cut to 32 bits, so they wrap about every 49.7 days.
    if (virtualOn.load()) return virtualTicks.load();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void PlatSleep(uint32_t ms) {
    // Keeps a real yield of at most 1 ms, so loops that wait on the virtual clock still give up
    // the thread.
    if (virtualOn.load() && ms > 1) ms = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlatUseVirtualClock(bool on) {
    virtualOn.store(on);
}
bool PlatVirtualClockOn() {
    return virtualOn.load();
}
void PlatSetVirtualTicks(uint32_t ms) {
    virtualTicks.store(ms);
}
void PlatStepVirtualTicks(uint32_t ms) {
    virtualTicks.fetch_add(ms);
}
