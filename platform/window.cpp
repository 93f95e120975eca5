// The game window and its message queue, with injected messages for
// headless runs.
#include "platform/window.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/platform_internal.h"

// queueMutex guards both deques; queue holds posted messages, and injected holds future ones
// sorted by time.
static std::mutex queueMutex;
static std::deque<PlatMessage> queue;
static std::deque<PlatMessage> injected;  // time = ms after injectBase
static uint32_t injectBase = 0;
static bool windowExists = false;
static bool minimized = false;
static PlatWindowProc windowProc = nullptr;
// Only the signal handler sets this flag, so it is a volatile sig_atomic_t; closePosted is used
// only by the message loop.
static volatile std::sig_atomic_t closeSignalled = 0;
static bool closePosted = false;

static void SignalClose(int) {
    closeSignalled = 1;
}

void PlatCloseOnSignals() {
    struct sigaction action {};
    action.sa_handler = SignalClose;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls cut short by the signal resume; the handler does nothing but
    // set the flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool PlatCloseSignalled() {
    return closeSignalled != 0;
}

bool PlatCreateWindow(const char* className, const char* title, PlatWindowProc proc) {
    // className and title are ignored; a second create fails while a window exists, and a null
    // procedure is refused.
    if (windowExists || !proc) return false;
    windowExists = true;
    minimized = false;
    windowProc = proc;
    return true;
}

void PlatDestroyWindow() {
    if (!windowExists) return;
    PlatWindowProc proc = windowProc;
    // The procedure sees msgDestroy while the window still counts as existing; the state is
    // cleared only after it returns.
    if (proc) proc(msgDestroy, 0, 0);
    windowExists = false;
    windowProc = nullptr;
}

bool PlatWindowExists() {
    return windowExists;
}
bool PlatFindOtherInstance(const char*) {
    return false;
}
void PlatShowWindow() {
    minimized = false;
}
void PlatMinimizeWindow() {
    minimized = true;
}
bool PlatIsForegroundWindow() {
    return windowExists && !minimized;
}
void PlatSetForegroundWindow() {
    minimized = false;
}
void PlatShowMouseCursor(bool) {}
int PlatScreenWidth() {
    return PLAT_SCREEN_WIDTH;
}
int PlatScreenHeight() {
    return PLAT_SCREEN_HEIGHT;
}

void PlatPostMessage(uint32_t message, uint32_t wparam, uint32_t lparam) {
    std::lock_guard<std::mutex> hold(queueMutex);
    queue.push_back(PlatMessage{message, wparam, lparam, PlatTickCount()});
}

void PlatPostQuitMessage(int32_t code) {
    PlatPostMessage(msgQuit, static_cast<uint32_t>(code), 0);
}

// Moves injected messages that are due into the queue.
static void DeliverInjected() {
    // Times are relative to injectBase: with injectBase 1000 and tick 1250, now is 250, so a
    // message at 200 is moved and one at 300 waits. The list is sorted, so the loop stops at the
    // first message not yet due, and each moved message is restamped with the real tick.
    uint32_t now = PlatTickCount() - injectBase;
    std::lock_guard<std::mutex> hold(queueMutex);
    while (!injected.empty() && injected.front().time <= now) {
        PlatMessage m = injected.front();
        injected.pop_front();
        m.time = PlatTickCount();
        queue.push_back(m);
    }
}

bool PlatPeekMessage(PlatMessage* out, bool remove) {
    // The backend pumps first, so its events are in the queue before the signal, injected and
    // queued messages are looked at.
    if (platBackendHooks && platBackendHooks->pumpEvents) platBackendHooks->pumpEvents();
    // One close request however many signals come: later ones cut no shut-down short.
    if (closeSignalled && !closePosted) {
        closePosted = true;
        PlatPostMessage(msgClose, 0, 0);
    }
    DeliverInjected();
    std::lock_guard<std::mutex> hold(queueMutex);
    if (queue.empty()) return false;
    // out may be null to ask only whether a message is waiting; with remove false the message
    // stays at the front.
    if (out) *out = queue.front();
    if (remove) queue.pop_front();
    return true;
}

