/*
 * Tests the thread pause and the sound lock. A worker takes a pass only while it holds the sound
 * lock, so a pause requested under that lock must park it between passes. The lock is recursive
 * within one thread but refused to any other.
 */
#include <atomic>
#include <thread>

#include "platform/threads.h"
#include "platform_fixture.h"

namespace {

using Threads = PlatformTest;

struct Worker {
    std::atomic<int> passes{0};
    std::atomic<bool> inPass{false};
    std::atomic<bool> passWhilePaused{false};
    PlatThread* self = nullptr;
};

// Counts passes and flags when one is running. It tries the sound lock rather than waiting on it,
// and it leaves its loop once the pause check or the sleep returns false.
void WorkerMain(PlatThread* self, void* arg) {
    Worker* w = static_cast<Worker*>(arg);
    while (PlatThreadCheckPause(self)) {
        if (PlatTryLockSound()) {
            w->inPass = true;
            if (PlatThreadSuspended(self)) w->passWhilePaused = true;
            ++w->passes;
            w->inPass = false;
            PlatUnlockSound();
        }
        if (!PlatThreadSleep(self, 1)) break;
    }
}

TEST_F(Threads, PauseParksBetweenPassesAndResumeGoesOn) {
    Worker w;
    PlatThread* t = PlatStartThread(WorkerMain, &w);
    ASSERT_NE(t, nullptr);
    while (w.passes < 3) std::this_thread::yield();
    for (int round = 0; round < 20; ++round) {
        PlatLockSound();  // as the game thread does around a pause
        PlatSuspendThread(t);
        PlatUnlockSound();
        // The suspend happened while this thread held the sound lock, so the worker cannot be
        // mid-pass, and no pass may run in the 2 ms that follow.
        EXPECT_FALSE(w.inPass);
        int before = w.passes;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(w.passes, before);
        EXPECT_TRUE(PlatThreadSuspended(t));
        PlatResumeThread(t);
        while (w.passes == before) std::this_thread::yield();
    }
    EXPECT_FALSE(w.passWhilePaused);
    PlatSuspendThread(t);
    PlatStopThread(t);  // a paused thread still stops
}

TEST_F(Threads, SoundLockIsRecursiveAndTryLockFailsElsewhere) {
    PlatLockSound();
    EXPECT_TRUE(PlatTryLockSound());  // same thread
    bool other = true;
    std::thread([&] {
        other = PlatTryLockSound();
        if (other) PlatUnlockSound();
    }).join();
    EXPECT_FALSE(other);
    PlatUnlockSound();
    PlatUnlockSound();
    std::thread([&] {
        other = PlatTryLockSound();
        if (other) PlatUnlockSound();
    }).join();
    EXPECT_TRUE(other);
}

}  // namespace
