// Threads, the cooperative pause of the sound thread, and the sound lock.
//
// A paused thread stops only where it calls PlatThreadCheckPause (between its
// passes, outside the sound lock), so it is never stopped while it holds the
// lock.
#pragma once
#include <cstdint>

struct PlatThread;
typedef void (*PlatThreadMain)(PlatThread* self, void* arg);

PlatThread* PlatStartThread(PlatThreadMain main, void* arg);  // nullptr on failure
// Asks the thread to end (wakes it from pause and sleep), waits for it, frees it.
void PlatStopThread(PlatThread* t);

// Pause: sets the flag and waits until the thread has parked in
// PlatThreadCheckPause or has ended. The caller may hold the sound lock
// (the sound thread only try-locks it).
void PlatSuspendThread(PlatThread* t);
void PlatResumeThread(PlatThread* t);
bool PlatThreadSuspended(PlatThread* t);

// Called by the thread itself. CheckPause blocks while paused; both return
// false once the thread is asked to end. Sleep wakes early on pause or stop.
bool PlatThreadCheckPause(PlatThread* self);
bool PlatThreadSleep(PlatThread* self, uint32_t ms);

// The sound lock: one recursive lock shared by the game and sound threads.
void PlatLockSound();
bool PlatTryLockSound();  // true when taken (also when already held by this thread)
void PlatUnlockSound();
