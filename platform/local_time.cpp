// Local date and time, or a fixed moment for tests.
#include "platform/local_time.h"

#include <chrono>
#include <ctime>
#include <mutex>

static std::mutex timeMutex;
static bool timeFixed = false;
static PlatLocalTime fixedTime;

// A fixed moment is copied under the lock and returned before the clock is read.
void PlatGetLocalTime(PlatLocalTime* out) {
    {
        std::lock_guard<std::mutex> hold(timeMutex);
        if (timeFixed) {
            *out = fixedTime;
            return;
        }
    }
    auto now = std::chrono::system_clock::now();
    // One millisecond count feeds both parts so they come from the same instant: 1234567 ms gives
    // 1234 s for localtime_r and 567 ms.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day = tm.tm_mday;
    out->weekday = tm.tm_wday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    // A leap second (tm_sec 60) is clamped so second stays within 0..59.
    out->second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    out->millisecond = static_cast<int>(ms % 1000);
}

void PlatFixLocalTime(const PlatLocalTime* t) {
    std::lock_guard<std::mutex> hold(timeMutex);
    // nullptr only clears the flag; the old fixedTime stays but is never read while the flag is
    // off.
    timeFixed = t != nullptr;
    if (t) fixedTime = *t;
}
