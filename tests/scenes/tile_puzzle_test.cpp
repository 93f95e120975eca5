// Scene 118, the colour-tile puzzle: the plate laid and shown, the TILES laid, the tiles
// picked, turned and dropped into the centre, the cone's test, the hints and the skip panel,
// and saved words that would index outside the tile arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/window_proc.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/sentence_line.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/tile_puzzle_words.h"
#include "state/save_request.h"
#include "tests/scenes/base_rooms_env.h"

#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(118, n);
}

// The puzzle running, its tiles laid out on the first frame.
void PuzzleRunning(BaseRoomsGame& game,
                   const std::vector<std::pair<std::string, int32_t>>& words = {}) {
    std::vector<std::pair<std::string, int32_t>> all = {{"tilePuzzleActive", 1}};
    all.insert(all.end(), words.begin(), words.end());
    game.EnterScene(118, all, 116);
    game.RunFrames(1);
    currentLine = clickedLine = 0;  // the controls' help said on entering
    game.ClearRecords();
}

void ClickSlot(BaseRoomsGame& game, int slot) {
    game.ClickHotspot(slot);
}

// Picks tile `tile` where it lies.
void Pick(BaseRoomsGame& game, int32_t tile) {
    game.ClickAt(tileX[tile], tileY[tile]);
    ASSERT_EQ(activeTile, tile);
}

TEST(TilePuzzle, ThePlateIsLaidAndTheTilesStartThePuzzle) {
    BaseRoomsGame game;
    game.EnterScene(118, {}, 116);
    EXPECT_EQ(playerActor.state, 0);
    FirstChapterGame::Hold(itemStonePlate);
    game.ClickAt(400, 100);
    EXPECT_EQ(stonePlateLaid, 1);
    EXPECT_EQ(diagramX, 0);
    EXPECT_EQ(diagramY, 105);
    EXPECT_EQ(heldItem, 0);
    EXPECT_TRUE(game.Played(plateShownSound));
    game.RunFrames(1);
    const std::vector<DLREC> plate = game.SpritesDrawn(diagramSprite);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].Z, 10110);

    FirstChapterGame::Hold(itemTiles109);
    game.ClickAt(400, 100);
    EXPECT_EQ(tilePuzzleActive, 1);
    EXPECT_EQ(heldItem, itemCrystalCone);
    EXPECT_EQ(cursorShape, itemCrystalCone);
    EXPECT_EQ(FindInventoryItem(itemTiles109), -1);
    EXPECT_EQ(currentLine, Line(92));
    EXPECT_EQ(lineX, 10320);
    EXPECT_EQ(lineY, 20);
    EXPECT_TRUE(game.Played(tilesLaidSound));

    game.RunFrames(1);
    const int32_t turns[5] = {0, 30, 50, 0, 20};
    const int32_t xs[5] = {50, 115, 115, 540, 560}, ys[5] = {50, 135, 350, 80, 250};
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tileTurn[i], turns[i]);
        EXPECT_EQ(tileDepth[i], i);
        EXPECT_EQ(tileX[i], xs[i]);
        EXPECT_EQ(tileY[i], ys[i]);
    }
    EXPECT_EQ(activeTile, -1);
}

TEST(TilePuzzle, ThePlateIconShowsAndHidesThePlate) {
    BaseRoomsGame game;
    game.EnterScene(118, {{"stonePlateLaid", 1}, {"inventoryIconX", 576}}, 116);
    game.Hover(10, inventoryIconY + 10);
    EXPECT_EQ(cursorHotspot, 14);
    const std::vector<DLREC> icon = game.SpritesDrawn(itemStonePlate);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].Z, 10111);
    game.ClickAt(10, inventoryIconY + 10);
    EXPECT_EQ(stonePlateLaid, 2);
    EXPECT_TRUE(game.Played(plateHiddenSound));
    EXPECT_TRUE(game.SpritesDrawn(diagramSprite).empty());
    game.ClickAt(10, inventoryIconY + 10);
    EXPECT_EQ(stonePlateLaid, 1);

    inventoryIconX = 0;
    game.Hover(600, inventoryIconY + 10);
    EXPECT_EQ(cursorHotspot, 14) << "the icon sits in the corner away from the inventory's";
    game.Hover(639, inventoryIconY + 63);
    EXPECT_EQ(cursorHotspot, 14) << "the icon's 64 x 64 from x 576";
    game.Hover(575, inventoryIconY + 10);
    EXPECT_NE(cursorHotspot, 14);
}

