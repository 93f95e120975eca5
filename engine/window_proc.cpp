/*
 * Turns window messages into the input flags and character queue the game reads, and handles
 * activation, power and shutdown. MainWindowProc gives each message to HandleInputMessage unless a
 * demo list is pending or a demo is playing, records what that handler took while a demo is
 * recording, and passes results below zero on to its own switch. KeyDown honours only a few keys
 * while input is locked and otherwise also fires hot keys. Leaving the foreground releases the
 * devices and parks the sound thread; returning rebuilds them.
 */
#include "engine/window_proc.h"

#include <cstring>

#include "engine/cutscene.h"
#include "engine/demo.h"
#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_thread.h"
#include "engine/winmain.h"
#include "platform/window.h"

int32_t rawMouseX, rawMouseY;
int32_t rawLeftDown, rawLeftClick;
int32_t rawRightDown, rawRightClick;
int32_t rawPressX, rawPressY;

int32_t shiftHeld;
int32_t shiftWalkMode;
int32_t ctrlHeld;
int32_t leftArrowHeld, rightArrowHeld;

int32_t escapePressed;
int32_t saveLoadKey;
int32_t helpRequest;
int32_t inventoryRequest;
int32_t musicVolumeStep, soundVolumeStep, aviVolumeStep;

int32_t charQueue[kCharQueueSize];

namespace {

int CharsWaiting() {
    int n = 0;
    while (n < kCharQueueSize && charQueue[n] != 0) ++n;
    return n;
}

void KeyDownLocked(uint32_t key) {
    switch (key) {
        case vkEscape:
            // While input is locked, Escape counts only with Shift held or during a cutscene.
            escapePressed = shiftHeld;
            if (cutsceneState) escapePressed = 1;
            break;
        case 'L':
            saveLoadKey = 2;
            break;
        case vkF6:
            // F6 ends demo recording; MainWindowProc then closes the recording's file.
            if (demoState == demoRecording) demoState = demoNone;
            break;
        case vkShift:
            shiftHeld = 1;
            break;
        case vkControl:
            ctrlHeld = 1;
            break;
        default:
            break;
    }
}

void HotKey(uint32_t key) {
    switch (key) {
        case vkTab:
            // Tab toggles the status and icon display and plays a tick.
            showStatusAndIcon = showStatusAndIcon == 0 ? 1 : 0;
            shellHooks.playTickSound();
            break;
        case vkSpace:
            inventoryRequest = 1;
            break;
        case vkPageUp:
            // The volume steps stay set until ResetInputState clears them; nothing in this file
            // reads them.
            aviVolumeStep = 500;
            break;
        case vkPageDown:
            aviVolumeStep = -500;
            break;
        case vkHome:
            soundVolumeStep = 500;
            break;
        case vkEnd:
            soundVolumeStep = -500;
            break;
        case vkInsert:
        case vkAdd:
            musicVolumeStep = 500;
            break;
        case vkDelete:
        case vkSubtract:
            musicVolumeStep = -500;
            break;
        case vkF1:
            helpRequest = 1;
            break;
        case 'S':
            saveLoadKey = 1;
            break;
        case 'L':
            saveLoadKey = 2;
            break;
        case 'N':
            // N asks for a new music theme, passing whether Shift is held, and clears any queued
            // piece.
            shellHooks.newMusicTheme(shiftHeld);
            queuedMusic.store(0, std::memory_order_relaxed);
            break;
        case vkF6:
            if (demoState == demoRecording) demoState = demoNone;
            break;
        default:
            break;
    }
}

void KeyDown(uint32_t key) {
    // Locked input neither updates lastKey nor reaches the hot keys.
    if (inputLocked) {
        KeyDownLocked(key);
        return;
    }
    lastKey = static_cast<int32_t>(key);
    switch (key) {
        case vkShift:
            shiftWalkMode = 1;
            shiftHeld = 1;
            break;
        case vkControl:
            ctrlHeld = 1;
            break;
        case vkEscape:
            escapePressed = 1;
            break;
        case vkLeft:
            leftArrowHeld = 1;
            break;
        case vkRight:
            rightArrowHeld = 1;
            break;
        default:
            break;
    }
    // No hot key fires while a slot name is being edited.
    if (!slotEditActive) HotKey(key);
}

void KeyUp(uint32_t key) {
    // Any key-up clears lastKey, even if another key is still down.
    lastKey = 0;
    if (key == vkShift) shiftHeld = shiftWalkMode = 0;
    if (key == vkControl) ctrlHeld = 0;
    if (key == vkLeft) leftArrowHeld = 0;
    if (key == vkRight) rightArrowHeld = 0;
}

// Going to the background: the clock stands still, the sound thread is parked
// and every device and loaded resource is released.
void Deactivate() {
    HoldGameClock(1000);
    PauseSoundThread();
    ShutdownDirectX();
    windowActive = 0;
}

void Activate() {
    // The held-key flags are cleared so that no key counts as still down after the switch.
    ctrlHeld = shiftHeld = shiftWalkMode = rightArrowHeld = leftArrowHeld = 0;
    if (!InitDirectX()) {
        // A failed set-up releases what was built and leaves the window inactive, with the sound
        // thread still paused.
        ShutdownDirectX();
        windowActive = 0;
        return;
    }
    // These flags ask for the music volume to be applied again and the background to be reloaded.
    appliedMusicVolume = 1;
    reloadBackground = 1;
    ResumeSoundThread();
}

int32_t ActivateApp(uint32_t message, uint32_t wparam, uint32_t lparam) {
    if (dxInitCount < 1) return PlatDefWindowProc(message, wparam, lparam);
    int32_t active = wparam != 0 && PlatIsForegroundWindow() ? 1 : 0;
    // An unchanged state gets default handling, so the devices are never set up or released twice
    // in a row.
    if (active == windowActive) return PlatDefWindowProc(message, wparam, lparam);
    windowActive = active;
    if (active)
        Activate();
    else
        Deactivate();
    return 0;
}

int32_t PowerBroadcast(uint32_t message, uint32_t wparam, uint32_t lparam) {
    if (wparam == 0) return kDenySuspend;
    // Only with the devices up and the window active does this release them and minimise the
    // window.
    if ((wparam == 4 || wparam == 9) && dxInitCount >= 1 && windowActive) {
        Deactivate();
        PlatMinimizeWindow();
        return 0;
    }
    return PlatDefWindowProc(message, wparam, lparam);
}

}  // namespace

