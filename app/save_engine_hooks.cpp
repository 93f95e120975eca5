/*
 * Fills the save engine's hook table so that it reaches the runtime's sync routines, the colony
 * characters, the ship flags and the disc and cutscene calls. It also points the shell's save,
 * request, thumbnail and start-up entries back at the save engine. ResetSaveEngineHooks runs
 * first, so every entry is set afresh.
 */
#include "app/save_engine_hooks.h"

#include <cstdint>

#include "engine/shell_hooks.h"
#include "engine/winmain.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records_sync.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/core_variables.h"
#include "runtime/disc.h"
#include "runtime/inventory_sync.h"
#include "runtime/runtime_hooks.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/late/ship_chapter.h"
#include "state/save_buffer.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/start_up_state.h"

namespace {

// After a file's story words: the records kept in them within the ranges their code steps them
// in. A conversation's id is negated while its question shows: the one id that cannot be is no
// conversation.
void RangeRestoredRecords() {
    RangeColonyCharacterRecords();
    // Negating INT32_MIN overflows, so no showing question can hold it; a restored INT32_MIN is
    // cleared to 0.
    if (conversation == INT32_MIN) conversation = 0;
}

}  // namespace

void InstallSaveEngine() {
    ResetSaveEngineHooks();
    saveEngineHooks.syncActorRecords = SyncActorRecords;
    saveEngineHooks.syncCoreVariables = SyncCoreVariables;
    saveEngineHooks.syncItemLists = SyncItemLists;
    saveEngineHooks.syncGadgetTexts = SyncGadgetTexts;
    // Calls through runtimeHooks at load time, so it uses the entry InstallColonyHooks stores even
    // though InstallGameHooks runs this installer first.
    saveEngineHooks.resetColonyCharacters = [] { runtimeHooks.resetColonyCharacters(); };
    saveEngineHooks.resetShipFlagPointers = ResetShipFlagPointers;
    saveEngineHooks.rangeRestoredRecords = RangeRestoredRecords;
    saveEngineHooks.checkDiscForScene = CheckDiscForScene;
    saveEngineHooks.playCutscene = PlayCutscene;
    saveEngineHooks.findGameDisc = FindGameDisc;
    // A nonzero always forces the first disc's path; otherwise cd1Path is taken only when no path
    // is chosen yet.
    saveEngineHooks.chooseFirstDiscPath = [](int32_t always) {
        if (always || discPath == nullptr) discPath = cd1Path;
    };
    // Only records which discs are needed and why; the waiting happens elsewhere.
    saveEngineHooks.askForDisc = [](int32_t mask, int32_t reason) {
        neededDiscMask = mask;
        discWaitReason = reason;
    };
    saveEngineHooks.setDefaultWalking = SetActorWalkingDefaults;
    shellHooks.saveGame = SaveGame;
    shellHooks.saveLoadRequest = &saveLoadRequest;
    // The shell writes the thumbnail as raw bytes straight into the save buffer.
    shellHooks.saveThumbnail = reinterpret_cast<uint8_t*>(&saveBuffer.thumbnail);
    shellHooks.initGameState = InitGameState;
}
