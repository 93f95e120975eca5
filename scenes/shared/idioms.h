// The idioms every scene script is built from, in every chapter: animations stepped
// against the game clock, random deadlines, hotspot labels, exits and walk-arrival
// actions, draggable close-up windows, the scene's own lines, deaths, and the figure
// palettes of the walk areas.
//
// A script's frame, in this order: timed background work; hazards and walk-out
// exits; close-up windows; the pending walk-arrival action; the hotspot switch; its
// own lines; return 0.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/game_clock.h"
#include "engine/resource.h"

// ---- Frame stepping.

// A saved frame, step, count or position may come from a damaged save with any value. Where a
// script steps it, it is first held within this limit, far beyond any value the game writes
// itself, so that no step overflows.
constexpr int32_t steppedWordLimit = 0x1000000;
inline int32_t& Stepped(int32_t& word) {
    if (word < -steppedWordLimit) word = -steppedWordLimit;
    if (word > steppedWordLimit) word = steppedWordLimit;
    return word;
}

constexpr int32_t stepCatchUp = 8;           // a timer lagging more steps restarts
constexpr int32_t shortCatchUpLag = 0x6000;  // 0.375 s: the short catch-up's limit
constexpr int32_t freshTimerLimit = 10;      // a timer below it restarts (0 after a load)

// Steps an animation: while `timer` lies behind gameClock it restarts from the clock
// when it lags by more than eight steps (or, with shortCatchUp, by more than 0.375 s)
// or is below 10; then it moves on by `step` and `makeStep()` advances the animation
// (it may move the timer further, or return false to make no more steps this frame).
// Returns the steps made.
template <typename Step>
int32_t StepFrames(int32_t& timer, int32_t step, bool shortCatchUp, Step&& makeStep) {
    if (step < 1) step = 1;
    const int64_t catchUp = int64_t{stepCatchUp} * step;
    int32_t steps = 0;
    while (GameTimeDiff(gameClock, timer) > 0) {
        const int32_t lag = GameTimeDiff(gameClock, timer);
        if (lag > catchUp) timer = gameClock;
        if (shortCatchUp && lag > shortCatchUpLag) timer = gameClock;
        if (timer < freshTimerLimit) timer = gameClock;
        timer = GameTimeAdd(timer, step);
        ++steps;
        if (!makeStep()) break;
    }
    return steps;
}

// ---- Deadlines.

// A deadline passes once the clock has gone beyond it; 0 passes at once.
bool DeadlinePassed(int32_t deadline);
// gameClock + units.
int32_t ClockPlus(int32_t units);
// gameClock + base + RandomMixed(range).
int32_t NextDeadline(int32_t base, int32_t range);

// ---- Hotspots, exits and walk-arrival actions.

// The hotspot's label on the sentence line in the grey ramp; a held item may be used on it.
void ShowLabel(const char* label);
// An exit: the direction cursor; on a click the walk to the door, and when it started,
// walkAction (and entryPoint, unless keepEntry). 1 when the walk started.
constexpr int32_t keepEntry = -1;
int32_t ExitHotspot(int32_t cursor, int32_t x, int32_t y, int32_t facing, int32_t action,
                    int32_t entry = keepEntry);
// On a click a walk to the thing, and when it started walkAction := action (0: none).
// 1 when the walk started.
int32_t WalkToAction(int32_t x, int32_t y, int32_t facing, int32_t action);
// A thing of the next scene seen from here: on a click the walk out, and when it started
// entryPoint, arrivalHotspot and walkAction, so the next scene clicks it on arrival.
int32_t CarryClickOut(int32_t hotspot, int32_t x, int32_t y, int32_t facing, int32_t entry,
                      int32_t action);
// A scripted walk on from where an action waited (through an opened door): WalkPlayerTo,
// held back (0) while the player is stopping, since a stopping walk drops a new plan.
int32_t WalkPlayerOnwards(int32_t x, int32_t y, int32_t facing);
// The pending walk action when the player's feet stand in its zone (its low byte), else 0.
int32_t ArrivedAction();
// 1 while the player stands in walk zone `zone`.
bool PlayerInZone(int32_t zone);
// The item on the cursor is `item` (ids compare by their low 16 bits); 0 never matches.
bool Holding(int32_t item);
// Nothing on the cursor and nothing flying.
bool HandsFree();

