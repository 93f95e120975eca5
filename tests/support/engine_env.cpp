/*
 * Gives engine tests a fresh root folder. SetUp creates a folder under /tmp and hands it to Use,
 * which points the platform at it and zeroes the engine's clocks, error texts and modes. The
 * file-level envRoot holds the current root; TearDown deletes it, while Release only forgets it.
 * ReadFile, WriteFile and LastError are host-side helpers.
 */
#include "tests/support/engine_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/switches.h"
#include "engine/thumbnail.h"
#include "platform/backend.h"

namespace {
std::string envRoot;
}

std::string EngineEnvSetUp() {
    EngineEnvTearDown();
    char pattern[] = "/tmp/quil_engine_XXXXXX";
    char* made = mkdtemp(pattern);
    if (made == nullptr) {
        // Never fall back to the current folder or the host root: tests delete files.
        std::perror("mkdtemp");
        std::abort();
    }
    return EngineEnvUse(made);
}

std::string EngineEnvUse(const std::string& folder) {
    // Each set-up first removes the previously held root.
    EngineEnvTearDown();
    envRoot = folder;
    PlatResetForTests(envRoot.c_str());

    noErr = trailerMode = setupMode = 0;
    closingAfterError = 0;
    std::memset(errorText, 0, sizeof errorText);
    std::memset(scratchText, 0, sizeof scratchText);
    gameClock = resourceClock = clockResumeValue = 0;
    sessionStartTick = 0;
    ResetDemoClock();
    thumbnailSourceHook = nullptr;
    return envRoot;
}

void EngineEnvRelease() {
    envRoot.clear();
}

void EngineEnvTearDown() {
    if (envRoot.empty()) return;
    std::error_code ec;
    // The error_code overload ignores failures instead of throwing.
    std::filesystem::remove_all(envRoot, ec);
    envRoot.clear();
}

std::string EngineEnvReadFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void EngineEnvWriteFile(const std::string& hostPath, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream(hostPath, std::ios::binary) << contents;
}

std::string EngineEnvLastError() {
    std::string text = errorText;
    const std::string prefix = "Program terminated.\n";
    // rfind at position 0 only matches a prefix.
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    const size_t end = text.find("\n(session run time");
    return end == std::string::npos ? text : text.substr(0, end);
}
