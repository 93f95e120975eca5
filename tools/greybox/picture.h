// 16-bit (5-6-5) pictures for the placeholder data: fills, outlines and text drawn with the
// generated font resources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/scene_manifest.h"

constexpr uint16_t Rgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// a to b by amount / 16 (0-16), per channel.
uint16_t MixColour(uint16_t a, uint16_t b, int amount);
// A colour of its own for each number, bright (for zones, tags and silhouettes).
uint16_t HueColour(uint32_t number);

struct Picture {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
    Picture(int w, int h, uint16_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint16_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    void Fill(const ManifestRect& r, uint16_t colour);
    void Tint(const ManifestRect& r, uint16_t colour, int amount);
    void Outline(const ManifestRect& r, uint16_t colour);
};

// A font resource as the engine reads it (widths, offsets, shades 1-16).
struct FontView {
    const std::vector<uint8_t>* data = nullptr;
    int Height() const;
    int Width(unsigned char c) const;
    int TextWidth(const std::string& text) const;
    // Draws the text with its top left at (x, y), clipped to the picture; shades blend the
    // colour over the picture.
    void Draw(Picture& p, int x, int y, const std::string& text, uint16_t colour) const;
};
