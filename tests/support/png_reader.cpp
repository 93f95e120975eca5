#include "tests/support/png_reader.h"

#include <fstream>
#include <iterator>

namespace {

uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t{static_cast<uint8_t>(s[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) | static_cast<uint8_t>(s[at + 3]);
}

}  // namespace

bool ReadStoredPng(const std::string& hostPath, PngImage* out) {
    std::ifstream in(hostPath, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8 || file.compare(1, 3, "PNG") != 0) return false;
    std::string zdata;
    int width = 0, height = 0;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = Be32(file, at);
        if (length > file.size() - at - 12) return false;
        std::string type = file.substr(at + 4, 4);
        if (type == "IHDR" && length >= 13) {
            width = static_cast<int>(Be32(file, at + 8));
            height = static_cast<int>(Be32(file, at + 12));
            if (file[at + 16] != 8 || file[at + 17] != 2) return false;
        } else if (type == "IDAT") {
            zdata += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || zdata.size() < 2)
        return false;
    std::string raw;
    for (size_t at = 2; at + 5 <= zdata.size();) {  // after the zlib header
        uint8_t head = static_cast<uint8_t>(zdata[at]);
        if ((head & 6) != 0) return false;  // only stored blocks
        size_t n = static_cast<uint8_t>(zdata[at + 1]) | (static_cast<uint8_t>(zdata[at + 2]) << 8);
        if (at + 5 + n > zdata.size()) return false;
        raw += zdata.substr(at + 5, n);
        at += 5 + n;
        if (head & 1) break;
    }
    size_t row = static_cast<size_t>(width) * 3 + 1;
    if (raw.size() < row * height) return false;
    out->width = width;
    out->height = height;
    out->rgb.clear();
    for (int y = 0; y < height; ++y) {
        if (raw[y * row] != 0) return false;
        out->rgb.insert(out->rgb.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return true;
}
