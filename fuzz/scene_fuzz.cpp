// A disc's tag file and a scene's background image: ReadDiscTag, then the scene runner's
// first frame on the picture and a reload on a 5-5-5 display.
#include "fuzz/fuzz_env.h"
#include "tests/runtime/runtime_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    std::vector<Bytes> parts = SplitInput(data, size, 2);
    FuzzDiscTag(parts[0].data(), parts[0].size());
    FuzzSceneBackground(parts[1].data(), parts[1].size());
    return 0;
}
