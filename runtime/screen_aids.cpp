/*
 * Draws and steps the aids laid over the scene each frame: the demo notice, the statistics line,
 * the choice panel, the draggable status line, the animated cursors, the countdown, the pointer
 * marker, the system-line text, the drag help and the help boxes. Each aid keeps its state in
 * shared words such as choicePanelFrame, statusLineY and countdownEnd. Timed animations advance
 * through DueSteps, which moves a stored time on by fixed steps of the clock (65536 units a
 * second) and restarts it at the clock after a pause. The marker and panel colour tables are
 * registered with RegisterColourTable and can be rewritten with their start values by
 * ResetScreenAidColours.
 */
#include "runtime/screen_aids.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "platform/window.h"
#include "runtime/colour_tables.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"

// These are macros so that ResetScreenAidColours can fill the tables again with the same values.
#define POINTER_MARKER_COLOURS 0, 0x4208, 0x630C, 0x8410, 0xA514, 0xC618, 0xA514, 0x8410, 0x630C
#define HOTSPOT_MARKER_COLOURS 0, 0x4200, 0x6300, 0x8400, 0xA500, 0xC600, 0xA500, 0x8400, 0x6300

uint16_t pointerMarkerColours[pointerMarkerSteps] = {POINTER_MARKER_COLOURS};
uint16_t hotspotMarkerColours[pointerMarkerSteps] = {HOTSPOT_MARKER_COLOURS};

namespace {

// A cold, bluish grey for the panel in the colony: entry i is grey level i.
// Entry 0 stays 0, the renderer's mark that the table is not yet converted.
constexpr std::array<uint16_t, choicePanelColourCount> MakeColonyPanelColours() {
    std::array<uint16_t, choicePanelColourCount> table{};
    for (int32_t i = 1; i < choicePanelColourCount; ++i) {
        // The scales stay within 5, 6 and 5 bits for i up to 255. For i = 128: red 13, green 28,
        // blue 15.
        const int32_t red = i * 26 / 256, green = i * 56 / 256, blue = i * 31 / 255;
        table[i] = static_cast<uint16_t>(red << 11 | green << 5 | blue);
    }
    return table;
}

}  // namespace

std::array<uint16_t, choicePanelColourCount> choicePanelColonyColours = MakeColonyPanelColours();

