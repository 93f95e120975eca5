// The diary (329) on the scene harness: its pages and lines, the star map copied into the
// NOTEBOOK, the TILES laid out on the revealed drawing, tiles picked, turned and dropped on the
// board, the crystal's tests and the solve that flashes back to the table; the right click the
// board claims only while it is out, and saved words that would index outside the tile tables.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "items/inventory_objects_words.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/diary_tiles.h"

#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber viewSprite = MakeResourceNumber(329, rtSprite, 1);
constexpr ResourceNumber tileSprite = MakeResourceNumber(329, rtSprite, 2);
constexpr ResourceNumber chime = MakeResourceNumber(329, rtSound, 8);

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(329, n);
}

constexpr std::array<int32_t, 12> solvedGrid = {
    0, 0x34000, 0x334400, 0x24000, 0x2221110, 0x11700, 0x667700, 0x77000, 0x50000, 0x50000, 0, 0};

struct Diary : ColonyGame {
    Diary() : ColonyGame({328, 329}) {}

    // The diary open on the revealed drawing (view 6), its remark over.
    void OnTheDrawing(const std::vector<std::pair<std::string, int32_t>>& more = {}) {
        std::vector<std::pair<std::string, int32_t>> words = {
            {"diaryPage", 5}, {"diaryDrawingShown", 101}, {"diaryDrawingRemarked", 1}};
        words.insert(words.end(), more.begin(), more.end());
        EnterScene(329, words, 328);
    }
    // The TILES from the hand onto the drawing.
    void LayOutTiles() {
        Hold(itemTiles150);
        ClickAt(500, 300);
        ASSERT_EQ(tilePuzzleState, 1);
    }
    void PickAndTurn(int32_t tile, int32_t rotation) { PickAndTurnTile(*this, tile, rotation); }
    void Place(const TilePlacement& p) { PlaceTile(*this, p); }
    static std::array<int32_t, 12> Grid() {
        std::array<int32_t, 12> g{};
        for (int i = 0; i < 12; i++) g[i] = tileGrid[i];
        return g;
    }
};

// ---- The pages.

TEST(DiaryRoom, ThePagesSayTheirLinesAndChime) {
    Diary game;
    game.EnterScene(329, {}, 328);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(game.SpritesDrawn(viewSprite).at(0).fr, 0);
    game.ClickHotspot(5);
    EXPECT_EQ(diaryPage, 1);
    EXPECT_EQ(diaryOpened, 1);
    EXPECT_EQ(currentLine, Line(3));
    game.ClickHotspot(5);
    const int before3 = game.frame;
    game.ClickHotspot(5);
    EXPECT_EQ(diaryPage, 3);
    EXPECT_TRUE(game.Played(chime, before3));
    EXPECT_EQ(currentLine, Line(4));
    EXPECT_EQ(diarySkimmed, 1);
    for (int turn = 0; turn < 2; turn++) {
        SCOPED_TRACE(turn);
        const int back = game.frame;
        game.ClickHotspot(4);
        EXPECT_EQ(diaryPage, 2);
        EXPECT_TRUE(game.Played(chime, back));
        EXPECT_EQ(currentLine, Line(5));
        const int forward = game.frame;
        game.ClickHotspot(5);
        EXPECT_TRUE(game.Played(chime, forward));
        EXPECT_FALSE(game.Said(Line(4), forward));  // the skim's remark once
    }
    game.ClickHotspot(5);
    game.ClickHotspot(5);
    EXPECT_EQ(diaryPage, 5);
    EXPECT_FALSE(game.Said(Line(2)));
    game.ClickHotspot(5);  // no drawing yet: the last page
    EXPECT_EQ(diaryPage, 5);
    EXPECT_EQ(currentLine, Line(2));
    EXPECT_EQ(game.SpritesDrawn(viewSprite).at(0).fr, 5);
    EXPECT_EQ(diaryDrawingRemarked, 0);
    game.ClickHotspot(4);  // ends line 2
    EXPECT_EQ(diaryPage, 4);
    EXPECT_NE(currentLine, Line(2));

    // RITA's step reveals the drawing: view 6, remarked once.
    game.ClickHotspot(5);
    diaryDrawingShown = 101;
    game.RunFrames(1);
    EXPECT_EQ(game.SpritesDrawn(viewSprite).at(0).fr, 6);
    EXPECT_EQ(currentLine, Line(6));
    game.ClickHotspot(4);
    const int again = game.frame;
    game.ClickHotspot(5);
    EXPECT_FALSE(game.Said(Line(6), again));
}

