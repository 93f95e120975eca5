// Reads the screenshots the game writes (any PNG libpng reads, as 8-bit RGB).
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

// False when the file is missing or not a PNG.
bool ReadPng(const std::string& hostPath, PngImage* out);
