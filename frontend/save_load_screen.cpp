/*
 * Runs scene 7 once a frame. The overwrite question goes first; unless its yes copied a save, the
 * keys, double click and buttons take the frame's input, and a load ends the frame at once. The
 * screen's lines, the ten rows (typing, hover and click), the Return deselect and the panel
 * follow. Row k shows slot filesGameSlot + k from slotHeaders, which ReadSlotHeaders fills.
 * Hotspots 1-5 are the buttons (load, save, back a page, on a page, back) and 6-15 are the rows.
 * Typed descriptions are written back through WriteDescriptions before the selection, the page or
 * the screen changes, and a save copies lastSavedSlot's file into the chosen slot.
 */
#include "frontend/save_load_screen.h"

#include <cstdio>
#include <cstring>

#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "frontend/front_end_steps.h"
#include "frontend/main_menu_words.h"
#include "frontend/screen_ramps.h"
#include "platform/window.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/slot_files.h"

// The selection is a row of the current page, so it keeps its row when the page turns.
int32_t selectedSlotIndex = -1;
int32_t lastSlotIndex = 0;
char slotTitleTexts[slotRowCount][slotTextSize];
char slotDateTexts[slotRowCount][slotTextSize];

namespace {

// A row index must also be a slot offset within the page.
static_assert(slotRowCount == slotsPerPage);

constexpr int32_t savedLine = 0x100302;
// All three are in game clock units.
constexpr int32_t doubleClickTime = 0x6000, blinkTime = 0x6000, questionStep = 0x1111;
constexpr int32_t descriptionFont = 203, rowFont = 209;
constexpr int32_t keySave = 11, keyLoad = 12;  // saveLoadKey: opened to save, to load

struct LineText {
    int32_t line;
    const char* text;
};
// Each text shows while the current line is scene 7's line of that number. The numbers match the
// SayLine calls below.
constexpr LineText screenLines[] = {
    {11, "Click on the slot you want to load!"},
    {12, "The selected slot is not in use!"},
    {21, "NO SLOT SELECTED! Click one to select it."},
    {22, "Slots 0-4 are special slots.|Please choose another slot."},
    {23, "SAVE GAME ERROR!"},
};

bool ValidRow(int32_t row) {
    return row >= 0 && row < slotRowCount;
}

bool SlotUsed(int32_t row) {
    // A row counts as used only when its header begins with "QUIL". A row outside 0-9 is never
    // used.
    return ValidRow(row) && std::memcmp(slotHeaders[row].signature, "QUIL", 4) == 0;
}

void WriteDescriptions() {
    WriteSlotDescriptions(filesGameSlot);
}

// A key that acts as a click on a page button.
void ClickOn(int32_t hotspot) {
    cursorHotspot = hotspot;
    // Buttons reads this later in the same frame; DoubleClick, which runs in between, takes
    // hotspots 3 and 4 for no row.
    leftClick = 1;
}

void SelectLastRow() {
    if (ValidRow(lastSlotIndex)) selectedSlotIndex = lastSlotIndex;
}

// The file of the last save copied into a row's slot. `keepRow` (0-9) keeps the
// description that row showed.
void CopyIntoRow(int32_t row, int32_t keepRow) {
    if (!CopySaveSlot(lastSavedSlot, filesGameSlot + row)) {
        SayLine(23);
        return;
    }
    // The flag and the write come after the copy, so the description the row showed is written
    // over the copied file's own.
    if (ValidRow(keepRow)) {
        slotHeaders[keepRow].descriptionEdited = 1;
        WriteDescriptions();
    }
    ReadSlotHeaders(filesGameSlot);
    SayLineId(savedLine);
    // After a save made while saving, the screen switches to loading.
    if (saveLoadKey == keySave) saveLoadKey = keyLoad;
}

// Step 1: the overwrite question. True when its yes copied: the frame's input steps are
// then passed over. While it asks, the rest of the frame runs without input.
bool OverwriteQuestion() {
    // Steps 1-4 bring the question in, 5 waits for an answer, and 6-10 take it away before 0 ends
    // it. Any value outside 0-10 is treated as no question.
    if (slotConfirmStep < 0 || slotConfirmStep > 10) slotConfirmStep = 0;
    if (slotConfirmStep == 0) return false;
    AddSprite(25, slotConfirmSprite, slotConfirmStep, 0, 0);
    if (slotConfirmStep != 5) {
        if (TimeHasCome(slotConfirmTime)) {
            slotConfirmTime = GameTimeAdd(gameClock, questionStep);
            // The step moves on once every questionStep: past 10 it returns to 0.
            slotConfirmStep = slotConfirmStep >= 10 ? 0 : slotConfirmStep + 1;
        }
    } else if (cursorHotspot == 1) {
        AddSprite(26, slotButtonSprite, 6, 0, 0);
        if (leftClick) {
            leftClick = 0;
            slotConfirmStep = 6;
            if (ValidRow(slotConfirmIndex)) {
                slotHeaders[slotConfirmIndex].descriptionEdited = 1;
                WriteDescriptions();
                CopyIntoRow(slotConfirmIndex, slotConfirmIndex);
            }
            // True without the clear below. The click is already used up, and the input steps are
            // skipped by the caller.
            return true;
        }
    } else if (cursorHotspot == 4) {
        AddSprite(26, slotButtonSprite, 7, 0, 0);
        if (leftClick) slotConfirmStep = 6;
    }
    // All input is dropped, so while the question shows, neither the rows nor the buttons react.
    lastKey = cursorHotspot = leftClick = typedChar = 0;
    return false;
}

// Step 2: the keys move the selection; past a column's end they turn the page.
void Keys() {
    const bool selected = ValidRow(selectedSlotIndex);
    // The selection is remembered so that a later key can restart from it.
    if (selected) lastSlotIndex = selectedSlotIndex;
    switch (lastKey) {
        case vkReturn:
            if (!selected) {
                SelectLastRow();
                // Return with nothing selected selects the last row and is used up, so
                // SaveLoadScreen does not deselect it again in the same frame.
                lastKey = 0;
            }
            break;
        case vkLeft:
        case vkRight:
            if (!selected) {
                SelectLastRow();
                break;
            }
            WriteDescriptions();
            // Rows 0-4 are the left column and 5-9 the right, so left and right move across at the
            // same height; for example, 2 becomes 7.
            selectedSlotIndex += selectedSlotIndex < 5 ? 5 : -5;
            break;
        case vkUp:
            if (!selected) {
                SelectLastRow();
                break;
            }
            WriteDescriptions();
            // Up from a column's top goes to its bottom on the previous page: row 5 becomes 9 and
            // button 3 is pressed.
            if (selectedSlotIndex % 5 == 0) {
                selectedSlotIndex += 4;
                ClickOn(3);
            } else {
                selectedSlotIndex -= 1;
            }
            break;
        case vkDown:
            if (!selected) {
                SelectLastRow();
                break;
            }
            WriteDescriptions();
            // Down from a column's bottom goes to its top on the next page: row 4 becomes 0 and
            // button 4 is pressed.
            if (selectedSlotIndex % 5 == 4) {
                selectedSlotIndex -= 4;
                ClickOn(4);
            } else {
                selectedSlotIndex += 1;
            }
            break;
        case vkPageUp:
            ClickOn(3);
            break;
        case vkPageDown:
            ClickOn(4);
            break;
        default:
            break;
    }
}

// Step 3: a second click on the same row within 0x6000 presses save (opened to save) or
// load.
void DoubleClick() {
    if (!leftClick) return;
    const int32_t row = cursorHotspot - 6;
    // Both clicks must be on the same row hotspot and less than doubleClickTime apart. The click
    // stays set, so Buttons then presses save (2) or load (1).
    if (ValidRow(row) && row == slotLastClickRow &&
        GameTimeDiff(gameClock, slotLastClickTime) < doubleClickTime) {
        selectedSlotIndex = row;
        cursorHotspot = saveLoadKey == keySave ? 2 : 1;
    }
    // Any click is recorded, even one off the rows (a negative or out-of-range row), so a click
    // elsewhere breaks a pair.
    slotLastClickRow = cursorHotspot - 6;
    slotLastClickTime = gameClock;
}

// Load: true when the load is asked for (the frame ends there).
bool Load() {
    if (!ValidRow(selectedSlotIndex)) {
        SayLine(11);
        return false;
    }
    if (!SlotUsed(selectedSlotIndex)) {
        SayLine(12);
        return false;
    }
    WriteDescriptions();
    FreeSlotThumbnails();
    // The load itself is left to the save engine: this only sets the request, the slot and the
    // related state.
    loadSlot = filesGameSlot + selectedSlotIndex;
    saveLoadRequest = saveLoadLoad;
    memorySnapshot = 0;
    saveLoadKey = 0;
    return true;
}

// Save: a used slot asks first; an empty one takes the copy at once.
void Save() {
    // Descriptions are written even when the save is refused below.
    WriteDescriptions();
    if (!ValidRow(selectedSlotIndex)) {
        SayLine(21);
        return;
    }
    // Slots 0-4 are refused; they appear only on the first page.
    if (filesGameSlot + selectedSlotIndex < 5) {
        SayLine(22);
        return;
    }
    // A used slot starts the question at step 1, and the question remembers the row.
    if (SlotUsed(selectedSlotIndex)) {
        slotConfirmIndex = selectedSlotIndex;
        slotConfirmStep = 1;
        slotConfirmTime = GameTimeAdd(gameClock, questionStep);
        return;
    }
    slotConfirmIndex = -1;
    // An empty slot keeps no shown description (keepRow -1).
    CopyIntoRow(selectedSlotIndex, -1);
}

void TurnPage(int32_t by) {
    WriteDescriptions();
    filesGameSlot += by;
    // The page wraps: 0 - 10 becomes 9990, and 9990 + 10 becomes 0.
    if (filesGameSlot < 0) filesGameSlot = 9990;
    if (filesGameSlot > 9999) filesGameSlot = 0;
    ReadSlotHeaders(filesGameSlot);
}

// Step 4: the buttons, none while the panel moves. True when the frame ends (a load).
bool Buttons() {
    // While the panel moves, the hotspot is cleared for the whole frame, so the rows ignore the
    // cursor too.
    if (slotPanelFrame != 0) cursorHotspot = 0;
    const int32_t button = cursorHotspot;
    if (button < 1 || button > 5) return false;
    AddSprite(1, slotButtonSprite, button, 0, 0);
    if (!leftClick) return false;
    leftClick = 0;
    switch (button) {
        case 1:
            return Load();
        case 2:
            Save();
            break;
        case 3:
            TurnPage(-10);
            break;
        case 4:
            TurnPage(10);
            break;
        // Button 5 (back) asks the panel to close, and Panel then leaves the scene.
        default:
            WriteDescriptions();
            slotExitRequest = 5;
            PlaySoundEffect(screenCloseSound, 0, 0, 0, 0);
            break;
    }
    return false;
}

// The selected used row takes Backspace and typed characters; its typing cursor blinks.
void EditDescription(int32_t row) {
    GameHeader& h = slotHeaders[row];
    // The length is bounded, so a description without a terminator is still measured as full.
    const size_t length = strnlen(h.description, sizeof h.description - 1);
    if (lastKey == vkBack) {
        if (length > 0) h.description[length - 1] = 0;
        h.descriptionEdited = 1;
    }
    // Characters 32-255 are taken. A full description ignores the character but is still marked
    // edited.
    if (typedChar >= 32 && typedChar <= 255) {
        if (length < sizeof h.description - 1) {
            h.description[length] = static_cast<char>(typedChar);
            h.description[length + 1] = 0;
        }
        h.descriptionEdited = 1;
    }
    if (TimeHasCome(slotBlinkTime)) {
        slotBlinkTime = GameTimeAdd(gameClock, blinkTime);
        slotCursorOn = slotCursorOn == 0 ? 1 : 0;
    }
}

const char* SlotState(int32_t slot, bool used) {
    // Slot 0 (or below) is the current game, 1-4 are temporary games, and higher slots are played
    // games.
    if (slot <= 0) return used ? "CURRENT GAME" : "<not used current game slot>";
    if (slot < 5) return used ? "TEMPORARY GAME" : "<not used temporary game slot>";
    return used ? "GAME PLAY TIME" : "<not used>";
}

// The row's title and date texts, bounded by their buffers.
void FormatRowTexts(int32_t row, int32_t slot, bool used) {
    const GameHeader& h = slotHeaders[row];
    const uint32_t seconds = h.playSeconds;
    if (used) {
        std::snprintf(slotTitleTexts[row], slotTextSize, "SLOT-%d: %s (%uh %um %us)", slot,
                      SlotState(slot, true), seconds / 3600, seconds / 60 % 60, seconds % 60);
        char time[saveTimeTextSize];
        FormatSaveTime(h.timeStamp, time, sizeof time);
        std::snprintf(slotDateTexts[row], slotTextSize, "saved on: %s", time);
    } else {
        std::snprintf(slotTitleTexts[row], slotTextSize, "SLOT-%d: %s", slot,
                      SlotState(slot, false));
        // An unused row has no date text.
        slotDateTexts[row][0] = 0;
    }
}

// The description's wrapped text and, while it blinks on, the typing cursor after its
// last character.
void DrawDescription(int32_t row, int32_t x0, int32_t y0, const uint16_t* ramp, bool typing) {
    // The record count before the panel shows whether DrawTextPanel added any text.
    const int32_t before = displayListCount;
    const char* text = slotHeaders[row].description;
    DrawTextPanel(20, x0 + 125, y0 + 17, x0 + 315, y0 + 60, 0, descriptionFont, ramp, 0, text);
    if (!typing || slotCursorOn != 1) return;
    // With no text drawn, the cursor goes at the panel's start, GetFontMetric(descriptionFont, 6)
    // below its top.
    int32_t x = x0 + 125, y = y0 + 17 + GetFontMetric(descriptionFont, 6);
    if (displayListCount > before && lastDisplayRecord->text != nullptr) {
        int32_t width = 0, height = 0;
        MeasureTextLines(lastDisplayRecord->text, descriptionFont, &width, &height);
        // Otherwise the cursor follows the last text record's width, on that record's line.
        x = lastDisplayRecord->x1 + width;
        y = lastDisplayRecord->y1;
    }
    AddText(20, x, y, "_", descriptionFont, ramp);
}

// Step 7: one row.
void Row(int32_t k) {
    // Each row is 84 pixels high; for example, row 7 sits at x0 312, y0 168.
    const int32_t x0 = k < 5 ? 0 : 312, y0 = k % 5 * 84;
    const int32_t slot = filesGameSlot + k;
    const bool used = SlotUsed(k), selected = k == selectedSlotIndex;
    // In order of precedence: selected rows are yellow, unused rows steel, slots below 5 cyan, and
    // the rest white.
    const uint16_t* ramp = selected   ? yellowTextRamp
                           : !used    ? steelTextRamp
                           : slot < 5 ? slotCyanRamp
                                      : whiteTextRamp;
    // Typing is applied before the row is drawn, so a typed character shows in the same frame.
    if (selected && used) EditDescription(k);
    if (used && slotThumbnails[k] != nullptr)
        AddRestoreBlock(1, slotThumbnails[k]->pixels, x0 + 16, y0 + 16, 96, 72);
    if (selected) AddSprite(13, slotFrameSprite, 2, x0 + 13, y0 + 13);
    if (used) DrawDescription(k, x0, y0, ramp, selected);
    FormatRowTexts(k, slot, used);
    AddText(21, x0 + 123, y0 + 63, slotTitleTexts[k], rowFont, ramp);
    if (used) AddText(22, x0 + 123, y0 + 74, slotDateTexts[k], rowFont, ramp);

    if (cursorHotspot != 6 + k) return;
    // While nothing is selected, hovering a row makes it the keyboard's starting row.
    if (!ValidRow(selectedSlotIndex)) lastSlotIndex = k;
    AddSprite(12, slotFrameSprite, 1, x0 + 13, y0 + 13);
    // Under the button a double click presses.
    if (saveLoadKey == keySave) AddRectEffect(12, 108, 475, 54, 2, slotMarkColour);
    if (saveLoadKey == keyLoad) AddRectEffect(12, 6, 475, 53, 2, slotMarkColour);
    if (!leftClick) return;
    leftClick = 0;
    WriteDescriptions();
    // Clicking the selected row deselects it, and clicking any other row selects that row.
    selectedSlotIndex = selected ? -1 : k;
}

// Steps 9-11: the line's colour while the panel closes after back, the panel, the menu.
void Panel() {
    if (slotPanelStep == 0) {
        // While the panel rests, the fade start follows the clock, so the closing line's fade
        // starts when the closing does.
        slotExitFadeStart = gameClock;
    } else if (slotExitRequest == 5) {
        DrawFadeLine(16, 0, 0, 19, 21, 11, slotExitFadeStart);
    }
    // Any exit request starts the panel closing.
    if (slotExitRequest != 0) slotPanelStep = 1;
    if (StepScreenPanel(slotPanelFrame, slotPanelStep, slotPanelTime)) {
        // The scene changes only after StepScreenPanel reports the panel done; the request is then
        // cleared.
        if (slotExitRequest == 5) nextScene = 1;
        slotExitRequest = 0;
    }
    AddSprite(0, slotPanelSprite, slotPanelFrame, 0, 0);
}

}  // namespace

