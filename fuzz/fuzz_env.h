// Shared by the fuzz targets and their seed builders: a headless engine in a temporary folder,
// resource fixtures installed there, inputs split into several files, and the seed writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/resource_fixture.h"

using Bytes = std::vector<uint8_t>;

// The first call sets up a fresh headless platform rooted in a temporary folder (the current
// folder, removed at exit) with the virtual clock and no memory budget; every call clears the
// resource manager and the error state for the next input. Returns the folder.
const std::string& FuzzEngine();

// Writes the fixture into the folder and reads its directory; false when it is refused.
bool FuzzInstall(const ResourceFixture& fixture);

// An input holding several files: each but the last is preceded by its 32-bit little-endian
// length (cut to what remains); the last takes the rest. Always `count` parts.
std::vector<Bytes> SplitInput(const uint8_t* data, size_t size, int count);
Bytes JoinParts(const std::vector<Bytes>& parts);

void WriteHostFile(const std::string& path, const Bytes& bytes);
Bytes ReadHostFile(const std::string& path);
std::string SourceDir();  // QUIL_SOURCE_DIR or the tree the target was built from

// Seeds: each Add writes one file into the seed folder.
struct SeedWriter {
    std::string folder;
    int count = 0;
    void Add(const Bytes& bytes);
};
// Defined by each <name>_seeds.cpp.
void BuildSeeds(SeedWriter& seeds);
