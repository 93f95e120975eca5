// One pass of the sound service.
#include "engine/sound_service.h"

#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/threads.h"

int32_t soundServiceOff;

namespace {

// Opens the piece to play next and queues its first data.
void StartMusic(bool playing) {
    if (musicFadeMs.load(std::memory_order_relaxed)) StopMusic();
    if (playingMusic == 0) {
        playingMusic = queuedMusic.load(std::memory_order_relaxed);
        queuedMusic.store(0, std::memory_order_relaxed);
    }
    if (musicStream) {
        CloseResource(musicStream);
        musicStream = nullptr;
    }
    if (playingMusic == 0) {
        StopMusic();
        return;
    }
    uint32_t size = 0;
    musicStream = OpenResource(playingMusic, &size);
    // An entry too short for its header would read the next resource in its library.
    if (musicStream &&
        (size < sizeof musicHeader ||
         std::fread(&musicHeader, 1, sizeof musicHeader, musicStream) != sizeof musicHeader)) {
        CloseResource(musicStream);
        musicStream = nullptr;
    }
    if (!musicStream) {
        playingMusic = 0;
        StopMusic();
        return;
    }
    musicBytesLeft = musicHeader.pcmBytes;
    // Never read past the piece's own data (a library keeps other resources behind it).
    if (musicBytesLeft > size - sizeof musicHeader) {
        musicBytesLeft = size - sizeof musicHeader;
    }
    if (!playing) {
        musicWritePos = 0;
        PlatSetSoundPosition(musicBuffer, 0);
        musicBufferedUntil = 0;
        FeedMusic(soundScratchBytes);
    } else {
        FeedMusic(44100);  // right behind the piece that ends
    }
}

// The piece runs out: fade over what is queued (or musicFadeMs when shorter).
void FadeMusic(int32_t ahead, uint32_t now) {
    if (musicFadeDuration > 0) return;
    if (ahead < 100) {
        StopMusic();
        return;
    }
    musicFadeDuration = ahead;
    musicFadeStart = now;
    int32_t fadeMs = musicFadeMs.load(std::memory_order_relaxed);
    if (fadeMs > 0 && fadeMs < ahead) musicFadeDuration = fadeMs;
}

void ServicePass() {
    UpdateSoundChannels();

    uint32_t status = 0;
    if (PlatFailed(PlatGetSoundStatus(musicBuffer, &status))) return;
    bool playing = status & ssPlaying;
    if (!playing) musicBufferedUntil = 0;

    if (musicVolume < -9900) {
        if (playing) StopMusic();
        return;
    }
    if (musicVolume > 0) musicVolume = 0;

    uint32_t now = MusicNow();
    if (musicVolumeRamp != 0) {
        if (musicRampTick == 0) {
            musicRampTick = now;
        } else {
            int32_t elapsed = int32_t(now - musicRampTick);
            if (elapsed < 0) elapsed = 0;
            int32_t remaining = musicVolumeRamp > 0 ? musicVolumeRamp : -musicVolumeRamp;
            int32_t step = elapsed < remaining ? elapsed : remaining;
            if (musicVolumeRamp > 0) {
                musicRampOffset += step;
                musicVolumeRamp -= step;
            } else {
                musicRampOffset -= step;
                musicVolumeRamp += step;
            }
            musicRampTick = now;
            if (musicRampOffset > 0) {
                musicRampOffset = 0;
                musicVolumeRamp = 0;
                musicRampTick = 0;
            }
        }
    }

    if (musicFadeDuration > 0) {
        musicFadeMs.store(0, std::memory_order_relaxed);  // requests during a fade are dropped
        int32_t e = int32_t(now - musicFadeStart);
        if (e >= 0 && e <= musicFadeDuration) {
            musicFadeOffset = int32_t(int64_t(e) * -2000 / musicFadeDuration);
        } else {
            musicFadeOffset = -10000;
        }
    }

    int32_t volume = musicVolume + musicRampOffset + musicFadeOffset;
    if (volume != appliedMusicVolume) {
        appliedMusicVolume = volume;
        if (volume < -9900) {
            StopMusic();
            playingMusic = 0;
            return;
        }
        PlatSetSoundVolume(musicBuffer, volume);
    }

    if (switchMusic) {
        StopMusic();
        queuedMusic.store(switchMusic, std::memory_order_relaxed);
        switchMusic = 0;
        playingMusic = 0;
        StartMusic(false);
        return;
    }
    if (!playing || !musicStream || playingMusic == 0) {
        StartMusic(playing);
        return;
    }
    int32_t ahead = MusicAhead(now);
    // While a fade runs nothing more is fed or queued behind it.
    if (musicFadeMs.load(std::memory_order_relaxed) > 0 || musicFadeDuration > 0) {
        FadeMusic(ahead, now);
        return;
    }
    if (ahead > 1500) return;
    if (musicBytesLeft > 0) {
        FeedMusic(44100);
        return;
    }
    if (queuedMusic.load(std::memory_order_relaxed)) {
        CloseResource(musicStream);
        musicStream = nullptr;
        playingMusic = 0;
        StartMusic(playing);
        return;
    }
    if (ahead > 1000) return;
    FadeMusic(ahead, now);
}

}  // namespace

void RunSoundService() {
    // The lock comes first: the devices and the switch are only looked at under it.
    if (!PlatTryLockSound()) return;
    if (!soundServiceOff && musicBuffer) {
        // In demo time the music moves only in the game's own pass (RunDemoSoundPass); here
        // the device's ramps and held-back starts go on.
        if (soundDemoTime)
            UpdateSoundChannels();
        else
            ServicePass();
    }
    PlatUnlockSound();
}

void RunDemoSoundPass() {
    PlatLockSound();
    if (soundDemoTime) {
        StartHeardWaits();
        if (!soundServiceOff && musicBuffer) ServicePass();
    }
    PlatUnlockSound();
}

void SetSoundDemoTime(bool on) {
    if ((soundDemoTime != 0) == on) return;
    PlatLockSound();
    if (on) {
        // Whatever the host has played so far, the music starts again from nothing, as it did
        // in the recording: no piece, no request, no fade or ramp, the volume set anew.
        StopMusic();
        if (musicStream) CloseResource(musicStream);
        musicStream = nullptr;
        playingMusic = 0;
        switchMusic = 0;
        musicBytesLeft = 0;
        musicRampOffset = 0;
        appliedMusicVolume = 1;  // no volume the service sets
        for (SoundChannel& ch : soundChannels) ch.heard = heardIdle;
    } else {
        // Back on the host's clock: what is queued, the fade and the ramp go on from now.
        const uint32_t shift = PlatTickCount() - GameTickCount();
        if (musicBufferedUntil) musicBufferedUntil += shift;
        if (musicFadeDuration > 0) musicFadeStart += shift;
        if (musicRampTick) musicRampTick += shift;
    }
    soundDemoTime = on ? 1 : 0;
    PlatUnlockSound();
}

void InstallSoundHooks() {
    resourceHooks.runSoundService = RunSoundService;
}
