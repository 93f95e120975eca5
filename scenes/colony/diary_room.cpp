// Scene 329, the diary on the notebook table seen close up: its pages turned by the arrows, the
// star map copied into the NOTEBOOK, and on the drawing that RITA revealed the tile puzzle: seven
// tiles laid over the drawing on an 8 x 12 board and the CRYSTAL CONE set on them. The solved
// puzzle flashes the screen and goes back to the table (328), which opens into light.
#include <cstdint>
#include <span>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/shared/idioms.h"

#include "runtime/lines_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Frame n of viewSprite is the backdrop of view n: pages 0 to 5, then the drawing at 6. pageSound
// and tileSound are bases. The code adds Random(7) or Random(3) to pick one of the neighbouring
// sounds, and LayOutTiles plays tileSound plus 0, 1 and 2 in turn.
constexpr ResourceNumber viewSprite = MakeResourceNumber(329, rtSprite, 1);
constexpr ResourceNumber tileSprite = MakeResourceNumber(329, rtSprite, 2);
constexpr ResourceNumber pageSound = MakeResourceNumber(329, rtSound, 1);  // + Random(7)
constexpr ResourceNumber chimeSound = MakeResourceNumber(329, rtSound, 8);
constexpr ResourceNumber tileSound = MakeResourceNumber(329, rtSound, 11);  // + Random(3)
// The table scene. Both the exit hotspot and the end of the solved puzzle's flash go back to it.
constexpr int32_t table = 328;
constexpr int32_t diaryFont = 205;

// diaryPage runs from 0 to lastPage. View shows drawingView in place of the last page only once
// diaryDrawingShown is above drawingRevealed, so a value of exactly 100 still shows page 5.
constexpr int32_t lastPage = 5, drawingView = 6, drawingRevealed = 100;
// Values of tilePuzzleState. The exit turns laidOut back into notLaidOut but leaves solved as it
// is. RunDiary runs the puzzle in both laidOut and solved.
constexpr int32_t notLaidOut = 0, laidOut = 1, solved = 2;
// RunDiary leaves for the table once whiteOutStep is above this, that is from 7 on.
constexpr int32_t flashDone = 6;

// Hotspot numbers of the scene. PickTile sets overTile only to mark a hover, and Hotspots has no
// case for it, so a page never turns under a tile.
constexpr int32_t exitHotspot = 3, leftPage = 4, rightPage = 5, overTile = 11;

// ---- The tiles and the board.

constexpr int32_t tileCount = 7;
// The board covers x 360 to 599 and y 60 to 419, in 8 columns and 12 rows of 30-pixel cells. half
// is half a cell: it centres a tile on the cursor and rounds a drop to the nearest cell.
constexpr int32_t boardColumns = 8, boardRows = 12;
constexpr int32_t boardLeft = 360, boardTop = 60, cell = 30, half = 15;

// Width and height are given unturned, and Width and Height swap them for odd rotations. The tray
// point is where the tile is centred while it lies in the tray.
struct TileTable {
    int32_t width, height;  // cells at rotation 0
    int32_t trayX, trayY;   // the centre of its place in the tray
    uint16_t shapes[4];     // per rotation: four rows of four bits, the top row highest;
                            // bit 0 is the tile's rightmost column
};
// Tile n uses entry n - 1. Tiles 5 and 6 share one shape, so either can take the other's place.
constexpr TileTable tiles[tileCount] = {
    {2, 4, 120, 120, {0x2311, 0x3e00, 0x2231, 0x7c00}},
    {2, 3, 105, 255, {0x2230, 0x7400, 0x3110, 0x1700}},
    {2, 2, 270, 210, {0x2300, 0x3200, 0x3100, 0x1300}},
    {3, 2, 105, 375, {0x7200, 0x1310, 0x2700, 0x2320}},
    {1, 2, 210, 285, {0x1100, 0x3000, 0x1100, 0x3000}},
    {1, 2, 255, 375, {0x1100, 0x3000, 0x1100, 0x3000}},
    {3, 3, 255, 105, {0x4630, 0x3640, 0x6310, 0x1360}},
};

