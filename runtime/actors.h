// The actors: the per-frame update of the seven records and the commands that
// walk and turn them.
#pragma once
#include <cstdint>

#include "runtime/actor_records.h"

extern int32_t playerBusy;  // 1 while the player performs a timed gesture or scripted action

// Walks the player to (x, y), then turns it to `facing` (-1 none). 0 without
// doing anything while playerBusy is set, while a script walks the player
// (scriptedWalk) and a user click is pending (rawLeftClick), when the player is
// off, or when x is 0 or less.
int32_t WalkPlayerTo(int32_t x, int32_t y, int32_t facing);
