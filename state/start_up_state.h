// The start-up game state: what every run starts from and every load sets again.
#pragma once
#include <cstdint>

constexpr int32_t trailerCutscene = 15;
constexpr int32_t actorSpriteFetchCount = 12;  // sprites 0.7.20000 to 0.7.20011

extern int32_t gameStateStarted;  // 1 after the first call: the disc steps ran

// Reads the settings (once a run, not in set-up mode), chooses the first scene (set-up
// screen, trailer film or main menu), on the first call picks the disc path and checks
// for a disc, gives the actors their walking defaults and fetches the hero's sprites.
void InitGameState();