// The drawing's cells: per board row the first and last column (-1: none).
constexpr int8_t drawingCells[boardRows][2] = {
    {-1, -1}, {3, 4}, {2, 5}, {3, 4}, {1, 6},   {3, 5},
    {2, 5},   {3, 4}, {3, 3}, {3, 3}, {-1, -1}, {-1, -1},
};

// Where tiles 1 and 7 must lie: 0x100 + column * 16 + row, turned three times.
constexpr int32_t firstTileSpot = 0x134, seventhTileSpot = 0x135, keyRotation = 3;
// The crystal counts only with the cursor inside this rectangle, edges included. In cells that is
// columns (480 - 360) / 30 = 4 to (540 - 360) / 30 = 6, and rows 4 to 6 likewise.
constexpr int32_t crystalLeft = 480, crystalRight = 540, crystalTop = 180, crystalBottom = 240;

// The saved words come back from save files: each is checked where it indexes a table. A held
// tile or a grid nibble outside 1-7 is none, a rotation outside 0-3 is 0, and a tile placed off
// the board lies in its tray.
bool ValidTile(int32_t tile) {
    // Tiles are numbered 1 to 7. Every table indexed by tile uses tile - 1.
    return tile >= 1 && tile <= tileCount;
}

int32_t HeldTile() {
    // 0 means no tile is held. A saved value outside 1-7 reads as 0 here, though heldTile itself
    // keeps it.
    return ValidTile(heldTile) ? heldTile : 0;
}

int32_t Rotation(int32_t tile) {
    // The caller must pass a tile from 1 to 7. Only the stored rotation is checked, and anything
    // outside 0-3 reads as unturned.
    const int32_t r = tileRotation[tile - 1];
    return r >= 0 && r <= 3 ? r : 0;
}

int32_t Width(int32_t tile) {
    const TileTable& t = tiles[tile - 1];
    // Odd rotations are quarter turns, so width and height swap: tile 4, 3 wide and 2 high, is 2
    // wide and 3 high after one turn.
    return Rotation(tile) % 2 == 0 ? t.width : t.height;
}

int32_t Height(int32_t tile) {
    const TileTable& t = tiles[tile - 1];
    return Rotation(tile) % 2 == 0 ? t.height : t.width;
}

bool ShapeCell(int32_t tile, int32_t row, int32_t column) {
    // Takes the mask of the current rotation and moves row r's nibble down (row 0 by 12 bits, row
    // 3 by 0). It then tests the column's bit, counted from the right within the turned width:
    // with width 2, column 0 is bit 1 and column 1 is bit 0.
    const uint32_t mask = tiles[tile - 1].shapes[Rotation(tile)];
    const uint32_t bits = mask >> (12 - 4 * row) & 0xF;
    return (bits >> (Width(tile) - 1 - column) & 1) != 0;
}

int32_t Column(int32_t placement) {
    // A placement is 0x100 + column * 16 + row, so 0x134 is column 3, row 4. 0 means not placed.
    return placement >> 4 & 0xF;
}

int32_t Row(int32_t placement) {
    return placement & 0xF;
}

// The tile lies on the board, wholly.
bool OnBoard(int32_t tile) {
    const int32_t p = tilePlacement[tile - 1];
    // Below 0x100 is no placement and above 0x1FF is no valid code. The tile must also end inside
    // the board in its current rotation, so turning changes the answer.
    if (p < 0x100 || p > 0x1FF) return false;
    return Column(p) + Width(tile) <= boardColumns && Row(p) + Height(tile) <= boardRows;
}

bool InTray(int32_t tile) {
    // A held tile is never in the tray. Otherwise the tray flag counts, and so does a set
    // placement that does not fit on the board, which sends such a saved value back to the tray.
    if (tile == HeldTile()) return false;
    return tileInTray[tile - 1] != 0 || (tilePlacement[tile - 1] != 0 && !OnBoard(tile));
}

uint32_t GridNibble(int32_t row, int32_t column) {
    // Each board row is one 32-bit word of eight nibbles, with column 0 in the top nibble: column
    // 0 shifts by 28 and column 7 by 0. A nibble holds the number of the tile covering the cell, 0
    // for none.
    return static_cast<uint32_t>(tileGrid[row]) >> (4 * (boardColumns - 1 - column)) & 0xF;
}

