// Screenshots: a surface written as a compressed 8-bit RGB PNG through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"

namespace {

// Channel value scaled to 0..255 from a mask.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    // A zero mask means the channel is absent and gives 0. `shift` finds the lowest set bit, and
    // `max` is the field's all-ones value. For a 5-bit mask 0xF800: shift is 11 and max is 31, so
    // 31 gives 255 and 16 gives 16*255/31 = 131.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

// The surface's rows as RGB bytes.
std::vector<uint8_t> RgbRows(const PlatSurface* s) {
    // Pixels are assembled from their bytes in little-endian order. `pitch` steps rows so that any
    // padding at the end of a row is skipped.
    const int bytes = s->format.bitsPerPixel / 8;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(s->height) * s->width * 3);
    for (int y = 0; y < s->height; ++y) {
        const uint8_t* row = s->pixels + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->width; ++x) {
            uint32_t v = 0;
            for (int i = 0; i < bytes; ++i)
                v |= static_cast<uint32_t>(row[x * bytes + i]) << (8 * i);
            rgb.push_back(Channel(v, s->format.redMask));
            rgb.push_back(Channel(v, s->format.greenMask));
            rgb.push_back(Channel(v, s->format.blueMask));
        }
    }
    return rgb;
}

// libpng reports errors by a long jump back into the writer.
bool WritePng(std::FILE* f, int width, int height, std::vector<uint8_t>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The row pointers point into `rgb`, which must stay alive until png_write_png returns.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * width * 3;
    // setjmp is armed before any libpng call that can fail; a later error returns here, frees both
    // structs and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PlatWriteSurfacePng(const PlatSurface* s, const char* hostPath) {
    if (!s || !s->pixels || !hostPath || s->width < 1 || s->height < 1) return false;
    std::vector<uint8_t> rgb = RgbRows(s);
    // Writing to "<path>.tmp" and renaming means a failed write never leaves a partial PNG at
    // `hostPath`; the temporary file is removed on any failure.
    std::string temp = std::string(hostPath) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = WritePng(f, s->width, s->height, rgb);
    // fclose can fail while flushing buffered data, so its result counts toward success.
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(temp.c_str(), hostPath) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
