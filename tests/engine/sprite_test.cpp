/*
 * Tests how sprite frames are found in a resource block and drawn. Each test builds a resource
 * with the fixture helpers, copies it into a Block of exactly its length, and looks up frames by
 * number. Before drawing it creates a FixtureScreen and passes ScreenSurface() to the drawer, then
 * reads the pixels back from that screen. The pixel format globals are shared by all tests, so the
 * fixture resets them around each one. The last two tests go through the resource cache instead of
 * a Block, using numbers that ResourceTest installs.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/sprite_draw.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/sprite_fixture.h"

namespace {

// A resource block of exactly its size, so the sanitizer sees any read past it.
struct Block {
    // Owns the copy that FindSpriteFrame reads.
    std::unique_ptr<uint8_t[]> bytes;
    // The length of the data, not of the allocation. It is 0 for an empty resource even though one
    // byte is allocated.
    uint32_t size;
    explicit Block(const std::vector<uint8_t>& data)
        : bytes(new uint8_t[data.size() + (data.empty() ? 1 : 0)]),
          size(static_cast<uint32_t>(data.size())) {
        if (!data.empty()) memcpy(bytes.get(), data.data(), data.size());
    }
    // Passes the recorded size, so the lookup is bounded by the data length rather than by the
    // extra byte.
    SpriteFrame Frame(int number) { return FindSpriteFrame(bytes.get(), size, number); }
};

const uint16_t kWhite = 0xFFFF;

class SpriteTest : public ::testing::Test {
protected:
    // pixelFormat555 and convert555 are globals that later tests set. Clearing them before and
    // after each test keeps one test's 565/555 choice from reaching the next.
    void SetUp() override { pixelFormat555 = convert555 = 0; }
    void TearDown() override { pixelFormat555 = convert555 = 0; }
};

TEST_F(SpriteTest, FindsFramesAndTheirColourTables) {
    std::vector<uint16_t> own = GreyColourTable();
    Block b(BuildSpriteResource(
        3, {PalettedFrame(2, 1, {1, 2}, dmTransparent, own), PalettedFrame(2, 1, {3, 4}, dmPlain),
            Direct16Frame(1, 1, {0x1234}), MaskFrame({"#......."})}));
    // The first frame number is 3, so frames are 3 to 6. Numbers below or above that range give no
    // header. 65539 is 3 plus 65536, so a number that only matches in its low 16 bits must not
    // find frame 3.
    for (int n : {2, 7, -1, 65536 + 3}) EXPECT_EQ(b.Frame(n).header, nullptr) << n;

    SpriteFrame first = b.Frame(3);
    ASSERT_NE(first.header, nullptr);
    EXPECT_TRUE(first.drawable);
    // A frame that carries its own colour table is its own colour owner.
    EXPECT_EQ(first.colourOwner, first.header);
    EXPECT_EQ(first.colours[5], own[5]);
    EXPECT_EQ(first.pixels[1], 2);

    SpriteFrame second = b.Frame(4);
    EXPECT_EQ(second.colours, first.colours);  // no table of its own: the first frame's
    EXPECT_EQ(second.colourOwner, first.header);
    EXPECT_EQ(second.pixels[0], 3);

    // A direct 16-bit frame has no table, and its pixels are read as 16-bit values.
    SpriteFrame direct = b.Frame(5);
    EXPECT_EQ(direct.colours, nullptr);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(direct.pixels)[0], 0x1234);
    // A mask frame also counts as drawable.
    EXPECT_TRUE(b.Frame(6).drawable);
}

TEST_F(SpriteTest, FrameNumbersMayShareOnePicture) {
    // The list {0, 1, 0, 0} maps frame numbers 10 to 13 onto pictures 0, 1, 0 and 0. Number 14
    // lies past the list.
    Block b(BuildSpriteResource(
        10, {Direct16Frame(1, 1, {0x1111}), Direct16Frame(2, 1, {0x2222, 0x2222})}, {0, 1, 0, 0}));
    ASSERT_NE(b.Frame(13).header, nullptr);
    EXPECT_EQ(b.Frame(14).header, nullptr);
    EXPECT_EQ(b.Frame(10).header, b.Frame(12).header);
    EXPECT_EQ(b.Frame(10).header, b.Frame(13).header);
    EXPECT_EQ(b.Frame(11).header->width, 2);
    // The map names picture 1 when only one picture exists, which the fixture refuses.
    EXPECT_THROW(BuildSpriteResource(0, {Direct16Frame(1, 1, {1})}, {0, 1}), std::invalid_argument);
}

TEST_F(SpriteTest, RefusesFramesThatDoNotFitTheirBlock) {
    std::vector<uint8_t> two = BuildSpriteResource(1, {Direct16Frame(2, 2, {1, 2, 3, 4})});
    std::vector<uint8_t> shortData(two.begin(), two.end() - 2);
    // The header-cut case stops one byte short of 8 + 16, and the table-cut case keeps 8 + 16 +
    // 100. Both assume an 8-byte start and a 16-byte frame header.
    std::vector<uint8_t> shortHeader(two.begin(), two.begin() + 8 + 15);
    std::vector<uint8_t> shortTable(two.begin(), two.begin() + 6);
    std::vector<uint8_t> ownTable =
        BuildSpriteResource(1, {PalettedFrame(1, 1, {1}, dmPlain, GreyColourTable())});
    ownTable.resize(8 + 16 + 100);
    std::vector<uint8_t> noOwner =
        BuildSpriteResource(1, {PalettedFrame(1, 1, {1}, dmPlain), PalettedFrame(1, 1, {1}, 0)});
    std::vector<uint8_t> odd = two;
    odd[4] = 9;  // the 16-bit frame one byte on: its last pixel runs past the block
    // A frame of width 0 is found but has nothing to draw.
    std::vector<uint8_t> emptyFrame = BuildSpriteResource(1, {Direct16Frame(0, 3, {})});

    struct Case {
        const char* what;
        std::vector<uint8_t>& data;
        bool found, drawable;
    } cases[] = {
        {"whole", two, true, true},
        {"pixels cut", shortData, true, false},
        {"header cut", shortHeader, false, false},
        {"offsets cut", shortTable, false, false},
        {"own table cut", ownTable, true, false},
        {"odd offset, a byte short", odd, true, false},
        {"no size", emptyFrame, true, false},
    };
    // A found but undrawable frame must come back without colours, and every drawer must leave the
    // screen alone.
    for (const Case& c : cases) {
        Block b(c.data);
        SpriteFrame f = b.Frame(1);
        EXPECT_EQ(f.header != nullptr, c.found) << c.what;
        EXPECT_EQ(f.drawable, c.drawable) << c.what;
        if (f.header != nullptr && !c.drawable) {
            EXPECT_EQ(f.colours, nullptr) << c.what;
        }
        FixtureScreen s(8, 8, 0x5555);
        DrawDirectFrame(f, ScreenSurface(), 0, 0, 8);
        DrawOpaqueRows(f, ScreenSurface(), 0, 0, 8);
        DrawDoubled(f, ScreenSurface(), 0, 0, 8);
        // Each whole 2 by 2 frame is drawn at (0, 0) three times. The direct and opaque draws
        // cover 2 by 2, which the doubled 4 by 4 draw includes, so 16 pixels change in all.
        EXPECT_EQ(s.CountNot(0x5555), c.drawable ? 4 * 4 : 0) << c.what;  // doubled: 4 x 4
    }
    Block b(noOwner);
    // The second frame has no table of its own, and the first has none to lend.
    EXPECT_EQ(b.Frame(2).colours, nullptr);  // first frame has no table: "no palette"
}

TEST_F(SpriteTest, FaRowsSkipAndDrawByCode) {
    FixtureFrame f;
    f.flags = sfPaletted | dmRunCoded;
    f.width = 8;
    f.height = 2;
    f.bytes = {0xFA, 3, 6, 7, 5, 4, /* row 2 */ 6, 5, 7};
    Block b(BuildSpriteResource(0, {f}));
    std::vector<uint16_t> colours = GreyColourTable();
    FixtureScreen s(8, 2, 0x5555);
    // The expected result: row 0 gets colours 1 and 2 at x = 2 and 3, row 1 gets colour 1 at x =
    // 0, and every other pixel keeps the background.
    EXPECT_TRUE(DrawRleFrame(b.Frame(0), ScreenSurface(), 0, 0, 2, colours.data()));
    const uint16_t row0[8] = {0x5555, 0x5555, colours[1], colours[2],
                              0x5555, 0x5555, 0x5555,     0x5555};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(x, 0), row0[x]) << x;
    EXPECT_EQ(s.At(0, 1), colours[1]);
    EXPECT_EQ(s.CountNot(0x5555), 3);

    // Round trip through the fixture's encoder, long skips included.
    FixtureRows rows = {{-1, -1, -1, -1, -1, -1, -1, 250}, {7, -1, -1, -1, -1, -1, 9, 1}};
    // FaFrame encodes the rows. A -1 entry is a pixel to skip, and the run of seven -1 entries in
    // row 0 exercises a long skip.
    Block coded(BuildSpriteResource(0, {FaFrame(8, 2, rows)}));
    FixtureScreen t(8, 2, 0x5555);
    DrawRleFrame(coded.Frame(0), ScreenSurface(), 0, 0, 2, colours.data());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Skipped pixels keep the 0x5555 background. Every other pixel shows the colour at its
            // index.
            uint16_t want = rows[y][x] < 0 ? 0x5555 : colours[rows[y][x]];
            EXPECT_EQ(t.At(x, y), want) << x << "," << y;
        }
    }
}

