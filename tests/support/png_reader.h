// Reads the screenshots the game writes: 8-bit RGB PNG files whose image data
// are stored (uncompressed) deflate blocks with filter 0 rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
    // The pixel as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

// False when the file is missing or not such a PNG.
bool ReadStoredPng(const std::string& hostPath, PngImage* out);