TEST(DiaryRoom, TheLeftArrowIsNoneOnTheCoverAndTheWayBackLeadsToTheTable) {
    Diary game;
    game.EnterScene(329, {}, 328);
    game.HoverHotspot(4);
    EXPECT_EQ(cursorHotspot, -1);
    game.ClickHotspot(4);
    EXPECT_EQ(diaryPage, 0);
    game.HoverHotspot(3);
    EXPECT_EQ(cursorShape, cursorArrowDown);
    game.ClickHotspot(3);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 328);
}

TEST(DiaryRoom, TheStarMapGoesIntoTheNotebook) {
    struct Case {
        int32_t page, held, x, line, after;
    };
    const Case cases[] = {
        {1, itemNotebook152, 150, 33, itemNotebook153},  // the star map
        {1, itemNotebook152, 500, 32, itemNotebook152},  // the right page
        {2, itemNotebook152, 150, 32, itemNotebook152},
        {1, itemNotebook153, 150, 31, itemNotebook153},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.x << " " << c.line);
        Diary game;
        game.EnterScene(329, {{"diaryPage", c.page}, {"diaryOpened", 1}}, 328);
        SceneHarness::Hold(c.held);
        game.ClickAt(c.x, 300);
        EXPECT_EQ(currentLine, Line(c.line));
        EXPECT_EQ(heldItem, c.after);
        EXPECT_EQ(diaryPage, c.page);  // no page turned
    }
}

TEST(DiaryRoom, TheTilesAreLaidOutOnlyOnTheDrawing) {
    Diary game;
    game.EnterScene(329, {{"diaryPage", 5}, {"diaryOpened", 1}}, 328);
    SceneHarness::Hold(itemTiles150);
    game.ClickAt(500, 300);
    EXPECT_EQ(currentLine, Line(23));
    EXPECT_EQ(heldItem, itemTiles150);
    EXPECT_EQ(tilePuzzleState, 0);

    // On the drawing: the three sounds ramping apart, every tile in its tray, the board clear.
    tileGrid[3] = 0x1234;
    tilePlacement[2] = 0x121;
    diaryDrawingShown = 101;
    game.RunFrames(1);
    const int laid = game.frame;
    game.ClickAt(500, 300);
    EXPECT_EQ(tilePuzzleState, 1);
    EXPECT_EQ(heldItem, 0);
    EXPECT_FALSE(HasItem(itemTiles150));
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(tileInTray[i], 1);
        EXPECT_EQ(tilePlacement[i], 0);
    }
    EXPECT_EQ(tileGrid[3], 0);
    const int32_t targets[3] = {0, -1000, -2000};
    for (int i = 0; i < 3; i++) {
        const auto played = game.SoundsOf(MakeResourceNumber(329, rtSound, 11 + i), laid);
        ASSERT_EQ(played.size(), 1u) << i;
        EXPECT_EQ(played[0].panTarget, targets[i]);
    }
    game.RunFrames(1);
    EXPECT_EQ(tileBoardOut, 1);
    EXPECT_EQ(game.SpritesDrawn(tileSprite).size(), 7u);
}

// ---- The board.

// A tile in the tray is hit over 30 pixels a cell around its centre, the right and lower edges
// excluded: tile 5 (1 x 2 cells, centred at (210, 285)) covers x 195-224 and y 255-314.
TEST(DiaryRoom, ATrayTileIsHitWithinItsCellsOnly) {
    Diary game;
    game.OnTheDrawing();
    game.LayOutTiles();
    game.RunFrames(1);
    const struct {
        int x, y;
        bool over;
    } cases[] = {{195, 285, true}, {194, 285, false}, {224, 285, true}, {225, 285, false},
                 {210, 255, true}, {210, 254, false}, {210, 314, true}, {210, 315, false}};
    for (const auto& c : cases) {
        game.Hover(c.x, c.y);
        EXPECT_EQ(cursorHotspot == 11, c.over) << c.x << ", " << c.y;
    }
    game.ClickAt(224, 314);
    EXPECT_EQ(heldTile, 5);
}

