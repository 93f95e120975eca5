/*
 * Drives fuzzed save files through the game's real save and load path. Each input is written as
 * slot 5 and loaded, then copied to slot 6 and loaded again with memorySnapshot at 21. It is then
 * saved and reloaded three times through slot 7. CheckGame tests the request, counts, text ends
 * and actor states after every load. Seeds come from a save written by SaveGame itself, plus a
 * built file and junk.
 */
#include "tests/app/app_fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/save_engine_hooks.h"
#include "engine/fatal_error.h"
#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "items/memorizer_texts.h"
#include "platform/files.h"
#include "runtime/actor_records.h"
#include "runtime/inventory.h"
#include "state/gameblocks.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings_file.h"
#include "state/slot_files.h"
#include "state/story_state.h"
#include "tests/support/fuzz_support.h"
#include "tests/support/save_file_builder.h"

namespace {

void Check(bool ok, const char* what) {
    FuzzCheck(ok, "app", what);
}

// The buffer starts at saveFileMaxSize and is shrunk to what fread returned, so a longer file is
// cut at that size.
std::vector<uint8_t> ReadSave(const char* name) {
    std::vector<uint8_t> bytes(saveFileMaxSize);
    std::FILE* file = PlatOpenFile(name, "rb");
    Check(file != nullptr, "a save that was written cannot be read");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// Drops the fixed-size head and keeps only the gameblocks, which is what the rounds compare.
std::vector<uint8_t> Blocks(const char* name) {
    const std::vector<uint8_t> bytes = ReadSave(name);
    Check(bytes.size() >= static_cast<size_t>(saveFileHeadSize), "a save without its head");
    return std::vector<uint8_t>(bytes.begin() + saveFileHeadSize, bytes.end());
}

// True when the last char of the fixed array is zero, so the text ends inside its storage.
template <int32_t size>
bool Ends(const char (&text)[size]) {
    return text[size - 1] == 0;
}

void CheckGame() {
    Check(saveLoadRequest == saveLoadNone, "a load left its request");
    Check(gameBlockCount >= 0 && gameBlockCount <= gameBlockCapacity, "gameBlockCount");
    Check(inventoryCount >= 0 && inventoryCount <= inventoryListSize, "inventoryCount");
    Check(everOwnedCount >= 0 && everOwnedCount <= inventoryListSize, "everOwnedCount");
    Check(localCodeCount >= fixedLocalCodes && localCodeCount <= localCodeSlots, "localCodeCount");
    const MemorizerTexts& t = memorizerTexts;
    bool ends = Ends(t.firstCardLabel) && Ends(t.secondCardLabel) && Ends(t.keyCodeField) &&
                Ends(t.dataNameList[9]) && Ends(t.dataNameList[10]) && Ends(t.remoteCodeList[0]);
    for (int32_t k = fixedLocalCodes; k < localCodeSlots; k++) ends &= Ends(t.localCodeList[k]);
    Check(ends, "a gadget text without its end");
    for (const ActorRecord* a : actorRecords) Check(a->state <= 1, "an actor loaded mid-walk");
}

// Clears any earlier error before each request. After a save the request is reset here; a load is
// left to clear its own, which CheckGame then tests.
int32_t Carry(int32_t request) {
    closingAfterError = 0;
    errorText[0] = 0;
    saveLoadRequest = request;
    const int32_t result = SaveGame();
    if (request == saveLoadSave) saveLoadRequest = saveLoadNone;  // a checkpoint's maker
    return result;
}

// The game's wiring without a resource directory; every save over an existing slot.
void StartGame() {
    InstallSaveEngine();
    // The fetch hook does nothing, so loads that fetch sprites need no resource files.
    saveEngineHooks.fetchResource = [](uint32_t) {};
    settingsFileRead = 1;
    shiftHeld = 1;
}

}  // namespace

int FuzzSaveGameLoad(const uint8_t* data, size_t size) {
    StartGame();
    FuzzPutFile("QUIL005.SAV", data, size);

    loadSlot = 5;
    memorySnapshot = 0;
    Carry(saveLoadLoad);
    CheckGame();
    // The checkpoint pass runs only when the copy succeeded; memorySnapshot goes back to 0 so the
    // rounds below load with it cleared.
    if (CopySaveSlot(5, 6)) {
        memorySnapshot = 21;
        Carry(saveLoadLoad);
        CheckGame();
        memorySnapshot = 0;
    }

    // Whatever came in saves and loads; from the second save on, a save and a load change
    // nothing. (The game saves only once the scene it asked for has been entered.)
    std::vector<uint8_t> last;
    for (int round = 0; round < 3; round++) {
        currentScene = nextScene;
        saveSlot = 7;
        Check(Carry(saveLoadSave) == gameSavedLine, "the game does not save");
        const std::vector<uint8_t> blocks = Blocks("QUIL007.SAV");
        // Round 0 saves whatever was loaded; only rounds 1 and 2 are compared, so the check is
        // between the second and third saves.
        if (round == 2) Check(blocks == last, "a save and a load changed the game");
        last = blocks;
        loadSlot = 7;
        Carry(saveLoadLoad);
        Check(errorText[0] == 0, "a saved game does not load");
        CheckGame();
    }
    closingAfterError = 0;
    shiftHeld = 0;
    return 0;
}

std::vector<std::vector<uint8_t>> SaveGameSeeds() {
    StartGame();
    loadSlot = newGameLoadSlot;
    memorySnapshot = 0;
    Carry(saveLoadLoad);
    // The state is changed before saving so the seed holds two items, six local codes and a
    // walking actor; CheckGame requires every actor's state to be at most 1 after a load.
    inventoryCount = 2;
    inventoryList[0] = 0x72711;
    inventoryList[1] = 0x72712;
    localCodeCount = 6;
    playerActor.state = 2;
    nextScene = currentScene = 120;
    saveSlot = 3;
    Carry(saveLoadSave);
    // Cleared only after the save, which ran with the value StartGame set.
    shiftHeld = 0;
    const std::vector<uint8_t> game = ReadSave("QUIL003.SAV");

    const StoryWord* count = FindStoryWord("inventoryCount");
    SaveFixture core;
    // The built seed holds 105 under key 0xCC0006 and 150 under inventoryCount's own key.
    core.blocks = {{0xCC0006, 0, 0, 105},
                   {storyOwnerKeys[static_cast<int>(count->owner)].key1, count->key.key2,
                    count->key.key3, 150}};
    // Three seeds: the game's own save, the built file and 300 bytes of 7.
    return {game, BuildSaveFile(core), std::vector<uint8_t>(300, 7)};
}