TEST(TilePuzzle, TilesAreTintedRecordsOfTheirColours) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    game.RunFrames(1);
    const std::vector<DLREC> tiles = game.SpritesDrawn(tileSprite);
    ASSERT_EQ(tiles.size(), 4u);
    const uint16_t modes[5] = {0, 1, 2, 3, 0};
    for (const DLREC& r : tiles) {
        int tile = 0;
        for (int t = 1; t <= 4; t++)
            if (r.Z == 9220 + tileDepth[t]) tile = t;
        ASSERT_NE(tile, 0);
        SCOPED_TRACE(tile);
        EXPECT_EQ(r.op, 0x21);
        EXPECT_EQ(r.mode, modes[tile]);
        const int o = (tileTurn[tile] / 10) % 6;
        EXPECT_EQ(r.tint, static_cast<uint32_t>(tileColours[2 * o + 1]) << 16 | tileColours[2 * o]);
        const bool triangle = tile <= 2;
        EXPECT_EQ(r.fr, triangle ? (o % 2 == 0 ? 0 : 10) : 20);
    }
}

// Least |dx| * |dy| within the pick half-size; ties to the lower tile; the picked tile goes on
// top and every tile above it moves down.
TEST(TilePuzzle, PicksTakeTheNearestTile) {
    {
        BaseRoomsGame game;
        PuzzleRunning(game);
        tileX[1] = 200, tileY[1] = 220;  // dx 50 * dy 20
        tileX[2] = 260, tileY[2] = 205;  // dx 10 * dy 5 = 50 from (250, 200)
        tileX[3] = 250, tileY[3] = 260;  // dx 0: product 0, but dy 60 is within 76
        game.ClickAt(250, 200);
        EXPECT_EQ(activeTile, 3);
        EXPECT_EQ(tileDepth[3], 4);
        EXPECT_EQ(tileDepth[4], 3);
        EXPECT_EQ(tileDepth[1], 1);
    }
    {
        BaseRoomsGame tie;
        PuzzleRunning(tie);
        tileX[1] = 240, tileY[1] = 200;
        tileX[2] = 260, tileY[2] = 200;
        tie.ClickAt(250, 200);
        EXPECT_EQ(activeTile, 1) << "a tie goes to the lower tile";
    }
    BaseRoomsGame none;
    PuzzleRunning(none);
    none.ClickAt(330, 420);
    EXPECT_EQ(activeTile, -1);
}

TEST(TilePuzzle, TheHeldTileFollowsTheCursorAndTurns) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    Pick(game, 1);
    EXPECT_EQ(cursorShape, 0x7FFFFFFF);
    game.Hover(20, 470);
    EXPECT_EQ(tileX[1], 115) << "kept its size inside the screen";
    EXPECT_EQ(tileY[1], 365);
    const int32_t turn = tileTurn[1];
    game.RightClick(200, 200);
    EXPECT_EQ(tileTurn[1], (turn + 10) % 60);
    EXPECT_EQ(inventoryRequest, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(activeTile, 1);
    tileTurn[1] = 50;
    game.RightClick(200, 200);
    EXPECT_EQ(tileTurn[1], 0);
}

TEST(TilePuzzle, DropsOnTheCentreSnapToTheirPlaces) {
    struct Case {
        const char* what;
        int32_t tile, turn;
        int slot;
        bool dropped;
        int32_t y;
    };
    const Case cases[] = {
        {"triangle at turn 10", 1, 10, 7, true, 218}, {"triangle at turn 0", 2, 0, 4, true, 254},
        {"circle on slot 5", 3, 20, 5, true, 296},    {"circle on slot 6", 4, 0, 6, true, 178},
        {"circle on slot 4", 3, 20, 4, false, 0},     {"circle on slot 7", 3, 20, 7, false, 0},
        {"circle on slot 8", 4, 20, 8, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        PuzzleRunning(game);
        tileTurn[c.tile] = c.turn;
        Pick(game, c.tile);
        ClickSlot(game, c.slot);
        EXPECT_TRUE(game.Played(tileDroppedSound));
        if (c.dropped) {
            EXPECT_EQ(activeTile, -1);
            EXPECT_EQ(tileX[c.tile], 314);
            EXPECT_EQ(tileY[c.tile], c.y);
            EXPECT_EQ(centreTileCount, 1);
            EXPECT_EQ(centreStack[0], c.tile);
        } else {
            EXPECT_EQ(activeTile, c.tile);
            EXPECT_EQ(centreTileCount, 0);
        }
    }
}

TEST(TilePuzzle, OffTheCentreTilesKeepOutOfTheBand) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    Pick(game, 1);
    game.ClickAt(300, 420);
    EXPECT_EQ(activeTile, -1);
    EXPECT_EQ(tileX[1], 125);
    const std::vector<RecordedSound> drop = game.SoundsOf(tileDroppedSound);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(drop[0].pan, 300 * 4000 / 640 - 2000);
    Pick(game, 3);
    game.ClickAt(330, 420);
    EXPECT_EQ(tileX[3], 468);
}

