// The sound thread.
#include "engine/sound_thread.h"

#include "engine/sound.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "platform/threads.h"

// Handle of the running sound thread, or null when none runs; StartSoundThread, PauseSoundThread,
// ResumeSoundThread and StopSoundThread all check it first.
PlatThread* soundThreadHandle;
std::atomic<uint32_t> soundThreadPasses;

namespace {

void SoundThreadMain(PlatThread* self, void*) {
    // Each pass runs the sound service once and counts it. The loop ends when PlatThreadCheckPause
    // or the sleep returns false.
    while (PlatThreadCheckPause(self)) {
        RunSoundService();
        soundThreadPasses++;
        // The flag belongs to the lock's holder: when the game thread has the lock, poll soon.
        bool fast = true;
        // A try-lock, so the sound thread never waits on the game thread. channelRampPending is
        // read only while the lock is held.
        if (PlatTryLockSound()) {
            fast = channelRampPending != 0;
            PlatUnlockSound();
        }
        if (!PlatThreadSleep(self, fast ? 20 : 50)) break;
    }
}

}  // namespace

int32_t StartSoundThread() {
    // Also returns 0 when a thread already runs, so a second call never starts a second thread.
    if (noThreads || setupMode || trailerMode || soundThreadHandle) return 0;
    soundThreadHandle = PlatStartThread(SoundThreadMain, nullptr);
    return soundThreadHandle ? 1 : 0;
}

void PauseSoundThread() {
    if (!soundThreadHandle) return;
    PlatLockSound();
    // The sound lock is held while suspending, so the thread cannot be stopped inside its own
    // locked section. A caller that takes the lock later will not deadlock.
    PlatSuspendThread(soundThreadHandle);
    PlatUnlockSound();
}

void ResumeSoundThread() {
    if (soundThreadHandle) PlatResumeThread(soundThreadHandle);
}

void StopSoundThread() {
    if (!soundThreadHandle) return;
    PlatStopThread(soundThreadHandle);
    // Cleared so that StartSoundThread can start a new thread, and Pause and Resume do nothing
    // meanwhile.
    soundThreadHandle = nullptr;
}
