/*
 * Builds sprite resources from a few shared pictures per resource. MakeSprite walks the spec's
 * frames and picks a picture for each by kind: 16-bit tags with a box and text, placed frames
 * drawn from the manifest's picture rectangles, cached silhouettes, two-index shapes, squares or
 * dissolve masks. Shared builds each distinct key's picture once and records which picture every
 * frame shows, and BuildSpriteResource joins the two. For the 8-bit kinds the first frame's key
 * carries a star, so its picture, the one given the colour table, stays apart from later frames
 * showing the same drawing.
 */
#include "tools/greybox/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "tests/support/sprite_fixture.h"
#include "tools/greybox/labels.h"

namespace {

constexpr int tagPictures = 8;  // frame n shows tag picture n mod 8
constexpr int boxWidth = 95, boxHeight = 168;

// 8-bit indices of a tag: 0 clear, 1-16 text shades, 17 the box, 18 its border.
constexpr int boxIndex = 17, borderIndex = 18;

// 8-bit indices row by row, all 0 (clear) at the start; the tag layout above gives their meanings.
struct IndexCanvas {
    int width, height;
    std::vector<uint8_t> cells;
    IndexCanvas(int w, int h) : width(w), height(h), cells(size_t(w) * h, 0) {}
};

// Recovers the font's shades as indices 1-16 by drawing the text white on a black scratch picture:
// each touched pixel's red channel is about 31 * shade / 16. Worked: shade 8 gives red near 15,
// and (15 * 16 + 15) / 31 = 8. Untouched pixels stay 0, and the rest are clamped to 1-16 so faint
// ink is never read back as clear.
void DrawShades(IndexCanvas& c, const FontView& font, int x, int y, const std::string& text) {
    Picture p(c.width, c.height, 0);
    font.Draw(p, x, y, text, 0xFFFF);
    // Full white over black gives the shade back as the blend amount.
    for (size_t i = 0; i < c.cells.size(); i++) {
        if (p.pixels[i] == 0) continue;
        const int shade = std::max(1, ((p.pixels[i] >> 11) * 16 + 15) / 31);
        c.cells[i] = static_cast<uint8_t>(std::min(shade, 16));
    }
}

// Gives text such as "5.12:3" for group 5, index 12, picture 3; snprintf cuts anything past 31
// characters.
std::string TagText(ResourceNumber n, int picture) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d:%d", ResourceGroup(n), ResourceIndex(n), picture);
    return text;
}

// The canvas is 6 wider and 4 taller than the text, with the border index on the outer ring and
// the box index inside. The text goes at (3, 2), leaving two pixels of box at the sides and one
// above and below. Ink replaces box or border wherever a shade is non-zero.
IndexCanvas TagCanvas(ResourceNumber n, int picture, const FontView& font) {
    const std::string text = TagText(n, picture);
    IndexCanvas c(font.TextWidth(text) + 6, font.Height() + 4);
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) {
            const bool edge = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
            c.cells[size_t(y) * c.width + x] = edge ? borderIndex : boxIndex;
        }
    IndexCanvas shades(c.width, c.height);
    DrawShades(shades, font, 3, 2, text);
    for (size_t i = 0; i < c.cells.size(); i++)
        if (shades.cells[i] != 0) c.cells[i] = shades.cells[i];
    return c;
}

// Where a resource's tags sit, spread over the screen by its number.
void TagPlace(ResourceNumber n, FixtureFrame& f) {
    // Multiplying by a fixed constant, wrapping at 32 bits, scatters nearby numbers, and different
    // bits of the product pick x and y. Both offsets are even: x runs from 8 to 526 and y from 8
    // to 426.
    const uint32_t h = n * 2654435761u;
    f.xOffset = static_cast<int16_t>(8 + 2 * (h % 260));
    f.yOffset = static_cast<int16_t>(8 + 2 * ((h >> 12) % 210));
}