void EnterSaveLoadScreen(int32_t) {
    selectedSlotIndex = -1;
    // The headers of the current page are read on entry, while the selection, the question and the
    // double-click memory start empty.
    ReadSlotHeaders(filesGameSlot);
    slotEditActive = 0;
    slotConfirmStep = 0;
    slotLastClickRow = -1;
    slotLastClickTime = 0;
    slotPanelFrame = 9;
    slotPanelStep = -1;
    slotPanelTime = GameTimeAdd(gameClock, 0x1111);
    PlaySoundEffect(screenOpenSound, 0, 0, 0, 0);
}

int32_t LeaveSaveLoadScreen(int32_t) {
    slotEditActive = 0;
    WriteDescriptions();
    FreeSlotThumbnails();
    return 0;
}

int32_t SaveLoadScreen() {
    // A yes in the question skips this frame's input steps, but the rows and panel are still
    // drawn.
    if (!OverwriteQuestion()) {
        Keys();
        DoubleClick();
        if (Buttons()) return 0;
    }
    for (const LineText& l : screenLines)
        if (currentLine == SceneLineKey(7, l.line)) ShowTextBox(lineX, lineY, l.text);
    if (musicTheme == 0) SetMusicTheme(1);
    for (int32_t k = 0; k < slotRowCount; k++) Row(k);
    // This runs after the rows, so Return clears a selection that was made before this frame.
    if (lastKey == vkReturn && ValidRow(selectedSlotIndex)) {
        selectedSlotIndex = -1;
        WriteDescriptions();
    }
    // The flag is 1 exactly while a row is selected.
    slotEditActive = ValidRow(selectedSlotIndex) ? 1 : 0;
    Panel();
    return 0;
}

void ResetSaveLoadScreen() {
    selectedSlotIndex = -1;
    lastSlotIndex = 0;
    std::memset(slotTitleTexts, 0, sizeof slotTitleTexts);
    std::memset(slotDateTexts, 0, sizeof slotDateTexts);
}
