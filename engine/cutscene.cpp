// Opening, starting and closing films, and the display depth for them.
#include "engine/cutscene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/cutscene_settings.h"
#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/memory.h"
#include "engine/music.h"
#include "engine/sound_service.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/film.h"
#include "platform/sound.h"
#include "platform/threads.h"

Cutscene* currentCutscene;
// The number passed to BeginCutscene while a film is open; BeginCutscene refuses to start while it
// is nonzero.
int32_t cutsceneState;
int32_t cutsceneFirstFrame;
char cutscenePath[cutscenePathSize];
CutsceneHooks cutsceneHooks;

namespace {

// OpenCutscene raises aviVolume to at least this before applying it to the music buffer.
constexpr int32_t minAviVolume = -3000;
constexpr int maxFilmWidth = PLAT_SCREEN_WIDTH;
constexpr int maxFilmHeight = PLAT_SCREEN_HEIGHT;

// A setDisplayMode hook replaces the platform call; both use the screen size, and only the depth
// varies.
PlatResult SetMode(int bits) {
    if (cutsceneHooks.setDisplayMode)
        return cutsceneHooks.setDisplayMode(PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, bits);
    return PlatSetDisplayMode(PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, bits);
}

// Releases any old primary surface and clears the pointer before creating one for the mode now
// set.
void RenewPrimarySurface() {
    if (primarySurface) PlatReleaseSurface(primarySurface);
    primarySurface = nullptr;
    PlatCreatePrimarySurface(&primarySurface);
}

// The video stream: display depth, surface, decoder. false: skip the stream; *fatal:
// the whole film fails.
bool KeepVideo(Cutscene* c, int stream, const PlatFilmStreamInfo& info, bool* fatal) {
    // Failures before the display switch only skip this stream; once *fatal is set, a failed
    // surface or decoder makes OpenCutscene close the whole film.
    if (info.width < 1 || info.height < 1 || info.width > maxFilmWidth ||
        info.height > maxFilmHeight)
        return false;
    // Play modes other than 0 need twice the rows, so a 240-row video needs a 480-row surface, and
    // the stream is skipped if that exceeds the screen height.
    int surfaceHeight = c->playMode == 0 ? info.height : info.height * 2;
    if (surfaceHeight > maxFilmHeight) return false;
    if (!SetCutsceneDisplayMode()) return false;
    *fatal = true;
    if (PlatFailed(PlatCreateSurface(info.width, surfaceHeight, &c->surface))) return false;
    c->clearPending = PlatFillSurface(c->surface, nullptr, 0, bfWait);
    PlatPixelFormat pf;
    PlatGetPixelFormat(c->surface, &pf);
    if (PlatFailed(PlatFilmOpenDecoder(c->file, stream, pf.bitsPerPixel, pf.redMask, pf.greenMask,
                                       pf.blueMask, &c->frameDecoder)))
        return false;
    *fatal = false;
    c->width = info.width;
    c->videoHeight = info.height;
    c->surfaceHeight = surfaceHeight;
    // Width times whole bytes per pixel, for example 320 × 2 = 640 at 16 bits.
    c->rowBytes = info.width * (pf.bitsPerPixel / 8);
    c->startTime = PlatFilmSampleToTime(c->file, stream, info.start);
    c->endTime = PlatFilmSampleToTime(c->file, stream, info.start + info.length);
    c->videoStream = stream;
    return true;
}

// Copies `bytes` of soundScratch into the music buffer at musicWritePos.
bool WriteMusicBuffer(uint32_t bytes) {
    void *p1, *p2;
    uint32_t n1, n2;
    if (PlatFailed(PlatLockSoundBuffer(musicBuffer, musicWritePos, bytes, &p1, &n1, &p2, &n2)))
        return false;
    // The lock may return the region in two pieces when it wraps the ring; anything short of the
    // full count is unlocked and treated as a failure.
    if (n1 + n2 != bytes) {
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        return false;
    }
    std::memcpy(p1, soundScratch, n1);
    if (n2) std::memcpy(p2, soundScratch + n1, n2);
    if (PlatFailed(PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2))) return false;
    // The write position wraps round the ring, and musicBytesLeft is lowered but never below 0.
    musicWritePos = (musicWritePos + bytes) % musicBufferBytes;
    musicBytesLeft -= std::min(musicBytesLeft, bytes);
    return true;
}

