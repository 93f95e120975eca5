// Music streaming through the sound service on the virtual clock, without a thread.
#include <gtest/gtest.h>

#include <vector>

#include "engine/devices.h"
#include "engine/music.h"
#include "engine/sound_service.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

ResourceNumber Piece(int index) {
    return MakeResourceNumber(0, rtSound, uint32_t(index));
}

class MusicStream : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ResourceFixture fixture;
        fixture.Add(Piece(100), MakeMusicPiece(441000, 100));  // 5 s
        fixture.Add(Piece(101), MakeMusicPiece(441000, 101));
        fixture.Add(Piece(102), MakeMusicPiece(176400, 102));  // 2 s
        // Headers that claim 5 s over data that hold less: 103 in a library with 105
        // behind it, 104 a loose file.
        fixture.Add(Piece(103), MakeMusicPiece(441000, 103), 1).data.resize(16 + 176400);
        fixture.Add(Piece(105), MakeMusicPiece(88200, 105), 1);
        fixture.Add(Piece(104), MakeMusicPiece(441000, 104)).data.resize(16 + 88200);
        // A library entry too short for its own header, with a whole piece behind it.
        fixture.Add(Piece(106), MakeMusicPiece(441000, 106), 2).data.resize(8);
        fixture.Add(Piece(107), MakeMusicPiece(441000, 107), 2);
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
    }
    // Service passes every `step` ms for `ms` ms.
    static void RunFor(uint32_t ms, uint32_t step = 50) {
        for (uint32_t t = 0; t < ms; t += step) {
            PlatStepVirtualTicks(step);
            RunSoundService();
        }
    }
    static uint8_t BufferByte(uint32_t offset) {
        void *p1, *p2;
        uint32_t n1, n2;
        EXPECT_EQ(PlatLockSoundBuffer(musicBuffer, offset, 1, &p1, &n1, &p2, &n2), prOk);
        uint8_t b = *static_cast<uint8_t*>(p1);
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        return b;
    }
    static uint32_t Cursor() {
        uint32_t play = 0;
        PlatGetSoundPosition(musicBuffer, &play, nullptr);
        return play;
    }
    static bool Playing() {
        uint32_t status = 0;
        PlatGetSoundStatus(musicBuffer, &status);
        return status & ssPlaying;
    }
    static int32_t BufferVolume() {
        int32_t v = 1;
        PlatGetSoundVolume(musicBuffer, &v);
        return v;
    }
    // True when `bytes` bytes of the buffer from `offset` hold the piece's data from `from`.
    static bool BufferHolds(uint32_t offset, uint32_t seed, uint32_t from, uint32_t bytes) {
        for (uint32_t i = 0; i < bytes; i += 997) {
            if (BufferByte((offset + i) % musicBufferBytes) != SoundFixtureByte(seed, from + i)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(MusicStream, PieceIsFedTwoSecondsThenHalfSeconds) {
    queuedMusic = Piece(100);
    RunSoundService();
    EXPECT_EQ(playingMusic, Piece(100));
    EXPECT_EQ(queuedMusic.load(), 0u);
    EXPECT_TRUE(Playing());
    std::vector<uint32_t> feeds = {441000 - musicBytesLeft};
    uint32_t left = musicBytesLeft;
    for (int pass = 0; pass < 200 && musicBytesLeft > 0; pass++) {
        RunFor(50);
        if (musicBytesLeft != left) feeds.push_back(left - musicBytesLeft);
        left = musicBytesLeft;
        // The service keeps between 1.5 and 2 seconds queued.
        int32_t ahead = MusicAhead(PlatTickCount());
        EXPECT_GT(ahead, 1400);
        EXPECT_LE(ahead, 2000);
    }
    EXPECT_EQ(feeds, (std::vector<uint32_t>{176400, 44100, 44100, 44100, 44100, 44100, 44100}));
    EXPECT_EQ(musicWritePos, 441000u - musicBufferBytes);
    EXPECT_TRUE(BufferHolds(0, 100, musicBufferBytes, 441000 - musicBufferBytes));
    EXPECT_TRUE(BufferHolds(88200, 100, 88200, musicBufferBytes - 88200));
}

TEST_F(MusicStream, QueuedPieceFollowsWithoutAGap) {
    queuedMusic = Piece(100);
    RunSoundService();
    queuedMusic = Piece(101);
    bool alwaysPlaying = true;
    for (int pass = 0; pass < 200 && playingMusic == Piece(100); pass++) {
        RunFor(50);
        alwaysPlaying = alwaysPlaying && Playing();
    }
    EXPECT_TRUE(alwaysPlaying);
    EXPECT_EQ(playingMusic, Piece(101));
    EXPECT_EQ(queuedMusic.load(), 0u);
    // The new piece's first byte sits right behind the old piece's last one.
    EXPECT_TRUE(BufferHolds(441000 % musicBufferBytes, 101, 0, 44100));
    EXPECT_EQ(musicBytesLeft, 441000u - 44100u);
    RunFor(3000);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(playingMusic, Piece(101));
}

TEST_F(MusicStream, SwitchRestartsAtTheStartOfTheBuffer) {
    queuedMusic = Piece(100);
    RunSoundService();
    RunFor(1200);
    EXPECT_GT(Cursor(), 0u);
    switchMusic = Piece(101);
    RunSoundService();
    EXPECT_EQ(switchMusic, 0u);
    EXPECT_EQ(playingMusic, Piece(101));
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(musicWritePos, 176400u);
    EXPECT_TRUE(BufferHolds(0, 101, 0, 176400));
    EXPECT_TRUE(Playing());
}

TEST_F(MusicStream, FadeRequestFallsTwentyDecibelsThenStops) {
    musicVolume = -500;
    queuedMusic = Piece(100);
    RunSoundService();
    RunFor(200);  // 1.8 s queued
    ASSERT_EQ(MusicAhead(PlatTickCount()), 1800);
    musicFadeMs = 1000;
    RunSoundService();
    EXPECT_EQ(musicFadeDuration, 1000);
    uint32_t left = musicBytesLeft;
    RunFor(500);
    EXPECT_EQ(musicFadeMs.load(), 0);
    EXPECT_EQ(BufferVolume(), -1500);
    RunFor(500);
    EXPECT_EQ(BufferVolume(), -2500);
    EXPECT_EQ(playingMusic, Piece(100));
    EXPECT_EQ(musicBytesLeft, left);  // nothing fed during the fade
    RunFor(50);
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(musicFadeOffset, 0);
    // A piece queued now starts from an emptied buffer.
    queuedMusic = Piece(101);
    RunFor(50);
    EXPECT_EQ(playingMusic, Piece(101));
    EXPECT_EQ(BufferVolume(), -500);
    EXPECT_TRUE(BufferHolds(0, 101, 0, 176400));
}

TEST_F(MusicStream, PieceWithNothingQueuedFadesOverItsLastSecond) {
    queuedMusic = Piece(102);
    RunSoundService();
    EXPECT_EQ(musicBytesLeft, 0u);
    RunFor(950);
    EXPECT_EQ(musicFadeDuration, 0);
    RunFor(50);
    EXPECT_EQ(musicFadeDuration, 1000);
    RunFor(500);
    EXPECT_EQ(BufferVolume(), -1000);
    RunFor(550);
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_FALSE(Playing());
}

TEST_F(MusicStream, SilentVolumeStopsAndFullVolumeReplaysFromTheStart) {
    queuedMusic = Piece(100);
    RunSoundService();
    RunFor(1000);
    musicVolume = -10000;
    RunSoundService();
    EXPECT_FALSE(Playing());
    EXPECT_EQ(playingMusic, Piece(100));
    RunFor(500);
    EXPECT_FALSE(Playing());
    musicVolume = 0;
    RunSoundService();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(musicBytesLeft, 441000u - 176400u);
    EXPECT_TRUE(BufferHolds(0, 100, 0, 176400));
}

TEST_F(MusicStream, RecreatedDevicesReopenThePieceFromItsStart) {
    queuedMusic = Piece(100);
    RunSoundService();
    RunFor(3000);
    ShutdownDirectX();
    EXPECT_EQ(musicStream, nullptr);
    RunSoundService();  // no music buffer: nothing happens
    ASSERT_EQ(InitDirectX(), 1);
    appliedMusicVolume = 1;
    musicVolume = -700;
    RunSoundService();
    EXPECT_EQ(playingMusic, Piece(100));
    EXPECT_EQ(BufferVolume(), -700);
    EXPECT_TRUE(BufferHolds(0, 100, 0, 176400));
}

// A script's ramp moves an offset of the service's own: the buffer's volume follows it,
// the player's musicVolume (and so the settings file) never does, and a load clears it.
TEST_F(MusicStream, GradualChangeMovesTheServicesOffsetNotThePlayersVolume) {
    musicVolume = -300;  // the player's level
    queuedMusic = Piece(100);
    RunSoundService();
    ShiftMusicVolume(-1000);
    RunSoundService();  // starts one pass later
    EXPECT_EQ(musicRampOffset, 0);
    EXPECT_NE(musicRampTick, 0u);
    RunFor(500);
    EXPECT_EQ(musicRampOffset, -500);
    EXPECT_EQ(BufferVolume(), -800);
    RunFor(600);
    EXPECT_EQ(musicRampOffset, -1000);
    EXPECT_EQ(musicVolumeRamp, 0);
    EXPECT_EQ(BufferVolume(), -1300);
    EXPECT_EQ(musicVolume, -300);

    ShiftMusicVolume(2000);  // a rise stops at the player's level
    RunFor(1500);
    EXPECT_EQ(musicRampOffset, 0);
    EXPECT_EQ(musicVolumeRamp, 0);
    EXPECT_EQ(BufferVolume(), -300);

    // Lowered, then a load: the music is back at the player's level at the next pass.
    ShiftMusicVolume(-1000);
    RunFor(1200);
    EXPECT_EQ(BufferVolume(), -1300);
    ClearMusicRampOffset();
    RunFor(50);
    EXPECT_EQ(musicRampOffset, 0);
    EXPECT_EQ(BufferVolume(), -300);
    EXPECT_EQ(musicVolume, -300);
    EXPECT_TRUE(Playing());
}

TEST_F(MusicStream, MissingShortOrLibraryPiecesStayWithinTheirData) {
    queuedMusic = MakeResourceNumber(0, rtSound, 999);
    RunSoundService();
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(ErrorLog(), "");

    // A library piece with another resource behind it: only its own bytes are queued.
    queuedMusic = Piece(103);
    RunSoundService();
    EXPECT_EQ(playingMusic, Piece(103));
    EXPECT_EQ(musicBytesLeft, 0u);
    EXPECT_EQ(musicWritePos, 176400u);
    EXPECT_TRUE(BufferHolds(0, 103, 0, 176400));

    // An entry shorter than a header: nothing of the next entry is taken for it.
    switchMusic = Piece(106);
    RunSoundService();
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_FALSE(Playing());

    // A loose file that ends early: what is there plays, then fades out.
    switchMusic = Piece(104);
    RunSoundService();
    EXPECT_EQ(playingMusic, Piece(104));
    EXPECT_EQ(musicWritePos, 88200u);
    RunFor(1100);
    EXPECT_EQ(playingMusic, 0u);
    EXPECT_FALSE(Playing());
}

TEST_F(MusicStream, FailedFeedStopsTheMusicSilently) {
    struct Case {
        int op;
        uint32_t afterMs;  // 0: the first fill; 500: the first half-second feed
    } cases[] = {{soLock, 0}, {soUnlock, 0}, {soPlay, 0}, {soLock, 500}, {soGetPosition, 500}};
    for (const Case& c : cases) {
        StopMusic();
        playingMusic = 0;
        queuedMusic = Piece(100);
        if (c.afterMs) {
            RunSoundService();
            RunFor(c.afterMs - 50);
            ASSERT_EQ(playingMusic, Piece(100));
        }
        PlatInjectSoundFailure(c.op, prBufferLost, 1);
        RunFor(50);
        EXPECT_EQ(playingMusic, 0u) << c.op;
        EXPECT_FALSE(Playing()) << c.op;
        EXPECT_EQ(musicBufferedUntil, 0u);
        PlatInjectSoundFailure(c.op, prOk, 0);
    }
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MusicStream, ServiceOffOrWithoutBufferDoesNothing) {
    soundServiceOff = 1;
    queuedMusic = Piece(100);
    RunFor(200);
    EXPECT_EQ(playingMusic, 0u);
    soundServiceOff = 0;
    RunSoundService();
    EXPECT_EQ(playingMusic, Piece(100));
}

TEST_F(MusicStream, ResourceFetchesRunTheServiceWithoutAThread) {
    queuedMusic = Piece(102);
    GetResource(Piece(100));
    EXPECT_EQ(playingMusic, Piece(102));
}

}  // namespace
