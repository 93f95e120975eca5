// The core variables: plain globals of the engine and the scene runner that every
// save carries as numbered gameblocks under 0xCC0000 + id, and the frame state a
// load starts from.
#pragma once
#include <cstdint>

constexpr uint32_t coreKeyBase = 0xCC0000;

// Saves or loads the core variables (ids 1-9, 11-14, 19, 20). On a load it first resets
// them, and then (with or without the new-game mark) makes the empty system line current,
// clears the transient story words, restarts the clock at 4096 and clears the frame state,
// so that the scene runner enters nextScene anew (a new game: scene 101 from 100). On a
// save the play-time total is stored rounded to the nearest second.
void SyncCoreVariables(int32_t newGame);
