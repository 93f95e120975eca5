// Builders for font and text-list resources, and a stand-in for the font metric table of
// fonts 200-214 (the runtime owns the real one).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FixtureGlyph {
    uint8_t code = 0;
    int width = 0;
    std::vector<uint8_t> shades;  // height rows of width shades; empty: a solid block of shade 16
};

// A font resource of the given height with these glyphs (codes without a glyph have width 0).
std::vector<uint8_t> BuildFontResource(int height, const std::vector<FixtureGlyph>& glyphs);

// A font whose glyphs for the given characters are `width` wide and drawn as a pattern that
// depends on the character (so different letters and shades show in a golden image).
std::vector<uint8_t> BuildPatternFont(int height, int width, const std::string& characters);

struct FixtureTextLine {
    bool condition = false;  // the text names a dialogue condition
    std::string text;
    int style = 0;  // style bits of a plain line: speaker index in bits 0-4, tag mark in bit 5
};
inline constexpr int textLineTagMark = 0x20;

// A text-list resource: 16-byte header, the line records, a 0 length byte.
std::vector<uint8_t> BuildTextListResource(const std::vector<FixtureTextLine>& lines);

// The font metric table of fonts 200-214 (metric 0 the resource index, 1 gap, 2 space,
// 3 line gap, 4 choice gap, 5 comma extra, 6 panel offset); 0 outside it.
int32_t FixtureFontMetric(int32_t font, int32_t metric);
