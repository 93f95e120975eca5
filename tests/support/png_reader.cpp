/*
 * Decodes a PNG with libpng's simplified API into a packed RGB buffer, and fills `out` only on
 * success.
 */
#include "tests/support/png_reader.h"

#include <png.h>

#include <cstring>

bool ReadPng(const std::string& hostPath, PngImage* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, hostPath.c_str())) return false;
    // This is set after begin_read, so finish_read converts any stored format to 8-bit RGB; a
    // stride of 0 below packs the rows.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgb = std::move(rgb);
    return true;
}
