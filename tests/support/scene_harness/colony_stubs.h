// Stand-ins for parts of the colony that its scene tests run on in place of the real ones.
#pragma once
#include <cstdint>

// GAMBLER's conversation as a block that keeps the talk running; on its first run it sets
// the game's phase (gamblerTopicStep), the opening deal (dealQueue) and its steer (dealSteer),
// and locks the input for the deal as the tree does. Replaces the registered blocks.
// The card table's tests use it to start the table at any step, or a deal with a chosen luck,
// without playing the talk up to there, so that they see the table's own script alone; one hand
// through GAMBLER's real conversation is played there too.
void InstallGamblerConversationStub(int32_t phase, int32_t deal = 0, int32_t steer = 0);
