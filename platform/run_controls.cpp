// Headless run controls: clock steps per pass, numbered screenshots and the
// frame count after which a run ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/platform_internal.h"

// Counts from 1 after a reset, so with screenshots every k frames the first shot is frame k.
static uint32_t framesSeen = 0;
static uint32_t filmPicturesSeen = 0;
static uint32_t exitAfterFrames = 0;  // 0: never
static uint32_t screenshotEvery = 0;  // 0: none
static std::string screenshotPath;
static bool demoNotes = false;
static uint32_t fixedStepMs = 0;  // 0: none
static bool pacing = false;       // a paced frame came, and nextPacedFrame is its follower's time
static std::chrono::steady_clock::time_point nextPacedFrame;

// Unset, empty, non-numeric, partly numeric or over 32 bits all give 0, which turns the control
// off.
static uint32_t EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    unsigned long n = std::strtoul(v, &end, 10);
    return *end || n > 0xFFFFFFFFul ? 0 : static_cast<uint32_t>(n);
}

// Without the environment every control is off.
void PlatResetRunControls(bool fromEnvironment) {
    framesSeen = 0;
    fixedStepMs = 0;
    pacing = false;
    filmPicturesSeen = 0;
    exitAfterFrames = fromEnvironment ? EnvNumber("QUIL_EXIT_AFTER_FRAMES") : 0;
    screenshotEvery = fromEnvironment ? EnvNumber("QUIL_SCREENSHOT_EVERY") : 0;
    const char* shot = fromEnvironment ? std::getenv("QUIL_SCREENSHOT") : nullptr;
    screenshotPath = shot ? shot : "";
    // Only the number 1 turns the notes on.
    demoNotes = fromEnvironment && EnvNumber("QUIL_DEMO_NOTES") == 1;
}

void PlatDemoNote(const char* text) {
    if (demoNotes) std::fprintf(stderr, "thequil: %s\n", text);
}

void PlatLoopPass() {
    // The virtual clock moves only when it is on and a clock step exists; a fixed step, when set,
    // replaces that step's size.
    if (platClockStepMs && PlatVirtualClockOn())
        PlatStepVirtualTicks(fixedStepMs ? fixedStepMs : platClockStepMs);
}

void PlatSetFixedStep(uint32_t ms) {
    // A new step drops the schedule, so the next paced frame starts again from now.
    if (ms != fixedStepMs) pacing = false;
    fixedStepMs = ms;
}

uint32_t PlatFixedStep() {
    return fixedStepMs;
}

void PlatPaceFixedStep() {
    // Pacing needs a step, a backend and real time; with the virtual clock on, time advances by
    // steps instead of waiting.
    if (!fixedStepMs || !platBackendHooks || PlatVirtualClockOn()) {
        pacing = false;
        return;
    }
    // With a 20 ms step, calls at 0 and 5 ms: the second sleeps until 20 and the next is due at
    // 40; a call at 50 runs at once with the next due at 60, while one at 65 is past 40 + 20 and
    // restarts the schedule from 65.
    const auto now = std::chrono::steady_clock::now();
    const auto step = std::chrono::milliseconds(fixedStepMs);
    if (!pacing || now > nextPacedFrame + step)
        nextPacedFrame = now;  // the first paced frame, or fallen behind: go on from now
    else if (now < nextPacedFrame)
        std::this_thread::sleep_until(nextPacedFrame);
    nextPacedFrame += step;
    pacing = true;
}

// Every k-th picture of a count as "shot<tag><number>.png" beside the screenshot's name.
static void NumberedScreenshot(const PlatSurface* primary, uint32_t count, const char* tag) {
    // With every 10 frames and "out/pic.png", frame 20 is written as "out/pic_000020.png".
    if (!screenshotEvery || screenshotPath.empty() || !primary || count % screenshotEvery != 0)
        return;
    std::string name = screenshotPath;
    size_t dot = name.find_last_of('.');
    size_t slash = name.find_last_of('/');
    // A dot that lies only in a folder name does not count: "out.d/pic" gets the number appended
    // at the end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    char number[24];
    // The tag and a count padded to six digits; the longer tag with a ten-digit count still fits
    // the 24 bytes.
    std::snprintf(number, sizeof number, "%s%06u", tag, count);
    name.insert(dot, number);
    if (!PlatWriteSurfacePng(primary, name.c_str()))
        std::fprintf(stderr, "thequil: cannot write the screenshot %s\n", name.c_str());
}

bool PlatFramePresented(const PlatSurface* primary) {
    ++framesSeen;
    NumberedScreenshot(primary, framesSeen, "_");
    // Never true without a limit; otherwise true from the limit's frame on.
    return exitAfterFrames && framesSeen >= exitAfterFrames;
}

void PlatFilmPicturePresented(const PlatSurface* primary) {
    ++filmPicturesSeen;
    NumberedScreenshot(primary, filmPicturesSeen, "_film_");
}