int32_t GridCell(int32_t row, int32_t column) {
    const auto n = static_cast<int32_t>(GridNibble(row, column));
    // Nibbles 8 to 15 from a saved word read as an empty cell.
    return ValidTile(n) ? n : 0;
}

void SetGridCell(int32_t row, int32_t column, uint32_t tile) {
    // Clears the column's nibble and then ORs in the value. Callers pass 0 to clear, or a tile
    // number from 1 to 7, which fits in the nibble.
    const int32_t shift = 4 * (boardColumns - 1 - column);
    const uint32_t word = static_cast<uint32_t>(tileGrid[row]) & ~(0xFu << shift);
    tileGrid[row] = static_cast<int32_t>(word | tile << shift);
}

void ClearTileFromGrid(int32_t tile) {
    // Scans the whole board instead of trusting the placement, so every cell marked with this tile
    // is cleared.
    for (int32_t row = 0; row < boardRows; row++)
        for (int32_t column = 0; column < boardColumns; column++)
            if (GridNibble(row, column) == static_cast<uint32_t>(tile)) SetGridCell(row, column, 0);
}

// The cells the tile takes with its top-left corner at (column, row) are all free.
bool CellsFree(int32_t tile, int32_t column, int32_t row) {
    // Only the cells set in the shape are tested, so tiles may interlock where their boxes
    // overlap. The caller must first make sure the box fits on the board, because rows and columns
    // are not bounded here.
    for (int32_t r = 0; r < Height(tile); r++)
        for (int32_t c = 0; c < Width(tile); c++)
            if (ShapeCell(tile, r, c) && GridCell(row + r, column + c) != 0) return false;
    return true;
}

// Writes the tile's number into each cell its shape covers. DropTile calls it only after CellsFree
// has passed, so no other tile's cell is overwritten.
void Stamp(int32_t tile, int32_t column, int32_t row) {
    for (int32_t r = 0; r < Height(tile); r++)
        for (int32_t c = 0; c < Width(tile); c++)
            if (ShapeCell(tile, r, c))
                SetGridCell(row + r, column + c, static_cast<uint32_t>(tile));
}

int32_t TileFrame(int32_t tile) {
    // Four frames per tile, one per rotation, starting at 1: tile 3 at rotation 2 is frame 8 + 2 +
    // 1 = 11.
    return (tile - 1) * 4 + Rotation(tile) + 1;
}

void PlayTileSound(int32_t panTarget = soundUnchanged) {
    // The pan target is set before the sound starts. The starting pan follows the cursor's x.
    nextSoundPanTarget = panTarget;
    PlaySoundEffect(tileSound + static_cast<ResourceNumber>(Random(3)), 0, -1,
                    PanFromScreenX(cursorX), soundOnce);
}

// ---- The texts.

constexpr OwnLine lines[] = {
    {1, "The rest of the diary is written|in a language I can't read."},
    {2, "The remaining pages are empty."},
    {4, "I skim through the pages...|There's something near the end."},
    {6, "So this is what RITA found?|Lines and shapes... what should they mean?"},
    {21, "The tile won't go there."},
    {22, "The tiles can't lie on top of each other."},
    {23, "Not on this page."},
    {24, "I'll need the crystal for this."},
    {25, "The arrangement isn't finished yet."},
    {26, "The drawing isn't fully covered."},
    {27, "Now where should the crystal go?"},
    {31, "I already have what I need from it."},
    {32, "I don't need that here."},
    {33, "A map of the stars...|That looks important. I'll copy it."},
};

struct TextBox {
    int32_t left, top, right;
    const char* text;
};
constexpr int32_t textBottom = 450, textIndent = 30;

