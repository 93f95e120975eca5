// main() of a fuzz target's replay in the test build: feeds each seed the target's seed builder
// makes, then each file of the folders or files named on the command line (the kept findings),
// through LLVMFuzzerTestOneInput once, in name order. A crash or a sanitizer report fails it.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int Replay(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        Bytes bytes = ReadHostFile(file.string());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    return static_cast<int>(files.size());
}

std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& where) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(where, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(where, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(where, ec)) {
        files.push_back(where);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/quil_seeds_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    SeedWriter seeds{folder.string()};
    BuildSeeds(seeds);
    const int seeded = Replay(FilesOf(folder));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    int kept = 0;
    for (int i = 1; i < argc; ++i) kept += Replay(FilesOf(argv[i]));
    std::printf("%d seeds and %d kept inputs replayed\n", seeded, kept);
    return seeded > 0 ? 0 : 1;
}
