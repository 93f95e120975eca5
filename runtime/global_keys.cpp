/*
 * Acts once a frame on the keys the input handler recorded and on the two screen corners. RunKeys
 * turns S and L into requests 11 and 12 for the main menu and the load/save screen, handles Esc by
 * saving to slot 0, leaving or quitting, and says the last save's result. RunQuickCorners edits
 * saveSlot and loadSlot with digits, Backspace and Delete, sets saveLoadRequest on a left click or
 * Return, and steps the three volumes between the two corners.
 */
#include "runtime/global_keys.h"

#include <cstdint>
#include <cstdio>

#include "engine/cutscene_settings.h"
#include "engine/demo.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "platform/window.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "runtime/screen_aids.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "state/settings.h"

char quickSavePrompt[promptSize];
char quickLoadPrompt[promptSize];

namespace {

constexpr int32_t mainMenuScene = 1;
constexpr int32_t cutsceneScene = 5;
constexpr int32_t textPagerScene = 6;
constexpr int32_t saveLoadScene = 7;
constexpr int32_t setupScene = 51;
constexpr int32_t noQuickLoadScene = 153;
constexpr int32_t frontEndLimit = 20;  // the front-end screens lie below it
constexpr int32_t gameSceneLimit = 100;

constexpr int32_t keySave = 1, keyLoad = 2;
constexpr int32_t saveWanted = 11, loadWanted = 12;  // read by the main menu and the screen
constexpr int32_t escapeSaving = 2;
constexpr int32_t checkpointL = 21;

// The save engine's results.
constexpr int32_t lineGameSaved = 0x100302;
constexpr int32_t lineAfterLoad = 0x100307;
constexpr int32_t lineSlotExists = 0x100308;

constexpr int32_t cornerSize = 25;
constexpr int32_t quickSaveLeft = 615;
constexpr int32_t promptAge =
    126072;  // 2 s less 5000 units: the prompt ends 5000 after the last frame
constexpr int32_t saveDescriptionSeconds = 10;
constexpr int32_t saveDescriptionClock = 655360;  // ten seconds of this clock run
constexpr int32_t lastQuickSlot = 4;
constexpr int32_t largestSlot = 9999;

constexpr int32_t volumeStep = 500;
constexpr int32_t quietestMusic = -4000;
constexpr int32_t silent = -10000;
constexpr int32_t quietestLimited = -3000;

// The slot after `slot` in the cycle of the temporary slots 1-4.
// A slot read from the settings may be as large as an int holds.
int32_t NextQuickSlot(int32_t slot) {
    // Example: 2 gives 3, 4 gives 1, 0 gives 1 and 57 gives 58; INT32_MAX wraps to 1 where adding
    // 1 would overflow.
    return slot == lastQuickSlot || slot == INT32_MAX ? 1 : slot + 1;
}

bool InFrontEnd() {
    return currentScene < frontEndLimit && currentScene != textPagerScene;
}

// 1. S.
void SaveKey() {
    if (saveLoadKey != keySave || setupMode != 0) return;
    shiftHeld = 0;
    saveLoadKey = saveWanted;
    // Outside the screen and the main menu, setting escapePressed hands on to EscapeKey, run right
    // after in RunKeys: it saves the current game to slot 0 or goes to the main menu.
    if (currentScene != saveLoadScene && currentScene != mainMenuScene) escapePressed = 1;
    // In the front end with no saves at all, the key is dropped.
    if (InFrontEnd() && saveCount < 1) saveLoadKey = escapePressed = 0;
}

// 2. L.
void LoadKey() {
    if (saveLoadKey != keyLoad || setupMode != 0) return;
    shiftHeld = 0;
    saveLoadKey = loadWanted;
    if (currentScene != saveLoadScene) nextScene = mainMenuScene;
    if (InFrontEnd()) {
        // From the front end L goes straight to the load/save screen and the request is used up
        // here.
        nextScene = saveLoadScene;
        saveLoadKey = 0;
    }
    // Taken before the scene is left, and only in a quiet game scene.
    if (SaveConditionHolds()) MakeCheckpoint(checkpointL);
}

// 3. Esc. True when the tick ends here.
bool EscapeKey() {
    if (escapePressed != 1) return false;
    if (currentScene == mainMenuScene || currentScene == setupScene) {
        quitRequest = 1;
        return true;
    }
    if (currentScene == cutsceneScene) {
        escapePressed = 0;
        return true;
    }
    // Example: 12 seconds of playTimeBase, or a gameClock above 655360, counts as played.
    const bool played = playTimeBase > saveDescriptionSeconds || gameClock > saveDescriptionClock;
    if (!shiftHeld && played && SaveConditionHolds()) {
        escapePressed = escapeSaving;
        SetSaveDescription("CURRENT GAME");
        saveLoadRequest = saveLoadSave;
        memorySnapshot = 0;
        saveSlot = 0;
        return false;
    }
    escapePressed = 0;
    // Shift, under 10 seconds of play, or a front-end scene other than the text pager leaves for
    // the main menu; a game scene or the pager where saving is barred gets saveDisabledLine.
    if (shiftHeld || playTimeBase < saveDescriptionSeconds ||
        (currentScene < gameSceneLimit && currentScene != textPagerScene)) {
        nextScene = mainMenuScene;
    } else {
        SayLineIdOrDefaultReply(saveDisabledLine);
    }
    return false;
}

// 4. The line the last save or load returned.
void LastSaveLine() {
    if (saveResultLine > 0) {
        SayLineIdOrDefaultReply(saveResultLine);
        // After a save, loadSlot follows the saved slot and saveSlot moves on: a save to 3 leaves
        // 4 to save next, and with autoincrement a save to 57 leaves 58. Clearing saveResultLine
        // makes each result said once.
        if (saveResultLine == lineGameSaved) {
            loadSlot = saveSlot;
            if ((saveSlot >= 1 && saveSlot <= lastQuickSlot) || autoincrementGameSlot)
                saveSlot = NextQuickSlot(saveSlot);
        }
    }
    saveResultLine = 0;
}

bool TypedDigit(int32_t* digit) {
    if (typedChar < '0' || typedChar > '9') return false;
    *digit = typedChar - '0';
    return true;
}

// A digit typed into a corner's slot number: the first one after entering the
// corner starts a new number; at most four digits.
void TypeSlotDigit(int32_t& slot, int32_t digit) {
    if (slotEntryFresh) slot = 0;
    slotEntryFresh = 0;
    // Example: a fresh entry with slot 12 and a typed 5 gives 5, then 7 gives 57; from 1000 up a
    // digit is ignored, and the INT32_MIN / 10 bound keeps a negative slot from overflowing.
    if (slot < 1000 && slot > INT32_MIN / 10) slot = slot * 10 + digit;
}

// Backspace and Delete on a corner's slot number.
void EditSlot(int32_t& slot) {
    slotEntryFresh = 0;
    // Backspace drops the last digit (57 to 5), Delete clears to 0.
    if (lastKey == vkBack) slot /= 10;
    if (lastKey == vkDelete) slot = 0;
}

// Says a corner's prompt line, its box in a corner, ending 5000 units after the
// last frame that renewed it.
void SayPrompt(int32_t line, int32_t x, int32_t y) {
    // The line is placed by lineX and lineY after it is said, and typedChar is cleared so the
    // digit is not taken again.
    speechPlacement = -1;
    SayLineIdOrDefaultReply(line);
    lineX = x;
    lineY = y;
    clickedLine = currentLine;
    typedChar = 0;
    lineStartTime = GameTimeAdd(gameClock, -promptAge);
}

// Points the load/save screen at the slot's row and page.
void PointScreenAtSlot(int32_t slot) {
    *runtimeHooks.lastSlotIndex = *runtimeHooks.selectedSlotIndex = slot % 10;
    filesGameSlot = slot - slot % 10;
}

void QuickSaveCorner() {
    // Upper right corner: x from 615, y below 25, only while a save is possible.
    if (cursorX < quickSaveLeft || cursorY >= cornerSize || !SaveConditionHolds()) return;
    if (musicVolumeStep > 0) musicVolumeStep = 0;  // keypad + serves the corner
    cursorShape = 0;
    cursorHotspot = quickSaveHotspot;
    UpdateSentenceLine("QUICK SAVE GAME", orangeTextRamp, -1);
    // While a save result shows, keys are left alone and the prompt is not renewed, so the result
    // stays.
    const bool showingResult = currentLine == lineGameSaved || currentLine == lineSlotExists ||
                               currentLine == invalidSaveSlotLine;
    if (!leftClick && !showingResult) {
        int32_t digit;
        if (TypedDigit(&digit)) {
            TypeSlotDigit(saveSlot, digit);
        } else if (lastKey != 0) {
            EditSlot(saveSlot);
            // Keypad + toggles the ++ shown after the slot, which makes LastSaveLine advance any
            // slot after a save.
            if (lastKey == vkAdd) autoincrementGameSlot = autoincrementGameSlot == 0 ? 1 : 0;
        }
        std::snprintf(quickSavePrompt, sizeof quickSavePrompt, "Save game to slot %d%s", saveSlot,
                      autoincrementGameSlot ? "++" : "");
        SayPrompt(quickSavePromptLine, 650, -1);
    }
    if (leftClick || lastKey == vkReturn) {
        lastKey = currentLine = leftClick = 0;
        if (saveSlot < 1 || saveSlot > largestSlot) {
            SayLineIdOrDefaultReply(invalidSaveSlotLine);
            return;
        }
        SetSaveDescription("QUICK-SAVED GAME");
        memorySnapshot = 0;
        saveLoadRequest = saveLoadSave;
        PointScreenAtSlot(saveSlot);
    }
}

void QuickLoadCorner() {
    // Upper left 25 by 25 corner, closed while dragging, locked, in set-up or in scene 153.
    if (cursorX >= cornerSize || cursorY >= cornerSize || dragState != 0 || inputLocked ||
        setupMode != 0 || currentScene == noQuickLoadScene) {
        return;
    }
    cursorShape = 0;
    cursorHotspot = quickLoadHotspot;
    const bool inScreen = currentScene == saveLoadScene;
    UpdateSentenceLine(inScreen ? "SELECT GAME SLOT" : "QUICK LOAD GAME", blueTextRamp, -1);
    const bool showingResult = currentLine == gameLoadingLine || currentLine == lineAfterLoad ||
                               currentLine == invalidLoadSlotLine;
    if (!leftClick && !showingResult) {
        // On the main menu with a checkpoint the prompt offers to continue it; any key or digit
        // drops the checkpoint instead of editing the slot.
        const bool checkpoint = currentScene == mainMenuScene && memorySnapshot != 0;
        int32_t digit;
        if (TypedDigit(&digit)) {
            if (checkpoint) {
                memorySnapshot = 0;  // the digit only drops the checkpoint
            } else {
                TypeSlotDigit(loadSlot, digit);
            }
        } else if (lastKey != 0) {
            if (checkpoint) {
                memorySnapshot = 0;
            } else {
                EditSlot(loadSlot);
            }
        }
        if (currentScene == mainMenuScene && memorySnapshot != 0) {
            std::snprintf(quickLoadPrompt, sizeof quickLoadPrompt, "Continue game");
        } else {
            std::snprintf(quickLoadPrompt, sizeof quickLoadPrompt,
                          inScreen ? "Select game slot %d|(check slots 5-59)"
                                   : "Load game from slot %d|(check slots 5-59)",
                          loadSlot);
        }
        SayPrompt(quickLoadPromptLine, -1, -1);
    }
    const bool recordDemo = lastKey == vkF5 && enableRecordDemo != 0;
    if (!leftClick && lastKey != vkReturn && !recordDemo) return;
    // Negative slots are refused; slot 0, where Esc saves, may be loaded.
    if (loadSlot < 0) {
        SayLineIdOrDefaultReply(invalidLoadSlotLine);
        return;
    }
    // A file that cannot be created leaves demoRecordFile empty: the window
    // procedure then ends the recording at the next event.
    if (recordDemo) StartDemoRecording(loadSlot);
    lastKey = currentLine = leftClick = 0;
    if (currentScene != mainMenuScene) memorySnapshot = 0;
    PointScreenAtSlot(loadSlot);
    settingsChangedMask = 0;
    // Inside the load/save screen the corner only moves the selection and rereads the slot headers
    // of that page; no load is asked.
    if (inScreen) {
        saveLoadRequest = saveLoadNone;
        runtimeHooks.readSlotHeaders(filesGameSlot);
        return;
    }
    SayLineIdOrDefaultReply(gameLoadingLine);
    saveLoadRequest = saveLoadLoad;
    // After loading quick slot 2 the next save goes to 3; loading any other slot sets the next
    // save to slot 1.
    saveSlot = loadSlot >= 1 && loadSlot <= lastQuickSlot ? NextQuickSlot(loadSlot) : 1;
}

}  // namespace

