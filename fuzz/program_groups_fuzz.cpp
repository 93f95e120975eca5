// SETUP.INI read by the program-group converter: its groups become folders of desktop entries
// in the per-user folder's Programs folder.
#include <filesystem>

#include "fuzz/fuzz_env.h"
#include "platform/files.h"
#include "platform/program_groups.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string c = FuzzEngine() + "/user/c";
    static const bool ready = [&] {
        std::filesystem::create_directories(c + "/WINDOWS");
        PlatSetDriveFolder('C', c.c_str());
        return true;
    }();
    (void)ready;
    std::error_code ec;
    std::filesystem::remove_all(c + "/WINDOWS/Start Menu", ec);
    PlatRegWriteString(hkCurrentUser,
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                       "Programs", "C:\\WINDOWS\\Start Menu\\Programs");
    WriteHostFile(c + "/WINDOWS/SETUP.INI", Bytes(data, data + size));
    PlatConvertProgramGroups();
    return 0;
}