TEST_F(SpriteTest, D0ValuesDecodeAtTheFrameOffsets) {
    FixtureFrame f;
    f.flags = sfPaletted | dmRunCoded;
    f.width = 3;
    f.height = 1;
    f.xOffset = 1;
    f.yOffset = 1;
    f.bytes = {0xD0, 0x2F, 0x30, 0x31};
    Block b(BuildSpriteResource(0, {f}));
    // The buffer is pre-filled with 0xEE so cells the decoder does not touch stay visible. It is
    // passed as 5 columns by 3 rows.
    uint8_t buffer[3][5];
    memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(DecodeFrameIndicesFrom(b.Frame(0), &buffer[0][0], 5, 3), alphaDrawn);
    // The 3-wide frame with offsets (1, 1) writes into row 1 only. Columns 2 and 3 get 0 and 1,
    // columns 1 and 4 stay 0xEE, and row 0 is left untouched.
    const uint8_t row1[5] = {0xEE, 0xEE, 0, 1, 0xEE};
    EXPECT_EQ(memcmp(buffer[1], row1, 5), 0);
    EXPECT_EQ(buffer[0][2], 0xEE);
}

TEST_F(SpriteTest, AlphaAndFigureFramesAreChecked) {
    FixtureFrame notD0 = D0Frame(2, 1, {{1, 2}});
    notD0.bytes[0] = 0xFA;
    Block b(BuildSpriteResource(1, {D0Frame(2, 1, {{1, 2}}), D0Frame(0, 1, {}),
                                    PalettedFrame(2, 1, {1, 2}, dmTransparent), notD0}));
    struct Case {
        int frame, result;
    } cases[] = {{1, alphaDrawn},
                 {2, alphaEmpty},
                 {3, alphaNotRunCoded},
                 {4, alphaNotD0},
                 {5, alphaOutsideResource}};
    for (const Case& c : cases) EXPECT_EQ(CheckD0Frame(b.Frame(c.frame)), c.result) << c.frame;

    // An unusable alpha frame draws nothing.
    std::vector<uint16_t> colours = FlatColourTable(0x1234);
    Block sprite(BuildSpriteResource(1, {FaFrame(2, 1, {{1, 1}})}));
    FixtureScreen s(4, 4, kWhite);
    // Frame 3 used as the alpha frame is refused before any pixel is written.
    EXPECT_EQ(DrawRleWithAlphaFrame(sprite.Frame(1), b.Frame(3), ScreenSurface(), 0, 0, 1,
                                    colours.data()),
              alphaNotRunCoded);
    EXPECT_EQ(s.CountNot(kWhite), 0);
}

