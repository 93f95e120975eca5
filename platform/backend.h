// Platform start-up and the choice of backend (QUIL_BACKEND=headless or sdl).
//
// Headless: in-memory screen, silent sound buffers, virtual clock when
// QUIL_CLOCK_STEP_MS is set, injected messages (QUIL_EVENTS), scripted message
// boxes (QUIL_MSGBOX). SDL: a window and audio device; it plugs in through
// the hooks below.
#pragma once
#include <cstdint>

struct PlatSurface;

enum PlatBackendKind { pbHeadless = 0, pbSdl = 1 };

// What a display backend adds to the headless core. Any hook may be nullptr.
struct PlatBackendHooks {
    const char* name;
    bool (*init)();
    void (*shutdown)();
    void (*pumpEvents)();                         // host events into the message queue
    void (*waitEvents)();                         // block until a host event arrives
    void (*present)(const PlatSurface* primary);  // the primary surface changed
    int (*messageBox)(const char* caption, const char* text, uint32_t style);  // 0: not shown
    bool (*openAudio)();
    void (*closeAudio)();
};

// The SDL backend's hooks, or nullptr when this build has none.
const PlatBackendHooks* PlatSdlBackend();

// Starts the platform: reads the environment (QUIL_BACKEND, QUIL_USER_DIR,
// QUIL_DRIVE_<letter>, QUIL_CLOCK_STEP_MS, QUIL_EVENTS, QUIL_MSGBOX,
// QUIL_PIXEL_FORMAT, QUIL_PROGRAM_NAME), maps C: to the per-user folder and
// opens the registry store there. Without QUIL_BACKEND it needs a display that
// answers: psNoDisplay (said on standard error) before anything is created.
// psFailed when the chosen backend or the environment does not let it start.
enum PlatStart { psStarted = 0, psFailed = 1, psNoDisplay = 2 };
PlatStart PlatInit(int argc, char** argv);
void PlatShutdown();

// Headless run controls for the main loop.
// Once per main-loop pass: moves the virtual clock by QUIL_CLOCK_STEP_MS (by the fixed step
// instead while one is set).
void PlatLoopPass();
// A fixed step of `ms` per frame (0: none), for frames that must keep to real time: a window
// paces them (PlatPaceFixedStep) and the headless clock steps by it instead of QUIL_CLOCK_STEP_MS.
void PlatSetFixedStep(uint32_t ms);
uint32_t PlatFixedStep();
// Before each frame of the fixed step: a window waits until one step has passed since the last
// such frame (no catching up after falling behind by more than a step); headless runs and the
// virtual clock never wait.
void PlatPaceFixedStep();
// After each frame copied to the screen: writes every QUIL_SCREENSHOT_EVERY-th
// frame as a numbered screenshot ("shot.png" -> "shot_000012.png") and returns
// true once QUIL_EXIT_AFTER_FRAMES frames have been presented (the loop then
// asks to quit).
bool PlatFramePresented(const PlatSurface* primary);
// After each film picture copied to the screen: writes every QUIL_SCREENSHOT_EVERY-th
// one, counted on their own ("shot.png" -> "shot_film_000012.png"). Film pictures are no
// frames for QUIL_EXIT_AFTER_FRAMES.
void PlatFilmPicturePresented(const PlatSurface* primary);
// With QUIL_DEMO_NOTES=1: a line on standard error about the demo playback ("thequil: " and
// `text`), for runs watched from outside.
void PlatDemoNote(const char* text);

extern int platBackendKind;                       // PlatBackendKind
extern const PlatBackendHooks* platBackendHooks;  // nullptr headless

// Tests: puts every service back to a fresh headless state rooted in the host
// folder `root` (user folder root/user, C: root/c, current folder root),
// with the virtual clock on at 0, the in-memory registry and no scripts.
void PlatResetForTests(const char* root);
