// The renderer's passes, placement, crops, masks, routing by frame kind and operation, 5-5-5
// conversion and its failure handling.
#include "engine/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/renderer_test_env.h"

namespace {

// Any colour other than the 0 fill works, so drawn pixels can be counted with CountNot(0).
constexpr uint16_t kInk = 0x1111;

std::vector<uint16_t> Solid(int w, int h, uint16_t c) {
    return std::vector<uint16_t>(static_cast<size_t>(w) * h, c);
}

// Takes the frame by value and returns the copy with its placement offsets and minimum depth set.
FixtureFrame WithOffsets(FixtureFrame f, int x, int y, int minDepth = 0) {
    f.xOffset = static_cast<int16_t>(x);
    f.yOffset = static_cast<int16_t>(y);
    f.minDepth = static_cast<uint8_t>(minDepth);
    return f;
}

using RendererPasses = RendererTest;

// The records are added out of depth order. After the first pass secondPassStart is 2, so the list
// was ordered by depth and only depths 100 and 200 were drawn; depth 30000 itself belongs to the
// second pass.
TEST_F(RendererPasses, FirstPassStopsAtDepth30000AndTheSecondDrawsTheRest) {
    AddPixel(30010, kInk, 3, 0);
    AddPixel(100, kInk, 0, 0);
    AddPixel(30000, kInk, 2, 0);
    AddPixel(200, kInk, 1, 0);
    RenderDisplayList(0);
    EXPECT_EQ(secondPassStart, 2);
    EXPECT_EQ(At(0, 0), kInk);
    EXPECT_EQ(At(1, 0), kInk);
    EXPECT_EQ(At(2, 0), 0);
    EXPECT_EQ(At(3, 0), 0);
    RenderDisplayList(1);
    EXPECT_EQ(At(2, 0), kInk);
    EXPECT_EQ(At(3, 0), kInk);

    displayListCount = 0;
    AddPixel(29999, kInk, 5, 5);
    AddPixel(10, kInk, 6, 5);
    RenderDisplayList(0);
    // With no record at 30000 or above, secondPassStart equals the count and pass 1 draws nothing.
    // The two pixels cleared by hand stay clear, and the first list's 4 remain.
    EXPECT_EQ(secondPassStart, 2);
    At(5, 5) = At(6, 5) = 0;
    RenderDisplayList(1);
    EXPECT_EQ(screen->CountNot(0), 4);  // only the first list's pixels
}

TEST_F(RendererPasses, PrimitivesAreDrawnFromTheClipOrigin) {
    // The clip origin (10,20) is added to primitive positions: the pixel at (3,4) lands at
    // (13,24), and its record ends one past it on both axes.
    clipRect = {10, 20, 640, 480};
    AddPixel(1, kInk, 3, 4);
    AddMarker(1, kInk, 30, 30, 3);
    AddFilledRect(1, 100, 100, 4, 2, 0);
    AddRectEffect(1, 200, 200, 3, 3, kInk);
    RenderBothPasses();
    EXPECT_EQ(At(13, 24), kInk);
    const DLREC& pixel = displayList[0];
    EXPECT_EQ(pixel.x1, 13);
    EXPECT_EQ(pixel.x2, 14);
    EXPECT_EQ(pixel.y2, 25);
    const DLREC& marker = displayList[1];
    EXPECT_EQ(At(40, 50), kInk);
    // The marker's record spans 8 pixels on each side of its moved centre at (40,50).
    EXPECT_EQ(marker.x1, 32);
    EXPECT_EQ(marker.y1, 42);
    EXPECT_EQ(marker.x2, 48);
    EXPECT_EQ(marker.y2, 58);
    const DLREC& fill = displayList[2];  // shade 0 draws nothing but keeps its rectangle
    // The fill is moved by the clip origin like the pixel and the marker.
    EXPECT_EQ(fill.x1, 110);
    EXPECT_EQ(fill.y1, 120);
    EXPECT_EQ(At(200, 200), kInk);  // op 6 is not moved
    EXPECT_EQ(At(202, 202), kInk);
}

TEST_F(RendererPasses, RestoreBlockIsCopiedAndCutToTheScreen) {
    std::vector<uint16_t> block(4 * 3);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint16_t>(i + 1);
    AddRestoreBlock(1, block.data(), 10, 10, 4, 3);
    // At (638,478) only 2 × 2 of the block fits, holding source values 1, 2, 5 and 6. That gives
    // 12 + 4 changed pixels, and none of the block's values is 0.
    AddRestoreBlock(1, block.data(), 638, 478, 4, 3);
    RenderBothPasses();
    EXPECT_EQ(At(10, 10), 1);
    EXPECT_EQ(At(13, 12), 12);
    EXPECT_EQ(At(638, 478), 1);
    EXPECT_EQ(At(639, 479), 6);
    EXPECT_EQ(screen->CountNot(0), 12 + 4);
}

TEST_F(RendererPasses, SpritesArePlacedCentredAndClamped) {
    ResourceNumber wide =
        AddSpriteResource(1, {Direct16Frame(100, 10, Solid(100, 10, kInk)),
                              WithOffsets(Direct16Frame(20, 30, Solid(20, 30, kInk)), 7, -3, 40)});
    InstallSprites();
    // Coordinates above 10000 centre the frame on the value minus 10000 and then shift it whole
    // back onto the screen. 10320 centres the 100-wide frame at 320, giving 270..369; 10010 would
    // start at -40 and becomes 0..99; 10630 would end at 679 and becomes 540..639.
    struct Case {
        int frame, x, y, z;
        int x1, y1, x2, y2, zAfter;
    } cases[] = {
        {1, 10320, 50, 50, 270, 50, 369, 59, 50},
        {1, 10010, 50, 50, 0, 50, 99, 59, 50},
        {1, 10630, 50, 50, 540, 50, 639, 59, 50},
        {1, 0, 10005, 50, 0, 0, 99, 9, 50},
        {1, 0, 10478, 50, 0, 470, 99, 479, 50},
        {2, 20, 470, 12, 27, 467, 46, 479, 40},  // offsets added, bottom cut, depth raised
        {2, 20, 474, 12, 27, 471, 46, 479, 40},  // y2 would be 500
        {2, 20, 60, 30005, 27, 57, 46, 86, 30005},
    };
    // Plain coordinates add the frame's offsets (7,-3) and are cut at the bottom, not shifted: y
    // 470 gives 467, and the 30-row frame's end at 496 is cut to 479. The minimum depth of 40
    // raises depth 12 but leaves 30005 alone.
    for (const Case& c : cases) {
        displayListCount = 0;
        std::fill(screen->screen.begin(), screen->screen.end(), 0);
        AddSprite(c.z, wide, c.frame, c.x, c.y);
        RenderBothPasses();
        const DLREC& r = displayList[0];
        EXPECT_EQ(r.x1, c.x1) << c.x;
        EXPECT_EQ(r.y1, c.y1) << c.y;
        EXPECT_EQ(r.x2, c.x2) << c.x;
        EXPECT_EQ(r.y2, c.y2) << c.y;
        EXPECT_EQ(r.Z, c.zAfter);
        // Direct-colour frames are recorded with the transparent method.
        EXPECT_EQ(r.frameFlags, dmTransparent);
        EXPECT_EQ(At(c.x1, c.y1), kInk);
        EXPECT_EQ(At(c.x2, c.y2), kInk);
        int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
        // The exact count shows that nothing was drawn outside the recorded, cut rectangle.
        EXPECT_EQ(screen->CountNot(0), w * h) << c.x;
    }
}

TEST_F(RendererPasses, CroppedSpritesStopAtTheirRightEdgeAndBottomLine) {
    ResourceNumber n = AddSpriteResource(2, {Direct16Frame(100, 200, Solid(100, 200, kInk)),
                                             PalettedFrame(100, 200, std::vector<uint8_t>(20000, 3),
                                                           dmTransparent, FlatColourTable(kInk))});
    InstallSprites();
    // Width and height act as crops. 4999 leaves an axis whole; a value above 10000 gives an
    // absolute edge, so 10200 draws columns up to 199 and 10300 a last row of 300; a small width
    // such as 7 keeps that many columns. 10150 puts the edge at the sprite's own x, and width 0
    // also draws nothing; both leave the record at nothingDrawn.
    struct Case {
        int frame, width, height;
        int columns, bottom;  // columns drawn from x 150, last row drawn
    } cases[] = {
        {1, 4999, 10300, 100, 300}, {1, 10200, 4999, 50, 399}, {2, 10200, 10250, 50, 250},
        {2, 7, 4999, 7, 399},       {1, 10150, 4999, 0, -1},   {1, 0, 4999, 0, -1},
    };
    for (const Case& c : cases) {
        displayListCount = 0;
        std::fill(screen->screen.begin(), screen->screen.end(), 0);
        AddScaledSprite(10, n, c.frame, 150, 200, c.width, c.height);
        RenderBothPasses();
        if (c.columns == 0) {
            EXPECT_EQ(screen->CountNot(0), 0) << c.width;
            EXPECT_EQ(displayList[0].x1, nothingDrawn);
            continue;
        }
        EXPECT_EQ(screen->CountNot(0), c.columns * (c.bottom - 200 + 1)) << c.width;
        EXPECT_EQ(At(150 + c.columns - 1, c.bottom), kInk);
        EXPECT_EQ(displayList[0].y2, c.bottom);
    }
}

class RendererMasks : public RendererTest {
protected:
    // The 0x0BAC background fill is what a mask shows wherever it restores pixels. Both fills are
    // set before the base SetUp runs.
    void SetUp() override {
        screenFill = 0;
        backgroundFill = 0x0BAC;
        RendererTest::SetUp();
        figure = AddSpriteResource(3, {Direct16Frame(40, 20, Solid(40, 20, kInk))});
        // Eight columns by four rows, with 8 + 8 + 4 + 0 set pixels, 20 in all.
        mask = AddSpriteResource(4, {MaskFrame({"########", "########", "####....", "........"})});
        InstallSprites();
    }
    ResourceNumber figure = 0, mask = 0;
};

TEST_F(RendererMasks, MaskFramesRestoreTheBackgroundOverEarlierFigures) {
    AddSprite(5, figure, 1, 100, 100);   // below depth 10: not covered
    AddSprite(20, figure, 1, 300, 100);  // a figure behind the pillar
    AddSprite(25, mask, 1, 304, 110);    // covers columns 304-311 of rows 110-113
    AddSprite(25, mask, 1, 96, 100);     // over the shallow record only
    AddSprite(40, mask, 1, 500, 300);    // over nothing
    RenderBothPasses();
    EXPECT_EQ(At(304, 110), 0x0BAC);
    EXPECT_EQ(At(311, 111), 0x0BAC);
    EXPECT_EQ(At(307, 112), 0x0BAC);
    EXPECT_EQ(At(308, 112), kInk);
    EXPECT_EQ(At(303, 110), kInk);
    EXPECT_EQ(At(100, 100), kInk);
    // Two 40 × 20 figures, less the 20 pixels restored behind the pillar.
    EXPECT_EQ(std::count(screen->screen.begin(), screen->screen.end(), kInk), 2 * 40 * 20 - 20);
    // Only the pillar over the deep figure restored anything: 8 + 8 + 4 mask pixels.
    EXPECT_EQ(std::count(screen->screen.begin(), screen->screen.end(), 0x0BAC), 20);
    // Ordered by depth, records 2 to 4 are the three masks. Each ends at nothingDrawn, including
    // the one that restored pixels.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(displayList[i].x1, nothingDrawn) << i;
}

// The two figures differ only in depth, 9 against 10, which decides whether a later mask restores
// over them.
TEST_F(RendererMasks, MasksCoverRecordsFromDepthTenOn) {
    AddSprite(9, figure, 1, 100, 100);   // depth 9: left as drawn
    AddSprite(10, figure, 1, 300, 100);  // depth 10: covered
    AddSprite(25, mask, 1, 104, 110);
    AddSprite(25, mask, 1, 304, 110);
    RenderBothPasses();
    EXPECT_EQ(At(104, 110), kInk);
    EXPECT_EQ(At(304, 110), 0x0BAC);
}

TEST_F(RendererMasks, SecondPassMasksSeeFirstPassFiguresAndOp27PaintsBlack) {
    // Screen and fill both start as kInk, so untouched pixels stay kInk and restored ones show
    // 0x0BAC.
    screenFill = kInk;
    std::fill(screen->screen.begin(), screen->screen.end(), kInk);
    AddSprite(20, figure, 1, 300, 100);
    // A second-pass mask at depth 30100 still restores over the first-pass figure at depth 20.
    AddSprite(30100, mask, 1, 304, 110);
    AddSprite(30200, mask, 1, 400, 400);
    // Switches the last mask to op 0x27, which paints 0 where the mask is set instead of
    // restoring. (400,400) is set, while (404,402) lies in the third row's clear half.
    lastDisplayRecord->op = opMaskBlack;
    RenderBothPasses();
    EXPECT_EQ(At(305, 110), 0x0BAC);
    EXPECT_EQ(At(400, 400), 0);
    EXPECT_EQ(At(404, 402), kInk);
    EXPECT_EQ(displayList[2].x1, 400);  // op 0x27 keeps its rectangle for the erase step
}

TEST_F(RendererPasses, MissingSpriteSkipsOnlyItsOwnRecord) {
    ResourceNumber n = AddSpriteResource(5, {Direct16Frame(2, 2, Solid(2, 2, kInk))});
    InstallSprites();
    // The undefined resource and the missing frame 7 both leave their records at nothingDrawn, and
    // the records after them are still drawn.
    AddSprite(10, MakeResourceNumber(100, rtSprite, 99), 1, 0, 0);
    AddSprite(11, n, 7, 0, 0);  // no such frame
    AddSprite(12, n, 1, 20, 20);
    AddPixel(13, kInk, 30, 30);
    RenderBothPasses();
    EXPECT_THAT(errorText, ::testing::HasSubstr("Resource not defined"));
    EXPECT_EQ(displayList[0].x1, nothingDrawn);
    EXPECT_EQ(displayList[1].x1, nothingDrawn);
    EXPECT_EQ(At(21, 21), kInk);
    EXPECT_EQ(At(30, 30), kInk);
}

TEST_F(RendererPasses, FatalFramesEndThePassWithTheirMessages) {
    FixtureFrame method0 = Direct16Frame(2, 2, Solid(2, 2, kInk));
    // A direct-colour frame relabelled with the plain method has no route. The message reports
    // opFlags, which follows the record's op: 0x20 for opSprite and 0x23 for opRecolouredSprite.
    method0.flags = dmPlain;
    ResourceNumber bad16 = AddSpriteResource(6, {method0});
    // A plain paletted frame built without a colour table.
    ResourceNumber noTable = AddSpriteResource(7, {PalettedFrame(2, 2, {1, 1, 1, 1}, dmPlain)});
    InstallSprites();
    struct Case {
        ResourceNumber no;
        uint8_t op;
        const char* message;
    } cases[] = {
        {bad16, opSprite, "UNKNOWN SPRITE DISPLAY METHOD --> opFlags = 0x20"},
        {bad16, opRecolouredSprite, "UNKNOWN SPRITE DISPLAY METHOD --> opFlags = 0x23"},
        {noTable, opSprite, "256-sprite has no palette"},
    };
    for (const Case& c : cases) {
        displayListCount = 0;
        // errorText is cleared for each case so that each message is matched against its own run.
        // Only pass 0 runs, and the pixel at depth 20 after the bad record must stay 0.
        errorText[0] = 0;
        AddSprite(10, c.no, 1, 0, 0);
        lastDisplayRecord->op = c.op;
        AddPixel(20, kInk, 50, 50);
        RenderDisplayList(0);
        EXPECT_THAT(errorText, ::testing::HasSubstr(c.message));
        EXPECT_EQ(At(50, 50), 0) << c.message;  // the pass ended
    }
}

TEST_F(RendererPasses, PalettedFramesTintRecolourAndReportAlphaWithoutTheCoding) {
    std::vector<uint16_t> table = GreyColourTable();
    ResourceNumber n =
        AddSpriteResource(8, {PalettedFrame(2, 1, {1, 2}, dmTransparent, table),
                              PalettedFrame(2, 1, {0, 2}, dmPlain), FaFrame(3, 1, {{-1, 4, 5}})});
    InstallSprites();
    std::fill(screen->screen.begin(), screen->screen.end(), 0xFFFF);

    // Tint mode 1 keeps the screen's low 11 bits and xors in a half of the 32-bit tint. On the
    // 0xFFFF screen the first pixel becomes 0x07FF ^ 0xF800 = 0xFFFF and the second 0x07FF ^
    // 0x001F = 0x07E0.
    AddTintedSprite(1, n, 1, 10, 0, 0xF8000000u | 0x001F, 1);
    // Recolouring replaces index 2 with 0xABCD, while index 1 still comes from the table.
    AddRecolouredSprite(1, n, 1, 20, 0, 2, 0xABCD);
    AddRecolouredSprite(1, n, 2, 30, 0, 2, 0xABCD);
    // Alpha frame 3 of the same resource is asked for over a frame that is not run-coded. The
    // frame is drawn without alpha, and a message naming sprite 100.8 is recorded.
    AddSprite(1, n, 1, 40, 0, nullptr, MakeResourceNumber(100, rtSprite, 8), 3);
    // The run-coded frame's hole at x 50 keeps 0xFFFF. Its index 4 takes table[4], although frame
    // 3 was built without a table.
    AddSprite(1, n, 3, 50, 0);
    // Drawn in the same pass as the recoloured records, this plain record checks that index 2 no
    // longer maps to 0xABCD.
    AddSprite(1, n, 1, 60, 0);
    RenderBothPasses();
    EXPECT_EQ(At(10, 0), (0xFFFF & 0x07FF) ^ 0xF800);
    EXPECT_EQ(At(11, 0), (0xFFFF & 0x07FF) ^ 0x001F);
    EXPECT_EQ(At(20, 0), table[1]);
    EXPECT_EQ(At(21, 0), 0xABCD);
    EXPECT_EQ(At(30, 0), 0);  // method 0: index 0 drawn with the table's mark
    EXPECT_EQ(At(31, 0), 0xABCD);
    EXPECT_EQ(At(41, 0), table[2]);  // drawn without alpha
    EXPECT_THAT(errorText, ::testing::HasSubstr("Za ALPHU prebaci sprite 100.8 u T250x mode"));
    EXPECT_EQ(At(50, 0), 0xFFFF);
    EXPECT_EQ(At(51, 0), table[4]);
    EXPECT_EQ(At(61, 0), table[2]);  // the shared table got its entry back
}

TEST_F(RendererPasses, DoubledAndOpaqueFrames) {
    ResourceNumber n = AddSpriteResource(
        9, {Direct16Frame(2, 2, {1, 0, 3, 4}), Direct16Frame(2, 1, {0, 5}, true)});
    InstallSprites();
    std::fill(screen->screen.begin(), screen->screen.end(), 0xFFFF);
    // The doubled record draws each source pixel as a 2 × 2 block, so the 2 × 2 frame covers
    // 10..13. It also writes the frame's 0 pixel, seen at (12,10).
    AddSprite(doubledDepth, n, 1, 10, 10);
    AddSprite(5, n, 2, 0, 0);
    RenderBothPasses();
    EXPECT_EQ(At(0, 0), 0);  // opaque: 0 is drawn
    EXPECT_EQ(At(1, 0), 5);
    // Depth 5 sorts first, which puts the doubled record at index 1.
    const DLREC& d = displayList[1];
    EXPECT_EQ(d.x2, 13);
    EXPECT_EQ(d.y2, 13);
    EXPECT_EQ(At(11, 11), 1);
    EXPECT_EQ(At(12, 10), 0);
    EXPECT_EQ(At(13, 13), 4);
}

TEST_F(RendererPasses, FramesAndTablesAreConvertedTo555Once) {
    // With both flags on, the render converts frames and colour tables to 5-5-5 in place.
    pixelFormat555 = convert555 = 1;
    std::vector<uint16_t> own = FlatColourTable(0xFFFF);
    std::vector<uint16_t> extra = FlatColourTable(0xF800);
    ResourceNumber n = AddSpriteResource(
        10, {PalettedFrame(1, 1, {1}, dmTransparent, own), Direct16Frame(2, 1, {0xF800, 0x001F})});
    InstallSprites();
    // The second round must give the same 5-5-5 values as the first, so data already converted is
    // not converted again.
    for (int frame = 0; frame < 2; ++frame) {
        displayListCount = 0;
        AddSprite(1, n, 1, 0, 0);
        AddSprite(1, n, 2, 1, 0);
        AddSprite(1, n, 1, 3, 0, extra.data());
        RenderBothPasses();
        // 0xFFFF becomes 0x7FFF and red 0xF800 becomes 0x7C00, while blue 0x001F keeps its bits.
        // The passed-in table is converted the same way.
        EXPECT_EQ(At(0, 0), 0x7FFF) << frame;
        EXPECT_EQ(At(1, 0), 0x7C00) << frame;
        EXPECT_EQ(At(2, 0), 0x001F) << frame;
        EXPECT_EQ(At(3, 0), 0x7C00) << frame;
    }
    // After conversion, the passed-in table's entry 0 still holds its mark, 1.
    EXPECT_EQ(extra[0], 1);  // the table's own mark
    SpriteFrameHeader* h = GetSpriteFrame(n, 2);
    EXPECT_TRUE(h->flags & sfConverted);
}

}  // namespace