// The colours of a tag: text shades of the resource's hue, a dark box, a bright border.
std::vector<uint16_t> TagColours(ResourceNumber n, bool highlight) {
    // Indices 1-16 blend the dark tone toward white by index / 16, so shade 16 is full white.
    // Indices above the border repeat the box-to-hue blend in 17 steps (i mod 17), so every index
    // has a colour.
    const uint16_t hue = highlight ? Rgb565(255, 240, 120) : HueColour(n);
    const uint16_t dark = Rgb565(16, 16, 24);
    std::vector<uint16_t> colours(256, 0);
    for (int i = 1; i <= 16; i++) colours[i] = MixColour(dark, 0xFFFF, i);
    colours[boxIndex] = MixColour(dark, hue, 3);
    colours[borderIndex] = hue;
    for (int i = borderIndex + 1; i < 256; i++) colours[i] = MixColour(dark, hue, i % 17);
    return colours;
}

// Cell 0 becomes pixel 0, the value the clear parts of the other 16-bit pictures use.
FixtureFrame Tag16(const IndexCanvas& c, const std::vector<uint16_t>& colours) {
    std::vector<uint16_t> px(c.cells.size());
    for (size_t i = 0; i < px.size(); i++) px[i] = c.cells[i] ? colours[c.cells[i]] : 0;
    return Direct16Frame(c.width, c.height, px);
}

// Frames showing the manifest's pictures: every picture covering the frame, in one frame
// bounding them all.
FixtureFrame PlacedFrame(const SpriteSpec& spec, const std::vector<const FramePictureSpec*>& pics,
                         int frame, const FontView& font, const FontView& smallFont,
                         const std::map<const FramePictureSpec*, const ZoneRaster*>& closeUps) {
    // The frame is the union of the covering pictures' rectangles, so pics must not be empty;
    // MakeSprite calls this only when some picture covers the frame.
    ManifestRect box = pics[0]->rect;
    for (const FramePictureSpec* p : pics) {
        box.left = std::min(box.left, p->rect.left);
        box.top = std::min(box.top, p->rect.top);
        box.right = std::max(box.right, p->rect.right);
        box.bottom = std::max(box.bottom, p->rect.bottom);
    }
    Picture pic(box.right - box.left, box.bottom - box.top, 0);
    for (const FramePictureSpec* p : pics) {
        const ManifestRect r{static_cast<int16_t>(p->rect.left - box.left),
                             static_cast<int16_t>(p->rect.top - box.top),
                             static_cast<int16_t>(p->rect.right - box.left),
                             static_cast<int16_t>(p->rect.bottom - box.top)};
        uint16_t colour =
            (p->style & fpsHighlight) ? Rgb565(255, 240, 120) : HueColour(spec.resource);
        // Dimming fades toward near-black by 14 * (frame - first) / steps sixteenths, never the
        // full 16. Worked: with first 10, last 17 and frame 13 this is 14 * 3 / 7 = 6, and the
        // last frame reaches 14. The max(1, ...) keeps a one-frame picture from dividing by zero.
        if (p->style & fpsDimming) {
            const int steps = std::max(1, p->last - p->first);
            colour = MixColour(colour, Rgb565(8, 8, 8), 14 * (frame - p->first) / steps);
        }
        // Layers go fill, outline, zone edges, then label, each over the last; later pictures in
        // pics draw over earlier ones.
        if (p->style & fpsFilled) pic.Fill(r, MixColour(Rgb565(8, 8, 16), colour, 6));
        if (p->style & fpsOutline) pic.Outline(r, colour);
        // A close-up's whole picture: its zones' edges (the window's zone map at the frame's
        // pixels, which are the window's).
        auto closeUp = closeUps.find(p);
        if (closeUp != closeUps.end()) {
            const ZoneRaster& zones = *closeUp->second;
            for (int y = r.top; y < r.bottom; y++)
                for (int x = r.left; x < r.right; x++) {
                    const int wx = x + box.left, wy = y + box.top, z = zones.At(wx, wy);
                    // A pixel is an edge when its zone is non-zero and the zone 2 pixels away (one
                    // zone cell) in any of four directions differs. At reads 0 off the map, so
                    // zones touching the map border show edges there.
                    if (z != 0 && (zones.At(wx - 2, wy) != z || zones.At(wx + 2, wy) != z ||
                                   zones.At(wx, wy - 2) != z || zones.At(wx, wy + 2) != z))
                        pic.At(x, y) = HueColour(static_cast<uint32_t>(z));
                }
        }
        if (*p->label) {
            const FittedLabel l = FitLabel(font, smallFont, p->label, r);
            // Colour 0 would match the picture's 0 background, so it is drawn as 1.
            l.font->Draw(pic, l.box.left, l.box.top, l.text, colour == 0 ? 1 : colour);
        }
    }
    FixtureFrame f = Direct16Frame(pic.width, pic.height, pic.pixels);
    f.xOffset = box.left;
    f.yOffset = box.top;
    return f;
}

