#include "tests/support/scene_harness/first_chapter_stubs.h"

#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "items/aliens_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/scene_registry.h"
#include "scenes/first/memorizer_room_words.h"

namespace {

bool aliensFinish = true;

void AliensConversation() {
    if (dialoguePosition == 0) dialoguePosition = 10;
    if (!aliensFinish || aliensTopicStep == 2) return;
    AddInventoryItem(itemGun);
    AddInventoryItem(itemGunLoad);
    AddInventoryItem(itemSecretSign);
    aliensTopicStep = 2;
}

int32_t CutsceneStub() {
    switch (cutsceneToPlay) {
        case 2:
            nextScene = 117;
            break;
        case 3:
            ventGrateBurned = 1;
            gunCharged = 0;
            nextScene = 209;
            break;
        case 901:
        case 902:
        case 903:
        case 906:
            nextScene = 1;
            break;
    }
    return 0;
}

}  // namespace

void InstallAliensConversationStub(bool finishes) {
    aliensFinish = finishes;
    ResetConversationBlocks();
    RegisterConversationBlock(&aliensConversationId, AliensConversation);
}

void InstallCutsceneStub() {
    RegisterScene(gameScenes, 5, nullptr, CutsceneStub);
}