// ---- Close-up windows.

constexpr int32_t windowDepth = 10110;      // the picture
constexpr int32_t windowPartDepth = 10111;  // what changes on it
constexpr int32_t windowMargin = 8;         // a window stays this far inside the screen

struct CloseUpWindow {
    int32_t* open;  // saved words: the open flag and the top-left corner
    int32_t* x;
    int32_t* y;
    int32_t width = 200, height = 200;
    int32_t base = 50;  // hotspots base + zone; the panel mark while dragged
    ResourceNumber picture = 0;
    ResourceNumber zoneMap = 0;  // 0: the scene gives zones itself (windowZone)
    const char* dragLabel = "DRAG WINDOW";
    int32_t dragLabelKind = -1;              // the sentence line's kind for the drag label
    int32_t minX = windowMargin, maxX = -1;  // -1: the screen less the margin
    int32_t minY = windowMargin, maxY = -1;
    bool zeroZoneIsHotspot = false;  // zone 0 is a hotspot of the scene's, not merely -1
    bool zeroZoneIsRoom = false;     // zone 0 leaves the hotspot of the room behind
    bool standardPointer = false;    // over the window the standard pointer, not the held item
};

// The window's frame, while it is open: keeps the hero from idling; over the window
// (no panel marked) the hotspot becomes base + zone (zone from the map, or `windowZone`
// when the window has none) and the cursor the held item (or the standard pointer), and a drag that
// starts there marks the panel; while marked the window follows the cursor within its bounds under
// the drag label, with no hotspot. Zone 0 becomes -1 (nothing behind reacts) unless
// the scene takes it. `windowZone` gets the cursor relative to the corner.
void UpdateCloseUpWindow(const CloseUpWindow& w, int32_t (*windowZone)(int32_t, int32_t) = nullptr);
// True while the cursor lies over the window.
bool CursorOverWindow(const CloseUpWindow& w);
// The picture at windowDepth, a part of it at windowPartDepth, at the window's corner.
void DrawWindowPicture(const CloseUpWindow& w, int32_t frame);
void DrawWindowPart(const CloseUpWindow& w, int32_t frame, ResourceNumber sprite = 0);
// The close zone under the cursor: draws its frame; a click (consumed) closes the window,
// and, for a window opened by a held gesture, ends the gesture (its time word, given in
// `gestureTime`, set to 0). True when it closed.
bool HandleCloseZone(const CloseUpWindow& w, int32_t hotspot, int32_t frame,
                     int32_t* gestureTime = nullptr);
void CloseWindow(const CloseUpWindow& w);

// ---- Own lines.

struct OwnLine {
    int16_t n;
    const char* text;
};
// Draws the line that is current, when it is line n of the current scene in the table.
void DrawOwnLines(std::span<const OwnLine> lines);
// The text of line n in the table, or null.
const char* OwnLineText(std::span<const OwnLine> lines, int32_t n);

// ---- Deaths.

// At once: the game-over line and the death film (0 none).
void Die(int32_t gameOverLine, int32_t film);
// Later: the line takes effect when the clock passes now + delay.
void DieLater(int32_t gameOverLine, int32_t delay);

// ---- Actor palettes.

// A 208-colour figure palette (entry 0 the renderer's 5-5-5 mark): a ramp from black to the
// light's colour (5-6-5 parts) with a touch of white at the top.
using ActorPalette = std::array<uint16_t, 208>;
constexpr ActorPalette MakeActorPalette(int32_t red, int32_t green, int32_t blue) {
    ActorPalette p{};
    for (int32_t i = 1; i < 208; i++) {
        const int32_t lift = i > 160 ? (i - 160) : 0;  // the brightest shades go pale
        const int32_t r = red * i / 207 + (31 - red) * lift / 47;
        const int32_t g = green * i / 207 + (63 - green) * lift / 47;
        const int32_t b = blue * i / 207 + (31 - blue) * lift / 47;
        p[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
    return p;
}
