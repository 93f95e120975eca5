/*
 * Swaps GAMBLER's conversation for a block that writes the chosen values once, then does nothing
 * while the talk runs.
 */
#include "tests/support/scene_harness/colony_stubs.h"

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "runtime/conversation.h"
#include "scenes/colony/blackjack_table_words.h"

namespace {

int32_t gamblerPhase, gamblerDeal, gamblerSteer;

void GamblerConversation() {
    // The block acts only at position 0 and moves the position to 10, so later runs leave the
    // game's words alone; a deal of zero queues nothing and keeps the input free.
    if (dialoguePosition != 0) return;
    dialoguePosition = 10;
    gamblerTopicStep = gamblerPhase;
    dealSteer = gamblerSteer;
    if (gamblerDeal != 0) {
        dealQueue = gamblerDeal;
        inputLocked = 1;
    }
}

}  // namespace

void InstallGamblerConversationStub(int32_t phase, int32_t deal, int32_t steer) {
    gamblerPhase = phase;
    gamblerDeal = deal;
    gamblerSteer = steer;
    ResetConversationBlocks();
    RegisterConversationBlock(&gamblerConversationId, GamblerConversation);
}