namespace {

constexpr int32_t gameSceneLimit = 100;
constexpr int32_t colonySceneLimit = 300;
// 24576 units is 0.375 seconds.
constexpr int32_t catchUpLimit = 24576;

// Steps of a timed animation due by now: while the clock is past the step time,
// the time moves on by one step. A time below 10 or lagging by more than `limit`
// first restarts at the clock, so a pause never makes the animation race.
int32_t DueSteps(int32_t& time, int32_t step, int32_t limit) {
    // Example: with step 4369 and the clock 10000 units past the time, three steps are due and the
    // time ends 3107 ahead. A time of 0 (stopped) restarts at the clock and yields exactly one
    // step.
    int32_t steps = 0;
    while (GameTimeDiff(gameClock, time) > 0) {
        if (time < 10 || GameTimeDiff(gameClock, time) > limit) time = gameClock;
        time = GameTimeAdd(time, step);
        ++steps;
    }
    return steps;
}

// ---- Statistics line.

// Index of a music piece, the low places, as the statistics show it.
int32_t PieceNumber(ResourceNumber piece) {
    // The low 16 bits modulo 10000, so a low half of 12345 shows as 2345.
    return static_cast<int32_t>((piece & 0xFFFF) % 10000);
}

// ---- Choice panel.

constexpr int32_t panelWidth = 211, panelHeight = 43;
constexpr int32_t panelHalf = 106;
constexpr int32_t panelOpen = 7, panelTab = 3;
constexpr int32_t panelLeftLit = 8, panelRightLit = 9;
constexpr int32_t panelStep = 4369;  // 15 steps a second
// Set in choicePanelScene, this shows the panel open in the current scene, and it then slides back
// to the tab.
constexpr int32_t showPanelOpenAgain = -2;

void ResetChoicePanel() {
    choicePanelTarget = choicePanelFrame = choicePanelScene = choicePanelStepTime = 0;
}

// Each due step moves the frame one toward the target. Reaching the target stops the timer at 0,
// so the next move starts fresh at the clock.
void SlideChoicePanel() {
    for (int32_t steps = DueSteps(choicePanelStepTime, panelStep, catchUpLimit); steps > 0;
         --steps) {
        if (choicePanelFrame == choicePanelTarget) {
            choicePanelStepTime = 0;
            return;
        }
        choicePanelFrame += choicePanelFrame < choicePanelTarget ? 1 : -1;
    }
}

// Outside the panel, a click closes an open panel to its tab, and a panel at or below the tab
// hides. Inside, it shows at least the tab, and a click opens it. Once open, the half under the
// cursor is lit, and a click is swallowed: the left half answers and hides the panel, while the
// right half closes it to the tab.
void ClickChoicePanel(uint16_t* colours) {
    const bool inside = cursorX >= choicePanelX && cursorX <= choicePanelX + panelWidth &&
                        cursorY >= choicePanelY && cursorY <= choicePanelY + panelHeight;
    if (!inside) {
        if (leftClick && choicePanelFrame > panelTab) choicePanelTarget = panelTab;
        if (choicePanelFrame < panelTab + 1) choicePanelTarget = 0;
        return;
    }
    if (choicePanelFrame <= panelTab && choicePanelTarget <= panelTab) choicePanelTarget = panelTab;
    if (choicePanelFrame != panelOpen) {
        if (leftClick) {
            choicePanelTarget = panelOpen;
            leftClick = 0;
        }
        return;
    }
    const bool leftHalf = cursorX < choicePanelX + panelHalf;
    AddSprite(9902, choicePanelSprite, leftHalf ? panelLeftLit : panelRightLit, choicePanelX,
              choicePanelY, colours);
    if (!leftClick) return;
    leftClick = 0;
    if (leftHalf) {
        choicePanelTarget = choicePanelFrame = 0;
        choicePanelScene = -choicePanelScene;  // the script reads -scene as the answer
    } else {
        choicePanelTarget = panelTab;
    }
}

// ---- Animated cursors.

struct AnimatedCursor {
    int32_t sprite;
    int32_t lastFrame;
    int32_t step, limit;
    bool bounces;  // up and down; otherwise 0 .. lastFrame, then 0 again
    // The cursor's hot point inside the sprite, and the highest top-left corner it is drawn at.
    int32_t dx, dy;
    int32_t maxX, maxY;
};

// In the order of the cursor words' arrays.
constexpr AnimatedCursor animatedCursors[] = {
    {cursorArrowDown, 10, 1873, 14984, true, 15, 42, 610, 430},
    {cursorArrowLeft, 10, 1873, 14984, true, 9, 15, 590, 450},
    {cursorArrowRight, 10, 1873, 14984, true, 42, 15, 590, 450},
    {cursorArrowUp, 10, 1873, 14984, true, 14, 7, 610, 430},
    {cursorVentExit, 39, 2184, 17472, false, 35, 22, 570, 435},
};
constexpr int32_t alphaSpriteOffset = 10;

// Bouncing with lastFrame 10: from 10, going up gives 11, which is held at 10 with the direction
// reversed. The end frames therefore show twice, once on each pass.
void AdvanceCursorFrame(const AnimatedCursor& cursor, int32_t& frame, int32_t& direction) {
    frame = std::clamp(frame, 0, cursor.lastFrame);  // a saved frame within the cursor's
    if (!cursor.bounces) {
        frame = frame >= cursor.lastFrame ? 0 : frame + 1;
        return;
    }
    frame += direction >= 0 ? 1 : -1;
    if (frame > cursor.lastFrame) {
        frame = cursor.lastFrame;
        direction = -1;
    } else if (frame < 0) {
        frame = 0;
        direction = 1;
    }
}

// ---- Countdown.

constexpr int32_t urgentSeconds = 30, tickingSeconds = 150;

// ---- Status line.

constexpr int32_t statusLinePanel = 102;
constexpr int32_t statusLineHeight = 21;
// The status line's top stays within 0..455.
constexpr int32_t lowestStatusLine = 455;

// ---- Help.

constexpr int32_t lastF1Page = 3;
constexpr int32_t panelHelpHotspot = 103;
constexpr int32_t panelHelpButton = 14;

// Anchor of a box centred on the screen.
constexpr int32_t centreX = 10320, centreY = 10240;

}  // namespace

void DrawDemoNotice() {
    if (demoState != demoRecording) return;
    // A replay draws no notice: loaded through GetResource, its font would hold the clock a
    // unit on after each load of a game (which frees every block), and a recording whose clock
    // so crossed a millisecond ran a frame ahead of its replay.
    LoadFontKeepingClock(207);
    AddText(30001, 200, 20, "DEMO RECORDING ... (F6=END)", 207, whiteTextRamp);
}

