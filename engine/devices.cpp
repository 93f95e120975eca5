// Creating and releasing the display and sound devices.
#include "engine/devices.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "engine/sound_thread.h"
#include "engine/switches.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/threads.h"

// Holds the display surfaces and sound buffers. InitDirectX fills these and ShutdownDirectX
// releases them and sets them back to null.
PlatSurface* primarySurface;
PlatSurface* backBuffer;
PlatSurface* smallStretchSurface;
PlatSurface* largeStretchSurface;
PlatSoundBuffer* primarySoundBuffer;
PlatSoundBuffer* musicBuffer;

int32_t soundAvailable;
int32_t cutsceneColorMode;
// Counts InitDirectX calls. The sound device prompts and notices only appear on the first call.
int32_t dxInitCount;

namespace {

// FailDirectX fills this in with the failing result as eight hex digits.
const char* const dxFailedText =
    "DirectX Init Failed (%08lx)\n"
    "This application needs DirectX to be\n"
    "properly installed in order to run!\n"
    "\n"
    "There is DirectX setup on Quil-CD #1\n"
    "To run it: Choose StartRun and\n"
    "browse to this Quil-CD #1 in root folder\n"
    "and start DX7AENG.EXE (DirectX 7.0a english).\n"
    "(then try to run this setup again)";
const char* const soundErrorCaption = "Sound initialization error";

void Box(const char* caption, uint32_t style, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void Box(const char* caption, uint32_t style, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PlatMessageBox(caption, text, style);
}

// The DirectX failure box, then everything released: InitDirectX's result 0.
int32_t FailDirectX(const char* format, PlatResult r) {
    char text[512];
    std::snprintf(text, sizeof text, format, (unsigned long)r);
    PlatMessageBox("ERROR", text, mbOk | mbIconError);
    ShutdownDirectX();
    return 0;
}

int32_t FailDirectX(PlatResult r) {
    return FailDirectX(dxFailedText, r);
}

// Takes the pointer by reference and nulls it, so a later release pass skips the surface.
void ReleaseSurface(PlatSurface*& s) {
    if (s) PlatReleaseSurface(s);
    s = nullptr;
}

// Steps 6 to 15: the sound device, its primary buffer and the music buffer.
int32_t InitSound() {
    // Returns 0 when start-up must stop, because everything has already been released. It returns
    // 1 when the game can go on, with or without sound, and 2 when the player chose to share a
    // device held by another process.
    PlatResult r = PlatCreateSoundDevice();
    if (r == prAllocated) {
        // On a later initialization, a device held elsewhere is skipped silently and the game goes
        // on without sound.
        if (dxInitCount != 1) return 1;
        int answer = PlatMessageBox(soundErrorCaption,
                                    "Device allocated by other process.\n\n"
                                    "Do you want to hear sound from other process?\n"
                                    "(which may slow game down)",
                                    mbYesNoCancel | mbIconQuestion);
        if (answer == idCancel) {
            ShutdownDirectX();
            return 0;
        }
        return answer == idYes ? 2 : 1;
    }
    // A missing driver is not fatal. The notice only appears once, and soundAvailable stays 0.
    if (r == prNoDriver) {
        if (dxInitCount == 1) {
            PlatMessageBox(soundErrorCaption,
                           "No sound driver found!\n\nPlease notice that this\n"
                           "reduces game playability!\n",
                           mbOk | mbIconInformation);
        }
        return 1;
    }
    if (PlatFailed(r)) return FailDirectX(r);

    r = PlatSetSoundExclusive();
    if (r == prAllocated) {
        PlatMessageBox(soundErrorCaption,
                       "Exclusive sound mode denied!\nDevice allocated by other process.\n"
                       "Remove all other programs from memory!",
                       mbOk | mbIconExclamation);
        ShutdownDirectX();
        return 0;
    }
    if (PlatFailed(r)) return FailDirectX(r);

    r = PlatCreatePrimarySoundBuffer(&primarySoundBuffer);
    if (PlatFailed(r)) {
        Box(soundErrorCaption, mbOk | mbIconExclamation,
            "Create Primary Sound Buffer Failed (%08lx)\n", (unsigned long)r);
        ShutdownDirectX();
        return 0;
    }
    // Sets 2 channels, 22050 Hz and 16 bits, so each sample frame is 4 bytes. This is why the film
    // audio refill rounds byte counts down to multiples of 4.
    PlatWaveFormat format{2, 22050, 16, 4, musicBytesPerSecond};
    r = PlatSetSoundFormat(primarySoundBuffer, &format);
    // A refused format or play call only warns, and sound still counts as available.
    if (PlatFailed(r)) {
        Box("DirectSound", mbOk, "SetFormat to 22050 Hz, 16-bit Stereo failed! (%08lx)",
            (unsigned long)r);
    }
    r = PlatPlaySound(primarySoundBuffer, true);
    if (PlatFailed(r))
        Box("DirectSound", mbOk, "Play primary buffer failed (%08lx)", (unsigned long)r);
    soundAvailable = 1;

    r = PlatCreateSoundBuffer(&format, musicBufferBytes, sbStream | sbVolume | sbPrecisePosition,
                              &musicBuffer);
    if (PlatFailed(r)) return FailDirectX("Create Music Sound Buffer Failed (%08lx)\n", r);
    // Music is stopped and the write position reset before the buffer is cleared, so writing
    // restarts from offset 0.
    StopMusic();
    musicWritePos = 0;

    void *p1, *p2;
    uint32_t n1, n2;
    r = PlatLockSoundBuffer(musicBuffer, 0, musicBufferBytes, &p1, &n1, &p2, &n2);
    if (PlatFailed(r)) {
        ShutdownDirectX();
        Box("ERROR", mbOk | mbIconError, "Lock Music Sound Buffer Failed (%08lx)\n",
            (unsigned long)r);
        return 0;
    }
    // The lock has to cover the whole buffer so that every byte can be cleared to silence.
    if (n1 + n2 != musicBufferBytes) {
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        ShutdownDirectX();
        Box("ERROR", mbOk | mbIconError, "Lock Music Sound Buffer Size Error (%d)\n", int(n1 + n2));
        return 0;
    }
    std::memset(p1, 0, n1);
    if (n2) std::memset(p2, 0, n2);
    PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
    return 1;
}

}  // namespace

// Display failures release everything and return 0. After the display and its surfaces exist, the
// result is InitSound's, or 1 when noSound is set, in which case soundAvailable stays 0.
int32_t InitDirectX() {
    soundAvailable = 0;
    ClearSoundChannels();
    musicBuffer = nullptr;
    dxInitCount++;

    PlatResult r = PlatCreateDisplay();
    if (!PlatFailed(r)) r = PlatSetDisplayMode(640, 480, 16);
    if (PlatFailed(r)) return FailDirectX(r);
    cutsceneColorMode = 0;

    r = PlatCreatePrimarySurface(&primarySurface);
    if (!PlatFailed(r)) r = PlatCreateSurface(640, 480, &backBuffer);
    if (PlatFailed(r)) return FailDirectX(r);
    PlatPixelFormat pixels{};
    PlatGetPixelFormat(backBuffer, &pixels);
    // A red mask of 0x7C00 marks a 555 back buffer. Both pixelFormat555 and convert555 take the
    // result.
    pixelFormat555 = convert555 = pixels.redMask == 0x7C00 ? 1 : 0;
    r = PlatCreateSurface(95, 168, &smallStretchSurface);
    if (!PlatFailed(r)) r = PlatCreateSurface(200, 200, &largeStretchSurface);
    if (PlatFailed(r)) return FailDirectX(r);

    if (noSound) return 1;
    return InitSound();
}

void ShutdownDirectX() {
    // No service pass may run on what is released here: the sound thread is parked between
    // passes first, and the lock is held for the whole release.
    PauseSoundThread();
    PlatLockSound();
    FreeAllResources();
    // Surfaces are released before the display that owns them, and sound buffers before the sound
    // device. The existence checks let this run after a partly failed initialization.
    if (PlatDisplayExists()) {
        ReleaseSurface(backBuffer);
        ReleaseSurface(smallStretchSurface);
        ReleaseSurface(largeStretchSurface);
        ReleaseSurface(primarySurface);
        PlatReleaseDisplay();
    }
    if (PlatSoundDeviceExists()) {
        ReleaseSoundChannelBuffers();
        if (musicBuffer) PlatReleaseSoundBuffer(musicBuffer);
        musicBuffer = nullptr;
        if (musicStream) CloseResource(musicStream);
        musicStream = nullptr;
        if (primarySoundBuffer) PlatReleaseSoundBuffer(primarySoundBuffer);
        primarySoundBuffer = nullptr;
        PlatReleaseSoundDevice();
    }
    PlatUnlockSound();
}
