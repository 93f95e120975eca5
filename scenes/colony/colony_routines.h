// What the colony's scene scripts share beyond the chapters' idioms: timed steps with a cap of
// their own, sliding doors, card locks, black-screen narration and scene changes at black, the
// fade of an ambience loop and the gesture figures a scene draws for the hero.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/game_clock.h"
#include "engine/resource.h"
#include "scenes/shared/idioms.h"

// ---- Timed steps. The default cap (0.375 s) is StepFrames' short catch-up; the caps of
// eight steps (0x6660 for 0xCCC, 34952 for 4369, 104856 for 13107) are its eight-step rule.
// Any other cap: the timer jumps to the clock when it lags by more than `cap` or is below 10.
template <typename Step>
int32_t StepFramesCapped(int32_t& timer, int32_t step, int32_t cap, Step&& makeStep) {
    if (step < 1) step = 1;
    int32_t steps = 0;
    while (GameTimeDiff(gameClock, timer) > 0) {
        if (GameTimeDiff(gameClock, timer) > cap || timer < freshTimerLimit) timer = gameClock;
        timer = GameTimeAdd(timer, step);
        ++steps;
        if (!makeStep()) break;
    }
    return steps;
}

// ---- Sliding doors: frame 1 shut to 16 open, motion +1, -1 or 0, and the time of the next
// step (transient), the scene's words; the exit is offered only while the frame is above 15.
constexpr int32_t doorShut = 1, doorOpen = 16;
constexpr int32_t doorSeedBase = 2000;  // the enter case's seed: the scene left + 2000
constexpr int32_t doorStep = 0xCCC, doorCap = 0x6660, doorHold = 0x10000;

struct SlidingDoor {
    int32_t* frame;
    int32_t* motion;  // RegisterColonyDoor binds it: a character walking through sets 1
    int32_t* time;
    int32_t behindScene;  // the scene the door leads to
    ResourceNumber sprite;
    int32_t soundX, soundY;  // where its sounds are placed
    int32_t depth = 0;
};

// Enter case: the frame := the scene left + 2000, motion and time := 2.
void SeedSlidingDoor(const SlidingDoor& door);
// The steps due: a seed becomes 16 (held 1 s) when it names the scene behind the door, else 1;
// then one frame every 0xCCC units, 10.8.21 at the first step out of 1, 104.8.2 at the first
// step out of 16, the open end held 1 s.
void StepSlidingDoor(const SlidingDoor& door);
// Frames 1-16 at the door's depth at (0, 0).
void DrawSlidingDoor(const SlidingDoor& door);
// The standard trigger rule: someone in the trigger zones opens the door; an open, still door
// closes when nobody stands in them.
void TriggerSlidingDoor(const SlidingDoor& door, bool someoneInTriggerZones);
// The player stands in one of the zones.
bool PlayerInAnyZone(std::initializer_list<int32_t> zones);
// The exit through it may be offered.
bool SlidingDoorOpen(const SlidingDoor& door);

// ---- Plazas.

// A plaza's fountain: a frame every 0x1111 (cap 0x6000), 3-29 looped, drawn at depth 0.
void StepPlazaFountain(int32_t& frame, int32_t& time, ResourceNumber sprite);
// The RIPPER's figure (colonyActor1) standing in the scene being entered.
void PlaceRipperFigure(int32_t x, int32_t y, int32_t facing);

// ---- Card locks, tested when the player arrives in front of the lock (walkAction = zone).
constexpr int32_t cardAccepted = 0x100, cardRefused = 0x300;
constexpr int32_t cardGestureHold = 8192;

struct CardLock {
    int32_t zone;  // the walk zone in front of it
    std::span<const int32_t> accepted, refused;
    int32_t facing;
    int32_t lockedLine, noEffectLine;  // the scene's lines
    void (*accept)();
};

// On arrival: an accepted card makes walkAction 0x100 + zone, a refused one 0x300 + zone;
// anything else says the "locked" line (or, for an item used on the door, the default reply)
// and ends the action. The action, or 0.
int32_t ArriveAtCardLock(const CardLock& lock);
// While the card action waits: gesture 3 facing the lock (hold 8192); at its turning point the
// accept callback, or the "no effect" line. 1 in that frame.
int32_t RunCardLockGesture(const CardLock& lock);

// ---- Black screens.

// Narration on black: the fade out and hold start at stage 0; the text box (style 1, centred
// on the screen) shows through the hold, which a click ends. 1 while it runs; 0 once over
// (stage back to 0).
int32_t RunBlackNarration(int32_t& stage, int32_t fade, int32_t hold, const char* text);
// A scene change at black: input locked, a sequence running, the fade started while none runs;
// the next scene written on the first frame of the fade-in. True in that frame.
bool ChangeSceneAtBlack(int32_t scene, int32_t fade);

// ---- Sound.

// Fades the ambience loop out as an exit is taken: the volume target -3000, then a play call
// that leaves volume, frequency and pan as they are.
void FadeOutAmbience(ResourceNumber sound);

// ---- Gesture figures.

// The hero shown by the scene: the player off, the figure sprite in the player's last
// rectangle at the player's depth.
void DrawGestureFigure(ResourceNumber sprite, int32_t frame);
// The player back (state 1).
void EndGestureFigure();