TEST_F(SpriteTest, AlphaAddsBackTheScreen) {
    struct Case {
        int is555;
        uint16_t colour, screen;
        int alpha;
        uint16_t result;
    } cases[] = {
        {0, 0x0000, 0xFFFF, 31, (30 << 11) | (61 << 5) | 30},
        {0, 0xF800, 0xFFFF, 31, 0xF800},  // brightest channel 31: nothing added
        {0, 0x0000, 0xFFFF, 5, (4 << 11) | (9 << 5) | 4},
        {0, 0x4208, 0xFFFF, 31, (30 << 11) | (61 << 5) | 30},  // alpha limited to 31 - 8
        {0, 0x1234, 0xFFFF, 0, 0x1234},
        {1, 0x0000, 0x7FFF, 31, (30 << 10) | (30 << 5) | 30},
        {1, 0x03E0, 0x7FFF, 31, 0x03E0},
    };
    for (const Case& c : cases) {
        // The global decides whether the blend packs 5-5-5 or 5-6-5.
        pixelFormat555 = c.is555;
        EXPECT_EQ(BlendAlphaPixel(c.colour, c.screen, c.alpha), c.result)
            << std::hex << c.colour << " a " << std::dec << c.alpha;
    }
}

TEST_F(SpriteTest, AlphaRowsLineUpByTheFrameOffsets) {
    FixtureFrame sprite = FaFrame(4, 1, {{1, 1, 1, 1}});
    sprite.xOffset = 1;
    sprite.yOffset = 2;
    FixtureFrame alpha = D0Frame(
        6, 3, {{10, 10, 10, 10, 10, 10}, {20, 20, 20, 20, 20, 20}, {-1, -1, 31, 5, -1, -1}});
    Block b(BuildSpriteResource(1, {sprite, alpha}));
    std::vector<uint16_t> colours = FlatColourTable(0x0000);
    FixtureScreen s(4, 1, kWhite);
    EXPECT_EQ(
        DrawRleWithAlphaFrame(b.Frame(1), b.Frame(2), ScreenSurface(), 0, 0, 1, colours.data()),
        alphaDrawn);
    // Columns meeting -1 show the plain black colour. Columns meeting 31 and 5 show black plus the
    // white screen blended at those alphas.
    EXPECT_EQ(s.At(0, 0), 0x0000);
    EXPECT_EQ(s.At(1, 0), (30 << 11) | (61 << 5) | 30);
    EXPECT_EQ(s.At(2, 0), (4 << 11) | (9 << 5) | 4);
    EXPECT_EQ(s.At(3, 0), 0x0000);
}