int32_t HandleInputMessage(uint32_t message, uint32_t wparam, uint32_t lparam) {
    // During a demo any message counts as activity, whether it is input or not.
    if (demoState != demoNone) inputActivity = 1;
    switch (message) {
        case msgMouseMove:
            // x is the low 16 bits of lparam and y the high 16 bits: 0x00C80064 gives x 100 and y
            // 200.
            cursorX = rawMouseX = static_cast<int32_t>(lparam & 0xFFFF);
            cursorY = rawMouseY = static_cast<int32_t>(lparam >> 16);
            return inputMouseMoved;
        case msgLButtonDown:
            inputActivity = 1;
            rawLeftDown = 1;
            rawPressX = pressX = cursorX;
            rawPressY = pressY = cursorY;
            return inputHandled;
        case msgLButtonUp:
            inputActivity = 1;
            // A release during a drag moves dragState on to its next value.
            if (dragState) ++dragState;
            if (rawLeftDown) rawLeftClick = 1;
            buttonDownTime = 0;
            rawLeftDown = 0;
            return inputHandled;
        case msgRButtonDown:
            inputActivity = 1;
            rawRightDown = 1;
            return inputHandled;
        case msgRButtonUp:
            inputActivity = 1;
            if (rawRightDown) rawRightClick = 1;
            rawRightDown = 0;
            return inputHandled;
        case msgKeyUp:
            inputActivity = 1;
            KeyUp(wparam);
            return inputHandled;
        case msgChar: {
            inputActivity = 1;
            if (inputLocked) return inputHandled;
            int waiting = CharsWaiting();
            // One slot is kept for the closing 0, so at most kCharQueueSize − 1 characters wait
            // and any more are dropped.
            if (waiting >= kCharQueueSize - 1) return inputHandled;
            charQueue[waiting] = static_cast<int32_t>(wparam);
            charQueue[waiting + 1] = 0;
            return inputCharQueued;
        }
        case msgKeyDown:
            inputActivity = 1;
            KeyDown(wparam);
            return inputHandled;
        default:
            return inputNotMine;
    }
}

int32_t MainWindowProc(uint32_t message, uint32_t wparam, uint32_t lparam) {
    // A recording ended by F6 has its file closed at the next message.
    if (demoRecordFile && demoState == demoNone) CloseDemoFile();
    int32_t result = inputNotMine;
    if (demoState != demoListPending && demoState != demoPlaying)
        result = HandleInputMessage(message, wparam, lparam);
    if (demoState == demoRecording && result != inputNotMine)
        RecordDemoEvent(message, wparam, lparam);
    if (result >= 0) return result;

    switch (message) {
        case msgDestroy:
            RestoreAutorunPolicy();
            ShutdownDirectX();
            PlatPostQuitMessage(0);
            return PlatDefWindowProc(message, wparam, lparam);
        case msgActivateApp:
            return ActivateApp(message, wparam, lparam);
        case msgPowerBroadcast:
            return PowerBroadcast(message, wparam, lparam);
        case msgSetCursor:
            PlatShowMouseCursor(false);
            return 1;
        case msgKeyDown:
            // Key-downs reach this point only when the input handler was skipped.
            DemoKeyDown(wparam);
            return PlatDefWindowProc(message, wparam, lparam);
        case msgSysKeyDown:
        case msgSysKeyUp:
            if (wparam == vkTab) return 0;
            return PlatDefWindowProc(message, wparam, lparam);
        default:
            return PlatDefWindowProc(message, wparam, lparam);
    }
}

void ResetInputState() {
    rawMouseX = rawMouseY = rawLeftDown = rawLeftClick = rawRightDown = rawRightClick = 0;
    rawPressX = rawPressY = 0;
    shiftHeld = shiftWalkMode = ctrlHeld = leftArrowHeld = rightArrowHeld = 0;
    escapePressed = saveLoadKey = helpRequest = inventoryRequest = 0;
    musicVolumeStep = soundVolumeStep = aviVolumeStep = 0;
    std::memset(charQueue, 0, sizeof charQueue);
    // The cursor, drag and key state shared with other files is cleared too.
    cursorX = cursorY = pressX = pressY = dragState = buttonDownTime = 0;
    lastKey = typedChar = inputActivity = 0;
}
