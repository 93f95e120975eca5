#include "tests/support/scene_harness/first_chapter_stubs.h"

#include "items/aliens_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"

namespace {

bool aliensFinish = true;

void AliensConversation() {
    if (dialoguePosition == 0) dialoguePosition = 10;
    // Step 2 is checked so the items are added only once, however often the block runs.
    if (!aliensFinish || aliensTopicStep == 2) return;
    AddInventoryItem(itemGun);
    AddInventoryItem(itemGunLoad);
    AddInventoryItem(itemSecretSign);
    aliensTopicStep = 2;
}

}  // namespace

void InstallAliensConversationStub(bool finishes) {
    aliensFinish = finishes;
    ResetConversationBlocks();
    RegisterConversationBlock(&aliensConversationId, AliensConversation);
}