// ---- Figures and their alpha sprites: a silhouette in the 95 x 168 box.

bool ComputeSilhouette(int x, int y, int pose) {
    // Pixel centres are tested against a figure on column 47.5. The head has radius 11 at row 22.
    // The body covers rows 34-109, its half width narrowing from 16 by one pixel every 12 rows.
    // Legs of half width 5 cover rows 110-165, set 6, 12 or 3 either side for poses 0, 1 and 2.
    // Pose 1 slants the left leg out by 0.12 per row, and pose 2 slants the right leg.
    const double cx = 47.5;
    const double hx = x + 0.5 - cx, hy = y + 0.5 - 22;
    if (hx * hx + hy * hy <= 11 * 11) return true;                                           // head
    if (y >= 34 && y < 110 && std::fabs(x + 0.5 - cx) <= 16 - (y - 34) / 12.0) return true;  // body
    if (y >= 110 && y < 166) {  // legs, apart by the pose
        const double spread = pose == 0 ? 6 : pose == 1 ? 12 : 3;
        const double lx = cx - spread - (y - 110) * (pose == 1 ? 0.12 : 0.0);
        const double rx = cx + spread + (y - 110) * (pose == 2 ? 0.12 : 0.0);
        return std::fabs(x + 0.5 - lx) <= 5 || std::fabs(x + 0.5 - rx) <= 5;
    }
    return false;
}

// The three poses' silhouettes, made once.
bool InSilhouette(int x, int y, int pose) {
    // Computed on the first call and kept afterwards; pose must be 0-2 to index it.
    static const std::vector<std::vector<bool>> poses = [] {
        std::vector<std::vector<bool>> all(3, std::vector<bool>(boxWidth * boxHeight));
        for (int p = 0; p < 3; p++)
            for (int yy = 0; yy < boxHeight; yy++)
                for (int xx = 0; xx < boxWidth; xx++)
                    all[p][yy * boxWidth + xx] = ComputeSilhouette(xx, yy, p);
        return all;
    }();
    // Points off the box count as outside, so MakeSilhouette's edge test treats the box sides as
    // outside.
    if (x < 0 || y < 0 || x >= boxWidth || y >= boxHeight) return false;
    return poses[pose][y * boxWidth + x];
}

// A mark on the head pointing along the facing (0-11, twelve steps round).
bool InFacingMark(int x, int y, int facing) {
    if (facing < 0) return false;
    // Facing counts 30-degree steps clockwise on screen from straight up, so facing 3 points
    // right. The mark is a trail of 3 x 3 squares at radii 4-10 from (47, 22).
    const double angle = facing * 3.14159265358979 / 6;
    const double s = std::sin(angle), c = std::cos(angle);
    for (int r = 4; r <= 10; r++) {
        const int mx = static_cast<int>(std::lround(47 + r * s));
        const int my = static_cast<int>(std::lround(22 - r * c));
        if (std::abs(mx - x) <= 1 && std::abs(my - y) <= 1) return true;
    }
    return false;
}

