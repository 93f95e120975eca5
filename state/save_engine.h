// The save engine: carries out the pending save-load request. A save goes into a
// slot file (and its copy in slot 0) or, while memorySnapshot is set, stays in the
// save buffer as a checkpoint; a load reads a slot file or the checkpoint, and a
// slot without a file starts a new game.
#pragma once
#include <cstdint>

// Line keys SaveGame returns, and the one a load makes current.
constexpr int32_t gameSavedLine = 0x100302;   // "Game saved"
constexpr int32_t slotExistsLine = 0x100308;  // the slot exists and was not overwritten
constexpr int32_t afterLoadLine = 0x100307;   // a line without text

constexpr int32_t firstNormalSlot = 5;   // slots 1-4 are the temporary slots saves cycle through
constexpr int32_t newGameLoadSlot = -1;  // a slot no save ever has: its load is a new game

extern int32_t lastSavedSlot;   // slot of the last file save
extern int32_t savedGameSlot;   // core variable 19: the slot the game was saved to
extern int32_t savesToRootOfC;  // 1 once the current folder refused a save file: C:\ from then on

// The groups of state outside the story block, and the runtime's services, that the
// save engine and the start-up state reach. Filled once from app/; every entry has a
// default that does nothing (or reports success), so the state layer runs alone; only
// fetchResource goes down to the engine's GetResource unless a test records it.
struct SaveEngineHooks {
    // Each syncs in the direction saveLoadRequest gives; newGame (a load without a
    // file) only makes the group's starting condition.
    void (*syncActorRecords)(int32_t newGame);
    void (*syncCoreVariables)(int32_t newGame);
    void (*syncItemLists)(int32_t newGame);
    void (*syncGadgetTexts)(int32_t newGame);
    void (*resetColonyCharacters)();
    void (*resetShipFlagPointers)();  // the ship's two flag pointers back at their dummy
    // After a file's story words are read: brings the records kept in story words (the colony
    // characters') within the ranges their code steps them in.
    void (*rangeRestoredRecords)();
    // 1 when the scene's disc is there; 0 when the insert-disc screen was requested.
    int32_t (*checkDiscForScene)(int32_t scene);
    // Start-up state.
    void (*playCutscene)(int32_t number);
    int32_t (*findGameDisc)(int32_t mask);             // 1 found
    void (*chooseFirstDiscPath)(int32_t always);       // discPath := cd1Path (when none, or always)
    void (*askForDisc)(int32_t mask, int32_t reason);  // neededDiscMask and discWaitReason
    void (*setDefaultWalking)();  // all seven actors' walking parameters and height factors
    void (*fetchResource)(uint32_t number);  // into the resource cache (default GetResource)
};
extern SaveEngineHooks saveEngineHooks;
void ResetSaveEngineHooks();

// Carries out saveLoadRequest (1 load, 2 save) for loadSlot, saveSlot and
// memorySnapshot. Returns gameSavedLine after a file save, slotExistsLine when a
// save into an existing normal slot was refused (Shift not held), 0 otherwise.
int32_t SaveGame();

// The save engine's words, the shared save counters and slots, and the save buffer back to
// their values at program start (tests).
void ResetSaveEngine();