constexpr TextBox page2Boxes[] = {
    {55, 48, 307,
     "Day 41.|The shaft goes deeper than the survey said. MARSHALL keeps the night crew "
     "away from the lower galleries and will not say why.|>Twice now the lamps went out "
     "at the same hour."},
    {365, 51, 620,
     "Day 44.|Found the chamber behind the pale wall. Writing on every stone, none of it "
     "ours. The air smells of rain although it never rains down here.|>I have told no "
     "one but RITA."},
};
constexpr TextBox page3Boxes[] = {
    {55, 50, 307,
     "Day 52.|The stars on the ceiling of the chamber do not match our sky. I copied "
     "them on the first page before the damp takes them.|>RITA says the shapes are a "
     "lock, not a picture."},
    {365, 53, 623,
     "Day 57.|Seven stones in the niche, each cut to a part of a figure. The crystal "
     "hums when they lie close together.|>Someone has been in my chamber. The cabinet "
     "was shut differently."},
};
constexpr TextBox page4Boxes[] = {
    {55, 50, 307,
     "Day 63.|I will hide the stones where only a colonist can open the lock. If this "
     "diary is found, the last page keeps the rest.|>Trust RITA. Trust no one who "
     "asks about the light."},
};

void DrawPageText(int32_t view) {
    // Views other than 2, 3 and 4 leave the span empty, so pages 0, 1 and 5 and the drawing get no
    // text.
    std::span<const TextBox> boxes;
    if (view == 2) boxes = page2Boxes;
    if (view == 3) boxes = page3Boxes;
    if (view == 4) boxes = page4Boxes;
    // Every box shares textBottom and textIndent, and only its left, top and right differ.
    for (const TextBox& b : boxes)
        DrawTextPanel(1, b.left, b.top, b.right, textBottom, textIndent, diaryFont, steelTextRamp,
                      0, b.text);
}

// ---- The diary.

int32_t Page() {
    // A saved page outside 0-5 reads as page 0.
    return diaryPage >= 0 && diaryPage <= lastPage ? diaryPage : 0;
}

int32_t View() {
    const int32_t page = Page();
    return page == lastPage && diaryDrawingShown > drawingRevealed ? drawingView : page;
}

void EnterScene329(int32_t) {
    // Entering the close-up zeroes the player actor's state and scene.
    playerActor.state = 0;
    playerActor.scene = 0;
}

void NextPage() {
    if (Page() < lastPage) {
        diaryPage = Page() + 1;
    } else {
        SayLine(2);
    }
    if (diaryPage == 1 && diaryOpened == 0) {
        diaryOpened = 1;
        SayLine(3);
    }
    // The turn starts with pan 10000 and pan target -10000. PageBack uses the mirrored values.
    nextSoundPanTarget = -10000;
    PlaySoundEffect(pageSound + static_cast<ResourceNumber>(Random(7)), 0, -1, 10000, soundOnce);
    if (diaryPage == 3) {
        PlaySoundEffect(chimeSound, 0, -1, 0, soundOnce);
        if (diarySkimmed == 0) {
            diarySkimmed = 1;
            SayLine(4);
        }
    }
}

void PageBack() {
    if (currentLine == SceneLineKey(329, 2)) currentLine = 0;
    // Hotspots calls this only when Page() is above 0, so the page never goes below 0.
    diaryPage = Page() - 1;
    nextSoundPanTarget = 10000;
    PlaySoundEffect(pageSound + static_cast<ResourceNumber>(Random(7)), 0, -1, -10000, soundOnce);
    if (diaryPage == 2) {
        PlaySoundEffect(chimeSound, 0, -1, 0, soundOnce);
        SayLine(5);
    }
}

bool OverPages() {
    return cursorHotspot == leftPage || cursorHotspot == rightPage;
}

// A NOTEBOOK on the pages: the star map of page 1 goes into notebook 152.
void NotebookOnPages() {
    // Either notebook shows the label. The map is copied only with notebook 152 held and a click
    // on the left page of view 1.
    if (!(Holding(itemNotebook152) || Holding(itemNotebook153)) || !OverPages()) return;
    ShowLabel("BOOK");
    if (leftClick) {
        leftClick = 0;
        if (Holding(itemNotebook153)) {
            SayLine(31);
        } else if (View() == 1 && cursorHotspot == leftPage) {
            SayLine(33);
            heldItem = cursorShape = itemNotebook153;
        } else {
            SayLine(32);
        }
    }
    // Zeroing the hotspot, clicked or not, keeps Hotspots from also showing arrows or turning the
    // page this frame.
    cursorHotspot = 0;
}