TEST_F(SpriteTest, TintedFramesByKind) {
    Block b(BuildSpriteResource(1, {PalettedFrame(4, 1, {0, 1, 2, 3}, dmTransparent)}));
    struct Case {
        int mode;
        uint16_t c1, c2;
        uint16_t index1, index2;
    } cases[] = {
        {1, 0xF800, 0x0000, 0xFFFF, 0x07FF},
        {0, 0x0000, 0xFFFF, 0xFFFF, 0x0000},
        {4, 0x1111, 0x2222, 0x2222, 0x2222},
        {3, 0x001F, 0x0000, 0xFFFF, 0xFFE0},
    };
    for (const Case& c : cases) {
        FixtureScreen s(4, 1, kWhite);
        int32_t kind;
        uint16_t mask;
        // TintForMode turns a mode number into the kind and mask that DrawTintedFrame takes. For
        // every mode, columns 0 and 3 are expected to keep the background.
        TintForMode(c.mode, &kind, &mask);
        DrawTintedFrame(b.Frame(1), ScreenSurface(), 0, 0, 1, c.c1, c.c2, kind, mask);
        EXPECT_EQ(s.At(0, 0), kWhite) << c.mode;
        EXPECT_EQ(s.At(1, 0), c.index1) << c.mode;
        EXPECT_EQ(s.At(2, 0), c.index2) << c.mode;
        EXPECT_EQ(s.At(3, 0), kWhite) << c.mode;
    }
    pixelFormat555 = 1;
    int32_t kind;
    uint16_t mask;
    TintForMode(2, &kind, &mask);
    // In 555 format mode 2 yields this mask.
    EXPECT_EQ(mask, 0x7C1F);
}

TEST_F(SpriteTest, DoubledFramesUpTo320Wide) {
    Block small(BuildSpriteResource(1, {Direct16Frame(2, 1, {0x0001, 0x0002})}));
    FixtureScreen s(8, 4, kWhite);
    // Each pixel becomes a 2 by 2 block. The 2-wide frame at (1, 1) covers columns 1 to 4 of rows
    // 1 and 2, which is 8 pixels.
    DrawDoubled(small.Frame(1), ScreenSurface(), 1, 1, 1);
    const uint16_t row[8] = {kWhite, 1, 1, 2, 2, kWhite, kWhite, kWhite};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(s.At(x, 1), row[x]);
        EXPECT_EQ(s.At(x, 2), row[x]);
    }
    EXPECT_EQ(s.CountNot(kWhite), 8);

    for (int width : {320, 321}) {
        Block wide(
            BuildSpriteResource(1, {Direct16Frame(width, 1, std::vector<uint16_t>(width, 7))}));
        FixtureScreen t(640, 2, kWhite);
        DrawDoubled(wide.Frame(1), ScreenSurface(), 0, 0, 1);
        // A width of 320 doubles to 640 by 2, or 1280 pixels. A width of 321 draws nothing, so 320
        // is the widest frame accepted.
        EXPECT_EQ(t.CountNot(kWhite), width == 320 ? 1280 : 0) << width;
    }
}

