// The ring-lock close-up of scene 109: a 200 x 200 panel, dark until the lens lights it,
// a cover over the switch that kills the right sensor, three sensors for the coloured
// rings (1 blue, 2 cyan, 3 green, 4 red), the secret order drawn at the first try with
// three colours, the blinking display with its base-7 countdown, the hints, the alien's
// throw of the red ring, and the opening that ends the laser fight.
#pragma once
#include <cstdint>

#include "scenes/first/ring_lock_words.h"

constexpr int32_t ringLockBase = 50;              // hotspots 50 + zone, the panel's drag mark
constexpr int32_t ringDroneDeathLine = 0x100102;  // caught by the security drone

// Opens the panel (scene 109's arrival actions 5 and 0x105; `litByLens` for action 5,
// where a held lens lights it).
void OpenRingLock(bool litByLens);
// Closes it: phase, display, inventoryFrozen, lit and open to 0; with `sound`, 109.8.19.
void CloseRingLock(bool sound);
// The panel's frame while it is open, at step 4 of Scene109.
void RunRingLock();
// The order for a first try of three colours with clock part j (0-5): targets left, mid,
// right into `targets`.
void DrawRingLockOrder(int32_t left, int32_t mid, int32_t right, int32_t j, int32_t targets[3]);
// Scene 109's leave case: the panel's seven words and inventoryFrozen back to 0.
int32_t LeaveRingLockRoom(int32_t scene);
