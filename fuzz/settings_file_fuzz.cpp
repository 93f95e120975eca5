// THEQUIL.INI read, written back and read again.
#include "fuzz/fuzz_env.h"
#include "tests/state/state_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    return FuzzSettingsFile(data, size);
}