TEST(DiaryRoom, ATileLandsWhereTheCursorPutsIt) {
    Diary game;
    game.OnTheDrawing();
    game.LayOutTiles();
    game.PickAndTurn(7, 3);
    EXPECT_EQ(tileInTray[6], 0);
    game.ClickAt(495, 255);
    EXPECT_EQ(heldTile, 0);
    EXPECT_EQ(tilePlacement[6], 0x135);
    // Tile 7 turned three times: 0x1360, columns 3-5 of rows 5-7.
    EXPECT_EQ(tileGrid[5], 0x00000700);
    EXPECT_EQ(tileGrid[6], 0x00007700);
    EXPECT_EQ(tileGrid[7], 0x00077000);
    game.RunFrames(1);
    bool drawn = false;
    for (const DLREC& r : game.SpritesDrawn(tileSprite)) drawn = drawn || r.fr == 6 * 4 + 3 + 1;
    EXPECT_TRUE(drawn);

    // Picked up off the board again: its cells cleared.
    game.ClickAt(360 + 4 * 30 + 5, 60 + 6 * 30 + 5);
    EXPECT_EQ(heldTile, 7);
    EXPECT_EQ(tilePlacement[6], 0);
    for (int i = 0; i < 12; i++) EXPECT_EQ(tileGrid[i], 0) << i;
    // Back to the tray by a click on the left page.
    game.ClickAt(200, 430);
    EXPECT_EQ(heldTile, 0);
    EXPECT_EQ(tileInTray[6], 1);
}

TEST(DiaryRoom, OverflowAndOverlapAreRefused) {
    struct Case {
        int32_t tile, rotation, x, y, line;
    };
    const Case cases[] = {
        {4, 0, 360 + 7 * 30 + 45, 60 + 2 * 30 + 30, 21},   // column 7, three wide
        {5, 0, 360 + 3 * 30 + 15, 60 + 11 * 30 + 30, 21},  // row 11, two high
        {4, 0, 360 + 2 * 30 + 45, 60 + 1 * 30 + 30, 22},   // over tile 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile << " at " << c.x << "," << c.y);
        Diary game;
        game.OnTheDrawing();
        game.LayOutTiles();
        game.Place({3, 2, 1, 3});
        const std::array<int32_t, 12> before = Diary::Grid();
        game.PickAndTurn(c.tile, c.rotation);
        game.ClickAt(c.x, c.y);
        EXPECT_EQ(currentLine, Line(c.line));
        EXPECT_EQ(heldTile, c.tile);
        EXPECT_EQ(tilePlacement[c.tile - 1], 0);
        EXPECT_EQ(Diary::Grid(), before);
    }
}

TEST(DiaryRoom, TheRightClickTurnsOnlyAHeldTileAndIsThePanelsAgainAfterwards) {
    Diary game;
    game.OnTheDrawing();
    game.LayOutTiles();
    game.RunFrames(1);
    game.RightClick(500, 300);  // nothing held: nothing happens, no panel
    EXPECT_EQ(inventoryPanelState, 0);
    for (int i = 0; i < 7; i++) EXPECT_EQ(tileRotation[i], 0);
    game.PickAndTurn(2, 3);
    EXPECT_EQ(inventoryPanelState, 0);
    game.RightClick(cursorX, cursorY);
    EXPECT_EQ(tileRotation[1], 0);  // a whole turn
    // The way back is no exit while a tile is held.
    game.HoverHotspot(3);
    EXPECT_EQ(cursorHotspot, 0);
    EXPECT_EQ(cursorMode, -1);
    game.ClickHotspot(3);
    EXPECT_EQ(currentScene, 329);
    EXPECT_EQ(nextScene, 329);
    game.ClickAt(200, 430);  // the tile back to its tray

    // Leaving with the tiles out: the TILES back in hand, the board kept.
    game.Place({3, 2, 1, 3});
    game.ClickHotspot(3);
    EXPECT_EQ(tilePuzzleState, 0);
    EXPECT_EQ(heldItem, itemTiles150);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 328);
    EXPECT_EQ(tilePlacement[2], 0x121);
    EXPECT_EQ(tileGrid[1], 0x00030000);
    EXPECT_EQ(tileBoardOut, 0);
    game.FlyHome();
    EXPECT_TRUE(HasItem(itemTiles150));
    game.RunUntil([] { return currentLine == 0; }, 400, "no line");
    game.RightClick(320, 200);
    EXPECT_NE(inventoryPanelState, 0);
}

// ---- The crystal.