TEST_F(SpriteTest, MaskFramesWorkOnWholeByteGroups) {
    Block b(BuildSpriteResource(
        1, {MaskFrame({"########################", "#......................#"})}));
    SpriteFrame mask = b.Frame(1);
    {
        FixtureScreen s(32, 4, 0x1111, 0x2222);
        s.record.x1 = 0;
        s.record.y1 = 1;
        // The mask sits at (0, 1), so mask row 0 lies on screen row 1. Columns 3 to 10 are widened
        // to the whole 8-pixel groups they touch, columns 0 to 15. Row 2 restores only column 0,
        // where the second mask row is set, which gives 17 pixels.
        RestoreBackgroundThroughMask(mask, 3, 1, 10, 2);
        int restored = 0;
        for (int x = 0; x < 32; ++x) restored += s.At(x, 1) == 0x2222;
        EXPECT_EQ(restored, 16);  // columns 0..15 of the first mask row
        EXPECT_EQ(s.At(15, 1), 0x2222);
        EXPECT_EQ(s.At(16, 1), 0x1111);
        EXPECT_EQ(s.At(0, 2), 0x2222);
        EXPECT_EQ(s.At(15, 2), 0x1111);
        EXPECT_EQ(s.CountNot(0x1111), 17);
    }
    {
        FixtureScreen s(32, 4, 0x1111, 0x2222);
        s.record.x1 = 8;
        s.record.y1 = 0;
        // Mask row 0 fills columns 8 to 31 with 0, and row 1 fills only its two ends, 8 and 31.
        // That makes 24 + 2 = 26 pixels.
        DrawMaskFrame(mask, 8, 0, 31, 3);
        EXPECT_EQ(s.At(7, 0), 0x1111);
        EXPECT_EQ(s.At(8, 0), 0);
        EXPECT_EQ(s.At(31, 0), 0);
        EXPECT_EQ(s.At(8, 1), 0);
        EXPECT_EQ(s.At(31, 1), 0);
        EXPECT_EQ(s.CountNot(0x1111), 26);
        RestoreBackgroundThroughMask(mask, 10, 0, 9, 3);  // left > right: nothing
        EXPECT_EQ(s.CountNot(0x1111), 26);
    }
    {  // Partly off the screen: only the pixels on it change.
        FixtureScreen s(16, 2, 0x1111, 0x2222);
        s.record.x1 = -8;
        s.record.y1 = -1;
        // Mask row 0 falls on screen row -1. Row 1 has bits only at mask columns 0 and 23, which
        // land on screen columns -8 and 15, so only (15, 0) is restored.
        RestoreBackgroundThroughMask(mask, -8, -1, 20, 5);
        EXPECT_EQ(s.At(0, 0), 0x1111);
        EXPECT_EQ(s.At(14, 0), 0x1111);
        EXPECT_EQ(s.At(15, 0), 0x2222);
        EXPECT_EQ(s.CountNot(0x1111), 1);
    }
}

TEST_F(SpriteTest, CroppedFramesDrawTheirLeftColumns) {
    std::vector<uint16_t> colours = GreyColourTable();
    Block b(BuildSpriteResource(
        1, {PalettedFrame(4, 2, {1, 2, 0, 4, 5, 6, 7, 8}, dmTransparent, colours),
            Direct16Frame(4, 2, {1, 2, 0, 4, 5, 6, 7, 8})}));
    for (int visible : {-1, 0, 1, 3, 4, 9}) {
        FixtureScreen s(4, 2, kWhite);
        DrawPalettedCropped(b.Frame(1), ScreenSurface(), 0, 0, 2, visible, colours.data());
        // Crop widths outside 0 to 4 are expected to act as 0 or 4 columns.
        int shown = std::clamp(visible, 0, 4);
        int drawn = 2 * shown - (shown >= 3 ? 1 : 0);  // index 0 at (2, 0) is transparent
        EXPECT_EQ(s.CountNot(kWhite), drawn) << visible;
        if (shown >= 1) {
            EXPECT_EQ(s.At(0, 1), colours[5]);
        }

        FixtureScreen t(4, 2, kWhite);
        DrawDirectCropped(b.Frame(2), ScreenSurface(), 0, 0, 2, visible);
        // The direct frame's 0 pixel at (2, 0) is expected to be skipped just like palette index
        // 0.
        EXPECT_EQ(t.CountNot(kWhite), drawn) << visible;
    }
}