// The centre gives back its topmost tile and counts it out; a fifth tile is refused.
TEST(TilePuzzle, TheCentreHoldsFour) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    const int32_t order[4][3] = {{3, 20, 6}, {1, 0, 4}, {2, 30, 7}, {4, 40, 5}};
    for (const auto& o : order) {
        tileTurn[o[0]] = o[1];
        Pick(game, o[0]);
        ClickSlot(game, o[2]);
        ASSERT_EQ(activeTile, -1);
    }
    EXPECT_EQ(centreTileCount, 4);
    ClickSlot(game, 4);
    EXPECT_EQ(activeTile, 4) << "the topmost tile";
    EXPECT_EQ(centreTileCount, 3);
    ClickSlot(game, 5);
    EXPECT_EQ(centreTileCount, 4);

    // Taken off the centre by a click beside it, a tile stays counted: a fifth drop is refused.
    game.ClickAt(314 + 60, 296);
    ASSERT_EQ(activeTile, 4);
    game.ClickAt(560, 250);
    EXPECT_EQ(centreTileCount, 4);
    Pick(game, 4);
    ClickSlot(game, 5);
    EXPECT_EQ(activeTile, 4) << "refused: it stays on the cursor";
    EXPECT_EQ(centreTileCount, 4);
    EXPECT_EQ(centreStack[3], 4);
}

TEST(TilePuzzle, TheConeTestsTheStack) {
    struct Case {
        const char* what;
        int32_t stack[4];
        int count;
        bool solved;
        int32_t line;
    };
    const Case cases[] = {
        {"the right stack", {3, 1, 2, 4}, 4, true, 0},
        {"four wrong", {1, 3, 2, 4}, 4, false, 95},
        {"three tiles", {3, 1, 2, 0}, 3, false, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        PuzzleRunning(game);
        const int32_t ys[5] = {0, 254, 218, 178, 296}, turns[5] = {0, 0, 30, 20, 40};
        for (int t = 1; t <= 4; t++) {
            tileX[t] = 314, tileY[t] = ys[t], tileTurn[t] = turns[t];
        }
        for (int i = 0; i < 4; i++) centreStack[i] = c.stack[i];
        centreTileCount = c.count;
        FirstChapterGame::Hold(itemCrystalCone);
        game.ClickAt(200, 400);
        EXPECT_TRUE(game.Played(coneUsedSound));
        EXPECT_EQ(demoPartOver, c.solved ? 1 : 0);
        if (c.line != 0) {
            EXPECT_EQ(currentLine, Line(c.line));
        }
        EXPECT_EQ(heldItem, itemCrystalCone) << "the cone stays on the cursor";
        demoPartOver = 0;
    }
}

// Picking a tile sends the cone back to the inventory; a click on its slot in the panel
// puts it in hand again (the puzzle leaves that click to the panel) and picks no tile.
TEST(TilePuzzle, TheConePutAwayIsTakenFromThePanelAgain) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    AddInventoryItem(itemCrystalCone);
    game.TakeFromPanel(itemCrystalCone);
    EXPECT_EQ(heldItem, itemCrystalCone);
    EXPECT_EQ(activeTile, -1);
}

TEST(TilePuzzle, HintsComeWithTimeAndClicks) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    EXPECT_EQ(hintClicksLeft, 40);
    PlatStepVirtualTicks(300 * 1000);
    game.RunFrames(1);
    EXPECT_EQ(currentLine, Line(90));
    EXPECT_EQ(lineX, 10320);
    EXPECT_EQ(lineY, 20);
    EXPECT_EQ(clickedLine, Line(90));
    EXPECT_EQ(hintsRevealed, 1);

    const int32_t hints[3] = {100, 101, 101};
    for (int32_t hint : hints) {
        game.RightClick(320, 240);  // ends the line shown
        game.PressKey(vkF1);
        EXPECT_EQ(currentLine, Line(hint));
        EXPECT_EQ(helpPage, 0) << "F1 shows no help box here";
    }

    // A second hint: five idle minutes only restart the period; six clicks in it bring one.
    game.RightClick(320, 240);
    PlatStepVirtualTicks(300 * 1000);
    game.RunFrames(1);
    EXPECT_EQ(hintsRevealed, 1);
    for (int i = 0; i < 6; i++) game.ClickAt(330, 420);
    PlatStepVirtualTicks(300 * 1000);
    game.RunFrames(1);
    EXPECT_EQ(hintsRevealed, 2);
    EXPECT_EQ(currentLine, Line(90));
}

