#include "engine/main_loop.h"

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/demo.h"
#include "engine/devices.h"
#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "engine/thumbnail.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/instance.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"

int32_t quitRequest;
int32_t saveResultLine;
int32_t endedAtOnce;
int32_t cutsceneToPlay;
int32_t framesPresented;
int32_t frameTime128 = 0x20000000, frameTime64 = 0x10000000;
int32_t frameMark128, frameMark64;
int32_t cutsceneStatFrames, cutsceneStatMs;

namespace {

uint32_t lastMessageParam;

// The frame counts at which the marks were taken, and the clock restarts they have seen.
int32_t frameCountAtMark128, frameCountAtMark64;
uint32_t marksRestarts;

// At every n-th frame: the time of the last n frames, when the mark lies n frames back on the
// same clock; the mark moves on either way.
void TimeFrameWindow(int32_t n, int32_t* time, int32_t* mark, int32_t* countAtMark) {
    if (framesPresented % n != 0) return;
    if (framesPresented - *countAtMark == n) *time = GameTimeDiff(gameClock, *mark);
    *mark = gameClock;
    *countAtMark = framesPresented;
}

void CountPresentedFrame() {
    if (marksRestarts != gameClockRestarts) {
        // The clock was restarted (a load) or changed its count (demo time) since the last
        // frame: the marks start again where it went on from.
        marksRestarts = gameClockRestarts;
        frameMark128 = frameMark64 = gameClockRestartValue;
        frameCountAtMark128 = frameCountAtMark64 = framesPresented;
    }
    ++framesPresented;
    TimeFrameWindow(128, &frameTime128, &frameMark128, &frameCountAtMark128);
    TimeFrameWindow(64, &frameTime64, &frameMark64, &frameCountAtMark64);
    if (PlatFramePresented(primarySurface)) quitRequest = 1;
}

void Present() {
    PlatRect all{0, 0, PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT};
    PlatResult r = PlatFastCopy(primarySurface, 0, 0, backBuffer, &all, bfWait);
    if (r == prNotSupported) r = PlatStretchCopy(primarySurface, &all, backBuffer, &all, 0);
    if (r == prNotSupported && cutsceneColorMode) return;
    if (r != prOk) {
        FatalError("BltErr: %08X (code %d)\n%08X %08X %08X\n%08X %08X %08X\n", r,
                   static_cast<int>(r & 0xFFFF), prGeneric, prInvalidArgs, prException,
                   prNotSupported, prSurfaceLost, prSurfaceBusy);
        return;
    }
    CountPresentedFrame();
}

// The film's picture onto the screen 90 pixels from the top; play mode 3
// stretches it to twice its height.
bool ShowFilmPicture() {
    Cutscene* c = currentCutscene;
    if (!c || !c->surface || !primarySurface) return false;
    PlatRect from{0, 0, c->width, c->surfaceHeight};
    PlatResult r;
    if (aviPlayMode == 3) {
        PlatRect to{0, 90, c->width, 90 + 2 * c->surfaceHeight};
        r = PlatStretchCopy(primarySurface, &to, c->surface, &from, bfWait);
    } else {
        r = PlatFastCopy(primarySurface, 0, 90, c->surface, &from, bfWait);
    }
    if (r != prOk) return false;
    PlatFilmPicturePresented(primarySurface);
    return true;
}

void CarryOutSaveOrLoad() {
    int32_t& request = *shellHooks.saveLoadRequest;
    if (request == 2) MakeThumbnail(shellHooks.saveThumbnail);
    saveResultLine = shellHooks.saveGame();
    if (escapePressed == 2) {
        nextScene = 1;
        saveResultLine = 0;
    }
    request = 0;
    escapePressed = 0;
}

// Ends the program at once after a back buffer that cannot be locked.
void EndAtOnce() {
    endedAtOnce = 1;
    PlatOnExitWithoutShutDown(nullptr);
    shellHooks.shutdownGame();
    ShutdownDirectX();
    RestoreAutorunPolicy();
}

}  // namespace

void GameFrame(bool* endNow) {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    PlatResult r =
        backBuffer ? PlatLockSurface(backBuffer, nullptr, 0, &pixels, &pitch) : prSurfaceLost;
    if (r == prStillDrawing) return;
    if (r != prOk) {
        EndAtOnce();
        *endNow = true;
        return;
    }
    typedChar = charQueue[0];
    if (typedChar) {
        for (int i = 0; i + 1 < kCharQueueSize; ++i) charQueue[i] = charQueue[i + 1];
        charQueue[kCharQueueSize - 1] = 0;
    }
    screenPixels = reinterpret_cast<uint16_t*>(pixels);
    int32_t result = shellHooks.runScene();
    PlatUnlockSurface(backBuffer);
    screenPixels = nullptr;
    typedChar = 0;
    lastKey = 0;
    if (result < 0) FatalError("MAIN LOOP ERR.CODE %d", result);
    if (closingAfterError || result <= 0) return;
    Present();
}

