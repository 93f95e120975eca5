/*
 * Runs the text pager scene. EnterTextPager saves the player state, the conversation and the
 * inventory flag, zeroes them and counts the text's lines. Each TextPagerScreen tick then draws
 * the button highlight set on the previous tick, handles the button under the cursor, then the
 * key, clamps the first shown line and draws up to twenty rows. Buttons, Keys and DrawPage all
 * work on pagerFirstLine; Back restores the saved values and sets nextScene to the scene that was
 * current on entry. Each row's text is copied into the static pagerRows before AddText is given
 * it.
 */
#include "frontend/text_pager.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/text_list.h"
#include "frontend/screen_ramps.h"
#include "items/inventory_panel_words.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/scene_runner_words.h"
#include "runtime/text_colours.h"

char pagerRows[pagerRowCount][pagerRowSize];
const char* const speakerTags[speakerTagCount] = {
    "WLK:", "RIP:", "MRS:", "BRA:", "JES:", "DOC:", "GRY:"};

namespace {

constexpr int32_t pageLines = 20, pageTurn = 19;
constexpr int32_t rowFont = 200, rowDepth = 10101;
constexpr int32_t holdFirst = 0x3333, holdRepeat = 0x199A;

// The highlight frame of each button 1-12.
constexpr int32_t buttonFrames[13] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};

// pagerFirstLine moved without passing the ends of a 32-bit word.
void MovePage(int32_t lines) {
    // The sum is done in 64 bits so a move near INT32_MIN or INT32_MAX clamps instead of wrapping.
    const int64_t moved = static_cast<int64_t>(pagerFirstLine) + lines;
    pagerFirstLine = static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

// One line up or down: held, once 0.2 s have passed and then every 0.1 s; else a click.
void OneLine(int32_t lines) {
    if (leftButtonHeld && GameTimeDiff(gameClock, buttonDownTime) > holdFirst) {
        // Setting the down time holdRepeat back from now means the next step comes when the
        // difference passes holdFirst again, 0x3333 - 0x199A = 0x1999 later. That gives one delay
        // of holdFirst, then steps of about half that.
        buttonDownTime = GameTimeAdd(gameClock, -holdRepeat);
        MovePage(lines);
    } else if (leftClick) {
        MovePage(lines);
    }
}

void Back() {
    nextScene = pagerReturnScene;
    conversation = pagerSavedConversation;
    sequenceActive = 0;
    inventoryEnabled = pagerSavedInventory;
    playerActor.state = pagerSavedPlayerState;
}

// Step 2: the buttons under the cursor; the lit one shows in the next frame.
void Buttons() {
    const int32_t button = cursorHotspot;
    // Any other hotspot leaves pagerHighlight at the 0 the last draw left, so no button lights
    // next tick.
    if (button < 1 || button > 12) return;
    // The highlight is set before the switch, so hovering alone lights a button, not just a click.
    pagerHighlight = buttonFrames[button];
    switch (button) {
        case 4:
            OneLine(-1);
            break;
        case 5:
            OneLine(1);
            break;
        case 6:
            if (leftClick) MovePage(-pageTurn);
            break;
        case 7:
            if (leftClick) MovePage(pageTurn);
            break;
        case 12:
            if (leftClick) Back();
            break;
        default:
            break;
    }
}

// Step 3: the keys.
void Keys() {
    switch (lastKey) {
        case vkPageUp:
            MovePage(-pageTurn);
            break;
        case vkPageDown:
            MovePage(pageTurn);
            break;
        case vkHome:
            pagerFirstLine = 0;
            break;
        case vkEnd:
            // End puts the last full page at the top: 45 lines give 25, showing 25-44. With fewer
            // than 20 lines the value goes negative, and TextPagerScreen's clamp raises it to 0.
            pagerFirstLine = static_cast<int32_t>(
                std::max<int64_t>(static_cast<int64_t>(pagerLineCount) - pageLines, INT32_MIN));
            break;
        case vkUp:
            MovePage(-1);
            break;
        case vkDown:
            MovePage(1);
            break;
        default:
            break;
    }
}

// A line's text into its row: at most the row's 59 characters (the rest is not shown).
void CopyRow(char* row, const uint8_t* line) {
    char text[maxTextListLineLength + 1];
    CopyTextListLine(text, line);
    // strnlen bounded at 59 cuts longer lines, and the memset before the copy leaves a 0 after the
    // last character in every case.
    const size_t length = strnlen(text, pagerRowSize - 1);
    std::memset(row, 0, pagerRowSize);
    std::memcpy(row, text, length);
}

// Step 5: twenty visible lines from the first shown.
void DrawPage() {
    for (int32_t k = 0; k < pageLines; k++) {
        const uint8_t* line = GetTextListLine(pagerText, pagerFirstLine + k);
        // A missing line ends the page, so a short last page draws fewer rows. Rows below it keep
        // old text in pagerRows but aren't added.
        if (line == nullptr) return;
        CopyRow(pagerRows[k], line);
        // line[1] is the style byte: bits 0-4 give the speaker (0-31) and bit 5 asks for a tag.
        // Only speakers 0-6 have tags, so bit 5 on speaker 9 draws the row untagged.
        const int32_t speaker = line[1] & 0x1F;
        const uint16_t* ramp = SpeakerRamp(speaker);
        // Rows are 20 pixels apart starting at 40, so row 19 lands at 420. The text starts at x
        // 55, leaving room for the tag at x 5.
        const int32_t y = 40 + 20 * k;
        AddText(rowDepth, 55, y, pagerRows[k], rowFont, ramp);
        if ((line[1] & 0x20) && speaker < speakerTagCount)
            AddText(rowDepth, 5, y, speakerTags[speaker], rowFont, ramp);
    }
}

}  // namespace