// After the first hint a period needs six clicks (fewer than 35 of its 40 left): five clicks
// and five minutes only restart the period.
TEST(TilePuzzle, ALaterHintNeedsSixClicksInItsPeriod) {
    BaseRoomsGame game;
    PuzzleRunning(game);
    PlatStepVirtualTicks(300 * 1000);
    game.RunFrames(1);
    // The notice's time on screen counts from four seconds ahead.
    const int32_t ahead = GameTimeDiff(lineStartTime, gameClock);
    EXPECT_GT(ahead, 0x40000 - 2 * BaseRoomsGame::frameUnits);
    EXPECT_LE(ahead, 0x40000);
    ASSERT_EQ(hintsRevealed, 1);
    game.RightClick(320, 240);  // ends the notice
    for (int i = 0; i < 5; i++) game.ClickAt(330, 420);
    EXPECT_EQ(hintClicksLeft, 35);
    PlatStepVirtualTicks(300 * 1000);
    game.RunFrames(1);
    EXPECT_EQ(hintsRevealed, 1);
    EXPECT_EQ(hintClicksLeft, 40);
}

TEST(TilePuzzle, EasyModeOffersTheSkip) {
    BaseRoomsGame game;
    PuzzleRunning(game, {{"easyMode", 1}});
    EXPECT_EQ(choicePanelScene, 118);
    EXPECT_EQ(choicePanelX, 214);
    EXPECT_EQ(choicePanelY, 25);
    // The panel slides in under the cursor, opens on a click, and its left half accepts.
    game.Hover(choicePanelX + 10, choicePanelY + 10);
    game.RunFrames(10);
    game.ClickAt(choicePanelX + 10, choicePanelY + 10);
    game.RunFrames(20);
    EXPECT_EQ(demoPartOver, 0);
    game.ClickAt(choicePanelX + 10, choicePanelY + 10);
    EXPECT_EQ(demoPartOver, 1);
    demoPartOver = 0;
}

TEST(TilePuzzle, TheExitBeforeAndDuringThePuzzle) {
    BaseRoomsGame game;
    game.EnterScene(118, {}, 116);
    game.ClickHotspot(3);
    EXPECT_EQ(nextScene, 116);
    EXPECT_EQ(playerBusy, 1);
}

// Tile words from a save that would index outside the arrays mean no tile.
TEST(TilePuzzle, SavedWordsOutOfRange) {
    const std::pair<int32_t, int32_t> cases[] = {{5, 9}, {-7, -3}, {0, 100}};
    for (const auto& [tile, count] : cases) {
        SCOPED_TRACE(tile);
        BaseRoomsGame game;
        game.EnterScene(
            118, {{"tilePuzzleActive", 1}, {"activeTile", tile}, {"centreTileCount", count}}, 0);
        game.RunFrames(2);
        EXPECT_EQ(activeTile, -1);
        EXPECT_GE(centreTileCount, 0);
        EXPECT_LE(centreTileCount, 4);
        centreStack[0] = 77;
        centreTileCount = 4;
        FirstChapterGame::Hold(itemCrystalCone);
        game.ClickAt(200, 400);
        EXPECT_EQ(currentLine, Line(95));
    }
}

// The laid plate's nine regions: each its colour's label and its line of the legend.
TEST(TilePuzzle, ThePlatesLegend) {
    const char* labels[9] = {"BLACK", "PINK", "MAGENTA", "CYAN",  "BLUE",
                             "PINK",  "RED",  "GREEN",   "YELLOW"};
    BaseRoomsGame game;
    game.EnterScene(118, {{"stonePlateLaid", 1}, {"diagramX", 200}, {"diagramY", 100}}, 116);
    for (int zone = 1; zone <= 9; zone++) {
        SCOPED_TRACE(zone);
        int x = 0, y = 0;
        ASSERT_TRUE(game.WindowPoint(diagramZones, zone, &x, &y));
        sentenceText.clear();
        game.Hover(200 + x, 100 + y);
        EXPECT_EQ(cursorHotspot, 50 + zone);
        EXPECT_EQ(sentenceText, labels[zone - 1]);
        game.ClickAt(200 + x, 100 + y);
        EXPECT_EQ(currentLine, Line(250 + zone));
        game.RightClick(200 + x, 100 + y);  // ends the line
    }
}

