// Music streaming into the looping music buffer.
#include "engine/music.h"

#include <algorithm>
#include <cstring>

#include "engine/devices.h"
#include "engine/game_clock.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/threads.h"

ResourceNumber switchMusic;
std::atomic<ResourceNumber> queuedMusic;
std::atomic<int32_t> musicFadeMs;
int32_t musicVolume;
int32_t musicVolumeRamp;
uint32_t musicRampTick;
int32_t musicRampOffset;

ResourceNumber playingMusic;
std::FILE* musicStream;
SoundHeader musicHeader;
uint32_t musicBytesLeft;
uint32_t musicWritePos;
uint32_t musicBufferedUntil;
int32_t appliedMusicVolume;
int32_t musicFadeDuration;
uint32_t musicFadeStart;
int32_t musicFadeOffset;
uint8_t soundScratch[soundScratchBytes];

namespace {

// Any failed step ends the piece: it stops the buffer, forgets the piece, marks nothing as queued
// and returns FeedMusic's 0.
int32_t FailFeed() {
    StopMusic();
    playingMusic = 0;
    musicBufferedUntil = 0;
    return 0;
}

}  // namespace

void StopMusic() {
    if (musicBuffer) {
        PlatStopSound(musicBuffer);
        PlatSetSoundPosition(musicBuffer, 0);
    }
    musicWritePos = 0;
    musicBufferedUntil = 0;
    musicFadeDuration = 0;
    musicFadeStart = 0;
    musicFadeOffset = 0;
    musicVolumeRamp = 0;
    musicRampTick = 0;
    musicFadeMs.store(0, std::memory_order_relaxed);
}

void ShiftMusicVolume(int32_t change) {
    PlatLockSound();
    musicVolumeRamp += change;
    musicRampTick = 0;
    PlatUnlockSound();
}

void ClearMusicRampOffset() {
    PlatLockSound();
    musicVolumeRamp = 0;
    musicRampTick = 0;
    musicRampOffset = 0;
    PlatUnlockSound();
}

int32_t MusicAhead(uint32_t now) {
    // The unsigned difference is read as signed, so a queue that ran out before now gives a
    // negative count.
    return musicBufferedUntil ? int32_t(musicBufferedUntil - now) : 0;
}

uint32_t MusicNow() {
    return soundDemoTime ? GameTickCount() : PlatTickCount();
}

int32_t FeedMusic(uint32_t bytes) {
    uint32_t n = std::min(bytes, musicBytesLeft);
    // A remainder under 44100 bytes (half a second) is taken now; e.g. asking for 88200 with
    // 100000 left queues all 100000.
    if (musicBytesLeft - n < 44100) n = musicBytesLeft;  // no sliver left for later
    // The scratch cap can still leave a small remainder.
    n = std::min(n, soundScratchBytes);
    if (n == 0 || !musicBuffer || !musicStream) return FailFeed();
    if (std::fread(soundScratch, 1, n, musicStream) != n) return FailFeed();

    uint32_t now = MusicNow();
    // Less than 50 ms ahead, including nothing queued, counts as dry.
    bool dry = MusicAhead(now) < 50;
    // StopMusic rewinds the buffer and zeroes the write position, so the chunk lands at offset 0
    // and play restarts there below.
    if (dry) StopMusic();  // writing starts at the beginning of the buffer

    void *p1, *p2;
    uint32_t n1, n2;
    if (PlatFailed(PlatLockSoundBuffer(musicBuffer, musicWritePos, n, &p1, &n1, &p2, &n2))) {
        return FailFeed();
    }
    // The two locked parts, split where the buffer wraps, must together hold exactly n bytes.
    if (n1 + n2 != n) {
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        return FailFeed();
    }
    std::memcpy(p1, soundScratch, n1);
    if (n2) std::memcpy(p2, soundScratch + n1, n2);
    if (PlatFailed(PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2))) return FailFeed();
    musicWritePos = (musicWritePos + n) % musicBufferBytes;
    musicBytesLeft -= n;

    uint32_t play = 0;
    // A dry buffer is started looping; otherwise the play cursor is read to measure the queue.
    if (dry) {
        if (PlatFailed(PlatPlaySound(musicBuffer, true))) return FailFeed();
    } else if (!soundDemoTime && PlatFailed(PlatGetSoundPosition(musicBuffer, &play, nullptr))) {
        return FailFeed();
    }
    // Demo time adds each chunk's length, n * 1000 / 88200 ms (88200 bytes give 1000), and counts
    // from now when dry.
    if (soundDemoTime) {
        musicBufferedUntil = (dry ? now : musicBufferedUntil) + n * 5 / 441;
        return 1;
    }
    // Bytes from the play cursor to the write position, wrapped; e.g. a write position of 1000
    // behind a play cursor of 5000 gives -4000 plus the buffer size.
    int64_t queued = int64_t(musicWritePos) - int64_t(play);
    if (queued < 0) queued += musicBufferBytes;
    musicBufferedUntil = now + uint32_t(queued * 5 / 441);
    return 1;
}
