#include "runtime/game_tick.h"

#include "engine/shell_state.h"
#include "runtime/conversation.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"

#define STORY_WORDS_FILE "runtime/inventory.words"
#include "state/declare_story_words.h"

namespace {

void RunSceneScript() {
    if (sceneScript != nullptr) sceneScriptResult = sceneScript();
}

}  // namespace

int32_t GameTick() {
    if (currentScene == 8) {
        RunSceneScript();
        return 0;
    }
    if (conversation == 0 && runtimeHooks.findCharacterAtCursor()) cursorShape = heldItem;
    runtimeHooks.runInventoryAndGadgets();

    runtimeHooks.setupChapterTick();
    runtimeHooks.laserFightTick();
    runtimeHooks.baseChapterTick();
    runtimeHooks.ventMazeTick();
    runtimeHooks.colonyChapterTick();
    runtimeHooks.implantGunTick();
    runtimeHooks.shipChapterTick();
    runtimeHooks.crystalSceneTick();

    RunSceneScript();

    runtimeHooks.updateInventoryObjects();
    runtimeHooks.updateColonyCharactersB();
    runtimeHooks.updateColonyCharactersA();
    RunConversations();
    return 0;
}
