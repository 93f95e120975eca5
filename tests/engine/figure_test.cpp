// Figure compositing: the figure buffer, colour tables, alpha, cut masks, the split of one
// scene's figures at a depth line, and the fixed-point resampling onto the screen.
#include "engine/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/engine/renderer_test_env.h"

namespace {

// The screen fill that marks pixels no figure touched.
constexpr uint16_t kFill = 0x5555;

FixtureRows SolidRows(int w, int h, int value) {
    return FixtureRows(h, std::vector<int>(w, value));
}

// Converts pixels to 20-bit fixed point with rounding; 10.5 becomes 11010048.
int32_t Fixed(double pixels) {
    return static_cast<int32_t>(pixels * 1048576 + 0.5);
}

class FigureTest : public RendererTest {
protected:
    // screenFill is set before the base SetUp, so the screen it prepares starts as kFill, which
    // the tests treat as undrawn.
    void SetUp() override {
        screenFill = kFill;
        RendererTest::SetUp();
    }
    // A figure record of the whole box at (x, y), optionally with a fixed rectangle.
    DLREC* AddFigure(ResourceNumber no, int x, int y, uint16_t* table, int z = 50,
                     ResourceNumber maskNo = 0, ResourceNumber alphaNo = 0) {
        // Uses frame 1 of the figure, mask and alpha resources in a 95x168 box; callers pass 0
        // when they want no mask or alpha.
        AddSpriteEx(z, no, 1, x, y, 95, 168, table, maskNo, 1, alphaNo, 1);
        // The record is returned so a test can set its fixed rectangle before rendering and read
        // the drawn bounds afterwards.
        return lastDisplayRecord;
    }
    std::vector<uint16_t> table = GreyColourTable(figureColourCount);
};

TEST_F(FigureTest, WholeBoxAtAnIntegerPositionReproducesTheFramePixelForPixel) {
    FixtureRows rows(168, std::vector<int>(95));
    for (int y = 0; y < 168; ++y) {
        // Pixels where (x * y) % 7 == 3 are transparent; the rest use table entries 1-207.
        for (int x = 0; x < 95; ++x) rows[y][x] = (x * y) % 7 == 3 ? -1 : (x + 3 * y) % 207 + 1;
    }
    ResourceNumber n = AddSpriteResource(1, {D0Frame(95, 168, rows)});
    InstallSprites();
    DLREC* rec = AddFigure(n, 100, 50, table.data());
    RenderBothPasses();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool inBox = x >= 100 && x < 195 && y >= 50 && y < 218;
            int v = inBox ? rows[y - 50][x - 100] : -1;
            // Inside the box each pixel must be exactly its table colour, or the fill where it is
            // transparent; outside the box the fill stays.
            wrong += At(x, y) != (v < 0 ? kFill : table[v]);
        }
    }
    EXPECT_EQ(wrong, 0);
    // x1 and y1 are inclusive and x2 and y2 exclusive: 100 + 95 = 195 and 50 + 168 = 218.
    EXPECT_EQ(rec->x1, 100);
    EXPECT_EQ(rec->y1, 50);
    EXPECT_EQ(rec->x2, 195);
    EXPECT_EQ(rec->y2, 218);
}

TEST_F(FigureTest, FrameOffsetsPlaceThePixelsInsideTheBox) {
    FixtureFrame small = D0Frame(4, 2, SolidRows(4, 2, 9));
    small.xOffset = 10;
    small.yOffset = 20;
    ResourceNumber n = AddSpriteResource(1, {small});
    InstallSprites();
    DLREC* rec = AddFigure(n, 200, 100, table.data());
    RenderBothPasses();
    EXPECT_EQ(rec->x1, 200);
    EXPECT_EQ(rec->y1, 100);
    EXPECT_EQ(At(210, 120), table[9]);
    EXPECT_EQ(At(213, 121), table[9]);
    // The 4x2 frame lands on columns 210-213 and rows 120-121, and nothing else changes.
    EXPECT_EQ(screen->CountNot(kFill), 8);
}

