// The per-frame game logic, called by the scene runner between the input latch
// and the drawing: who gets the frame's input, the chapter ticks, the scene
// script and the passes of objects, actors, characters and conversations, and
// the frame rules of the adventure interface (a right click puts the held item
// back, ends the line or opens the inventory; a left click hurries the line; a
// failed use earns a default reply; a death line plays its sound; a scene
// change waits while the player walks). The keys and corners are in
// global_keys.h, the tick's own screen aids in screen_aids.h.
#pragma once
#include <cstdint>

#include "runtime/game_tick_words.h"

// Clicks counted by the tick (core variables: the save engine carries them).
extern int32_t leftClickCount;
extern int32_t rightClickCount;

// 0 normal; -1 no pointer marker (input locked, the tick's animated cursors, a
// script's own pointer); 1 the marker keeps its plain colours over a hotspot.
// 0 at the start of every tick, then set by the tick, scripts and the inventory.
extern int32_t cursorMode;
extern int32_t gameOverSoundPlayed;    // the death sound of gameOverLine was handled
extern int32_t sceneRightClick;        // the right click handed to a mini-game this frame
extern int32_t lineCutByRightClick;    // a right click ended the current line this frame
extern int32_t inventoryPanelElement;  // panel element under the cursor (the inventory's)
extern int32_t openPanel;              // what owns the running drag (0 none; 102 the status line)
// A line the cutscene screen leaves with its load request; said at the next tick.
extern int32_t pendingSystemLine;
// A death line waiting until gameClock passes gameOverTime; then it becomes gameOverLine.
extern int32_t pendingGameOverLine;
extern int32_t gameOverTime;

// One frame's game logic. Always 0.
int32_t GameTick();

// slotEditActive := 0 outside the load/save screen (scene 7). 0.
int32_t ResetLoadScreenFlag();
// How many of eight items (half a card, robot hand, Rolex, golden ring,
// screwdriver, gambler's card, silver dollar, C.S.M. model) HasItem reports: 0-8.
int32_t CountOwnedItemGroup();

// The tick's plain globals back to their values at start (tests).
void ResetGameTick();
