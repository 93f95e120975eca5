// Builds save-game files byte by byte, independently of the game's own writer:
// 256-byte header, 96 x 72 thumbnail, 16-byte gameblocks, four checksums.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using SaveFixtureBlock = std::array<uint32_t, 4>;  // key, key2, key3, value

struct SaveFixture {
    std::vector<SaveFixtureBlock> blocks;
    std::string description;
    std::string timeStamp = "20261213s142530";
    uint32_t playSeconds = 0;
    uint32_t thumbnailFormat = 0;
    uint16_t thumbnailPixel = 0x1234;  // every thumbnail pixel
    // Faults to build on purpose:
    std::string signature = "QUIL";
    int64_t blockCountOverride = -1;  // header's blockCount when not -1
    bool badChecksum = false;         // checksum4 off by one
};

// The four checksums of the blocks, computed from their 16-bit little-endian words.
std::array<uint16_t, 4> SaveFixtureChecksums(const std::vector<SaveFixtureBlock>& blocks);

std::vector<uint8_t> BuildSaveFile(const SaveFixture& fixture);

// Puts the checksums of the gameblocks a file holds (as many as its header counts, at most
// as many as are there) into its header; files shorter than a header stay as they are.
void ResealSaveFixture(std::vector<uint8_t>& bytes);

// Little-endian reads from file bytes.
uint32_t SaveFixtureU32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t SaveFixtureU16(const std::vector<uint8_t>& bytes, size_t offset);

bool WriteFixtureBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFixtureBytes(const std::string& path);  // empty when missing

// A fresh empty folder under the system's temporary folder.
std::string MakeSaveFixtureFolder(const std::string& tag);
