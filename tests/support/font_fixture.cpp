/*
 * Builds font and text-list resources byte by byte. Bytes 0-255 hold glyph widths by code, byte
 * 256 onward holds the 16-bit height and, at 256 + 2 * code, each glyph's offset. The glyph shades
 * follow from byte 768. BuildPatternFont feeds generated glyphs into BuildFontResource.
 */
#include "tests/support/font_fixture.h"

#include <algorithm>

std::vector<uint8_t> BuildFontResource(int height, const std::vector<FixtureGlyph>& glyphs) {
    std::vector<uint8_t> data(768, 0);
    data[256] = static_cast<uint8_t>(height);
    data[257] = static_cast<uint8_t>(height >> 8);
    for (const FixtureGlyph& g : glyphs) {
        // Offsets are relative to the end of the tables: the first glyph is at 0, and after a
        // height 8, width 5 glyph the next is at 40.
        const size_t offset = data.size() - 768;
        data[g.code] = static_cast<uint8_t>(g.width);
        data[256 + 2 * g.code] = static_cast<uint8_t>(offset);
        data[257 + 2 * g.code] = static_cast<uint8_t>(offset >> 8);
        const size_t bytes = static_cast<size_t>(height) * g.width;
        if (g.shades.empty()) {
            data.insert(data.end(), bytes, 16);
        } else {
            std::vector<uint8_t> rows = g.shades;
            // Short shade lists are padded with 0 and long ones cut to height * width.
            rows.resize(bytes, 0);
            data.insert(data.end(), rows.begin(), rows.end());
        }
    }
    return data;
}

std::vector<uint8_t> BuildPatternFont(int height, int width, const std::string& characters) {
    std::vector<FixtureGlyph> glyphs;
    for (unsigned char c : characters) {
        FixtureGlyph g{c, width, std::vector<uint8_t>(static_cast<size_t>(height) * width)};
        for (int r = 0; r < height; r++) {
            for (int x = 0; x < width; x++) {
                // Bit x % 7 of the code, flipped on odd rows: 'A' (65) at row 0, x 0 is ink, with
                // shade 1 + 65 % 16 = 2.
                const bool ink = ((c >> (x % 7)) ^ r) & 1;
                g.shades[r * width + x] = ink ? static_cast<uint8_t>(1 + (c + r + x) % 16) : 0;
            }
        }
        glyphs.push_back(std::move(g));
    }
    return BuildFontResource(height, glyphs);
}

std::vector<uint8_t> BuildTextListResource(const std::vector<FixtureTextLine>& lines) {
    std::vector<uint8_t> data(16, 0);
    for (const FixtureTextLine& line : lines) {
        // The length byte counts the text plus one, capped at 255, so longer text is cut to 254
        // characters.
        const size_t length = std::min<size_t>(line.text.size() + 1, 255);
        data.push_back(static_cast<uint8_t>(length));
        // Condition lines get flag 0x40 alone; plain lines keep the low 6 style bits.
        data.push_back(static_cast<uint8_t>(line.condition ? 0x40 : line.style & 0x3F));
        data.insert(data.end(), line.text.begin(), line.text.begin() + (length - 1));
    }
    // A zero length byte ends the list.
    data.push_back(0);
    return data;
}

int32_t FixtureFontMetric(int32_t font, int32_t metric) {
    // Metrics 0-6 of fonts 200-209; 210-214 are all zero.
    static const int16_t table[10][7] = {
        {5, 1, 5, 2, 10, 0, 0}, {53, 0, 5, 2, 10, 0, 0}, {106, 1, 4, 2, 8, 0, 0},
        {6, 1, 5, 2, 10, 0, 0}, {1, 1, 7, 2, 2, 0, 0},   {7, 0, 4, -7, -7, -2, 0},
        {8, 0, 4, 0, 0, -1, 0}, {9, 0, 4, 0, 0, -1, 0},  {6, 1, 5, 1, 10, 0, 0},
        {4, 1, 3, 0, 6, 0, 0},
    };
    const int i = font - 200;
    // Fonts below 200 or from 210 up, and metrics outside 0-6, return 0 before the table is read.
    if (i < 0 || i > 14 || metric < 0 || metric > 6 || i >= 10) return 0;
    return table[i][metric];
}
