/*
 * Lays out save files field by field at fixed little-endian offsets, and computes the four
 * checksums over the gameblocks' 16-bit words. BuildSaveFile writes a whole file from a
 * SaveFixture. ResealSaveFixture recomputes the checksums with the same SaveFixtureChecksums after
 * a test has edited the raw bytes, so only the faults built on purpose remain.
 */
#include "tests/support/save_file_builder.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

static void PutU16(std::vector<uint8_t>& out, size_t offset, uint16_t v) {
    out[offset] = static_cast<uint8_t>(v);
    out[offset + 1] = static_cast<uint8_t>(v >> 8);
}

static void PutU32(std::vector<uint8_t>& out, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; i++) out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::array<uint16_t, 4> SaveFixtureChecksums(const std::vector<SaveFixtureBlock>& blocks) {
    uint16_t rotl = 0, rotr = 0, sum = 0, xr = 0;
    // Each field gives its low word, then its high word. For one block {1, 0, 0, 0}, the first
    // word sets rotl 1, rotr 0xFFFF, sum 1 and xor 1; the seven zero words then only rotate rotl,
    // up to 128.
    for (const SaveFixtureBlock& b : blocks)
        for (uint32_t field : b)
            for (uint16_t w : {static_cast<uint16_t>(field), static_cast<uint16_t>(field >> 16)}) {
                rotl = static_cast<uint16_t>(((rotl << 1) | (rotl >> 15)) ^ w);
                rotr = static_cast<uint16_t>(((rotr >> 1) | (rotr << 15)) - w);
                sum = static_cast<uint16_t>(sum + w);
                xr = static_cast<uint16_t>(xr ^ w);
            }
    return {rotl, rotr, sum, xr};
}

std::vector<uint8_t> BuildSaveFile(const SaveFixture& f) {
    // The thumbnail's 96 x 72 pixels of 2 bytes each fill bytes 256 to 14079, so the gameblocks
    // start at 14080.
    std::vector<uint8_t> out(14080 + 16 * f.blocks.size(), 0);
    std::memcpy(out.data(), f.signature.data(), std::min<size_t>(4, f.signature.size()));
    // The override changes only this count; every block is still written.
    PutU32(out, 4,
           f.blockCountOverride >= 0 ? static_cast<uint32_t>(f.blockCountOverride)
                                     : static_cast<uint32_t>(f.blocks.size()));
    std::array<uint16_t, 4> sums = SaveFixtureChecksums(f.blocks);
    if (f.badChecksum) sums[3] ^= 1;
    for (int i = 0; i < 4; i++) PutU16(out, 8 + 2 * i, sums[i]);
    // At most 63 bytes are copied, so byte 79 stays zero whatever the description; the time stamp
    // likewise keeps byte 95 zero.
    std::memcpy(&out[16], f.description.data(), std::min<size_t>(63, f.description.size()));
    std::memcpy(&out[80], f.timeStamp.data(), std::min<size_t>(15, f.timeStamp.size()));
    PutU32(out, 96, f.playSeconds);
    PutU32(out, 124, f.thumbnailFormat);
    for (size_t p = 0; p < 96 * 72; p++) PutU16(out, 256 + 2 * p, f.thumbnailPixel);
    for (size_t i = 0; i < f.blocks.size(); i++)
        for (int k = 0; k < 4; k++) PutU32(out, 14080 + 16 * i + 4 * k, f.blocks[i][k]);
    return out;
}

void ResealSaveFixture(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 256) return;
    // Only whole blocks past 14080 are counted. A file 40 bytes past 14080 whose header says 5
    // gets 2 blocks summed.
    const size_t there = bytes.size() > 14080 ? (bytes.size() - 14080) / 16 : 0;
    const size_t count = std::min<size_t>(SaveFixtureU32(bytes, 4), there);
    std::vector<SaveFixtureBlock> blocks(count);
    for (size_t i = 0; i < count; i++)
        for (int k = 0; k < 4; k++) blocks[i][k] = SaveFixtureU32(bytes, 14080 + 16 * i + 4 * k);
    const std::array<uint16_t, 4> sums = SaveFixtureChecksums(blocks);
    for (int i = 0; i < 4; i++) PutU16(bytes, 8 + 2 * i, sums[i]);
}

uint32_t SaveFixtureU32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    // at() throws std::out_of_range for an offset too near the end.
    for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(bytes.at(offset + i)) << (8 * i);
    return v;
}

uint16_t SaveFixtureU16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// Unlike WriteFixtureFile, this creates no folders and reports a failure as false.
bool WriteFixtureBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> ReadFixtureBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string MakeSaveFixtureFolder(const std::string& tag) {
    // The process id and a per-process counter keep the names apart; any leftover with the same
    // name is removed first, so the folder starts empty.
    static std::atomic<int> serial{0};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quil-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
