/*
 * Runs git through a shell pipe in the folder named by QUIL_SOURCE_DIR and turns its output into
 * one number per commit. VariantThisRun reduces that number modulo the variant count to pick the
 * variant a run takes. The number is worked out once per process and cached.
 */
#include "tests/support/source_commit.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

std::string GitInSource(const std::string& args) {
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    if (source == nullptr || *source == '\0') return "";
    const std::string command = "git -C '" + std::string(source) + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    // Every line git prints is gathered, 127 bytes at a time.
    std::string out;
    char buffer[128];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

uint64_t SourceCommitNumber() {
    // The rfind at 0 tests for a leading "false". A shallow clone or missing git falls through to
    // the hash, whose first 12 hex digits are parsed; empty output parses to 0.
    if (GitInSource("rev-parse --is-shallow-repository").rfind("false", 0) == 0)
        return std::strtoull(GitInSource("rev-list --count HEAD").c_str(), nullptr, 10);
    return std::strtoull(GitInSource("rev-parse HEAD").substr(0, 12).c_str(), nullptr, 16);
}

bool VariantThisRun(int index, int count, int offset) {
    const char* every = std::getenv("QUIL_EVERY_VARIANT");
    if (every != nullptr && std::string_view(every) == "1") return true;
    static const uint64_t commit = SourceCommitNumber();
    // With commit 17, offset 2 and count 4, (17 + 2) % 4 is 3, so only index 3 runs.
    return static_cast<int>((commit + static_cast<uint64_t>(offset)) % count) == index;
}