FixtureFrame MakeSilhouette(int pose, int facing, bool alpha) {
    // Tight bounds, so the frame holds only the figure and its offsets restore its place in the
    // box.
    int left = boxWidth, right = 0, top = boxHeight, bottom = 0;
    for (int y = 0; y < boxHeight; y++)
        for (int x = 0; x < boxWidth; x++)
            if (InSilhouette(x, y, pose)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    FixtureRows rows;
    for (int y = top; y < bottom; y++) {
        std::vector<int> row;
        for (int x = left; x < right; x++) {
            if (!InSilhouette(x, y, pose)) {
                row.push_back(-1);
                continue;
            }
            // Only the left and right neighbours decide the edge, so edges run down the sides.
            const bool edge = !InSilhouette(x - 1, y, pose) || !InSilhouette(x + 1, y, pose);
            // In the plain kind the index is 40, plus up to 59 down the box, plus 80 on an edge.
            // Its most is 179, so it never meets 200, the facing mark. Worked: row 84 gives 40 +
            // 84 * 60 / 168 = 70 inside and 150 on an edge.
            if (alpha)
                row.push_back(edge ? 12 : 0);  // opaque inside, a soft edge
            else
                row.push_back(
                    InFacingMark(x, y, facing) ? 200 : 40 + (y * 60) / boxHeight + (edge ? 80 : 0));
        }
        rows.push_back(std::move(row));
    }
    FixtureFrame f = D0Frame(right - left, bottom - top, rows);
    f.xOffset = static_cast<int16_t>(left);
    f.yOffset = static_cast<int16_t>(top);
    return f;
}

// The silhouettes are shared by every figure set: made once per pose, facing and kind; a
// first frame gets its resource's colour table in front of its runs.
FixtureFrame SilhouetteFrame(int pose, int facing, bool alpha, const std::vector<uint16_t>& table) {
    // The cache keeps table-free frames; only the returned copy gets the table.
    static std::map<std::tuple<int, int, bool>, FixtureFrame> made;
    auto key = std::make_tuple(pose, facing, alpha);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, MakeSilhouette(pose, facing, alpha)).first;
    FixtureFrame f = it->second;
    if (!table.empty()) {
        // The table's 16-bit entries, two bytes each in machine byte order, go before the frame's
        // bytes, so 256 entries add 512.
        f.data = -1;
        std::vector<uint8_t> bytes(table.size() * 2);
        std::memcpy(bytes.data(), table.data(), bytes.size());
        f.bytes.insert(f.bytes.begin(), bytes.begin(), bytes.end());
    }
    return f;
}

// A small alpha square (alpha sprites that are not figures'), in the 0xD0 coding.
FixtureFrame AlphaSquare(int picture, const std::vector<uint16_t>& table) {
    // One value, picture mod 32, fills the whole square.
    FixtureRows rows(24, std::vector<int>(24, picture % 32));
    return D0Frame(24, 24, rows, table);
}

// Mask frames over the 96 x 168 box: more of the box set with each frame.
FixtureFrame DissolveMask(int step, int steps) {
    // Hashing its position gives each pixel a fixed value from 0 to steps, and the pixel is set
    // when that value is below step. Because the values are fixed, a pixel once set stays set as
    // step rises. Worked: with steps 4, step 2 sets the pixels valued 0 or 1, and step 0 sets
    // none.
    std::vector<std::string> rows(boxHeight, std::string(96, '.'));
    for (int y = 0; y < boxHeight; y++)
        for (int x = 0; x < 96; x++)
            if (static_cast<int>(((x * 7 + y * 13) * 2654435761u >> 8) % uint32_t(steps + 1)) <
                step)
                rows[y][x] = '#';
    return MaskFrame(rows);
}

// ---- Two-index shapes: a body in index 2 with an edge of index 1, for tinted drawing.

