// A save file read as the load screen reads it, its checksums checked, and every saved word
// and a few gameblock fields loaded from it.
#include <cstring>

#include "fuzz/fuzz_env.h"
#include "state/gameblocks.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "state/story_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzEngine() + "/QUIL001.SAV";
    WriteHostFile(path, Bytes(data, data + size));
    std::memset(&saveBuffer, 0, sizeof saveBuffer);
    ClearGameBlockStore();
    SaveReadResult result = ReadSaveFile(path.c_str());
    if (result != srrOk) {
        ReportSaveReadError(result, "QUIL001.SAV");
        return 0;
    }
    SaveChecksumsMatch();
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    int32_t value = 0;
    float number = 0;
    char field[40];
    gameBlockKeyBase = 0xCC1000;
    SyncGameBlock(1, value);
    SyncGameBlockFloat(2, number);
    SyncGameBlockData(3, field, sizeof field);
    gameBlockKeyBase = 0;
    saveLoadRequest = saveLoadNone;
    ResetStoryState();
    return 0;
}