TEST(DiaryRoom, ThePartsLayoutSolvesWithTheCrystalInItsSquare) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        Diary game;
        game.OnTheDrawing();
        game.LayOutTiles();
        for (TilePlacement p : diarySolution) {
            if (swapped && p.tile == 5)
                p.tile = 6;  // tiles 5 and 6 change places
            else if (swapped && p.tile == 6)
                p.tile = 5;
            game.Place(p);
        }
        std::array<int32_t, 12> expected = solvedGrid;
        if (swapped)
            for (int32_t& row : expected)
                for (int shift = 0; shift < 32; shift += 4) {
                    const int32_t n = row >> shift & 0xF;
                    if (n == 5 || n == 6) row ^= (n ^ (11 - n)) << shift;
                }
        EXPECT_EQ(Diary::Grid(), expected);
        AddInventoryItem(itemCrystalCone);
        SceneHarness::Hold(itemCrystalCone);
        game.ClickAt(479, 210);
        EXPECT_EQ(currentLine, Line(28));
        EXPECT_EQ(heldItem, itemCrystalCone);
        game.ClickAt(540, 240);  // both ends included
        EXPECT_EQ(tilePuzzleState, 2);
        EXPECT_EQ(heldItem, 0);
        EXPECT_NE(whiteOutStep, 0);
        game.RunUntil([] { return currentScene == 328; }, 60, "the table after the flash");
        EXPECT_EQ(whiteOutStep, 0);
        EXPECT_EQ(lightBeamRunning, 1);
        EXPECT_EQ(tileBoardOut, 0);
        game.RunUntil([] { return currentLine == 0; }, 400, "no line");
        game.RightClick(320, 200);  // the panel's again
        EXPECT_NE(inventoryPanelState, 0);
    }
}

TEST(DiaryRoom, TheCrystalNamesWhatIsMissing) {
    Diary game;
    game.OnTheDrawing();
    game.LayOutTiles();
    for (int i = 0; i < 6; i++) game.Place(diarySolution[i]);
    SceneHarness::Hold(itemCrystalCone);
    game.ClickAt(510, 210);
    EXPECT_EQ(currentLine, Line(25));  // tile 6 still in the tray

    // Tile 6 on the board, off the drawing: a cell left bare.
    Diary::EmptyHands();
    game.Place({6, 0, 10, 0});
    SceneHarness::Hold(itemCrystalCone);
    game.ClickAt(510, 210);
    EXPECT_EQ(currentLine, Line(26));
    EXPECT_EQ(tilePuzzleState, 1);
}

// ---- Saved words out of range.

TEST(DiaryRoom, SavedWordsOutOfRangeIndexNothing) {
    Diary game;
    for (int i = 0; i < 7; i++) {
        tileInTray[i] = 1;
        tilePlacement[i] = 0;
        tileRotation[i] = 0;
    }
    tileInTray[2] = 0;
    tilePlacement[2] = 0x12F;  // row 15: off the board, so in its tray
    tileRotation[0] = 7;
    tileRotation[4] = -5;
    for (int32_t& row : tileGrid) row = 0;
    tileGrid[4] = 0xC;                                 // a nibble 12 at column 7
    tileGrid[11] = static_cast<int32_t>(0xF0000000u);  // and 15 at column 0
    game.OnTheDrawing({{"tilePuzzleState", 1}, {"heldTile", 9}});
    game.RunFrames(2);
    for (const DLREC& r : game.SpritesDrawn(tileSprite)) {
        EXPECT_GE(r.fr, 1);
        EXPECT_LE(r.fr, 28);
    }
    EXPECT_EQ(game.SpritesDrawn(tileSprite).size(), 7u);
    // No tile under the bad nibbles.
    game.ClickAt(360 + 7 * 30 + 5, 60 + 4 * 30 + 5);
    EXPECT_EQ(heldTile, 9);
    game.ClickAt(360 + 5, 60 + 11 * 30 + 5);
    EXPECT_EQ(heldTile, 9);
    // Tile 3 from its tray, laid on the board; the board works on.
    game.Place({3, 2, 1, 3});
    EXPECT_EQ(tileGrid[1], 0x00030000);
    game.Place({1, 3, 4, 3});
    EXPECT_EQ(tileGrid[4], 0x0000111C);
    game.PickAndTurn(5, 1);
    EXPECT_EQ(tileRotation[4], 1);
}

}  // namespace