constexpr int shapeWidth = 229, shapeHeight = 233, shapeCentreX = 114, shapeCentreY = 116;

// Inside the shape: a triangle pointing up or down (sides 200), or a circle (radius 78).
bool InShape(int shape, double x, double y) {
    const double dx = x - shapeCentreX, dy = y - shapeCentreY;
    if (shape == 2) return dx * dx + dy * dy <= 78.0 * 78.0;
    const double h = 173.2;  // the height of a side-200 triangle
    // The apex lies two thirds of the height from the centre, and the half width grows to 100 at
    // the base, for sides of 200. Shape 0 points up; any value but 0 or 2 points down.
    const double t = shape == 0 ? dy + h * 2 / 3 : h * 2 / 3 - dy;  // from the apex down
    return t >= 0 && t <= h && std::fabs(dx) <= t * 100 / h;
}

FixtureFrame TwoIndexShape(int shape, const std::vector<uint16_t>& colours) {
    std::vector<uint8_t> cells(size_t(shapeWidth) * shapeHeight, 0);
    for (int y = 0; y < shapeHeight; y++)
        for (int x = 0; x < shapeWidth; x++) {
            if (!InShape(shape, x + 0.5, y + 0.5)) continue;
            // The test samples 3 pixels out from the centre in four directions, so index 1 forms a
            // band about 3 pixels wide.
            const bool edge =
                !InShape(shape, x - 2.5, y + 0.5) || !InShape(shape, x + 3.5, y + 0.5) ||
                !InShape(shape, x + 0.5, y - 2.5) || !InShape(shape, x + 0.5, y + 3.5);
            cells[size_t(y) * shapeWidth + x] = edge ? 1 : 2;
        }
    return PalettedFrame(shapeWidth, shapeHeight, cells, dmTransparent, colours);
}

std::vector<uint16_t> FigureTable(ResourceNumber n) {
    std::vector<uint16_t> t(256, 0);
    const uint16_t hue = HueColour(n);
    // Index i blends toward the hue by 4 + i mod 12 sixteenths; i = 70 gives 14 / 16. Index 200,
    // the facing mark, is white, and index 0 stays 0.
    for (int i = 1; i < 256; i++) t[i] = MixColour(Rgb565(20, 20, 28), hue, 4 + i % 12);
    t[200] = Rgb565(255, 255, 255);
    return t;
}

// Which of the few pictures a frame shows, and the pictures.
struct Shared {
    // Each Use adds one frameOf entry, so a caller calls it once per frame, in order. make runs
    // only for an unseen key, and a repeated key reuses its picture.
    std::vector<FixtureFrame> pictures;
    std::vector<int> frameOf;
    std::map<std::string, int> byKey;
    template <typename Make>
    void Use(const std::string& key, Make make) {
        auto [it, added] = byKey.emplace(key, static_cast<int>(pictures.size()));
        if (added) pictures.push_back(make());
        frameOf.push_back(it->second);
    }
};

// A key naming a shared picture: a letter, a number and whether it is the first frame's.
std::string Key(char kind, int value, bool first = false) {
    // Key('t', 3, true) gives "t3*".
    char text[32];
    std::snprintf(text, sizeof text, "%c%d%s", kind, value, first ? "*" : "");
    return text;
}

int FigurePose(const SpriteSpec& spec, int frame) {
    // Later frames alternate by absolute number: frames 8-11 get pose 1 and frames 12-15 get pose
    // 2.
    if (frame == spec.first) return 0;
    return 1 + (frame / 4) % 2;
}

}  // namespace

