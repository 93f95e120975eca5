// RESDIR.DAT, a library QUIL001.RES and a loose file A.RES from one input: the directory is
// read as at start-up, then every entry (at most 64) is fetched and opened as a stream.
#include <cstdio>

#include "engine/resource.h"
#include "fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = FuzzEngine();
    std::vector<Bytes> parts = SplitInput(data, size, 3);
    WriteHostFile(root + "/RESDIR.DAT", parts[0]);
    WriteHostFile(root + "/QUIL001.RES", parts[1]);
    WriteHostFile(root + "/A.RES", parts[2]);
    if (UseResourceFolder(root) != 1) return 0;
    for (int i = 0; i < resourceCount && i < 64; ++i) {
        ResourceNumber number = resourceDirectory[i].number;
        uint32_t size = 0;
        if (uint8_t* block = GetResource(number, &size)) {
            volatile uint8_t sum = 0;
            for (uint32_t k = 0; k < size; k += 97) sum = sum + block[k];
        }
        if (std::FILE* stream = OpenResource(number, &size)) {
            uint8_t buffer[64];
            (void)std::fread(buffer, 1, sizeof buffer, stream);
            CloseResource(stream);
        }
    }
    return 0;
}