void LayOutTiles() {
    // The three tile sounds start together, each with its own pan target.
    constexpr int32_t panTargets[3] = {0, -1000, -2000};
    for (int32_t i = 0; i < 3; i++) {
        nextSoundPanTarget = panTargets[i];
        PlaySoundEffect(tileSound + static_cast<ResourceNumber>(i), 0, -1, PanFromScreenX(cursorX),
                        soundOnce);
    }
    // The tiles leave the hand, and all seven go to the tray unplaced with the board emptied. Each
    // tile keeps its saved rotation.
    heldItem = cursorShape = 0;
    tilePuzzleState = laidOut;
    heldTile = 0;
    for (int32_t i = 0; i < tileCount; i++) {
        tileInTray[i] = 1;
        tilePlacement[i] = 0;
    }
    for (int32_t& row : tileGrid) row = 0;
}

void TilesOnPages() {
    if (!Holding(itemTiles150) || !OverPages()) return;
    ShowLabel("BOOK");
    // The hotspot is cleared before the click test, so hovering with the tiles never shows the
    // page arrows.
    cursorHotspot = 0;
    if (!leftClick) return;
    leftClick = 0;
    if (View() != drawingView) {
        SayLine(23);
    } else {
        LayOutTiles();
    }
}

// ---- The tile puzzle.

void DrawTiles() {
    const int32_t held = HeldTile();
    for (int32_t tile = 1; tile <= tileCount; tile++) {
        const int32_t w = Width(tile), h = Height(tile);
        // A held tile is centred on the cursor at depth 10, above the tray and board tiles at
        // depth 5. A tray tile is centred on its tray point, and a board tile's top-left sits at
        // its cell.
        if (tile == held) {
            AddSprite(10, tileSprite, TileFrame(tile), cursorX - half * w, cursorY - half * h);
        } else if (InTray(tile)) {
            const TileTable& t = tiles[tile - 1];
            AddSprite(5, tileSprite, TileFrame(tile), t.trayX - half * w, t.trayY - half * h);
        } else if (OnBoard(tile)) {
            const int32_t p = tilePlacement[tile - 1];
            AddSprite(5, tileSprite, TileFrame(tile), boardLeft + cell * Column(p),
                      boardTop + cell * Row(p));
        }
    }
    if (held != 0) cursorMode = -1;
}

void DropTile(int32_t tile) {
    const int32_t w = Width(tile), h = Height(tile);
    // x0, y0 is the top-left the tile would have when centred on the cursor.
    const int32_t x0 = cursorX - half * w, y0 = cursorY - half * h;
    // A drop with its top-left more than half a cell outside the board is ignored. No sound plays
    // and the tile stays held.
    if (x0 < boardLeft - half || x0 >= boardLeft + cell * boardColumns + half ||
        y0 < boardTop - half || y0 >= boardTop + cell * boardRows + half)
        return;
    PlayTileSound();
    // Starting half a cell early rounds to the nearest cell. Example: a tile 2 wide and 3 high
    // with the cursor at (420, 120) gives x0 390 and y0 75, so column (390 - 345) / 30 = 1 and row
    // (75 - 45) / 30 = 1.
    const int32_t column = (x0 - (boardLeft - half)) / cell;
    const int32_t row = (y0 - (boardTop - half)) / cell;
    if (column + w > boardColumns || row + h > boardRows) {
        SayLine(21);
    } else if (!CellsFree(tile, column, row)) {
        SayLine(22);  // the board as it was; the tile stays held
    } else {
        Stamp(tile, column, row);
        // Only a successful drop records the placement and lets go of the tile.
        tilePlacement[tile - 1] = 0x100 + column * 16 + row;
        tileInTray[tile - 1] = 0;
        heldTile = 0;
    }
}