std::vector<uint8_t> MakeSprite(
    const SpriteSpec& spec, const FontView& tagFont, const FontView& labelFont,
    const std::map<const FramePictureSpec*, const ZoneRaster*>& closeUps) {
    Shared s;
    const ResourceNumber n = spec.resource;
    const std::vector<uint16_t> table =
        spec.kind == mskFigure || spec.kind == mskAlpha ? FigureTable(n) : TagColours(n, false);
    for (int frame = spec.first; frame <= spec.last; frame++) {
        const bool first = frame == spec.first;
        // The first frame of an 8-bit resource carries its colour table: a picture of its own.
        switch (spec.kind) {
            case mskTag: {
                std::vector<const FramePictureSpec*> pics;
                std::string key;
                for (const FramePictureSpec& p : spec.pictures)
                    if (frame >= p.first && frame <= p.last) {
                        pics.push_back(&p);
                        // Covering pictures are named by position and dimming ones by step, so
                        // matching frames share a drawing. Worked: pictures 0 and 2 on frame 7,
                        // with 2 dimming from 5, give "p0p2d2".
                        key += Key('p', static_cast<int>(&p - spec.pictures.data()));
                        if (p.style & fpsDimming) key += Key('d', frame - p.first);
                    }
                if (!pics.empty()) {
                    s.Use(key, [&] {
                        return PlacedFrame(spec, pics, frame, labelFont, tagFont, closeUps);
                    });
                    break;
                }
                // A frame between placed pictures: its tag at the point the code draws it.
                const bool placed = !spec.pictures.empty();
                const int picture = frame % tagPictures;
                s.Use(Key(placed ? 'o' : 't', picture), [&] {
                    FixtureFrame f = Tag16(TagCanvas(n, picture, tagFont), TagColours(n, false));
                    if (!placed) TagPlace(n, f);
                    return f;
                });
                break;
            }
            case mskPaletted:
            case mskRunCoded: {
                const int picture = frame % tagPictures;
                s.Use(Key('t', picture, first), [&] {
                    const IndexCanvas c = TagCanvas(n, picture, tagFont);
                    const std::vector<uint16_t> colours = first ? table : std::vector<uint16_t>{};
                    FixtureFrame f;
                    if (spec.kind == mskPaletted) {
                        f = PalettedFrame(c.width, c.height, c.cells, dmTransparent, colours);
                    } else {
                        FixtureRows rows(c.height);
                        for (int y = 0; y < c.height; y++)
                            for (int x = 0; x < c.width; x++) {
                                const int v = c.cells[size_t(y) * c.width + x];
                                // Clear cells become -1, as in the silhouette rows.
                                rows[y].push_back(v == 0 ? -1 : v);
                            }
                        f = FaFrame(c.width, c.height, rows, colours);
                    }
                    TagPlace(n, f);
                    return f;
                });
                break;
            }
            case mskFigure:
            case mskAlpha: {
                const bool alpha = spec.kind == mskAlpha;
                const std::vector<uint16_t> colours = first ? table : std::vector<uint16_t>{};
                // Alpha sprites without a facing become squares; the rest become silhouettes posed
                // by FigurePose.
                if (spec.facing < 0 && alpha) {
                    const int picture = frame % tagPictures;
                    s.Use(Key('a', picture, first), [&] { return AlphaSquare(picture, colours); });
                    break;
                }
                const int pose = FigurePose(spec, frame);
                s.Use(Key('f', pose, first),
                      [&] { return SilhouetteFrame(pose, spec.facing, alpha, colours); });
                break;
            }
            case mskTwoIndex: {
                // Shape 0 covers frames 0-9, shape 1 covers 10-19 and shape 2 covers 20-29, then
                // the cycle repeats.
                const int shape = (frame / 10) % 3;
                s.Use(Key('s', shape, first), [&] {
                    return TwoIndexShape(shape, first ? table : std::vector<uint16_t>{});
                });
                break;
            }
            case mskMask:
                // Each mask frame has its own key; step starts at 0 on the first frame.
                s.Use(Key('m', frame),
                      [&] { return DissolveMask(frame - spec.first, spec.last - spec.first + 1); });
                break;
        }
    }
    return BuildSpriteResource(spec.first, s.pictures, s.frameOf);
}