// F9 toggles the line. While it shows, a lone E key is eaten, and only with Ctrl and Shift held
// does E toggle easyMode. A total of 3725 seconds reads 1:02:05.
void StepStatisticsLine() {
    if (statisticsOn == 0) {
        if (lastKey == vkF9) statisticsOn = 1;  // drawn from the next frame on
        return;
    }
    if (lastKey == 'E') {
        lastKey = 0;
        if (shiftHeld && ctrlHeld) easyMode = easyMode == 0 ? 1 : 0;
    }
    if (lastKey == vkF9) statisticsOn = 0;  // still drawn in this frame
    const int64_t total = (gameClock >> 16) + static_cast<int64_t>(playTimeBase);
    char text[160];
    std::snprintf(text, sizeof text,
                  "%sTime: %lld:%02lld:%02lld  Clicks: L%d R%d  Theme: %d (%d->%d)",
                  easyMode ? "E " : "", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60),
                  leftClickCount, rightClickCount, musicTheme, PieceNumber(playingMusic),
                  PieceNumber(queuedMusic.load(std::memory_order_relaxed)));
    ShowTextBox(centreX, 5, text);
}

// choicePanelScene holds the scene that opened the panel, and a change of scene resets the panel.
// The colony colours are used for language 0 in scenes above 300.
void StepChoicePanel() {
    if (choicePanelScene == 0) return;
    if (choicePanelScene == showPanelOpenAgain) {
        choicePanelTarget = panelTab;
        choicePanelScene = currentScene;
        choicePanelFrame = panelOpen;
    }
    if (choicePanelScene != currentScene) {
        ResetChoicePanel();
        return;
    }
    SlideChoicePanel();
    uint16_t* colours = nullptr;
    if (languageNumber == 0 && currentScene > colonySceneLimit)
        colours = choicePanelColonyColours.data();
    AddSprite(9901, choicePanelSprite, choicePanelFrame, choicePanelX, choicePanelY, colours);
    ClickChoicePanel(colours);
}

// A drag that starts on the status line's band, with no panel or conversation open, claims the
// drag as panel 102. The line then follows the vertical movement: at y 400 with the cursor moving
// from 410 to 380, it goes to 370.
void StepStatusLine() {
    if (dragState != 0 && openPanel == 0 && cursorY >= statusLineY &&
        cursorY <= statusLineY + statusLineHeight && conversation == 0) {
        pressX = cursorX;
        pressY = cursorY;
        openPanel = statusLinePanel;
        dragConsumed = 1;
        cursorHotspot = statusLinePanel;
    }
    if (openPanel == statusLinePanel && showStatusAndIcon) {
        UpdateSentenceLine("DRAG THIS STATUS LINE", redTextRamp, -1);
        ShowTextBox(centreX, centreY,
                    "Now, you can move the status line|up and down anywhere you want.|When you "
                    "have finished|just release the button.");
        statusLineY += cursorY - pressY;
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
    statusLineY = std::clamp(statusLineY, 0, lowestStatusLine);
}

// Only the cursor matching cursorShape is drawn, at the raw mouse minus its hot point and clamped.
// A negative cursorMode makes StepPointerMarker draw no marker.
void DrawAnimatedCursor() {
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(animatedCursors)); ++i) {
        const AnimatedCursor& cursor = animatedCursors[i];
        if (cursorShape != cursor.sprite) continue;
        cursorMode = -1;
        int32_t& frame = animatedCursorFrames[i];
        for (int32_t steps = DueSteps(animatedCursorTimes[i], cursor.step, cursor.limit); steps > 0;
             --steps) {
            AdvanceCursorFrame(cursor, frame, animatedCursorDirections[i]);
        }
        const int32_t x = std::clamp(rawMouseX - cursor.dx, 0, cursor.maxX);
        const int32_t y = std::clamp(rawMouseY - cursor.dy, 0, cursor.maxY);
        AddSprite(10254, cursor.sprite, frame, x, y, nullptr, cursor.sprite + alphaSpriteOffset,
                  frame);
        return;
    }
}

// Runs only in scenes above 100. A negative remaining time ends the countdown, which shows 00:00.
// The minutes' tens are capped at 9, so 125 minutes reads 95.
void StepCountdown() {
    if (countdownEnd == 0 || currentScene <= gameSceneLimit) return;
    // Saved words are outside input: the difference is kept within an int.
    int32_t remaining = static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(countdownEnd) - gameSeconds, INT32_MIN, INT32_MAX));
    inputActivity = 1;  // no idle animation while it runs
    if (remaining < 0) {
        countdownEnd = 0;
        remaining = 0;
    }
    AddSprite(9910, countdownFrameSprite, 1, countdownX, countdownY);
    AddSprite(9911, countdownFrameSprite, 2, countdownX, countdownY);
    const int32_t minutes = remaining / 60, seconds = remaining % 60;
    const int32_t y = countdownY + 5;
    if (minutes > 9)
        AddSprite(9912, countdownDigitSprite, std::min(minutes / 10, 9), countdownX + 7, y);
    AddSprite(9912, countdownDigitSprite, minutes % 10, countdownX + 24, y);
    AddSprite(9912, countdownDigitSprite, seconds / 10, countdownX + 54, y);
    AddSprite(9912, countdownDigitSprite, seconds % 10, countdownX + 71, y);
    // One tick sounds per change of the shown time: the urgent tick below 30 seconds and the plain
    // tick below 150.
    if (remaining != countdownLastShown && remaining > 0) {
        const int32_t pan = PanFromScreenX(countdownX);
        if (remaining < urgentSeconds) {
            PlaySoundEffect(urgentTickSound, 0, -1, pan, soundOnce);
        } else if (remaining < tickingSeconds) {
            PlaySoundEffect(tickSound, 0, -1, pan, soundOnce);
        }
    }
    countdownLastShown = remaining;
}

