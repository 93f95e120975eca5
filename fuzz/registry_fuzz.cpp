// The registry's text store loaded from a file, read, changed and written back.
#include "fuzz/fuzz_env.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzEngine() + "/registry.txt";
    WriteHostFile(path, Bytes(data, data + size));
    // Inputs that PlatRegUseFile refuses end the run before any read or write.
    if (!PlatRegUseFile(path.c_str())) return 0;
    const char* key = "Software\\Tarnvale - The Quil";
    char text[256];
    uint32_t number = 0;
    for (int hive : {hkLocalMachine, hkCurrentUser}) {
        PlatRegReadString(hive, key, nullptr, text, sizeof text);
        // Reads into only 4 bytes, so any stored value longer than that meets a short destination.
        PlatRegReadString(hive, key, "path", text, 4);
        PlatRegReadDword(hive, "Software\\Policies", "NoDriveTypeAutoRun", &number);
        PlatRegKeyExists(hive, "Software");
    }
    // The written value carries a tab, a newline and a trailing backslash into the text store.
    PlatRegWriteString(hkCurrentUser, key, "name", "value\twith\nbreaks\\");
    PlatRegWriteDword(hkCurrentUser, key, "count", 7);
    PlatRegDeleteKey(hkLocalMachine, "Software");
    // Puts the registry back on memory at the end of every run, before the next run points it at a
    // new file.
    PlatRegUseMemory();
    return 0;
}
