// The colony's draws for its decks and shuffles (the roaming's favourite places, the card
// game's shoe, the lockers): Random by default; tests put a source of their own here.
#pragma once
#include <cstdint>

// A value in 0 .. n-1 (n 0 gives 0).
using ColonyRandomSource = int32_t (*)(uint32_t n);
extern ColonyRandomSource colonyRandom;

// A draw through colonyRandom, taken into 0 .. n-1 whatever the source gives.
int32_t DrawColonyRandom(uint32_t n);
// colonyRandom back to Random.
void ResetColonyRandom();
