// Save files read as the load/save screen's slot headers, their descriptions written back and
// the slot copied.
#include "fuzz/fuzz_env.h"
#include "tests/state/state_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    return FuzzSlotHeaders(data, size);
}
