/*
 * Small helpers shared by the scene scripts: deadlines on the game clock, hotspot clicks that walk
 * the player and queue a walk action, draggable close-up windows, the scene's own text lines, and
 * game over. A queued walk action lives in walkAction, and its low byte names the zone where it
 * fires; ArrivedAction reads it back each frame once the player stands in that zone. A close-up
 * window's descriptor is const, and its open flag and position are globals reached through
 * pointers. UpdateCloseUpWindow sets cursorHotspot, so it has to run before the window's zone
 * handlers in the same frame.
 */
#include "scenes/shared/idioms.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"

bool DeadlinePassed(int32_t deadline) {
    // 0 stands for no deadline and counts as passed; otherwise the clock must be strictly past the
    // deadline.
    return deadline == 0 || GameTimeDiff(gameClock, deadline) > 0;
}

int32_t ClockPlus(int32_t units) {
    return GameTimeAdd(gameClock, units);
}

int32_t NextDeadline(int32_t base, int32_t range) {
    // The delay is base plus a random part drawn with range.
    return GameTimeAdd(gameClock, base + RandomMixed(static_cast<uint32_t>(range)));
}

void ShowLabel(const char* label) {
    UpdateSentenceLine(label, whiteTextRamp, 0);
}

int32_t ExitHotspot(int32_t cursor, int32_t x, int32_t y, int32_t facing, int32_t action,
                    int32_t entry) {
    cursorShape = cursor;
    if (!WalkPlayerOnClick(x, y, facing)) return 0;
    // keepEntry leaves the current entryPoint unchanged.
    if (entry != keepEntry) entryPoint = entry;
    walkAction = action;
    return 1;
}

int32_t WalkToAction(int32_t x, int32_t y, int32_t facing, int32_t action) {
    if (!WalkPlayerOnClick(x, y, facing)) return 0;
    // Action 0 leaves any action already queued in place.
    if (action != 0) walkAction = action;
    return 1;
}

int32_t CarryClickOut(int32_t hotspot, int32_t x, int32_t y, int32_t facing, int32_t entry,
                      int32_t action) {
    if (!WalkPlayerOnClick(x, y, facing)) return 0;
    entryPoint = entry;
    arrivalHotspot = hotspot;
    walkAction = action;
    return 1;
}

int32_t WalkPlayerOnwards(int32_t x, int32_t y, int32_t facing) {
    if (playerActor.state == 3) return 0;
    return WalkPlayerTo(x, y, facing);
}

int32_t ArrivedAction() {
    // For example, 0x106 is returned in zone 6 and 0xD05 in zone 5.
    if (walkAction == 0 || (walkAction & 0xFF) != playerActor.zone) return 0;
    return walkAction;
}

bool PlayerInZone(int32_t zone) {
    return playerActor.zone == zone;
}

bool Holding(int32_t item) {
    // Only the low 16 bits of the two values are compared.
    return heldItem != 0 && (heldItem & 0xFFFF) == (item & 0xFFFF);
}

bool HandsFree() {
    return heldItem == 0 && movingItem == 0;
}

// ---- Close-up windows.

bool CursorOverWindow(const CloseUpWindow& w) {
    return cursorX >= *w.x && cursorX < *w.x + w.width && cursorY >= *w.y &&
           cursorY < *w.y + w.height;
}

void UpdateCloseUpWindow(const CloseUpWindow& w, int32_t (*windowZone)(int32_t, int32_t)) {
    inputActivity = 1;
    // A nonzero openPanel means some window is being dragged; while it is, no window's zones
    // react.
    if (openPanel == 0 && CursorOverWindow(w)) {
        const int32_t rx = cursorX - *w.x, ry = cursorY - *w.y;
        int32_t zone = 0;
        if (windowZone != nullptr)
            zone = windowZone(rx, ry);
        else if (w.zoneMap != 0)
            zone = std::max(GetZoneAt(w.zoneMap, rx, ry), 0);
        // Zone 0 is the window's background. With zeroZoneIsRoom it leaves cursorHotspot to the
        // room underneath; otherwise it becomes hotspot base.
        if (zone > 0 || !w.zeroZoneIsRoom) {
            cursorHotspot = w.base + zone;
            cursorShape = w.standardPointer ? 0 : heldItem;
        }
        // A drag starting over the window claims the drag by this window's base and records the
        // press point.
        if (dragState != 0) {
            openPanel = w.base;
            dragConsumed = 1;
            pressX = cursorX;
            pressY = cursorY;
        }
    }
    if (openPanel == w.base) {
        cursorHotspot = 0;
        UpdateSentenceLine(w.dragLabel, redTextRamp, w.dragLabelKind);
        // A negative maximum means the default: the 640 by 480 screen less windowMargin and the
        // window's size. For example, width 178 gives a maximum x of 462 less windowMargin.
        const int32_t maxX = w.maxX >= 0 ? w.maxX : 640 - windowMargin - w.width;
        const int32_t maxY = w.maxY >= 0 ? w.maxY : 480 - windowMargin - w.height;
        *w.x = std::clamp(*w.x + cursorX - pressX, w.minX, maxX);
        *w.y = std::clamp(*w.y + cursorY - pressY, w.minY, maxY);
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
    // Hotspot base by itself, the background, is turned into -1 unless zeroZoneIsHotspot is set.
    if (cursorHotspot == w.base && !w.zeroZoneIsHotspot) cursorHotspot = -1;
}

void DrawWindowPicture(const CloseUpWindow& w, int32_t frame) {
    AddSprite(windowDepth, w.picture, frame, *w.x, *w.y);
}

void DrawWindowPart(const CloseUpWindow& w, int32_t frame, ResourceNumber sprite) {
    AddSprite(windowPartDepth, sprite != 0 ? sprite : w.picture, frame, *w.x, *w.y);
}

bool HandleCloseZone(const CloseUpWindow& w, int32_t hotspot, int32_t frame, int32_t* gestureTime) {
    if (cursorHotspot != hotspot) return false;
    DrawWindowPart(w, frame);
    if (!leftClick) return false;
    leftClick = 0;
    CloseWindow(w);
    if (gestureTime != nullptr) *gestureTime = 0;
    return true;
}

void CloseWindow(const CloseUpWindow& w) {
    *w.open = 0;
}

// ---- Own lines.

const char* OwnLineText(std::span<const OwnLine> lines, int32_t n) {
    for (const OwnLine& line : lines)
        if (line.n == n) return line.text;
    return nullptr;
}

void DrawOwnLines(std::span<const OwnLine> lines) {
    if (currentLine == 0 || (currentLine >> 22) != currentScene) return;
    const char* text = OwnLineText(lines, currentLine & 0x3FFFFF);
    if (text != nullptr) ShowTextBox(lineX, lineY, text);
}

// ---- Deaths.

void Die(int32_t line, int32_t film) {
    gameOverLine = line;
    // With film 0 only the game-over line is set, and no cutscene plays.
    if (film != 0) PlayCutscene(film);
}

void DieLater(int32_t line, int32_t delay) {
    // The line is held in pendingGameOverLine until gameOverTime.
    pendingGameOverLine = line;
    gameOverTime = ClockPlus(delay);
}