// The audio stream: the first second (or what the settings say) goes into the music buffer.
bool KeepAudio(Cutscene* c, int stream, const PlatFilmStreamInfo& info) {
    if (info.length < 0) return false;
    // Four bytes per sample, clamped to 32 bits; for example, 1,000 samples leave 4,000 bytes to
    // write.
    musicBytesLeft = uint32_t(std::min<int64_t>(int64_t(info.length) * 4, UINT32_MAX));
    c->audioLength = info.length;
    c->nextSample = 0;
    int32_t bytes = 0, samples = 0;
    if (PlatFailed(PlatFilmReadAudio(c->file, stream, 0, aviInitialSoundReadSamples, soundScratch,
                                     soundScratchBytes, &bytes, &samples)))
        return false;
    PlatLockSound();
    // Reading no bytes still counts as success; any write happens under the sound lock.
    bool ok = bytes <= 0 || WriteMusicBuffer(uint32_t(bytes));
    PlatUnlockSound();
    if (!ok) return false;
    c->speed = 1000;  // a film with sound always plays in real time
    c->nextSample += samples;
    c->audioStream = stream;
    return true;
}

}  // namespace

int32_t BeginCutscene(const char* name, int32_t number) {
    // A refusal leaves the sound service as it was: off while a film record is open (the
    // film still writes the music buffer), on once a film has been closed.
    if (cutsceneState != 0) {
        FatalError("Already playing cutscene!?");
        return 0;
    }
    if (currentCutscene) {
        FatalError("Cutscene already allocated!?");
        return 0;
    }
    PlatLockSound();
    soundServiceOff = 1;
    PlatUnlockSound();
    if (!name) name = "";
    aviPlayMode = 4;
    // Without a noDiscMode hook, no-disc mode is assumed; numbers of 900 and up then use name as
    // the whole path, without aviPath.
    bool noDisc = cutsceneHooks.noDiscMode ? cutsceneHooks.noDiscMode() != 0 : true;
    if (noDisc) {
        std::snprintf(cutscenePath, sizeof cutscenePath, "%s%s", number >= 900 ? "" : aviPath,
                      name);
    } else {
        char prefix[cutscenePathSize] = "";
        if (cutsceneHooks.getCutscenePathPrefix)
            cutsceneHooks.getCutscenePathPrefix(number, prefix, sizeof prefix);
        // Forces termination in case the hook filled the whole prefix.
        prefix[sizeof prefix - 1] = 0;
        std::snprintf(cutscenePath, sizeof cutscenePath, "%s%s", prefix, name);
    }
    Cutscene* c = OpenCutscene(cutscenePath, aviPlayMode, cutsceneSpeed);
    // A failed first try falls back to aviPath followed by name.
    if (!c) {
        std::snprintf(cutscenePath, sizeof cutscenePath, "%s%s", aviPath, name);
        c = OpenCutscene(cutscenePath, aviPlayMode, cutsceneSpeed);
    }
    if (!c) {
        PlatLockSound();
        soundServiceOff = 0;
        PlatUnlockSound();
        return 0;
    }
    if (primarySurface) c->screenPitch = primarySurface->pitch;
    currentCutscene = c;
    // Set only after the film has opened, so GetCutsceneFrame and the next BeginCutscene see it.
    cutsceneState = number;
    if (cutsceneHooks.setSequenceActive) cutsceneHooks.setSequenceActive(1);
    cutsceneFirstFrame = 1;
    return 1;
}

Cutscene* OpenCutscene(const char* path, int32_t playMode, int32_t speed) {
    if (musicBuffer) {
        PlatLockSound();
        StopMusic();  // stops the buffer; write and play positions to 0
        aviVolume = std::max(aviVolume, minAviVolume);
        PlatSetSoundVolume(musicBuffer, aviVolume);
        PlatUnlockSound();
    }
    // Play mode 3 is treated as 0, giving a surface as high as the video.
    if (playMode == 3) playMode = 0;
    Cutscene* c = static_cast<Cutscene*>(AllocMemory(sizeof(Cutscene)));
    if (!c) return nullptr;
    std::memset(c, 0, sizeof *c);
    // After zeroing, -1 marks the streams and times as not yet set.
    c->audioStream = c->videoStream = -1;
    c->startTime = c->endTime = c->lastTime = -1;
    c->playMode = playMode;
    c->speed = speed;
    // CloseCutscene always returns nullptr, so these returns both free c and report failure.
    if (!path || PlatFailed(PlatFilmOpen(path, &c->file))) return CloseCutscene(c);
    int count = std::min(PlatFilmStreamCount(c->file), PLAT_FILM_MAX_STREAMS);
    for (int i = 0; i < count; i++) {
        PlatFilmStreamInfo info;
        if (PlatFailed(PlatFilmGetStreamInfo(c->file, i, &info))) break;
        // Only the first video stream and the first audio stream are kept; audio is taken only
        // with a music buffer and playVideoOnly off, and a KeepAudio failure is ignored.
        if (info.kind == fkVideo && c->videoStream < 0) {
            bool fatal = false;
            if (!KeepVideo(c, i, info, &fatal) && fatal) return CloseCutscene(c);
        } else if (info.kind == fkAudio && c->audioStream < 0 && !playVideoOnly && musicBuffer) {
            KeepAudio(c, i, info);
        }
    }
    // A film with neither a kept video stream nor a kept audio stream is closed.
    if (c->videoStream < 0 && c->audioStream < 0) return CloseCutscene(c);
    return c;
}