// Every drawer, used on one frame each.
struct Drawer {
    const char* name;
    // The frame number in AllKindsResource that this drawer is given.
    int frame;
    // Takes the frame, the alpha frame, the position and the number of rows.
    std::function<void(const SpriteFrame&, const SpriteFrame& alpha, int x, int y, int rows)> draw;
};

std::vector<uint16_t>& Colours() {
    // One table is shared by the paletted frame's own table and the drawers' colour argument, so
    // both use the same colours.
    static std::vector<uint16_t> colours = GreyColourTable();
    return colours;
}

// Each drawer gets fixed extra arguments: a crop of 5 columns for direct frames and 4 for paletted
// frames, and a masked tint with mask 0x07FF.
std::vector<Drawer> Drawers() {
    const uint16_t* c = Colours().data();
    return {
        {"direct", 1,
         [](auto& f, auto&, int x, int y, int n) { DrawDirectFrame(f, ScreenSurface(), x, y, n); }},
        {"opaque", 2,
         [](auto& f, auto&, int x, int y, int n) { DrawOpaqueRows(f, ScreenSurface(), x, y, n); }},
        {"direct cropped", 1,
         [](auto& f, auto&, int x, int y, int n) {
             DrawDirectCropped(f, ScreenSurface(), x, y, n, 5);
         }},
        {"paletted", 3,
         [c](auto& f, auto&, int x, int y, int n) {
             DrawPalettedFrame(f, ScreenSurface(), x, y, n, c, false);
         }},
        {"paletted cropped", 3,
         [c](auto& f, auto&, int x, int y, int n) {
             DrawPalettedCropped(f, ScreenSurface(), x, y, n, 4, c);
         }},
        {"runs", 4,
         [c](auto& f, auto&, int x, int y, int n) {
             DrawRleFrame(f, ScreenSurface(), x, y, n, c);
         }},
        {"runs with alpha", 4,
         [c](auto& f, auto& a, int x, int y, int n) {
             DrawRleWithAlphaFrame(f, a, ScreenSurface(), x, y, n, c);
         }},
        {"tinted", 3,
         [](auto& f, auto&, int x, int y, int n) {
             DrawTintedFrame(f, ScreenSurface(), x, y, n, 0x1234, 0x4321, tintMasked, 0x07FF);
         }},
        {"doubled", 1,
         [](auto& f, auto&, int x, int y, int n) { DrawDoubled(f, ScreenSurface(), x, y, n); }},
    };
}

std::vector<uint8_t> AllKindsResource() {
    std::vector<uint16_t> pixels(6 * 5);
    std::vector<uint8_t> indices(6 * 5);
    FixtureRows runs, alpha;
    for (int i = 0; i < 30; ++i) {
        // Every pixel with i % 7 == 3 is 0. The others are distinct non-zero multiples of 0x0841,
        // which stay within 16 bits up to 30 * 0x0841.
        pixels[i] = static_cast<uint16_t>(i % 7 == 3 ? 0 : 0x0841 * (i + 1));
        indices[i] = static_cast<uint8_t>(i % 3);
    }
    for (int y = 0; y < 5; ++y) {
        // Columns 1 and 4 of each row are skipped, and column 2 uses the high index 200.
        runs.push_back({y + 1, -1, 200, 3, -1, 9});
        alpha.push_back({0, 31, 5, 17, -1, 30, 2});
    }
    FixtureFrame a = D0Frame(7, 5, alpha);
    // The alpha frame is one column wider than the sprite and shifted left by one, so clipping has
    // to keep the two frames in step.
    a.xOffset = -1;
    return BuildSpriteResource(
        1, {Direct16Frame(6, 5, pixels), Direct16Frame(6, 5, pixels, true),
            PalettedFrame(6, 5, indices, dmPlain, Colours()), FaFrame(6, 5, runs), a});
}

