/*
 * Draws on RGB565 pictures: colour mixing in sixteenths, rectangles clipped to the picture, and
 * text in a font held as bytes. The font keeps each character's width at 0-255 and the height at
 * 256-257. Glyph offsets sit two bytes per character from 256. From 768 come the shade bytes, one
 * per glyph pixel, row by row.
 */
#include "tools/greybox/picture.h"

#include <algorithm>

// amount counts sixteenths of b, each 5-6-5 channel mixed on its own: 0 gives a, 16 gives b, and 8
// turns reds of 31 and 0 into 15.
uint16_t MixColour(uint16_t a, uint16_t b, int amount) {
    const int r = ((a >> 11) * (16 - amount) + (b >> 11) * amount) / 16;
    const int g = (((a >> 5) & 63) * (16 - amount) + ((b >> 5) & 63) * amount) / 16;
    const int bl = ((a & 31) * (16 - amount) + (b & 31) * amount) / 16;
    return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

uint16_t HueColour(uint32_t number) {
    // Six hues round the wheel, then lighter and darker turns of them.
    static const uint8_t hues[6][3] = {{230, 80, 70},  {90, 200, 90},  {90, 130, 240},
                                       {220, 200, 70}, {200, 90, 220}, {70, 200, 210}};
    // Bits 8 and up pick one of the six hues and bits 16 and up pick 70, 80, 90 or 100 %
    // brightness, so a number always gets the same colour.
    uint32_t h = number * 2654435761u;
    const uint8_t* c = hues[(h >> 8) % 6];
    const int light = 70 + static_cast<int>((h >> 16) % 4) * 10;  // 70-100 %
    return Rgb565(c[0] * light / 100, c[1] * light / 100, c[2] * light / 100);
}

void Picture::Fill(const ManifestRect& r, uint16_t colour) {
    // Right and bottom are exclusive, and parts off the picture are skipped.
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); x++)
            At(x, y) = colour;
}

void Picture::Tint(const ManifestRect& r, uint16_t colour, int amount) {
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); x++)
            At(x, y) = MixColour(At(x, y), colour, amount);
}

void Picture::Outline(const ManifestRect& r, uint16_t colour) {
    const int16_t l = r.left, t = r.top, rr = static_cast<int16_t>(r.right - 1),
                  b = static_cast<int16_t>(r.bottom - 1);
    // The four one-pixel edges, inside the rectangle.
    Fill({l, t, r.right, static_cast<int16_t>(t + 1)}, colour);
    Fill({l, b, r.right, r.bottom}, colour);
    Fill({l, t, static_cast<int16_t>(l + 1), r.bottom}, colour);
    Fill({rr, t, r.right, r.bottom}, colour);
}

int FontView::Height() const {
    return (*data)[256] | (*data)[257] << 8;
}

int FontView::Width(unsigned char c) const {
    // Spaces take a third of the height whatever the table says, and Draw never draws them.
    if (c == ' ') return Height() / 3;
    return (*data)[c];
}

int FontView::TextWidth(const std::string& text) const {
    int w = 0;
    for (unsigned char c : text) w += Width(c);
    return w;
}

void FontView::Draw(Picture& p, int x, int y, const std::string& text, uint16_t colour) const {
    const int h = Height();
    for (unsigned char c : text) {
        const int w = Width(c);
        if (c != ' ' && w > 0) {
            const size_t at = 768 + size_t((*data)[256 + 2 * c] | (*data)[257 + 2 * c] << 8);
            for (int r = 0; r < h; r++)
                for (int k = 0; k < w; k++) {
                    // Shades above 16 are capped, so the byte serves as MixColour's amount.
                    const int shade = std::min<int>((*data)[at + size_t(r) * w + k], 16);
                    const int px = x + k, py = y + r;
                    if (shade == 0 || px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                    p.At(px, py) = MixColour(p.At(px, py), colour, shade);
                }
        }
        x += w;
    }
}
