/*
 * Support for fuzz targets. FuzzCheck and FuzzPutFile abort the process with a message on failure.
 * FuzzPutFile writes the bytes through the platform's file layer, and FuzzMutate applies 1-8
 * random edits to a copy of its input.
 */
#include "tests/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

void FuzzCheck(bool ok, const char* who, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s fuzz: %s\n", who, what);
    std::abort();
}

void FuzzPutFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = PlatOpenFile(name, "wb");
    if (!file) {
        std::fprintf(stderr, "fuzz: the scratch folder cannot be written\n");
        std::abort();
    }
    // Zero bytes leave an empty file.
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

std::vector<uint8_t> FuzzMutate(std::vector<uint8_t> bytes, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < steps; i++) {
        // A position is always below the size, so an insert never appends at the end; on empty
        // input it is 0.
        const size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 4) {
            case 0:
                if (!bytes.empty()) bytes[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
                break;
            case 2:
                if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            case 3:
                // Keeps only the bytes before `at`; on empty input this does nothing.
                bytes.resize(at);
                break;
        }
    }
    return bytes;
}