// The plate drags within x 0-492 and y 0-218, under its own label.
TEST(TilePuzzle, ThePlateDragsWithinItsBounds) {
    BaseRoomsGame game;
    game.EnterScene(118, {{"stonePlateLaid", 1}, {"diagramX", 200}, {"diagramY", 100}}, 116);
    int x = 0, y = 0;
    ASSERT_TRUE(game.WindowPoint(diagramZones, 5, &x, &y));
    game.Drag(200 + x, 100 + y, 639, 479, 10);
    EXPECT_EQ(diagramX, 492);
    EXPECT_EQ(diagramY, 218);
    ASSERT_TRUE(game.WindowPoint(diagramZones, 5, &x, &y));
    game.Drag(492 + x, 218 + y, 0, 0, 10);
    EXPECT_EQ(diagramX, 0);
    EXPECT_EQ(diagramY, 0);
}

// A tile's position, depth and turn from a damaged save, at values no play makes: the position
// is held on the screen (640 x 480), the depth among the four (0-4) and the turn at the sixth it
// is drawn at (10 * (turn / 10 mod 6)); values play makes stay. The tile is drawn among the
// tiles' depths (9220 + 0-4) and can be taken and turned again.
TEST(TilePuzzle, SavedPositionsDepthsAndTurnsNoPlayMakesComeBackInPlay) {
    struct Case {
        const char* name;
        int32_t* words;  // the word of tiles 0-4
        int32_t tile, saved, held;
    };
    const Case cases[] = {
        {"tileX", tileX, 1, INT32_MIN, 0},
        {"tileX", tileX, 1, -1, 0},
        {"tileX", tileX, 1, 0, 0},
        {"tileX", tileX, 3, 639, 639},
        {"tileX", tileX, 3, 640, 639},
        {"tileX", tileX, 4, INT32_MAX, 639},
        {"tileY", tileY, 2, INT32_MAX, 479},
        {"tileY", tileY, 2, 480, 479},
        {"tileY", tileY, 2, 479, 479},
        {"tileY", tileY, 3, INT32_MIN, 0},
        {"tileDepth", tileDepth, 3, INT32_MIN, 0},
        {"tileDepth", tileDepth, 3, -1, 0},
        {"tileDepth", tileDepth, 4, 5, 4},
        {"tileDepth", tileDepth, 4, INT32_MAX, 4},
        {"tileTurn", tileTurn, 1, INT32_MAX, 0},
        {"tileTurn", tileTurn, 2, 1000000, 40},
        {"tileTurn", tileTurn, 3, 70, 10},
        {"tileTurn", tileTurn, 3, 59, 50},
        {"tileTurn", tileTurn, 4, 50, 50},
    };
    BaseRoomsGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "[" << c.tile << "] saved as " << c.saved);
        PuzzleRunning(game, {{"activeTile", -2}});  // laid out afresh
        c.words[c.tile] = c.saved;
        game.RunFrames(1);
        EXPECT_EQ(c.words[c.tile], c.held);
        const std::vector<DLREC> tiles = game.SpritesDrawn(tileSprite);
        ASSERT_EQ(tiles.size(), 4u);
        for (const DLREC& r : tiles) {
            EXPECT_GE(r.Z, 9220);
            EXPECT_LE(r.Z, 9224);
        }
        // Taken where it lies (a hair inside the screen) and turned a sixth.
        const int32_t turn = tileTurn[c.tile];
        game.ClickAt(std::clamp(tileX[c.tile], 5, 634), std::clamp(tileY[c.tile], 5, 474));
        ASSERT_EQ(activeTile, c.tile);
        game.RightClick(320, 240);
        EXPECT_EQ(tileTurn[c.tile], (turn + 10) % 60);
    }
}

// F1 with a hint index past the revealed hints, as a damaged save may carry it, steps it back
// to 1; within them F1 says the hint at the index and steps it on.
TEST(TilePuzzle, AHintIndexPastTheRevealedStartsAgain) {
    const std::pair<int32_t, int32_t> cases[] = {{INT32_MAX, 1}, {1000000, 1}, {2, 3}};
    BaseRoomsGame game;
    for (const auto& [index, next] : cases) {
        SCOPED_TRACE(index);
        PuzzleRunning(game, {{"hintsRevealed", 3}});
        hintIndex = index;
        game.PressKey(vkF1);
        if (index == 2) {
            EXPECT_EQ(currentLine, Line(102));
        }
        EXPECT_EQ(hintIndex, next);
    }
}

}  // namespace
