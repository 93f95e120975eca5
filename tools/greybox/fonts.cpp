/*
 * Turns a TrueType file into a font resource of a given row height. FitPixelSize picks the largest
 * pixel size whose ascent and descent fit and centres the baseline in the spare rows. Then each
 * code 32-126 and 160-255 is rendered, its coverage bitmap clipped into a cell of its rounded
 * advance by `height`, and coverage mapped to shades. A file FreeType cannot open, a height no
 * size fits and glyphs over 65,535 bytes in total each give an empty result with `error` set.
 */
#include "tools/greybox/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "tests/support/font_fixture.h"

namespace {

// Frees the face before the library, on every return from RasteriseFont.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// The largest pixel size whose ascent and descent fit the height; the baseline row.
int FitPixelSize(FT_Face face, int height, int* baseline) {
    // Tries sizes from `height` down to 2. The metrics are 26.6 fixed point, so +63 >> 6 rounds up
    // to whole pixels. With height 16, ascent 12 and descent 3, the spare row is 1 and the
    // baseline is 12 + 1 / 2 = 12. It returns 0 when no size fits.
    for (int size = height; size > 1; size--) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
        const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        if (ascent + descent <= height) {
            *baseline = ascent + (height - ascent - descent) / 2;
            return size;
        }
    }
    *baseline = height;
    return 0;
}

}  // namespace

std::vector<uint8_t> RasteriseFont(const std::string& fontFile, int height, std::string* error) {
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Face(ft.library, fontFile.c_str(), 0, &ft.face) != 0) {
        *error = "cannot read the font " + fontFile;
        return {};
    }
    int baseline = 0;
    if (FitPixelSize(ft.face, height, &baseline) == 0) {
        *error = "no size of the font fits " + std::to_string(height) + " rows";
        return {};
    }
    std::vector<FixtureGlyph> glyphs;
    size_t bytes = 0;
    for (int code = 32; code <= 255; code++) {
        if (code > 126 && code < 160) continue;
        // A code FreeType cannot render is left out without an error.
        if (FT_Load_Char(ft.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = ft.face->glyph;
        // The advance is rounded to whole pixels. A glyph without a positive advance is skipped.
        const int width = static_cast<int>((slot->advance.x + 32) >> 6);
        if (width <= 0) continue;
        FixtureGlyph g{static_cast<uint8_t>(code), width,
                       std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned r = 0; r < bm.rows; r++) {
            // Rows and columns of the bitmap outside the cell are dropped, not wrapped.
            const int y = baseline - slot->bitmap_top + static_cast<int>(r);
            if (y < 0 || y >= height) continue;
            for (unsigned k = 0; k < bm.width; k++) {
                const int x = slot->bitmap_left + static_cast<int>(k);
                if (x < 0 || x >= width) continue;
                const int coverage = bm.buffer[r * static_cast<unsigned>(bm.pitch) + k];
                // Full coverage 255 gives 1 + 15 = 16, coverage 17 gives 2, and only uncovered
                // pixels keep shade 0.
                if (coverage > 0)
                    g.shades[size_t(y) * width + x] = uint8_t(1 + coverage * 15 / 255);
            }
        }
        bytes += g.shades.size();
        glyphs.push_back(std::move(g));
    }
    if (bytes > 65535) {
        *error = "glyphs of height " + std::to_string(height) + " pass 65,535 bytes";
        return {};
    }
    return BuildFontResource(height, glyphs);
}
