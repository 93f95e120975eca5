// Screenshots: a surface written as an 8-bit RGB PNG (stored deflate blocks,
// no compression library needed).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"

namespace {

uint32_t crcTable[256];

void MakeCrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

uint32_t Crc(const uint8_t* data, size_t n, uint32_t c = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) c = crcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// Channel value scaled to 0..255 from a mask.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

bool PlatWriteSurfacePng(const PlatSurface* s, const char* hostPath) {
    if (!s || !s->pixels || !hostPath) return false;
    MakeCrcTable();
    int bytes = s->format.bitsPerPixel / 8;
    std::vector<uint8_t> raw;  // filter byte + RGB per row
    raw.reserve(static_cast<size_t>(s->height) * (1 + s->width * 3));
    for (int y = 0; y < s->height; ++y) {
        raw.push_back(0);
        const uint8_t* row = s->pixels + y * s->pitch;
        for (int x = 0; x < s->width; ++x) {
            uint32_t v = 0;
            for (int i = 0; i < bytes; ++i)
                v |= static_cast<uint32_t>(row[x * bytes + i]) << (8 * i);
            raw.push_back(Channel(v, s->format.redMask));
            raw.push_back(Channel(v, s->format.greenMask));
            raw.push_back(Channel(v, s->format.blueMask));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = raw.size() - pos > 65535 ? 65535 : raw.size() - pos;
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (n == 0) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(s->width));
    Put32(header, static_cast<uint32_t>(s->height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});

    std::string temp = std::string(hostPath) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(temp.c_str(), hostPath) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