void CutsceneFrame() {
    int32_t step = aviVolumeStep;
    if (musicVolumeStep) step = musicVolumeStep;
    if (soundVolumeStep) step = soundVolumeStep;
    if (step) {
        aviVolume += step > 0 ? 500 : -500;
        if (aviVolume > 0) aviVolume = 0;
        if (aviVolume < -3000) aviVolume = -3000;
        if (musicBuffer) PlatSetSoundVolume(musicBuffer, aviVolume);
    }
    aviVolumeStep = musicVolumeStep = soundVolumeStep = 0;

    if (cutsceneState >= 1000) {
        if (sceneScript) sceneScript();
        return;
    }
    if (cutsceneFirstFrame > 0) {
        cutsceneFirstFrame = 0;
        if (primarySurface) PlatFillSurface(primarySurface, nullptr, 0, 0);
        StartCutscene(currentCutscene, -1, -1, 1);
        if (cutsceneToPlay < 100) {
            cutsceneStatFrames = 0;
            cutsceneStatMs = currentCutscene ? static_cast<int32_t>(currentCutscene->startTick) : 0;
        }
    }
    uint8_t* pixels = nullptr;
    int pitch = 0;
    if (primarySurface && PlatLockSurface(primarySurface, nullptr, 0, &pixels, &pitch) == prOk) {
        if (currentCutscene) {
            currentCutscene->screenPixels = pixels;
            currentCutscene->screenPitch = pitch;
        }
        if (sceneScript) sceneScript();
        if (currentCutscene) {
            UpdateSubtitles(currentCutscene);
            currentCutscene->screenPixels = nullptr;
        }
        PlatUnlockSurface(primarySurface);
    }
    int32_t picture = currentCutscene ? UpdateCutscene(currentCutscene) : 0;
    if (picture == 0 && (!currentCutscene || GetCutsceneFrame() == -1)) {
        // The end (a film that could not be opened ends at once).
        cutsceneState += 1000;
    } else if (picture == 1 && ShowFilmPicture() && cutsceneToPlay < 100) {
        ++cutsceneStatFrames;
    }
    if (escapePressed) {
        if (cutsceneState < 1000) cutsceneState += 1000;
        escapePressed = 0;
        if (trailerMode) {
            shiftHeld = 0;
            quitRequest = 1;
        }
    }
    if (cutsceneState > 1000) {
        if (cutsceneToPlay < 100)
            cutsceneStatMs = static_cast<int32_t>(PlatTickCount()) - cutsceneStatMs;
        currentCutscene = CloseCutscene(currentCutscene);
        RestoreGameDisplayMode();
        soundServiceOff = 0;
        sequenceActive = 0;
    }
}

namespace {

bool IdlePassSteps() {
    if (closingAfterError) return true;
    if (quitRequest) {
        sessionEndTick = PlatTickCount();
        if (!closingAfterError && !shiftHeld) framesPresented = 0;
        PlatPostMessage(msgClose, 0, 0);
        return true;
    }
    if (!windowActive) {
        if (setupMode == 0x65) {
            if (!PlatIsForegroundWindow()) PlatSetForegroundWindow();
        } else {
            PlatWaitMessage();
        }
        return true;
    }
    SyncDemoTime();
    if (DemoClockOn()) {
        // Demo time: each pass, with its game or film frame, is one fixed step of the clock
        // however long it took; a window keeps such passes to the step in real time.
        PlatPaceFixedStep();
        StepDemoClock(kDemoStepMs);
        RunDemoSoundPass();  // what scripts read of the sounds moves at this point of the frame
    }
    if (DemoStep()) return true;
    if (*shellHooks.saveLoadRequest && (nextScene == currentScene || nextScene < 1)) {
        CarryOutSaveOrLoad();
        if (closingAfterError) return true;
    }
    if (cutsceneState) {
        CutsceneFrame();
        return true;
    }
    bool endNow = false;
    GameFrame(&endNow);
    return !endNow;
}

}  // namespace

bool IdlePass() {
    const bool goOn = IdlePassSteps();
    // A demo started, ended or handed over in this pass: the next pass's clock step follows.
    SyncDemoTime();
    return goOn;
}

bool RunMainLoop(int32_t* exitCode) {
    for (;;) {
        PlatMessage m;
        while (PlatPeekMessage(&m, true)) {
            if (m.message == msgQuit) return true;
            lastMessageParam = m.wparam;
            PlatTranslateMessage(&m);
            PlatDispatchMessage(&m);
        }
        PlatLoopPass();
        if (PlatPollInstanceRequests()) {
            PlatShowWindow();
            PlatSetForegroundWindow();
        }
        if (!IdlePass()) {
            *exitCode = static_cast<int32_t>(lastMessageParam);
            return false;
        }
    }
}

void ResetMainLoopState() {
    quitRequest = saveResultLine = endedAtOnce = 0;
    cutsceneToPlay = 0;
    framesPresented = 0;
    frameTime128 = 0x20000000;
    frameTime64 = 0x10000000;
    frameMark128 = frameMark64 = 0;
    frameCountAtMark128 = frameCountAtMark64 = 0;
    marksRestarts = gameClockRestarts;
    cutsceneStatFrames = cutsceneStatMs = 0;
    lastMessageParam = 0;
}