// Clipped drawing shows exactly the part of the unclipped drawing that lies on the screen.
TEST_F(SpriteTest, FramesAreClippedAtEveryEdge) {
    Block b(AllKindsResource());
    const int margin = 20;
    const int positions[][3] = {{-3, -2, 5}, {4, 3, 5}, {-5, 1, 3}, {5, -4, 5},
                                {-6, 0, 5},  {8, 0, 5}, {0, 6, 5},  {-20, -20, 5}};
    for (const Drawer& d : Drawers()) {
        for (auto& p : positions) {
            // With a margin of 20, every listed position lands fully inside this 48 by 46 screen,
            // so the reference drawing is never clipped.
            FixtureScreen big(8 + 2 * margin, 6 + 2 * margin, 0x5555);
            big.background = big.screen;
            d.draw(b.Frame(d.frame), b.Frame(5), p[0] + margin, p[1] + margin, p[2]);
            std::vector<uint16_t> reference = big.screen;
            {
                FixtureScreen s(8, 6, 0x5555);
                d.draw(b.Frame(d.frame), b.Frame(5), p[0], p[1], p[2]);
                for (int y = 0; y < 6; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        // Pixel (x, y) of the small screen must equal pixel (x + 20, y + 20) of
                        // the unclipped reference.
                        ASSERT_EQ(s.At(x, y), reference[(y + margin) * big.width + x + margin])
                            << d.name << " at " << p[0] << "," << p[1] << " pixel " << x << ","
                            << y;
                    }
                }
            }
        }
        // Unclipped, something is drawn.
        FixtureScreen s(8, 6, 0x5555);
        // Without this check, a drawer that drew nothing would pass every clipped comparison.
        d.draw(b.Frame(d.frame), b.Frame(5), 0, 0, 5);
        EXPECT_GT(s.CountNot(0x5555), 0) << d.name;
    }
}

TEST_F(SpriteTest, RandomBytesNeverDrawOutsideOrReadPastTheBlock) {
    // The fixed seed makes every run test the same inputs.
    std::mt19937 random(18);
    std::vector<uint8_t> base = AllKindsResource();
    for (int round = 0; round < 1500; ++round) {
        std::vector<uint8_t> data;
        if (round % 2 == 0) {
            data.resize(random() % 200);
            for (uint8_t& v : data) v = static_cast<uint8_t>(random());
            // A random block of 4 bytes or more gets zeros at bytes 0, 1 and 3 and a value below 6
            // at byte 2.
            if (data.size() >= 4) data[0] = data[1] = data[3] = 0, data[2] = random() % 6;
        } else {  // a real resource with a few bytes changed and maybe cut short
            data = base;
            for (int k = 0; k < 4; ++k)
                data[random() % data.size()] = static_cast<uint8_t>(random());
            // The base resource is far longer than 40 bytes, so cutting 0 to 39 bytes still leaves
            // data.
            data.resize(data.size() - random() % 40);
        }
        Block b(data);
        FixtureScreen s(8, 6, 0x5555);
        s.record.x1 = static_cast<int16_t>(random() % 16) - 8;
        s.record.y1 = static_cast<int16_t>(random() % 12) - 6;
        int x = static_cast<int>(random() % 16) - 8, y = static_cast<int>(random() % 12) - 6;
        int rows = static_cast<int>(random() % 8);
        // Frames 0 to 6 include numbers with no frame. Each drawer is paired with a random alpha
        // frame. There are no expectations here: the test fails only through a crash or a
        // sanitizer report on the exactly-sized Block.
        for (int n = 0; n <= 6; ++n) {
            SpriteFrame f = b.Frame(n);
            for (const Drawer& d : Drawers()) d.draw(f, b.Frame(random() % 7), x, y, rows);
            RestoreBackgroundThroughMask(f, x, y, x + 20, y + 20);
            DrawMaskFrame(f, x, y, x + 20, y + 20);
            uint8_t buffer[6][8];
            DecodeFrameIndicesFrom(f, &buffer[0][0], 8, 6);
            ConvertFrameTo555(f);
        }
    }
}

TEST_F(SpriteTest, ConvertsTo555Once) {
    Block b(BuildSpriteResource(1, {Direct16Frame(3, 1, {0xFFFF, 0xF800, 0x07E0})}));
    SpriteFrame f = b.Frame(1);
    ConvertFrameTo555(f);
    // The second call must not change anything, because the first sets sfConverted.
    ConvertFrameTo555(f);
    const uint16_t* p = reinterpret_cast<const uint16_t*>(f.pixels);
    EXPECT_EQ(p[0], 0x7FFF);
    EXPECT_EQ(p[1], 0x7C00);
    // 0xF800 and 0x07E0 are full red and full green in 565. They come out as 0x7C00 and 0x03E0 in
    // 555.
    EXPECT_EQ(p[2], 0x03E0);  // an odd pixel count: the last pixel is converted too
    EXPECT_TRUE(f.header->flags & sfConverted);

    std::vector<uint16_t> table = {0, 0xFFFF, 0x07E0};
    ConvertColourTableTo555(table.data(), 3);
    ConvertColourTableTo555(table.data(), 3);
    // After two calls the entries are the same as after one, with the entry 0 coming out as 1.
    EXPECT_EQ(table, (std::vector<uint16_t>{1, 0x7FFF, 0x03E0}));
}