// Speakers 1-6 each have their own ramp; speaker 0 shares white with 7-31.
const uint16_t* SpeakerRamp(int32_t speaker) {
    switch (speaker) {
        case 1:
            return redTextRamp;
        case 2:
            return filmRedOrangeRamp;
        case 3:
            return filmSeaGreenRamp;
        case 4:
            return filmAmberRamp;
        case 5:
            return yellowTextRamp;
        case 6:
            return steelTextRamp;
        default:
            return filmWhiteRamp;
    }
}

void EnterTextPager(int32_t) {
    // Only the player state, conversation and inventory flag are saved. inventoryPanelState is
    // simply zeroed, and Back sets sequenceActive to 0 whatever it was before.
    pagerReturnScene = currentScene;
    inventoryPanelState = 0;
    sequenceActive = 1;
    pagerSavedPlayerState = playerActor.state;
    playerActor.state = 0;
    pagerSavedConversation = conversation;
    conversation = 0;
    pagerSavedInventory = inventoryEnabled;
    inventoryEnabled = 0;
    // The count is taken once here; every tick's clamp and the End key work against it.
    pagerLineCount = CountTextListLines(pagerText);
}

int32_t TextPagerScreen() {
    // The highlight is drawn once and cleared, so it stays lit only while Buttons keeps setting it
    // each tick.
    if (pagerHighlight != 0) {
        AddSprite(0, pagerSprite, pagerHighlight, 0, 0);
        pagerHighlight = 0;
    }
    Buttons();
    Keys();
    const int64_t last = static_cast<int64_t>(pagerLineCount) - pageLines;
    // The first line is capped at count - 20 first and then raised to 0. So 45 lines allow 0-25,
    // and 12 lines always show from 0.
    pagerFirstLine =
        static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(pagerFirstLine, last), 0));
    DrawPage();
    return 0;
}

void ResetTextPager() {
    // Only the rows are cleared; the saved values and the page position are left as they are.
    std::memset(pagerRows, 0, sizeof pagerRows);
}
