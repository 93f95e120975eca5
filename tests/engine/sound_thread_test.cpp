// The sound thread, its pause and the skip rule of the sound lock.
#include "engine/sound_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/devices.h"
#include "engine/music.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "platform/clock.h"
#include "platform/threads.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

ResourceNumber Piece(int index) {
    return MakeResourceNumber(0, rtSound, uint32_t(index));
}

class SoundThread : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        fixture.Add(Piece(1), MakeMusicPiece(441000, 1));
        fixture.Add(Piece(2), MakeMusicPiece(176400, 2));
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
    }
    // Reads a value the sound thread writes, under the sound lock.
    static ResourceNumber Playing() {
        PlatLockSound();
        ResourceNumber n = playingMusic;
        PlatUnlockSound();
        return n;
    }
    static void Request(ResourceNumber piece) {
        PlatLockSound();
        queuedMusic = piece;
        PlatUnlockSound();
    }
    // Polls in 1 ms steps (at most 5 s) until the condition holds.
    template <typename F>
    static bool WaitFor(F condition) {
        for (int i = 0; i < 5000; i++) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
};

TEST_F(SoundThread, NoThreadUnderNoThreadsSetupOrTrailer) {
    int32_t* switches[] = {&noThreads, &setupMode, &trailerMode};
    for (int32_t* flag : switches) {
        *flag = 1;
        EXPECT_EQ(StartSoundThread(), 0);
        EXPECT_EQ(soundThreadHandle, nullptr);
        *flag = 0;
    }
    EXPECT_EQ(StartSoundThread(), 1);
    EXPECT_NE(soundThreadHandle, nullptr);
}

TEST_F(SoundThread, ThreadRunsTheService) {
    Request(Piece(1));
    ASSERT_EQ(StartSoundThread(), 1);
    EXPECT_TRUE(WaitFor([] { return Playing() == Piece(1); }));
    // Feeding follows the virtual clock.
    PlatStepVirtualTicks(600);
    EXPECT_TRUE(WaitFor([] {
        PlatLockSound();
        bool fed = musicBytesLeft == 441000u - 176400u - 44100u;
        PlatUnlockSound();
        return fed;
    }));
}

TEST_F(SoundThread, PassIsSkippedWhileAnotherThreadHoldsTheLock) {
    std::atomic<int> stage{0};
    std::thread holder([&] {
        PlatLockSound();
        stage = 1;
        while (stage == 1) std::this_thread::yield();
        PlatUnlockSound();
    });
    while (stage == 0) std::this_thread::yield();
    queuedMusic = Piece(1);  // written while the holder keeps the lock, read back after
    RunSoundService();
    stage = 2;
    holder.join();
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_EQ(queuedMusic.load(), Piece(1));
    // The holder itself, and the game thread once the lock is free, run passes.
    PlatLockSound();
    RunSoundService();  // re-entrant
    PlatUnlockSound();
    EXPECT_EQ(playingMusic, Piece(1));
}

TEST_F(SoundThread, NoPassRunsWhilePaused) {
    ASSERT_EQ(StartSoundThread(), 1);
    EXPECT_TRUE(WaitFor([] { return soundThreadPasses > 0; }));
    PauseSoundThread();
    EXPECT_TRUE(PlatThreadSuspended(soundThreadHandle));
    uint32_t passes = soundThreadPasses;
    Request(Piece(1));
    Settle();
    EXPECT_EQ(soundThreadPasses, passes);
    EXPECT_EQ(Playing(), 0u);
    ResumeSoundThread();
    EXPECT_TRUE(WaitFor([] { return Playing() == Piece(1); }));
}

TEST_F(SoundThread, ShutdownParksTheThreadBeforeReleasing) {
    Request(Piece(1));
    ASSERT_EQ(StartSoundThread(), 1);
    EXPECT_TRUE(WaitFor([] { return Playing() == Piece(1); }));
    // Deactivations and re-activations while the thread streams: every release happens with
    // the thread parked, and it streams again once resumed on the new devices.
    for (int cycle = 0; cycle < 20; cycle++) {
        ShutdownDirectX();
        EXPECT_TRUE(PlatThreadSuspended(soundThreadHandle));
        uint32_t passes = soundThreadPasses;
        PlatStepVirtualTicks(100);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        EXPECT_EQ(soundThreadPasses, passes);
        ASSERT_EQ(InitDirectX(), 1);
        PlatLockSound();
        appliedMusicVolume = 1;
        PlatUnlockSound();
        ResumeSoundThread();
        EXPECT_TRUE(WaitFor([passes] { return soundThreadPasses > passes; }));
    }
    EXPECT_TRUE(WaitFor([] {
        PlatLockSound();
        bool streaming = musicStream != nullptr && playingMusic == Piece(1);
        PlatUnlockSound();
        return streaming;
    }));
    // The exit path that never resumes: the thread stays parked and can be ended.
    ShutdownDirectX();
    EXPECT_TRUE(PlatThreadSuspended(soundThreadHandle));
    StopSoundThread();
    EXPECT_EQ(soundThreadHandle, nullptr);
}

}  // namespace