void StartCutscene(Cutscene* c, int32_t fromTime, int32_t toTime, int32_t reportEnd) {
    if (!c) return;
    (void)toTime;  // playback runs to the end of the film
    // startTime stays -1 without a video stream, so fromTime is then held only to at least -1.
    fromTime = std::max(fromTime, c->startTime);
    c->fromTime = fromTime;
    c->playing = 1;
    c->reportEnd = reportEnd;
    c->lastTime = fromTime;
    uint32_t now = PlatTickCount();
    c->startTick = now;
    c->filmStartTick = GameTickCount();
    c->nextRefill = now;
    if (c->audioStream >= 0 && musicBuffer) {
        PlatLockSound();
        PlatPlaySound(musicBuffer, true);
        PlatUnlockSound();
        // With a positive aviInitialSoundWaitMs, the first refill waits that long; otherwise it
        // waits as long as the samples already buffered take at 22,050 per second, so 22,050
        // samples give 1,000 ms.
        if (aviInitialSoundWaitMs > 0)
            c->nextRefill = now + uint32_t(aviInitialSoundWaitMs);
        else
            c->nextRefill = now + uint32_t(int64_t(c->nextSample) * 1000 / 22050) +
                            uint32_t(aviInitialSoundWaitMs);
    }
    c->decoded = 0;
}

Cutscene* CloseCutscene(Cutscene* c) {
    if (musicBuffer) {
        PlatLockSound();
        StopMusic();
        // Puts the music volume back, including the ramp offset, in place of the film's aviVolume.
        PlatSetSoundVolume(musicBuffer, musicVolume + musicRampOffset);
        PlatUnlockSound();
    }
    // Runs even when c is null, so every close undoes any film display depth.
    RestoreGameDisplayMode();
    if (c) {
        if (c->surface) PlatReleaseSurface(c->surface);
        PlatFilmCloseDecoder(c->frameDecoder);
        PlatFilmClose(c->file);
        FreeMemory(c);
    }
    return nullptr;
}

int32_t GetCutsceneFrame() {
    return currentCutscene ? currentCutscene->currentFrame : 0;
}

int32_t SetCutsceneDisplayMode() {
    // aviColors outside 0 to 2 becomes 0; each level adds 8 bits, so 0, 1 and 2 give 16, 24 and
    // 32.
    if (aviColors < 0 || aviColors > 2) aviColors = 0;
    // cutsceneColorMode holds the level last set, so an unchanged level skips the mode switch.
    if (aviColors == cutsceneColorMode) return 1;
    // On failure the depth steps down; for example, level 2 fails at 32 bits and then tries 24 and
    // 16, and a failure at 16 is fatal.
    while (PlatFailed(SetMode(16 + 8 * aviColors))) {
        if (aviColors == 0) {
            FatalError("Display mode 640x480 16-bit error!!");
            return 0;
        }
        aviColors--;
    }
    cutsceneColorMode = aviColors;
    // The primary surface is recreated only when the level reached is above 0.
    if (aviColors != 0) RenewPrimarySurface();
    return 1;
}

int32_t RestoreGameDisplayMode() {
    // Level 0 means the 16-bit mode is already set, so nothing is changed.
    if (cutsceneColorMode == 0) return 1;
    if (PlatFailed(SetMode(16))) {
        FatalError("Display mode 640x480 16-bit error!!");
        return 0;
    }
    cutsceneColorMode = 0;
    RenewPrimarySurface();
    return 1;
}