void PlatWaitMessage() {
    {
        std::lock_guard<std::mutex> hold(queueMutex);
        if (!queue.empty()) return;
    }
    if (platBackendHooks && platBackendHooks->waitEvents) {
        platBackendHooks->waitEvents();
        return;
    }
    // Without backend hooks only injected messages can arrive; with none pending it returns at
    // once and the caller's loop goes on.
    uint32_t due = 0;
    {
        std::lock_guard<std::mutex> hold(queueMutex);
        if (injected.empty()) return;
        due = injected.front().time;
    }
    uint32_t now = PlatTickCount() - injectBase;
    if (due <= now) return;
    // Virtual clock: due 500 and now 420 steps the clock by 80, so the next peek delivers it; real
    // clock: sleeps at most 10 ms, then the caller peeks again.
    if (PlatVirtualClockOn())
        PlatStepVirtualTicks(due - now);
    else
        PlatSleep(std::min<uint32_t>(due - now, 10));
}

void PlatTranslateMessage(const PlatMessage*) {}

int32_t PlatDispatchMessage(const PlatMessage* msg) {
    // A null message or a missing procedure gives 0 without dispatching.
    if (!msg || !windowProc) return 0;
    return windowProc(msg->message, msg->wparam, msg->lparam);
}

int32_t PlatDefWindowProc(uint32_t message, uint32_t, uint32_t) {
    if (message == msgClose) PlatDestroyWindow();
    return 0;
}

void PlatInjectMessage(uint32_t time, uint32_t message, uint32_t wparam, uint32_t lparam) {
    std::lock_guard<std::mutex> hold(queueMutex);
    PlatMessage m{message, wparam, lparam, time};
    // upper_bound puts the message after any with the same time, so messages due at the same
    // moment keep the order they were injected in.
    auto at = std::upper_bound(
        injected.begin(), injected.end(), m,
        [](const PlatMessage& a, const PlatMessage& b) { return a.time < b.time; });
    injected.insert(at, m);
}

static uint32_t ReadLe32(const unsigned char* p) {
    // Little-endian: the bytes 01 02 03 04 give 0x04030201.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool PlatLoadInjectedMessages(const char* hostPath) {
    std::FILE* f = hostPath ? std::fopen(hostPath, "rb") : nullptr;
    if (!f) return false;
    std::vector<PlatMessage> records;
    unsigned char rec[16];
    size_t got;
    bool whole = true;
    // Record layout: time at byte 0, message at 4, wparam at 8, lparam at 12.
    while ((got = std::fread(rec, 1, sizeof rec, f)) > 0) {
        if (got != sizeof rec) {
            whole = false;
            break;
        }
        records.push_back(
            PlatMessage{ReadLe32(rec + 4), ReadLe32(rec + 8), ReadLe32(rec + 12), ReadLe32(rec)});
    }
    std::fclose(f);
    // Records are collected before any is injected, so a short final record rejects the whole file
    // with nothing injected; an empty file gives true.
    if (!whole) return false;
    for (const PlatMessage& m : records) PlatInjectMessage(m.time, m.message, m.wparam, m.lparam);
    return true;
}

int PlatPendingInjectedMessages() {
    std::lock_guard<std::mutex> hold(queueMutex);
    return static_cast<int>(injected.size());
}

void PlatResetWindow() {
    std::lock_guard<std::mutex> hold(queueMutex);
    queue.clear();
    injected.clear();
    // Restarting injectBase at the current tick makes injected times count from this reset.
    injectBase = PlatTickCount();
    windowExists = false;
    minimized = false;
    windowProc = nullptr;
    closeSignalled = 0;
    closePosted = false;
}