// Frames reaching above row 0 or below row 167 of the box: the rows inside are drawn, the
// others are stepped past (figure and alpha frame alike).
TEST_F(FigureTest, RowsOutsideTheBoxAreSkipped) {
    // Each case gives a frame's top offset in the box and its row count; row r has colour 10 + r.
    struct Case {
        const char* name;
        int yOffset, height;
    };
    const Case cases[] = {{"one row above", -1, 1},
                          {"starts above", -2, 4},
                          {"reaches past the last row", 166, 4},
                          {"wholly below", 168, 2}};
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty display list and a refilled screen.
        displayListCount = 0;
        std::fill(screen->screen.begin(), screen->screen.end(), kFill);
        FixtureRows rows;
        for (int r = 0; r < c.height; ++r) rows.push_back(std::vector<int>(3, 10 + r));
        FixtureFrame frame = D0Frame(3, c.height, rows);
        frame.yOffset = static_cast<int16_t>(c.yOffset);
        // An alpha frame of zeros at the same offset makes every drawn pixel opaque, so its row
        // skipping is exercised too.
        FixtureFrame alpha = D0Frame(3, c.height, FixtureRows(c.height, std::vector<int>(3, 0)));
        alpha.yOffset = frame.yOffset;
        ResourceNumber n = AddSpriteResource(index++, {frame});
        ResourceNumber a = AddSpriteResource(index++, {alpha});
        InstallSprites();
        AddFigure(n, 100, 50, table.data(), 50, 0, a);
        RenderBothPasses();
        int drawn = 0;
        for (int r = 0; r < c.height; ++r) {
            // For example, offset -2 with 4 rows puts rows 2 and 3 on box rows 0 and 1, so 6
            // pixels are drawn.
            int y = c.yOffset + r;
            if (y < 0 || y >= 168) continue;
            ++drawn;
            for (int x = 100; x < 103; ++x) EXPECT_EQ(At(x, 50 + y), table[10 + r]) << r;
        }
        EXPECT_EQ(screen->CountNot(kFill), 3 * drawn);
    }
}

TEST_F(FigureTest, FixedRectangleLeftOfTheScreenDrawsFromColumnZero) {
    ResourceNumber n = AddSpriteResource(1, {D0Frame(95, 168, SolidRows(95, 168, 1))});
    InstallSprites();
    DLREC* rec = AddFigure(n, 0, 50, table.data());
    // The rectangle spans -10.5 to 84.5 across, so columns 0-83 are fully covered and column 84
    // only half.
    rec->fixedX = -Fixed(10.5);
    rec->fixedY = Fixed(50);
    rec->fixedWidth = Fixed(95);
    rec->fixedHeight = Fixed(168);
    RenderBothPasses();
    for (int x : {0, 40, 83}) EXPECT_EQ(At(x, 60), table[1]) << x;
    EXPECT_NE(At(84, 60), table[1]);  // half covered: blended
    EXPECT_NE(At(84, 60), kFill);
    EXPECT_EQ(At(85, 60), kFill);
    EXPECT_EQ(At(0, 49), kFill);
    // A height of 168 from row 50 covers rows 50-217.
    EXPECT_EQ(At(0, 217), table[1]);
    EXPECT_EQ(At(0, 218), kFill);
    EXPECT_EQ(rec->x2, 96);  // the box, one wider for a fixed rectangle
    EXPECT_EQ(rec->y2, 219);
}

