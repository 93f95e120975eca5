#include "app/save_engine_hooks.h"

#include "engine/shell_hooks.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records_sync.h"
#include "runtime/core_variables.h"
#include "runtime/inventory_sync.h"
#include "runtime/runtime_hooks.h"
#include "state/save_engine.h"
#include "state/start_up_state.h"

void InstallSaveEngine() {
    ResetSaveEngineHooks();
    saveEngineHooks.syncActorRecords = SyncActorRecords;
    saveEngineHooks.syncCoreVariables = SyncCoreVariables;
    saveEngineHooks.syncItemLists = SyncItemLists;
    saveEngineHooks.syncGadgetTexts = SyncGadgetTexts;
    saveEngineHooks.resetColonyCharacters = [] { runtimeHooks.resetColonyCharacters(); };
    shellHooks.saveGame = SaveGame;
    shellHooks.initGameState = InitGameState;
}
