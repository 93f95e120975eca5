/*
 * Runs the screen that asks for a game disc. Entering it records the scene to return to and
 * silences sound and music; each frame then reads the OK and Cancel buttons from the cursor
 * position. OK releases the disc files and starts a ten-frame countdown, during which the wanted
 * discs are looked for once. If they are found, whatever was waiting on the disc resumes according
 * to discWaitReason. Cancel picks a fallback scene or, for set-up, asks to quit. A cycling pointer
 * marker is drawn over a picture whose frames depend on which discs are wanted.
 */
#include "frontend/insert_disc_screen.h"

#include <cstring>

#include "engine/display_list.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"
#include "state/save_request.h"

namespace {

constexpr int32_t mainMenuScene = 1;
constexpr int32_t extrasScene = 3;
constexpr int32_t cutsceneScene = 5;
constexpr int32_t loadSaveScene = 7;
constexpr int32_t insertDiscScene = 8;
constexpr int32_t colonyHubScene = 301;
constexpr int32_t setupScene = 51;
constexpr int32_t loadKey = 12;  // saveLoadKey: the main menu opens the load/save screen

constexpr int32_t setupRequest = 0x100;
constexpr int32_t okButton = 1, cancelButton = 2;
constexpr int32_t retryFrames = 10;
constexpr int32_t lookForDiscAt = 5;
constexpr int32_t pointerStep = 0x199A;
constexpr int32_t pointerCatchUp = 0x6000;
constexpr int32_t pointerDepth = 10255;
constexpr int32_t buttonFont = 207;

// The picture's first frame by the discs asked for (bit 0 disc 1, bit 1 disc 2).
int32_t PictureFrame(int32_t mask) {
    // Only the two disc bits count, so the set-up bit 0x100 leaves the frame as it would be for
    // the discs alone. The next frame is drawn too: mask 2 gives frames 3 and 4.
    switch (mask & 3) {
        case 3:
            return 5;
        case 2:
            return 3;
        case 1:
            return 7;
        default:
            return 1;
    }
}

int32_t ButtonAt(int32_t x, int32_t y) {
    // All bounds are strict: OK covers x 261-299 and Cancel x 331-419, both at y 416-439.
    if (y <= 415 || y >= 440) return 0;
    if (x > 260 && x < 300) return okButton;
    if (x > 330 && x < 420) return cancelButton;
    return 0;
}

// "/simcd": each retry pretends the other disc was put in.
void SimulateDiscChange() {
    const size_t length = std::strlen(cd1Path);
    if (!simCd || length < 2) return;
    discPath = cd1Path;
    char& digit = cd1Path[length - 2];
    // Any character other than '1' becomes '1'; the copy includes the terminator, so cd2Path ends
    // up as a full copy of the changed path.
    digit = digit == '1' ? '2' : '1';
    std::memcpy(cd2Path, cd1Path, length + 1);
}

void Resume() {
    currentScene = discScreenReturnScene;
    switch (discWaitReason) {
        case 1:
            PlayCutscene(pendingDiscCutscene);
            break;
        case 2:
            // Reason 2 restores the slot and snapshot kept from before the wait, and asks for a
            // load back into the returning scene.
            loadSlot = pendingDiscLoadSlot;
            memorySnapshot = pendingDiscSnapshot;
            saveLoadRequest = saveLoadLoad;
            nextScene = currentScene;
            break;
        case 3:
            // Setting currentScene to this screen keeps it different from nextScene.
            currentScene = insertDiscScene;
            nextScene = mainMenuScene;
            break;
        case 4:
            currentScene = cutsceneScene;
            nextScene = colonyHubScene;
            break;
        case 5:
            currentScene = insertDiscScene;
            nextScene = setupScene;
            break;
        default:
            break;
    }
}

void Cancel() {
    if (neededDiscMask & setupRequest) {
        quitRequest = 1;
        return;
    }
    currentScene = discScreenReturnScene;
    if (discScreenReturnScene == extrasScene) {
        nextScene = extrasScene;
    } else if (discScreenReturnScene == loadSaveScene) {
        nextScene = mainMenuScene;
        saveLoadKey = loadKey;
        currentScene = insertDiscScene;
    } else {
        nextScene = mainMenuScene;
    }
    // For example, returning to extras sets both values to 3, so currentScene becomes 8 and the
    // two differ.
    if (nextScene == currentScene) currentScene = insertDiscScene;
}

void StepPointer() {
    // Frame 0 hides the pointer, so it is neither stepped nor drawn.
    if (discPointerFrame == 0) return;
    // A saved step outside 1-8 counts as step 8, so the next step wraps it to 1.
    if (discPointerFrame < 0 || discPointerFrame >= pointerMarkerSteps) discPointerFrame = 8;
    RunTimedSteps(discPointerTime, pointerStep, pointerCatchUp, [] {
        discPointerFrame = discPointerFrame == 8 ? 1 : discPointerFrame + 1;
        return true;
    });
}

}  // namespace

void EnterInsertDiscScreen(int32_t) {
    discScreenReturnScene = currentScene;
    discPointerTime = 0;
    discPointerFrame = pointerMarkerFrame;
    discRetryCountdown = 0;
    PlaySoundEffect(0, 0, 0, 0, soundStopLooping);
    queuedMusic = 0;
    musicTheme = 0;
    musicFadeMs = 300;
}

int32_t InsertDiscScreen() {
    cursorHotspot = 0;
    // Parked presses are put back into this frame's input before it is read.
    if (parkedLeftClick) leftClick = 1;
    if (parkedLeftButton) leftButtonHeld = 1;
    const int32_t frame = PictureFrame(neededDiscMask);
    cursorHotspot = ButtonAt(cursorX, cursorY);
    if (discRetryCountdown <= 0 && leftClick) {
        // Clicks are taken only while no countdown runs, and the click is consumed here.
        leftClick = 0;
        if (cursorHotspot == okButton) {
            discRetryCountdown = retryFrames;
            ReleaseDiscFiles();
        } else if (cursorHotspot == cancelButton) {
            Cancel();
            return 0;
        }
    }
    if (discRetryCountdown > 0) {
        --discRetryCountdown;
        cursorHotspot = 0;
        // The click's own frame already drops the count from 10 to 9, so the disc is looked for on
        // the fifth frame. If it is missing, the countdown runs out and the buttons return.
        if (discRetryCountdown == lookForDiscAt) {
            SimulateDiscChange();
            if (FindGameDisc(neededDiscMask)) {
                Resume();
                return 0;
            }
        }
    }
    StepPointer();
    if (discPointerFrame != 0) {
        if (cursorHotspot == 0)
            AddMarker(pointerDepth, pointerMarkerColours[discPointerFrame], rawMouseX, rawMouseY,
                      0);
        else
            AddMarker(pointerDepth, hotspotMarkerColours[discPointerFrame], rawMouseX, rawMouseY,
                      2);
    }
    AddSprite(10, discScreenSprite, frame, 0, 0);
    if (discRetryCountdown <= 0) {
        AddSprite(11, discScreenSprite, frame + 1, 0, 0);
        const char* cancelText = neededDiscMask & setupRequest ? "QUIT" : "CANCEL";
        AddText(12, 267, 420, "OK", buttonFont,
                cursorHotspot == okButton ? yellowTextRamp : whiteTextRamp);
        AddText(12, 337, 420, cancelText, buttonFont,
                cursorHotspot == cancelButton ? yellowTextRamp : whiteTextRamp);
    }
    return 0;
}