namespace {

// The same sprite resource with every frame one byte further on: each frame, and the first
// frame's colour table, then lies at an odd offset.
std::vector<uint8_t> FramesAtOddOffsets(std::vector<uint8_t> resource) {
    // The first two little-endian 16-bit words give the first and last frame numbers, so frames 1
    // to 7 give a count of 7. The table of 4-byte offsets starts at byte 4.
    const int count = (resource[2] | resource[3] << 8) - (resource[0] | resource[1] << 8) + 1;
    for (int i = 0; i < count; ++i) ++resource[4 + 4 * i];  // offsets are even: no carry
    // One filler byte after the offset table moves all frame data on by one, which matches the
    // raised offsets.
    resource.insert(resource.begin() + 4 + 4 * count, 0xEE);
    return resource;
}

// Every frame kind through every route, once aligned and once at odd offsets: the pixels agree.
TEST_F(RendererPasses, FramesAtOddOffsetsAreDrawnLikeAlignedOnes) {
    const std::vector<uint8_t> indices = {1, 0, 3, 4, 2, 6};
    const std::vector<uint16_t> pixels = {0x1234, 0, 0xF00F, 0x0FF0, 0x8421, 0x7BEF};
    const std::vector<FixtureFrame> frames = {
        PalettedFrame(3, 2, indices, dmTransparent, GreyColourTable()),
        PalettedFrame(3, 2, indices, dmPlain),  // borrows the first frame's table
        FaFrame(3, 2, {{1, -1, 7}, {-1, 9, 9}}),
        Direct16Frame(3, 2, pixels),
        Direct16Frame(3, 2, pixels, true),
        D0Frame(3, 2, {{5, -1, 6}, {7, 8, -1}}),
        MaskFrame({"##..####", "#.#.#.#."}),
    };
    std::vector<uint16_t> figureTable = GreyColourTable(figureColourCount);
    const std::vector<uint8_t> aligned = BuildSpriteResource(1, frames);
    const std::vector<uint8_t> odd = FramesAtOddOffsets(aligned);
    // Confirms that the first frame's offset is now odd.
    ASSERT_EQ(odd[4] & 1, 1);
    for (int format555 : {0, 1}) {
        SCOPED_TRACE(format555 ? "5-5-5" : "5-6-5");
        std::vector<uint16_t> screens[2];
        for (int layout = 0; layout < 2; ++layout) {
            // Each format and layout gets its own resource number, so a resource that one render
            // has converted to 5-5-5 is never drawn by another.
            ResourceNumber n = MakeResourceNumber(100, rtSprite, 40 + 2 * format555 + layout);
            fixture.Add(n, layout == 0 ? aligned : odd, 1);
            InstallSprites();
            StretchDisplay display(0x5555, format555 != 0);
            pixelFormat555 = convert555 = format555;
            displayListCount = 0;
            errorText[0] = 0;
            // Frames 1 to 5 are drawn side by side; after them come the doubled, tinted,
            // recoloured, scaled, alpha, figure, stretched and mask routes.
            for (int frame = 1; frame <= 5; ++frame) AddSprite(20, n, frame, 10 * frame, 10);
            AddSprite(doubledDepth, n, 4, 100, 10);
            AddTintedSprite(20, n, 2, 10, 30, 0xF800001Fu, 1);
            AddRecolouredSprite(20, n, 1, 20, 30, 3, 0xABCD);
            AddScaledSprite(20, n, 4, 30, 30, 2, 4999);
            AddSprite(20, n, 3, 40, 30, nullptr, n, 6);  // run-coded with its alpha frame
            AddSpriteEx(20, n, 6, 200, 10, 95, 168, figureTable.data(), 0, 0, n, 6);
            AddSpriteEx(20, n, 4, 300, 10, 95, 168, nullptr, 0, 0, 0, 0);
            AddStretchedSprite(20, n, 1, 400, 10, 60, 40);
            // This depth-25 mask is the only record expected to end at nothingDrawn. The op 0x27
            // mask in the second pass keeps its rectangle.
            AddSprite(25, n, 7, 10, 10);  // restores the background over frame 1
            AddSprite(30100, n, 7, 500, 10);
            lastDisplayRecord->op = opMaskBlack;
            RenderBothPasses();
            EXPECT_STREQ(errorText, "");
            int drawn = 0;
            for (int i = 0; i < displayListCount; ++i) drawn += displayList[i].x1 != nothingDrawn;
            EXPECT_EQ(drawn, displayListCount - 1);  // all but the restoring mask
            screens[layout].assign(screenPixels, screenPixels + 640 * 480);
        }
        // More than 60 pixels must differ from the 0x5555 fill, so two blank screens cannot pass
        // as equal.
        EXPECT_GT(std::count_if(screens[0].begin(), screens[0].end(),
                                [](uint16_t p) { return p != 0x5555; }),
                  60);
        EXPECT_TRUE(screens[0] == screens[1]);
    }
}

TEST_F(RendererPasses, StretchedRecordsGoThroughTheOffscreenSurfaces) {
    FixtureFrame large = FaFrame(4, 2, {{6, 6, 6, 6}, {6, 6, 6, 6}}, FlatColourTable(kInk));
    large.xOffset = 20;
    large.yOffset = 30;
    FixtureFrame small = Direct16Frame(2, 2, Solid(2, 2, kInk));
    small.xOffset = 5;
    small.yOffset = 6;
    ResourceNumber n = AddSpriteResource(11, {large, small});
    InstallSprites();
    StretchDisplay display;
    // The stretched record spans its 150 × 120 box from (40,200) exactly. Frame offsets are scaled
    // by 150/200 and 120/200, which puts (20,30) at (55,218).
    AddStretchedSprite(50, n, 1, 40, 200, 150, 120);
    // Through AddSpriteEx with 95 × 168, the record is 95 wide and the offsets (5,6) stay
    // unscaled, so the pixel lands at (305,106).
    AddSpriteEx(50, n, 2, 300, 100, 95, 168, nullptr, 0, 0, 0, 0);
    // The output is read from the display, and the pixel at depth 60 after both stretched records
    // is still drawn there.
    AddPixel(60, kInk, 0, 0);
    RenderBothPasses();
    const DLREC& l = displayList[0];
    EXPECT_EQ(l.x1, 40);
    EXPECT_EQ(l.y1, 200);
    EXPECT_EQ(l.x2, 190);
    EXPECT_EQ(l.y2, 320);
    EXPECT_EQ(display.At(40 + 20 * 150 / 200, 200 + 30 * 120 / 200), kInk);
    const DLREC& s = displayList[1];
    EXPECT_EQ(s.x1, 300);
    EXPECT_EQ(s.x2, 395);
    EXPECT_EQ(display.At(305, 106), kInk);
    EXPECT_EQ(display.At(0, 0), kInk);

    // A surface that cannot be locked passes the record over; a failed blit ends the pass.
    displayListCount = 0;
    // A lock failure on the large surface skips only this record; the pixel after it is still
    // drawn.
    largeStretchSurface->failLock = prSurfaceLost;
    AddStretchedSprite(50, n, 1, 40, 200, 150, 120);
    AddPixel(51, kInk, 1, 0);
    RenderBothPasses();
    EXPECT_EQ(displayList[0].x1, nothingDrawn);
    EXPECT_EQ(display.At(1, 0), kInk);
    largeStretchSurface->failLock = prOk;

    displayListCount = 0;
    // Failing blits end pass 0 at the stretched record, so the pixel at depth 51 is never drawn.
    // The setting is put back straight after the pass.
    PlatSetCopyNotSupported(false, true);
    AddSpriteEx(50, n, 2, 300, 100, 95, 168, nullptr, 0, 0, 0, 0);
    AddPixel(51, kInk, 2, 0);
    RenderDisplayList(0);
    PlatSetCopyNotSupported(false, false);
    EXPECT_EQ(display.At(2, 0), 0);
}

}  // namespace
