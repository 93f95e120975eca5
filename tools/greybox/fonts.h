// Font resources rasterised from a TrueType font (DejaVu Sans) with FreeType.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Codes 32-126 and 160-255 (Latin-1), every glyph `height` rows, its width the rounded
// advance, shade 0 where nothing is covered, else 1 + coverage x 15 / 255. Empty, with
// `error` set, when the font file cannot be read or the glyphs pass the 65,535 bytes their
// offsets reach.
std::vector<uint8_t> RasteriseFont(const std::string& fontFile, int height, std::string* error);
