// A packed music file unpacked by TUNEMELT's own flow (headers, decode loop, output file).
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "fuzz/fuzz_env.h"
#include "tunemelt/console.h"
#include "tunemelt/conversion.h"
#include "tunemelt/decoder_registry.h"
#include "tunemelt/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the folder name and the /dev/null sink are made once per process and shared by
    // every run.
    static const std::string folder = FuzzEngine() + "/snc";
    static FILE* quiet = std::fopen("/dev/null", "w");
    std::filesystem::create_directories(folder);
    // MUSIC.SNC is written below by a relative path, so it lands in this folder only after the
    // move.
    if (chdir(folder.c_str()) != 0) return 0;
    InstallDecoders();
    consoleOutput = quiet;
    keyWaitHook = [] {};
    // Cleared every run so that no total carries over from the previous input.
    errorCount = filesFound = filesUnpacked = 0;
    WriteHostFile("MUSIC.SNC", Bytes(data, data + size));
    UnpackAllFiles();
    std::error_code ec;
    // Empties the folder so the next input starts without this one's output files.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    return 0;
}
