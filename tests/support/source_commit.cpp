#include "tests/support/source_commit.h"

#include <cstdio>
#include <cstdlib>

std::string GitInSource(const std::string& args) {
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    if (source == nullptr || *source == '\0') return "";
    const std::string command = "git -C '" + std::string(source) + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string out;
    char buffer[128];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

uint64_t SourceCommitNumber() {
    if (GitInSource("rev-parse --is-shallow-repository").rfind("false", 0) == 0)
        return std::strtoull(GitInSource("rev-list --count HEAD").c_str(), nullptr, 10);
    return std::strtoull(GitInSource("rev-parse HEAD").substr(0, 12).c_str(), nullptr, 16);
}