// Without a marker, a running frame drops back to 1 and its timer stops. Frame 0 never animates.
// Frames 1..8 cycle, one step per 6554 units. Hotspot 105, no hotspot, or a nonzero cursorMode
// gives the plain colours.
void StepPointerMarker() {
    if (cursorMode < 0) {
        if (pointerMarkerFrame != 0) pointerMarkerFrame = 1;
        pointerMarkerTime = 0;
        return;
    }
    // A saved step outside 0-8 would read past the tables: it counts as step 8,
    // so the next step wraps it to 1.
    if (pointerMarkerFrame < 0 || pointerMarkerFrame >= pointerMarkerSteps) pointerMarkerFrame = 8;
    if (pointerMarkerFrame != 0) {
        for (int32_t steps = DueSteps(pointerMarkerTime, 6554, 52432); steps > 0; --steps)
            pointerMarkerFrame = pointerMarkerFrame == 8 ? 1 : pointerMarkerFrame + 1;
    }
    const bool plain = cursorHotspot <= 0 || cursorHotspot == 105 || cursorMode != 0;
    if (plain) {
        AddMarker(10255, pointerMarkerColours[pointerMarkerFrame], rawMouseX, rawMouseY, 0);
    } else {
        AddMarker(10255, hotspotMarkerColours[pointerMarkerFrame], rawMouseX, rawMouseY, 2);
    }
}

void DrawSystemLineText() {
    if (currentLine <= 0 || currentLine >= 0x400000) return;
    const char* text = SystemLineText(currentLine);
    if (text != nullptr) ShowTextBox(lineX, lineY, text);
}

// Waits until the drag's hint time has passed. Clearing it also keeps the end of this drag from
// becoming a click in LatchInput.
void ShowDragHelp() {
    if (cursorHotspot != 100) return;
    if (dragHintTime != 0 && GameTimeDiff(gameClock, dragHintTime) <= 0) return;
    UpdateSentenceLine("DRAG MODE", redTextRamp, -1);
    dragHintTime = 0;  // the help stays for the rest of the drag
    ShowTextBox(centreX, centreY,
                "TO DRAG'N'DROP USER INTERFACE ELEMENTS:|"
                "- the inventory icon in the lower right corner|"
                "- any close-up panel of the scene|"
                "- the status line at the bottom|"
                "press and hold the left button on it|"
                "and move the mouse.");
}

// Returns true while a help page shows. Each request moves to the next page, and after page 3 the
// help closes. Any button closes it, except the panel's own help button.
bool RunHelpBoxes() {
    if (helpPage == 0) return false;
    clickedLine = currentLine;  // a line under the help ends two seconds after its start
    if (helpRequest) {
        if (helpPage >= lastF1Page)
            helpPage = lastHelpPage = 0;
        else
            ++helpPage;
    }
    const bool button = leftClick || rightClick || parkedLeftClick || parkedRightButton ||
                        rawLeftDown || rawRightDown;
    if (button && !(cursorHotspot == panelHelpHotspot && inventoryPanelElement == panelHelpButton))
        helpPage = 0;
    const char* text = HelpPageText(helpPage);
    if (text != nullptr) ShowHelpBox(text);
    helpRequest = 0;
    return true;
}

void PlayTickSound() {
    PlaySoundEffect(tickSound, 0, -1, 0, soundOnce);
}

void RegisterScreenAidColours() {
    RegisterColourTable(pointerMarkerColours, pointerMarkerSteps);
    RegisterColourTable(hotspotMarkerColours, pointerMarkerSteps);
}

// The tables go back to their start values, and the colony table is built again.
void ResetScreenAidColours() {
    const uint16_t pointer[] = {POINTER_MARKER_COLOURS};
    const uint16_t hotspot[] = {HOTSPOT_MARKER_COLOURS};
    std::memcpy(pointerMarkerColours, pointer, sizeof pointer);
    std::memcpy(hotspotMarkerColours, hotspot, sizeof hotspot);
    choicePanelColonyColours = MakeColonyPanelColours();
}