void MoveHeldTile(int32_t tile) {
    // While a tile is held, the inventory panel is closed and any item in hand is put back, every
    // frame.
    inventoryPanelState = 0;
    ReturnHeldItem();
    if (leftClick && cursorHotspot == leftPage) {
        leftClick = 0;
        // A click on the left page sends the tile back to the tray, with its sound panned left.
        tileInTray[tile - 1] = 1;
        tilePlacement[tile - 1] = 0;
        heldTile = 0;
        PlayTileSound(-1000);
    } else if (leftClick && cursorHotspot == rightPage) {
        leftClick = 0;
        DropTile(tile);
    } else if (!leftClick && sceneRightClick) {
        sceneRightClick = 0;
        // A right click with no left click turns the tile a quarter turn, and 3 wraps to 0. A held
        // tile has no grid cells, so the grid needs no update.
        tileRotation[tile - 1] = (Rotation(tile) + 1) % 4;
    }
    // Zeroing the hotspot keeps Hotspots from turning a page while a tile is held.
    cursorHotspot = 0;
}

void PickUp(int32_t tile) {
    // Consumes the click and takes the tile out of the tray. Callers clear the placement, and for
    // a board tile also its grid cells.
    leftClick = 0;
    PlayTileSound();
    heldTile = tile;
    tileInTray[tile - 1] = 0;
}

void PickTile() {
    if (cursorHotspot == leftPage) {
        // Tray tiles are tested in number order against their turned boxes, and the first one
        // under the cursor wins.
        for (int32_t tile = 1; tile <= tileCount; tile++) {
            if (!InTray(tile)) continue;
            const TileTable& t = tiles[tile - 1];
            const int32_t left = t.trayX - half * Width(tile), top = t.trayY - half * Height(tile);
            if (cursorX < left || cursorX >= left + cell * Width(tile) || cursorY < top ||
                cursorY >= top + cell * Height(tile))
                continue;
            // overTile marks the hover even without a click, so the left page shows no arrow over
            // a tile.
            cursorHotspot = overTile;
            if (leftClick) {
                PickUp(tile);
                tilePlacement[tile - 1] = 0;
            }
            return;
        }
    } else if (cursorHotspot == rightPage && cursorX >= boardLeft &&
               cursorX < boardLeft + cell * boardColumns && cursorY >= boardTop &&
               cursorY < boardTop + cell * boardRows) {
        // Row and column of the board cell under the cursor. A cell no tile covers does nothing.
        const int32_t tile = GridCell((cursorY - boardTop) / cell, (cursorX - boardLeft) / cell);
        if (tile == 0) return;
        cursorHotspot = overTile;
        if (leftClick) {
            PickUp(tile);
            tilePlacement[tile - 1] = 0;
            // Freeing the tile's cells lets other tiles take them before this one is dropped
            // again.
            ClearTileFromGrid(tile);
        }
    }
}

bool DrawingCovered() {
    // Rows whose first column is -1 hold no drawing cells. In every other row each column from
    // first to last, both included, must be covered by some tile.
    for (int32_t row = 0; row < boardRows; row++) {
        if (drawingCells[row][0] < 0) continue;
        for (int32_t column = drawingCells[row][0]; column <= drawingCells[row][1]; column++)
            if (GridCell(row, column) == 0) return false;
    }
    return true;
}

bool AtKeySpot(int32_t tile, int32_t spot) {
    // A tile is at its spot only if it is also turned three times: tile 1 must be at 0x134, column
    // 3 row 4, and tile 7 at 0x135, column 3 row 5.
    return tilePlacement[tile - 1] == spot && Rotation(tile) == keyRotation;
}

// The crystal set on the board tests the arrangement.
void SetCrystal() {
    // The test runs only when the crystal is held and clicked on the right page.
    if (!Holding(itemCrystalCone) || !leftClick || cursorHotspot != rightPage) return;
    leftClick = 0;
    // The tests run in order and only the first failure is told: the tray, then the covering, then
    // the two key tiles, then where the crystal was set.
    bool trayEmpty = true;
    for (int32_t tile = 1; tile <= tileCount; tile++)
        if (InTray(tile)) trayEmpty = false;
    if (!trayEmpty) {
        SayLine(25);
    } else if (!DrawingCovered()) {
        SayLine(26);
    } else if (!AtKeySpot(1, firstTileSpot) || !AtKeySpot(7, seventhTileSpot)) {
        SayLine(27);  // no exact covering reaches it: tiles 1 and 7 have but one place
    } else if (cursorX < crystalLeft || cursorX > crystalRight || cursorY < crystalTop ||
               cursorY > crystalBottom) {
        SayLine(28);
    } else {
        // Solving takes the crystal out of hand and starts the flash with whiteOutStep at -1,
        // which RunDiary then waits on.
        heldItem = cursorShape = 0;
        tilePuzzleState = solved;
        whiteOutStep = -1;
    }
}

