// A save loaded by the game's own save engine with every sync of the program, as a file and
// as a checkpoint, then saved and loaded until nothing changes.
#include "fuzz/fuzz_env.h"
#include "tests/app/app_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    return FuzzSaveGameLoad(data, size);
}
