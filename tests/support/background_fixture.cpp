/*
 * Lays out the 256-byte header with the width and height little-endian at bytes 192 and 194, then
 * copies the pixels as raw 16-bit values in host byte order. PlainBackgroundImage repeats one
 * colour.
 */
#include "tests/support/background_fixture.h"

#include <cstring>
#include <stdexcept>

std::vector<uint8_t> BuildBackgroundImage(int width, int height,
                                          const std::vector<uint16_t>& pixels) {
    // Checked before allocating; an empty pixel list passes only for a zero-area size.
    if (pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("a background has width x height pixels");
    std::vector<uint8_t> data(backgroundHeaderSize + pixels.size() * 2, 0);
    data[192] = static_cast<uint8_t>(width);
    data[193] = static_cast<uint8_t>(width >> 8);
    data[194] = static_cast<uint8_t>(height);
    data[195] = static_cast<uint8_t>(height >> 8);
    std::memcpy(data.data() + backgroundHeaderSize, pixels.data(), pixels.size() * 2);
    return data;
}

std::vector<uint8_t> PlainBackgroundImage(int width, int height, uint16_t colour) {
    return BuildBackgroundImage(width, height,
                                std::vector<uint16_t>(static_cast<size_t>(width) * height, colour));
}