void RunTilePuzzle() {
    DrawTiles();
    const int32_t held = HeldTile();
    // A held tile takes the input. Picking one needs an empty hand and no moving item. SetCrystal
    // runs in either case.
    if (held != 0) {
        MoveHeldTile(held);
    } else if (heldItem == 0 && movingItem == 0) {
        PickTile();
    }
    SetCrystal();
}

// ---- The hotspots.

void Hotspots() {
    // tilesOut is true only while the tiles are laid out, not once the puzzle is solved.
    const bool tilesOut = tilePuzzleState == laidOut;
    switch (cursorHotspot) {
        case 1:
        case 2:
            // Hotspots 1 and 2 are set to -1, as the left page is on page 0.
            cursorHotspot = -1;
            break;
        case exitHotspot:
            // The exit does nothing while a tile is held, so no tile is left off both the tray and
            // the board.
            if (HeldTile() != 0) {
                cursorHotspot = 0;
                break;
            }
            cursorShape = cursorArrowDown;
            if (leftClick) {
                leftClick = 0;
                nextScene = table;
                // Leaving with the puzzle laid out and unsolved gives the tiles back in hand and
                // resets the state. The placements stay until the next LayOutTiles clears them.
                if (tilesOut) {
                    tilePuzzleState = notLaidOut;
                    TakeItemInHand(itemTiles150);
                }
            }
            break;
        case leftPage:
            // With the tiles out, neither page turns.
            if (tilesOut) {
                cursorHotspot = 0;
            } else if (Page() == 0) {
                cursorHotspot = -1;
                // On page 0 the left page shows the held item as the cursor and cannot turn back.
                cursorShape = heldItem;
            } else {
                cursorShape = cursorArrowLeft;
                if (leftClick) {
                    leftClick = 0;
                    PageBack();
                }
            }
            break;
        case rightPage:
            if (tilesOut) {
                cursorHotspot = 0;
            } else {
                cursorShape = cursorArrowRight;
                if (leftClick) {
                    leftClick = 0;
                    NextPage();
                }
            }
            break;
        default:
            break;
    }
}

void RunDiary() {
    // The flash of the solved puzzle holds everything; after it, back to the table.
    if (whiteOutStep != 0) {
        // SetCrystal starts whiteOutStep at -1. While it is not 0 nothing else in the scene runs.
        // Once it is above flashDone the scene goes to the table, and the reset to 0 makes this
        // happen only once.
        if (whiteOutStep > flashDone) {
            nextScene = table;
            whiteOutStep = 0;
        }
        return;
    }
    const int32_t view = View();
    // The backdrop frame is the view number itself.
    AddSprite(0, viewSprite, view, 0, 0);
    DrawPageText(view);
    if (view == drawingView && diaryDrawingRemarked == 0) {
        diaryDrawingRemarked = 1;
        SayLine(6);
    }
    // Order matters. The notebook, tile and puzzle handlers clear the hotspot or the click before
    // Hotspots runs, so an item used on the pages does not also turn them.
    NotebookOnPages();
    TilesOnPages();
    if (tilePuzzleState != notLaidOut) RunTilePuzzle();
    Hotspots();
    DrawOwnLines(lines);
}

int32_t Scene329() {
    RunDiary();
    // The tick hands the right click to the board while the tiles are out.
    tileBoardOut = tilePuzzleState == laidOut ? 1 : 0;
    return 0;
}

}  // namespace

void RegisterDiaryScene(SceneRegistry& registry) {
    // Scene 329 enters through EnterScene329 and then runs Scene329 each frame.
    RegisterScene(registry, 329, EnterScene329, Scene329);
}