using SpriteResourceTest = ResourceTest;

TEST_F(SpriteResourceTest, LookupsThroughTheResourceCache) {
    ResourceFixture fixture;
    ResourceNumber number = MakeResourceNumber(101, rtSprite, 1);
    FixtureFrame frame = Direct16Frame(3, 1, {1, 2, 3});
    frame.xOffset = -7;
    fixture.Add(number,
                BuildSpriteResource(4, {frame, Direct16Frame(9, 1, std::vector<uint16_t>(9))}), 1);
    std::vector<uint8_t> odd = BuildSpriteResource(1, {Direct16Frame(5, 1, {1, 2, 3, 4, 5})});
    // Inserting a byte at 8 and pointing the offset at 9 moves the intact first frame to an odd
    // offset.
    odd.insert(odd.begin() + 8, 0);
    odd[4] = 9;
    ResourceNumber oddNumber = MakeResourceNumber(101, rtSprite, 3);
    fixture.Add(oddNumber, odd, 1);
    Install(fixture);
    ResourceNumber missing = MakeResourceNumber(101, rtSprite, 2);
    EXPECT_NE(GetSpriteFrame(number, 4), nullptr);
    EXPECT_EQ(GetSpriteFrame(number, 6), nullptr);
    EXPECT_EQ(GetSpriteFrame(missing, 4), nullptr);
    EXPECT_EQ(GetSpriteXOffset(number, 4, 99), -7);
    // A missing frame or a missing resource returns the caller's default offset, 99 here. For the
    // same cases the width functions return 0.
    EXPECT_EQ(GetSpriteXOffset(number, 6, 99), 99);
    EXPECT_EQ(GetSpriteXOffset(missing, 4, 99), 99);
    EXPECT_EQ(GetSpriteWidth(number, 5), 9);
    EXPECT_EQ(GetSpriteWidth(number, 6), 0);
    EXPECT_EQ(GetSpriteWidth(missing, 5), 0);

    // A 16-bit frame placed at an odd offset is found and drawable like any other.
    EXPECT_NE(GetSpriteFrame(oddNumber, 1), nullptr);
    EXPECT_EQ(GetSpriteWidth(oddNumber, 1), 5);
    EXPECT_TRUE(GetSpriteFrameData(oddNumber, 1).drawable);
}

TEST_F(SpriteResourceTest, AlphaAndIndexFramesThroughTheResourceCache) {
    ResourceFixture fixture;
    ResourceNumber alphaNo = MakeResourceNumber(0, rtSprite, 9);
    fixture.Add(alphaNo, BuildSpriteResource(1, {D0Frame(2, 1, {{31, -1}})}), 1);
    Install(fixture);
    Block sprite(BuildSpriteResource(1, {FaFrame(2, 1, {{1, 1}})}));
    std::vector<uint16_t> colours = FlatColourTable(0x0000);
    FixtureScreen s(2, 1, kWhite);
    EXPECT_EQ(
        DrawRleWithAlpha(sprite.Frame(1), ScreenSurface(), 0, 0, 1, colours.data(), alphaNo, 2),
        alphaOutsideResource);
    EXPECT_EQ(s.CountNot(kWhite), 0);
    EXPECT_EQ(
        DrawRleWithAlpha(sprite.Frame(1), ScreenSurface(), 0, 0, 1, colours.data(), alphaNo, 1),
        alphaDrawn);
    // Pixel 0 meets alpha 31 over white, giving black plus 30, 61 and 30. Pixel 1 meets -1 and
    // stays plain black.
    EXPECT_EQ(s.At(0, 0), (30 << 11) | (61 << 5) | 30);
    EXPECT_EQ(s.At(1, 0), 0x0000);

    uint8_t buffer[2] = {9, 9};
    EXPECT_EQ(DecodeFrameIndices(alphaNo, 1, buffer, 2, 1), alphaDrawn);
    EXPECT_EQ(buffer[0], 31);
    // The -1 column is skipped, so that cell keeps its 9.
    EXPECT_EQ(buffer[1], 9);

    // A missing alpha resource draws nothing and counts as drawn.
    resourceQuiet = 1;
    FixtureScreen t(2, 1, kWhite);
    EXPECT_EQ(DrawRleWithAlpha(sprite.Frame(1), ScreenSurface(), 0, 0, 1, colours.data(),
                               MakeResourceNumber(0, rtSprite, 10), 1),
              alphaDrawn);
    EXPECT_EQ(t.CountNot(kWhite), 0);
}

}  // namespace
