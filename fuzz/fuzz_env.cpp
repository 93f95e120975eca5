/*
 * Backs the fuzz targets and seed builders. FuzzEngine creates one temporary folder per process
 * and roots the headless platform there; on every call it then resets the resources, clocks and
 * error state. SplitInput and JoinParts pack several files into one input and back, and the
 * host-file helpers and SeedWriter read and write raw bytes.
 */
#include "fuzz/fuzz_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/switches.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/memory.h"

namespace {

std::string root;

void RemoveRoot() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
}

}  // namespace

const std::string& FuzzEngine() {
    if (root.empty()) {
        char pattern[] = "/tmp/quil_fuzz_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
        if (mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        root = pattern;
        // Registered only on the first call. The error_code overload keeps a failed removal at
        // exit from throwing.
        std::atexit(RemoveRoot);
        PlatResetForTests(root.c_str());
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
        PlatUseVirtualClock(true);
    }
    ResetResourceState();
    PlatSetVirtualTicks(100000);
    // The clocks are set to the same values on every call, so each input starts from the same
    // time.
    gameClock = resourceClock = 1000;
    clockResumeValue = 0;
    sessionStartTick = 0;
    closingAfterError = 0;
    noErr = 1;
    errorText[0] = 0;
    return root;
}

bool FuzzInstall(const ResourceFixture& fixture) {
    return fixture.Install(FuzzEngine()) == 1;
}

std::vector<Bytes> SplitInput(const uint8_t* data, size_t size, int count) {
    std::vector<Bytes> parts;
    size_t pos = 0;
    for (int i = 0; i + 1 < count; ++i) {
        uint32_t length = 0;
        // A length needs four whole bytes. With fewer left, those bytes are dropped and this part
        // and every later one come out empty: 3 bytes split in 2 give two empty parts.
        if (size - pos >= 4) {
            std::memcpy(&length, data + pos, 4);
            pos += 4;
        } else {
            pos = size;
        }
        // A length beyond the data is cut to what remains: 05 00 00 00 'a' 'b' gives "ab" and an
        // empty last part.
        size_t n = std::min<size_t>(length, size - pos);
        parts.emplace_back(data + pos, data + pos + n);
        pos += n;
    }
    parts.emplace_back(data + pos, data + size);
    return parts;
}

Bytes JoinParts(const std::vector<Bytes>& parts) {
    Bytes out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            uint32_t length = static_cast<uint32_t>(parts[i].size());
            // The length is written in host byte order, the same order SplitInput's memcpy reads
            // it in.
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&length);
            out.insert(out.end(), p, p + 4);
        }
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
    return out;
}

void WriteHostFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SourceDir() {
    const char* dir = std::getenv("QUIL_SOURCE_DIR");
    return dir != nullptr ? dir : QUIL_FUZZ_SOURCE_DIR;
}

void SeedWriter::Add(const Bytes& bytes) {
    char name[32];
    // Files are named seed000, seed001 and so on. Past 999 the names grow longer but still fit the
    // 32-byte buffer.
    std::snprintf(name, sizeof name, "/seed%03d", count++);
    WriteHostFile(folder + name, bytes);
}