bool SaveConditionHolds() {
    return dragState == 0 && currentScene > gameSceneLimit && playerBusy == 0 &&
           sequenceActive == 0 && saveLoadRequest == saveLoadNone &&
           (conversation == 0 || !IsActorBusy(playerActor)) && itemReturning == 0;
}

bool RunKeys() {
    SaveKey();
    LoadKey();
    if (EscapeKey()) return true;
    LastSaveLine();
    return false;
}

void StepMusicVolume(int32_t& volume, int32_t& request) {
    if (request > 0) {
        volume += volumeStep;
        if (volume < quietestMusic) volume = quietestMusic;
    } else if (request < 0) {
        volume -= volumeStep;
        // Example: down from -3500 gives -4000, which becomes silent; up from silent gives -9500,
        // raised to -4000; up from 0 gives 500, kept at 0.
        if (volume <= quietestMusic) volume = silent;
    }
    request = 0;
    if (volume > 0) volume = 0;
}

void StepLimitedVolume(int32_t& volume, int32_t& request) {
    StepMusicVolume(volume, request);
    // Example: down from -3000 gives -3500, raised back to -3000, so these never fall silent.
    if (volume < quietestLimited) volume = quietestLimited;
}

void RunQuickCorners() {
    QuickSaveCorner();
    StepMusicVolume(musicVolume, musicVolumeStep);
    // Read before the step clears the request, so the sample plays at the new level.
    const bool effectsStep = soundVolumeStep != 0;
    StepLimitedVolume(soundVolume, soundVolumeStep);
    if (effectsStep) PlayTickSound();  // a sample of the level
    StepLimitedVolume(aviVolume, aviVolumeStep);
    QuickLoadCorner();
    if (cursorHotspot != quickSaveHotspot && cursorHotspot != quickLoadHotspot) slotEntryFresh = 1;
}

void ResetGlobalKeys() {
    quickSavePrompt[0] = quickLoadPrompt[0] = '\0';
}