TEST_F(FigureTest, AlphaBytesFollowTheAlphaValues) {
    ResourceNumber alpha = AddSpriteResource(2, {D0Frame(3, 1, {{0, 31, -1}})});
    InstallSprites();
    std::fill(std::begin(figureBuffer), std::end(figureBuffer), 0x7F123456u);
    ApplyFigureAlpha(figureBuffer, figurePitchBytes, figureHeight, alpha, 1);
    // The alpha byte becomes (4 * (32 - value) + 3) & 0xFF: 0 gives 131 and 31 gives 7, while the
    // colour bytes are kept.
    EXPECT_EQ(figureBuffer[0], 0x83123456u);  // 131: opaque after resampling
    EXPECT_EQ(figureBuffer[1], 0x07123456u);  // 7: almost all background
    EXPECT_EQ(figureBuffer[2], 0x7F123456u);
    ApplyFigureAlpha(figureBuffer, figurePitchBytes, figureHeight, alpha, 2);  // no such frame
    EXPECT_EQ(figureBuffer[2], 0x7F123456u);
}

TEST_F(FigureTest, AlphaLetsTheBackgroundThroughAndCutMasksRemovePixels) {
    std::vector<uint16_t> black = FlatColourTable(0, figureColourCount);
    // These masks are 96 columns wide, so each row fills whole bytes.
    std::vector<std::string> allSet(168, std::string(96, '#'));
    std::vector<std::string> corner(168, std::string(96, '.'));
    corner[0] = std::string(8, '#') + std::string(88, '.');
    ResourceNumber n = AddSpriteResource(1, {D0Frame(95, 168, SolidRows(95, 168, 1))});
    ResourceNumber alpha = AddSpriteResource(2, {D0Frame(95, 168, SolidRows(95, 168, 31))});
    ResourceNumber cutAll = AddSpriteResource(3, {MaskFrame(allSet)});
    ResourceNumber cutCorner = AddSpriteResource(4, {MaskFrame(corner)});
    InstallSprites();
    std::fill(screen->screen.begin(), screen->screen.end(), 0xFFFF);
    // Three figures: one under alpha 31, whose byte 7 keeps 32 - ((7 + 3) >> 2) = 30/32 of the
    // background; one cut entirely; and one cut in the first 8 pixels of its first row.
    AddFigure(n, 0, 0, black.data(), 50, 0, alpha);
    AddFigure(n, 200, 0, black.data(), 50, cutAll);
    AddFigure(n, 400, 0, black.data(), 50, cutCorner);
    RenderBothPasses();
    // Black with 30/32 of white added: red 7 + 232, green 3 + 236, blue 7 + 232.
    EXPECT_EQ(At(10, 10), (29 << 11) | (59 << 5) | 29);
    // The figure that is cut entirely leaves the white screen untouched.
    for (int x = 200; x < 295; ++x) ASSERT_EQ(At(x, 50), 0xFFFF) << x;
    EXPECT_EQ(At(407, 0), 0xFFFF);
    // Column 8 of row 0 and all of row 1 lie outside the corner mask and are drawn black.
    EXPECT_EQ(At(408, 0), 0);
    EXPECT_EQ(At(400, 1), 0);
}

TEST_F(FigureTest, MaskAsWideAsTheBoxTakesItsLastColumnsFromTheNextRow) {
    // 95 columns make 11 bytes a row: columns 88-94 read the next row's first byte.
    std::vector<std::string> rows(168, std::string(95, '#'));
    rows[1] = std::string(8, '.') + std::string(87, '#');
    ResourceNumber cut = AddSpriteResource(1, {MaskFrame(rows)});
    InstallSprites();
    std::fill(std::begin(figureBuffer), std::end(figureBuffer), 0x7F123456u);
    CutFigureByMask(figureBuffer, figurePitchBytes, figureHeight, cut, 1);
    // Row 0's columns 88-94 follow row 1's leading dots and are kept, while row 1's follow row 2
    // and are cut.
    EXPECT_EQ(figureBuffer[87], 0u);
    EXPECT_EQ(figureBuffer[88], 0x7F123456u);  // row 1 begins with clear bits
    EXPECT_EQ(figureBuffer[94], 0x7F123456u);
    EXPECT_EQ(figureBuffer[95 + 94], 0u);
    EXPECT_EQ(figureBuffer[95 + 7], 0x7F123456u);
    EXPECT_EQ(figureBuffer[166 * 95 + 94], 0u);
    EXPECT_EQ(figureBuffer[167 * 95 + 87], 0u);
    // Row 167's columns 88-94 have no next mask row to read.
    EXPECT_EQ(figureBuffer[167 * 95 + 88], 0x7F123456u);  // past the mask's data: not cut
}

class FigureSplitTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        frame = AddSpriteResource(1, {D0Frame(95, 168, SolidRows(95, 168, 1))});
        InstallSprites();
        // Scene 321 gets one table pair: the red table is drawn above the depth line and its blue
        // partner below it.
        FigureSplitPair pair{upper.data(), lower.data()};
        RegisterFigureSplitTables(321, &pair, 1);
        // The hook makes 321 the current scene for every render unless a case replaces it.
        figureHooks.currentScene = [] { return int32_t{321}; };
    }
    std::vector<uint16_t> upper = FlatColourTable(0xF800, figureColourCount);
    std::vector<uint16_t> lower = FlatColourTable(0x001F, figureColourCount);
    ResourceNumber frame = 0;
};

TEST_F(FigureSplitTest, FiguresAreSplitAtTheDepthLineWithThreeMixedRows) {
    AddFigure(frame, 100, 200, upper.data(), 300);  // line at row 274.8
    RenderBothPasses();
    EXPECT_EQ(At(120, 200), 0xF800);
    EXPECT_EQ(At(120, 272), 0xF800);
    // The mixed rows step from red to blue: 0xC008 is red 24 and blue 8, 0x8010 is 16 and 16, and
    // 0x4018 is 8 and 24.
    EXPECT_EQ(At(120, 273), 0xC008);  // 3:1
    EXPECT_EQ(At(120, 274), 0x8010);  // 1:1
    EXPECT_EQ(At(120, 275), 0x4018);  // 1:3
    EXPECT_EQ(At(120, 276), 0x001F);
    EXPECT_EQ(At(120, 367), 0x001F);
}

TEST_F(FigureSplitTest, WholeFiguresTakeOneTable) {
    std::vector<uint16_t> other = FlatColourTable(0x07E0, figureColourCount);
    struct Case {
        int z, y;
        uint16_t* table;
        int scene;
        uint16_t top, bottom;
    } cases[] = {
        {364, 200, upper.data(), 321, 0x001F, 0x001F},  // at the line's deepest: all lower
        {300, 275, upper.data(), 321, 0x001F, 0x001F},  // box starts below the line
        {300, 100, upper.data(), 321, 0xF800, 0xF800},  // box ends above it
        {300, 200, upper.data(), 320, 0xF800, 0xF800},  // another scene
        {300, 200, other.data(), 321, 0x07E0, 0x07E0},  // a table without a lower variant
    };
    // The top and bottom rows of the box show the same colour in every case, so none of these
    // figures is split.
    for (const Case& c : cases) {
        displayListCount = 0;
        // A lambda without captures can still read this function-static, so each case sets the
        // scene the hook reports.
        static int scene;
        scene = c.scene;
        figureHooks.currentScene = [] { return int32_t{scene}; };
        AddFigure(frame, 100, c.y, c.table, c.z);
        RenderBothPasses();
        EXPECT_EQ(At(120, c.y), c.top) << c.z << " " << c.y;
        EXPECT_EQ(At(120, c.y + 167), c.bottom) << c.z << " " << c.y;
    }
}

