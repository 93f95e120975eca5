/*
 * Places label text on a 640x480 background. FitLabel centres a picture's label in its rectangle.
 * PlaceLabels puts each zone label inside its zone, as near its wanted point as it can, where it
 * covers no rectangle already taken. A zone raster holds one zone per 2x2 pixel cell, so Bounds
 * and Inside work at that resolution and Search moves boxes in steps of two pixels. Each placed
 * box joins the taken list, so earlier labels keep their places and later ones move or shorten
 * around them.
 */
#include "tools/greybox/labels.h"

#include <algorithm>

namespace {

constexpr int screenWidth = 640, screenHeight = 480, step = 2;

// Right and bottom are exclusive: Box(10, 20, 30, 8) covers x 10-39 and y 20-27.
ManifestRect Box(int x, int y, int w, int h) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w),
            static_cast<int16_t>(y + h)};
}

// Every cell of the box (at the raster's resolution) in the zone.
bool Inside(const ZoneRaster& r, int zone, const ManifestRect& b) {
    // Samples one pixel per 2x2 cell, starting at the top left; the last check adds the
    // bottom-right pixel, which the stepped loops miss when the width or height is odd.
    for (int y = b.top; y < b.bottom; y += 2)
        for (int x = b.left; x < b.right; x += 2)
            if (r.At(x, y) != zone) return false;
    return r.At(b.right - 1, b.bottom - 1) == zone;
}

bool Free(const ManifestRect& b, const std::vector<ManifestRect>& taken) {
    if (b.left < 0 || b.top < 0 || b.right > screenWidth || b.bottom > screenHeight) return false;
    return std::none_of(taken.begin(), taken.end(),
                        [&](const ManifestRect& t) { return Overlap(b, t); });
}

// The first top-left corner of a w x h box within `area` that `fits`, searched in square
// rings outwards from centring the box on `near`.
template <typename Fits>
bool Search(const ManifestRect& area, int w, int h, ManifestPoint near, Fits fits, int* ox,
            int* oy) {
    if (w > area.right - area.left || h > area.bottom - area.top) return false;
    const int minX = area.left, maxX = area.right - w, minY = area.top, maxY = area.bottom - h;
    // The first candidate centres the box on `near`, rounded down to an even coordinate and kept
    // within the area.
    const int cx = std::clamp((near.x - w / 2) & ~1, minX & ~1, maxX),
              cy = std::clamp((near.y - h / 2) & ~1, minY & ~1, maxY);
    const int reach = std::max({cx - minX, maxX - cx, cy - minY, maxY - cy});
    // Ring r holds the offsets lying r away along x or y: for r = 2 that is (-2..2, -2), (-2, 0),
    // (2, 0) and (-2..2, 2). On the rows between, dx jumps by 2r, so only the ring's two sides are
    // tried. The rings go one step past the farthest edge.
    for (int r = 0; r <= reach + step; r += step)
        for (int dy = -r; dy <= r; dy += step)
            for (int dx = -r; dx <= r; dx += (dy == -r || dy == r) ? step : 2 * r) {
                const int x = cx + dx, y = cy + dy;
                if (x >= minX && x <= maxX && y >= minY && y <= maxY && fits(x, y)) {
                    *ox = x;
                    *oy = y;
                    return true;
                }
                if (r == 0) break;
            }
    return false;
}

// The zone's bounding box in screen pixels.
ManifestRect Bounds(const ZoneRaster& r, int zone) {
    // Starts inverted, so a zone with no cell gives a negative width and Search fails at once.
    ManifestRect b{32767, 32767, -1, -1};
    for (int hy = 0; hy < r.halfHeight; hy++)
        for (int hx = 0; hx < r.halfWidth; hx++)
            if (r.cells[size_t(hy) * r.halfWidth + hx] == zone) {
                b.left = std::min<int16_t>(b.left, int16_t(2 * hx));
                b.top = std::min<int16_t>(b.top, int16_t(2 * hy));
                b.right = std::max<int16_t>(b.right, int16_t(2 * hx + 2));
                b.bottom = std::max<int16_t>(b.bottom, int16_t(2 * hy + 2));
            }
    return b;
}

}  // namespace

FittedLabel FitLabel(const FontView& font, const FontView& smallFont, const std::string& text,
                     const ManifestRect& r) {
    // Leaves a pixel on each side. Example: a 100-pixel rectangle leaves 98; text 120 wide in
    // `font` but 90 in `smallFont` uses smallFont, 5 pixels from the left.
    const int room = r.right - r.left - 2;
    const FontView& use = font.TextWidth(text) <= room ? font : smallFont;
    std::string shown = text;
    while (shown.size() > 1 && use.TextWidth(shown) > room) shown.pop_back();
    const int w = use.TextWidth(shown), h = use.Height();
    return {&use, shown,
            Box(r.left + (r.right - r.left - w) / 2, r.top + (r.bottom - r.top - h) / 2, w, h)};
}

bool Overlap(const ManifestRect& a, const ManifestRect& b) {
    // Half-open: boxes that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<PlacedLabel> PlaceLabels(std::span<const LabelWanted> wanted,
                                     std::vector<ManifestRect> taken) {
    std::vector<PlacedLabel> placed;
    for (size_t i = 0; i < wanted.size(); i++) {
        const LabelWanted& l = wanted[i];
        const int h = l.font->Height();
        const ManifestRect area = Bounds(*l.zones, l.zone);
        bool done = false;
        // The whole label, then shorter names down to the number alone.
        for (size_t keep = l.name.size() + 1; keep-- > 0 && !done;) {
            std::string text = l.number;
            if (keep > 0) {
                std::string name = l.name.substr(0, keep);
                while (!name.empty() && name.back() == ' ') name.pop_back();
                // A shortened prefix that lost trailing spaces is skipped, because a smaller keep
                // gives the same text: for "Old Mill", keep 4 gives "Old " and is skipped, and
                // keep 3 tries "Old".
                if (name.empty() || (keep < l.name.size() && name.size() != keep)) continue;
                text += (text.empty() ? "" : " ") + name;
            }
            // Happens only when the number is empty and every prefix failed; the fallback below
            // then tries the whole name.
            if (text.empty()) break;
            const int w = l.font->TextWidth(text);
            int x, y;
            if (Search(
                    area, w, h, l.near,
                    [&](int bx, int by) {
                        const ManifestRect box = Box(bx, by, w, h);
                        return Free(box, taken) && Inside(*l.zones, l.zone, box);
                    },
                    &x, &y)) {
                placed.push_back({text, Box(x, y, w, h), i});
                taken.push_back(placed.back().box);
                done = true;
            }
        }
        if (done) continue;
        // Nowhere inside the zone: the number alone, as near as the screen allows.
        const std::string text = l.number.empty() ? l.name : l.number;
        const int w = l.font->TextWidth(text);
        int x, y;
        if (Search(
                Box(0, 0, screenWidth, screenHeight), w, h, l.near,
                [&](int bx, int by) { return Free(Box(bx, by, w, h), taken); }, &x, &y)) {
            placed.push_back({text, Box(x, y, w, h), i});
            taken.push_back(placed.back().box);
        }
    }
    return placed;
}
