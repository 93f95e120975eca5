// The sound thread: runs the sound service every 20 ms while effect ramps or held-back
// sounds are pending, else every 50 ms. None runs under /nothreads, in set-up or trailer mode.
// It is paused cooperatively between passes, never while it holds the sound lock.
#pragma once
#include <atomic>
#include <cstdint>

struct PlatThread;

extern PlatThread* soundThreadHandle;  // none when no thread runs

// 1 when the thread was started, else 0.
int32_t StartSoundThread();

// Takes the sound lock, pauses the thread, releases the lock. Nothing without a thread.
void PauseSoundThread();
void ResumeSoundThread();
// Ends the thread and waits for it (exit, tests).
void StopSoundThread();

// Passes the thread has run (tests).
extern std::atomic<uint32_t> soundThreadPasses;