TEST_F(FigureTest, SceneTableIsUsedWithoutOneOfTheRecordsOwn) {
    ResourceNumber n = AddSpriteResource(1, {D0Frame(1, 1, {{5}})});
    InstallSprites();
    // With no table on the record and no scene table, nothing is drawn and x1 stays nothingDrawn.
    DLREC* rec = AddFigure(n, 10, 10, nullptr);
    RenderBothPasses();
    EXPECT_EQ(rec->x1, nothingDrawn);
    EXPECT_EQ(screen->CountNot(kFill), 0);

    // Static so that the lambda without captures can return it and it outlives the render.
    static std::vector<uint16_t> scene = FlatColourTable(0xF800, figureColourCount);
    figureHooks.sceneFigureColourTable = [] { return scene.data(); };
    // With 5-5-5 output and conversion on, the 5-6-5 red 0xF800 in the scene table comes out as
    // 0x7C00.
    pixelFormat555 = convert555 = 1;
    displayListCount = 0;
    AddFigure(n, 10, 10, nullptr);
    RenderBothPasses();
    EXPECT_EQ(At(10, 10), 0x7C00);
    EXPECT_EQ(scene[0], 1);  // converted once, marked
}

TEST_F(FigureTest, ScaledFiguresKeepTheirColourInsideAndStayInTheirRectangle) {
    // With a flat table, every covered pixel averages to the same colour, so a fully covered pixel
    // must equal it exactly.
    const uint16_t colour = 0x8410;
    std::vector<uint16_t> flat = FlatColourTable(colour, figureColourCount);
    ResourceNumber n = AddSpriteResource(1, {D0Frame(95, 168, SolidRows(95, 168, 1))});
    InstallSprites();
    struct Case {
        double w, h;  // pixels; 1/8 is the fine mode, the others coarse
    } cases[] = {{47.5, 84}, {95.0 / 8, 21}, {190, 336}, {95 * 0.3, 168 * 0.3}};
    for (const Case& c : cases) {
        displayListCount = 0;
        std::fill(screen->screen.begin(), screen->screen.end(), kFill);
        DLREC* rec = AddFigure(n, 100, 100, flat.data());
        rec->fixedX = Fixed(100);
        rec->fixedY = Fixed(100);
        rec->fixedWidth = Fixed(c.w);
        rec->fixedHeight = Fixed(c.h);
        RenderBothPasses();
        EXPECT_EQ(At(100 + static_cast<int>(c.w / 2), 100 + static_cast<int>(c.h / 2)), colour)
            << c.w;
        int outside = 0, inside = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (At(x, y) == kFill) continue;
                // A pixel may spill into the column and row just past the rectangle's edge, hence
                // the + 1.
                bool in = x >= 100 && x < 100 + c.w + 1 && y >= 100 && y < 100 + c.h + 1;
                (in ? inside : outside)++;
            }
        }
        EXPECT_EQ(outside, 0) << c.w;
        // At least (w - 1) x (h - 1) pixels are drawn, for example 189 x 335 for the 190x336 case.
        EXPECT_GE(inside, static_cast<int>(c.w - 1) * static_cast<int>(c.h - 1)) << c.w;
    }
}

TEST_F(FigureTest, AnyRectangleStaysInsideTheScreen) {
    // An opaque white figure, so every screen pixel it reaches changes.
    std::fill(std::begin(figureBuffer), std::end(figureBuffer), 0x7FFFFFFFu);
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> near(-Fixed(800), Fixed(1200));
    for (int i = 0; i < 300; ++i) {
        // Every third rectangle takes arbitrary 32-bit values, including negative and huge sizes;
        // the others lie within a few hundred pixels of the screen. These calls have no
        // expectation and only have to return.
        bool wild = i % 3 == 0;
        int32_t x = wild ? any(random) : near(random);
        int32_t y = wild ? any(random) : near(random);
        int32_t w = wild ? any(random) : near(random) / 2;
        int32_t h = wild ? any(random) : near(random) / 2;
        StretchFigureToScreen(95, 168, x, y, w, h);
    }
    // The smallest size, 1/2^20 of a pixel each way.
    StretchFigureToScreen(95, 168, 0, 0, 1, 1);
    // A 2000-pixel rectangle from (600, 400) covers the bottom-right corner, which must come out
    // white.
    StretchFigureToScreen(95, 168, Fixed(600), Fixed(400), Fixed(2000), Fixed(2000));
    EXPECT_EQ(At(639, 479), 0xFFFF);
}

}  // namespace
