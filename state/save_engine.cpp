/*
 * Carries out a pending save or load request through the save buffer and the slot files. SaveGame
 * dispatches on saveLoadRequest. A save empties the gameblock store, syncs story state and the
 * hook-supplied records into it and seals the header; then it either keeps the buffer as a memory
 * checkpoint or writes the slot file and a copy in slot 0. A load checks a file or the checkpoint,
 * wipes the running game and syncs everything back through the same calls. saveEngineHooks
 * supplies the game-specific steps, and its defaults do nothing.
 */
#include "state/save_engine.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/thumbnail.h"
#include "engine/window_proc.h"
#include "platform/files.h"
#include "state/gameblocks.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/start_up_state.h"
#include "state/story_state.h"

int32_t lastSavedSlot = 0;
int32_t savedGameSlot = 0;
// Once set, every later save and every name formatted here goes to the root of C: until
// ResetSaveEngine clears it.
int32_t savesToRootOfC = 0;

namespace {

void NoSync(int32_t) {}
void Nothing() {}
int32_t DiscIsThere(int32_t) {
    return 1;
}
void NoCutscene(int32_t) {}
void NoDiscPath(int32_t) {}
void NoDiscWait(int32_t, int32_t) {}
void FetchIntoCache(uint32_t number) {
    GetResource(number);
}

// Defaults that let the engine run with no game attached: the disc checks report the disc as
// present, so a load always completes, and a fetch just loads the resource into the cache.
constexpr SaveEngineHooks defaultHooks{
    .syncActorRecords = NoSync,
    .syncCoreVariables = NoSync,
    .syncItemLists = NoSync,
    .syncGadgetTexts = NoSync,
    .resetColonyCharacters = Nothing,
    .resetShipFlagPointers = Nothing,
    .rangeRestoredRecords = Nothing,
    .checkDiscForScene = DiscIsThere,
    .playCutscene = NoCutscene,
    .findGameDisc = DiscIsThere,
    .chooseFirstDiscPath = NoDiscPath,
    .askForDisc = NoDiscWait,
    .setDefaultWalking = Nothing,
    .fetchResource = FetchIntoCache,
};

constexpr size_t nameSize = 32;  // "C:\QUIL%03d.SAV" for any 32-bit slot

// A load that failed its checks: the game goes on as it was.
int32_t RefuseLoad() {
    // Clearing the request makes later SaveGame calls return at once instead of retrying the
    // failed load.
    saveLoadRequest = saveLoadNone;
    return 0;
}

// The checkpoint in the save buffer, checked like a file. False after a fatal error.
bool CheckCheckpoint(const char* name) {
    const GameHeader& h = saveBuffer.header;
    // The count is checked before the checksums, so ComputeSaveChecksums never reads past the
    // 3002-block store; a header claiming 5000 blocks is refused here.
    if (h.blockCount > static_cast<uint32_t>(gameBlockCapacity)) {
        FatalError("File %s too big!", name);
        return false;
    }
    const int32_t blocks = static_cast<int32_t>(h.blockCount);
    const SaveChecksums sums = ComputeSaveChecksums(saveBuffer.gameBlocks, blocks);
    if (h.checksum1 != sums.rotl || h.checksum2 != sums.rotr || h.checksum3 != sums.sum ||
        h.checksum4 != sums.exclusiveOr) {
        FatalError("Invalid data crc in %s\nSavegame file corrupted!", name);
        return false;
    }
    // The count is set only after both checks pass, so a refused checkpoint leaves the store's
    // view unchanged.
    gameBlockCount = blocks;
    return true;
}

enum LoadSource { lsFailed, lsFile, lsNewGame };

// The slot's file in the current folder, else in the root of C:. Only a file missing
// in both places makes a new game; one that exists but cannot be read is an error.
LoadSource ReadSlotFile(char* name) {
    // Example: a file missing in the current folder but present in the root of C: is read from
    // there; a file missing in both gives a new game, with every hook told newGame = 1.
    for (bool rootOfC : {false, true}) {
        FormatSaveFileName(name, nameSize, loadSlot, rootOfC);
        const SaveReadResult result = ReadSaveFile(name);
        if (result == srrOk) return lsFile;
        if (result == srrOpenFailed) {
            if (!PlatFileExists(name)) continue;
            FatalError("fopen error in SaveGame: %s", name);
        } else {
            ReportSaveReadError(result, name);
        }
        return lsFailed;
    }
    return lsNewGame;
}

int32_t LoadGame(int32_t sceneBefore) {
    char name[nameSize];
    LoadSource source = lsFile;
    if (memorySnapshot) {
        // The name only labels error messages; the data already lies in the buffer.
        FormatSaveFileName(name, nameSize, loadSlot);
        if (!CheckCheckpoint(name)) return RefuseLoad();
    } else {
        source = ReadSlotFile(name);
        if (source == lsFailed) return RefuseLoad();
    }
    const int32_t newGame = source == lsNewGame;

    // From here on the game is replaced.
    demoPartOver = 0;
    // Everything from here runs even for a new game. Story state is reset first and is filled from
    // the store only when a file or checkpoint was read.
    saveEngineHooks.resetColonyCharacters();
    saveEngineHooks.resetShipFlagPointers();
    FreeAllResources();
    PlaySoundEffect(0, 0, -1, 0, soundReleaseAll);
    ClearMusicRampOffset();  // a script's lowering of the music ends with its game
    ResetStoryState();
    if (!newGame) {
        SyncStoryState();
        saveEngineHooks.rangeRestoredRecords();
    }
    saveEngineHooks.syncActorRecords(newGame);
    lastUsedGameSlot = loadSlot;
    InitGameState();
    saveEngineHooks.syncCoreVariables(newGame);
    saveEngineHooks.syncItemLists(newGame);
    saveEngineHooks.syncGadgetTexts(newGame);
    ApplyFileSettings();
    // The request stays set here, and the scene goes back to the one running before the load.
    if (!saveEngineHooks.checkDiscForScene(nextScene)) {
        // The insert-disc screen retries the load; cancelled, it returns to this scene.
        currentScene = sceneBefore;
        return 0;
    }
    saveLoadRequest = saveLoadNone;
    return 0;
}

// Existence test used to guard against overwriting: the file counts as present only if it opens
// for reading.
bool FileOpensForReading(const char* name) {
    std::FILE* file = PlatOpenFile(name, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

void ReportWriteError(SaveWriteResult result, const char* name) {
    switch (result) {
        case swrOk:
        case swrIncomplete:  // "No more free gameblocks" was reported by the sync
            break;
        case swrOpenFailed:
            FatalError("fopen error in SaveGame: %s", name);
            break;
        case swrHeaderShort:
            FatalError("fwrite GameHeader error in %s", name);
            break;
        case swrImageShort:
            FatalError("fwrite Image error in %s", name);
            break;
        case swrDataShort:
            FatalError("fwrite Data error in %s", name);
            break;
        case swrRenameFailed:
            FatalError("rename error in SaveGame: %s", name);
            break;
    }
}

// The slot file, then its copy in slot 0; in the root of C: once the current folder
// has refused a file.
int32_t WriteSlotFiles() {
    char name[nameSize];
    int32_t slot = saveSlot;
    // Example: saveSlot 5 writes slot 5, then slot 0, then stops; saveSlot 0 writes once. A
    // refused open in the current folder switches to the root of C: and retries the same slot
    // there, and it does so only once because the flag stays set.
    for (;;) {
        FormatSaveFileName(name, nameSize, slot, savesToRootOfC != 0);
        // Without Shift held, an existing normal slot is left untouched and the caller gets
        // slotExistsLine. Nothing is written and the request stays pending.
        if (slot >= firstNormalSlot && !shiftHeld && FileOpensForReading(name))
            return slotExistsLine;
        const SaveWriteResult result = WriteSaveFile(name);
        if (result == swrOpenFailed && !savesToRootOfC) {
            savesToRootOfC = 1;
            continue;
        }
        if (result != swrOk) {
            ReportWriteError(result, name);
            return 0;
        }
        if (slot == 0) break;
        slot = 0;
    }
    // The slot bookkeeping and saveCount change only after every file of the loop was written.
    lastUsedGameSlot = lastSavedSlot = saveSlot;
    saveCount++;
    return gameSavedLine;
}

int32_t SaveCurrentGame() {
    // Example: with playTimeBase 100 and a clock at 2.5 seconds, the division truncates to 2 and
    // the header gets 103.
    const uint32_t playSeconds = static_cast<uint32_t>(playTimeBase) +
                                 static_cast<uint32_t>(gameClock / kGameClockUnitsPerSecond) + 1;
    // Emptying the store also clears gameBlocksRefused, so each save starts appending at block 0
    // with no refusal carried over.
    ClearGameBlockStore();
    SyncStoryState();
    saveEngineHooks.syncActorRecords(0);
    saveEngineHooks.syncCoreVariables(0);
    saveEngineHooks.syncItemLists(0);
    saveEngineHooks.syncGadgetTexts(0);
    // The checksums cover only the gameblocks (as CheckCheckpoint shows), so the header fields
    // written after this point do not affect them.
    SealSaveHeader();
    GameHeader& h = saveBuffer.header;
    MakeTimeStamp(h.timeStamp);
    h.playSeconds = playSeconds;
    h.thumbnailFormat = pixelFormat555 ? 1 : 0;
    if (memorySnapshot) return 0;  // the checkpoint is the buffer; its maker clears the request
    const int32_t result = WriteSlotFiles();
    saveLoadRequest = saveLoadNone;
    return result;
}

}  // namespace

// Games replace these hooks at start-up. ResetSaveEngineHooks puts the defaults back.
SaveEngineHooks saveEngineHooks = defaultHooks;

void ResetSaveEngineHooks() {
    saveEngineHooks = defaultHooks;
}

// Returns the line to show (gameSavedLine or slotExistsLine), or 0. The scene is captured before
// any dispatch, so a load whose disc check fails can restore it.
int32_t SaveGame() {
    const int32_t sceneBefore = currentScene;
    if (closingAfterError) return 0;
    if (saveLoadRequest != saveLoadLoad && saveLoadRequest != saveLoadSave) return 0;
    // Live settings are captured for saves and loads alike, before either branch runs.
    CaptureLiveSettings();
    return saveLoadRequest == saveLoadSave ? SaveCurrentGame() : LoadGame(sceneBefore);
}

void ResetSaveEngine() {
    lastSavedSlot = savedGameSlot = savesToRootOfC = 0;
    gameStateStarted = 0;
    saveLoadRequest = saveLoadNone;
    saveSlot = 1;
    saveCount = settingsChangedMask = demoPartOver = 0;
    loadSlot = memorySnapshot = playTimeBase = 0;
    lastUsedGameSlot = 0;
    // Zeroes header and thumbnail too. ClearGameBlockStore then also resets the block count and
    // the refusal flag.
    std::memset(&saveBuffer, 0, sizeof saveBuffer);
    ClearGameBlockStore();
}
