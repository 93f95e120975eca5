// Threads with a cooperative pause, and the recursive sound lock.
#include "platform/threads.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Every flag is read and written only under mutex; wake carries requests to the thread and parked
// carries the thread's replies to PlatSuspendThread.
struct PlatThread {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;    // pause, resume and stop requests
    std::condition_variable parked;  // the thread parked or ended
    bool pauseRequested = false;
    bool isParked = false;
    bool stopRequested = false;
    bool ended = false;
    PlatThreadMain main = nullptr;
    void* arg = nullptr;
};

static void ThreadEntry(PlatThread* t) {
    t->main(t, t->arg);
    // ended is set under the lock after main returns and parked is notified, so a
    // PlatSuspendThread waiting on a thread that has already finished still returns.
    std::lock_guard<std::mutex> hold(t->mutex);
    t->ended = true;
    t->parked.notify_all();
}

PlatThread* PlatStartThread(PlatThreadMain main, void* arg) {
    if (!main) return nullptr;
    PlatThread* t = new PlatThread;
    t->main = main;
    t->arg = arg;
    try {
        // The std::thread constructor throws when no thread can be made; the record is then freed
        // and nullptr returned.
        t->thread = std::thread(ThreadEntry, t);
    } catch (...) {
        delete t;
        return nullptr;
    }
    return t;
}

void PlatStopThread(PlatThread* t) {
    if (!t) return;
    {
        std::lock_guard<std::mutex> hold(t->mutex);
        t->stopRequested = true;
        t->wake.notify_all();
    }
    // The join only returns once main returns, so main must react to the false from CheckPause or
    // Sleep; after this call the pointer is freed and must not be used.
    if (t->thread.joinable()) t->thread.join();
    delete t;
}

void PlatSuspendThread(PlatThread* t) {
    if (!t) return;
    std::unique_lock<std::mutex> hold(t->mutex);
    t->pauseRequested = true;
    t->wake.notify_all();
    // The wait releases the mutex so the thread can park; the predicate makes spurious wakeups
    // harmless.
    t->parked.wait(hold, [t] { return t->isParked || t->ended; });
}

void PlatResumeThread(PlatThread* t) {
    if (!t) return;
    std::lock_guard<std::mutex> hold(t->mutex);
    t->pauseRequested = false;
    t->wake.notify_all();
}

bool PlatThreadSuspended(PlatThread* t) {
    if (!t) return false;
    std::lock_guard<std::mutex> hold(t->mutex);
    // Reports the request, not whether the thread has actually parked yet.
    return t->pauseRequested;
}

bool PlatThreadCheckPause(PlatThread* self) {
    std::unique_lock<std::mutex> hold(self->mutex);
    // A pending stop skips parking; isParked stays true for exactly as long as the thread waits
    // here.
    if (self->pauseRequested && !self->stopRequested) {
        self->isParked = true;
        self->parked.notify_all();
        self->wake.wait(hold, [self] { return !self->pauseRequested || self->stopRequested; });
        self->isParked = false;
    }
    return !self->stopRequested;
}

bool PlatThreadSleep(PlatThread* self, uint32_t ms) {
    std::unique_lock<std::mutex> hold(self->mutex);
    // Returns early when pause or stop is set; if pause is already set it returns at once, so the
    // thread reaches CheckPause and parks.
    self->wake.wait_for(hold, std::chrono::milliseconds(ms),
                        [self] { return self->pauseRequested || self->stopRequested; });
    return !self->stopRequested;
}

// Recursive, so a thread that holds the lock can take it again; each lock needs its own unlock.
static std::recursive_mutex soundLock;

void PlatLockSound() {
    soundLock.lock();
}
bool PlatTryLockSound() {
    return soundLock.try_lock();
}
void PlatUnlockSound() {
    soundLock.unlock();
}
