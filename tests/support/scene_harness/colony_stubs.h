// Stand-ins for parts of the colony that its scene tests need before they exist. Each goes
// when its own part lands.
#pragma once
#include <cstdint>

// GAMBLER's conversation as a block that keeps the talk running; on its first run it sets
// the game's phase (gamblerTopicStep), the opening deal (dealQueue) and its steer (dealSteer),
// and locks the input for the deal as the tree does. Replaces the registered blocks.
void InstallGamblerConversationStub(int32_t phase, int32_t deal = 0, int32_t steer = 0);
