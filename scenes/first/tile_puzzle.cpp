// Scene 118, the colour-tile puzzle: the engraving seen close up. The STONE PLATE laid on it
// floats as a draggable legend that an icon shows and hides; the TILES laid on it start the
// puzzle: four transparent tiles, turned and stacked in the centre, whose colours change with
// their turn, and the CRYSTAL CONE that tests the stack. Hints come with time and clicks.
#include <algorithm>
#include <cstdlib>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/tile_puzzle_words.h"
#include "state/save_request.h"

#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t thisScene = 118;
constexpr int32_t tileCount = 4;  // tiles 1-4; tile 0 is a spare
constexpr int32_t notLaidOut = -2, noTile = -1;
constexpr int32_t topCentre = 10320, topRow = 20;
constexpr int32_t hintPeriod = 0x12C0000;  // 300 s
constexpr int32_t hintClicks = 40, hintCount = 13;
constexpr int32_t iconSize = 64;
constexpr int32_t plateIconHotspot = 14, backgroundHotspot = 11, exitHotspot = 3;

constexpr CloseUpWindow plate{.open = &stonePlateLaid,
                              .x = &diagramX,
                              .y = &diagramY,
                              .width = 148,
                              .height = 262,
                              .base = 50,
                              .picture = diagramSprite,
                              .zoneMap = diagramZones,
                              .dragLabel = "DRAG PLATE",
                              .minX = 0,
                              .maxX = 492,
                              .minY = 0,
                              .maxY = 218,
                              .zeroZoneIsRoom = true};

// Tiles 1 and 2 are triangles, 3 and 4 circles.
struct TileShape {
    int32_t size;      // the centre keeps this far inside the screen
    int32_t pickHalf;  // a click this near the centre in x and y takes the tile
    int32_t tintMode;
    bool triangle;
};
constexpr TileShape shapes[tileCount + 1] = {{115, 90, 1, true},
                                             {115, 90, 1, true},
                                             {115, 90, 2, true},
                                             {80, 76, 3, false},
                                             {80, 76, 0, false}};

constexpr int32_t triangleUp = 0, triangleDown = 10, circleFrame = 20;

// The stack that the cone brings to life, bottom first: tile, slot y, turn.
struct StackPlace {
    int32_t tile, y, turn;
};
constexpr StackPlace solution[tileCount] = {{3, 178, 20}, {1, 254, 0}, {2, 218, 30}, {4, 296, 40}};

constexpr OwnLine puzzleLines[] = {
    {90, "NEW HINT AVAILABLE - Press F1 to circle through revealed hints"},
    {91,
     "Left button: take or drop a tile.|Right button: turn the tile you hold.|"
     "F1: circle through the revealed hints."},
    {92,
     "Left button: take or drop a tile.|Right button: turn the tile you hold.|"
     "F1: circle through the revealed hints.||This crystal came with the tiles."},
    {95, "Nothing. Some of the colours|don't match."},
    {96,
     "The cone fits the centre, but no tile goes on it.|It must wake a right "
     "stack of tiles under it."},
    {100, "The tiles are filters: each one takes|some colour out of the light."},
    {101, "The order of the tiles matters:|the first one lies at the bottom."},
    {102, "The plate's diagram shows|how the colours must overlap."},
    {103, "Look at where the shapes of|the diagram cross each other."},
    {104, "The two triangles lie|between the two circles."},
    {105, "A triangle pointing up sits lower|than one pointing down."},
    {106, "The triangles take the middle places."},
    {107, "The bottom tile shows cyan."},
    {108, "The top tile shows green."},
    {109, "No tile should show blue."},
    {110, "No tile should show magenta."},
    {111, "Yellow lies just above the bottom."},
    {112, "From the bottom: circle, triangle,|triangle, circle."},
    {113, "From the bottom: cyan, yellow,|red, green."},
};

constexpr OwnLine legendLines[] = {
    {251, "Black: all three shapes overlap here."},
    {252, "Pink: the red circle over the empty stone."},
    {253, "Magenta: the upper triangle and the upper circle."},
    {254, "Cyan: the upper circle alone."},
    {255, "Blue: the upper circle and the lower triangle."},
    {256, "Pink: the red triangle's tip."},
    {257, "Red: the lower triangle alone."},
    {258, "Green: the lower circle alone."},
    {259, "Yellow: the upper triangle alone."},
};
constexpr const char* legendLabels[9] = {"BLACK", "PINK", "MAGENTA", "CYAN",  "BLUE",
                                         "PINK",  "RED",  "GREEN",   "YELLOW"};

bool ValidTile(int32_t tile) {
    return tile >= 1 && tile <= tileCount;
}

// Orientation 0-5: a sixth of a turn for every 10.
int32_t Orientation(int32_t turn) {
    return ((turn / 10) % 6 + 6) % 6;
}

int32_t TileFrame(int32_t tile) {
    if (!shapes[tile].triangle) return circleFrame;
    return Orientation(tileTurn[tile]) % 2 == 0 ? triangleUp : triangleDown;
}

void DrawTiles() {
    for (int32_t tile = 1; tile <= tileCount; tile++) {
        const int32_t o = Orientation(tileTurn[tile]);
        const uint32_t tint =
            static_cast<uint32_t>(tileColours[2 * o + 1]) << 16 | tileColours[2 * o];
        AddTintedSprite(9220 + tileDepth[tile], tileSprite, TileFrame(tile), tileX[tile] - 114,
                        tileY[tile] - 116, tint, shapes[tile].tintMode);
    }
}

// ---- The stone plate and its icon.

// The plate's region under the cursor; none over the icon or the inventory panel.
int32_t LegendRegion(int32_t x, int32_t y) {
    if (cursorHotspot == plateIconHotspot || cursorHotspot > 100) return 0;
    return std::max(GetZoneAt(diagramZones, x, y), 0);
}

void RunPlateIcon() {
    const int32_t x = inventoryIconX < 200 ? 576 : 0;
    const int32_t y = inventoryIconY;
    if (cursorX >= x && cursorX < x + iconSize && cursorY >= y && cursorY < y + iconSize) {
        StepFrames(stonePlateIconTimer, 0xCCC, true, [] {
            stonePlateIconFrame = stonePlateIconFrame >= 29 ? 0 : stonePlateIconFrame + 1;
            return true;
        });
        cursorHotspot = plateIconHotspot;
        ShowLabel(stonePlateLaid == 1 ? "PLATE OFF" : "PLATE ON");
        if (leftClick) {
            leftClick = 0;
            const bool shown = stonePlateLaid == 1;
            stonePlateLaid = shown ? 2 : 1;
            PlaySoundEffect(shown ? plateHiddenSound : plateShownSound, 0, -1, 0, soundOnce);
        }
    }
    AddSprite(windowPartDepth, itemStonePlate, stonePlateIconFrame, x, y);
}

void RunPlate() {
    if (stonePlateLaid == 0) {
        if (Holding(itemStonePlate) && leftClick) {
            leftClick = 0;
            PlaySoundEffect(plateShownSound, 0, -1, 0, soundOnce);
            heldItem = cursorShape = 0;
            diagramX = 0;
            diagramY = 105;
            stonePlateLaid = 1;
        }
        return;
    }
    dragDisabled = 0;
    RunPlateIcon();
    if (stonePlateLaid != 1) return;
    UpdateCloseUpWindow(plate, LegendRegion);
    DrawWindowPicture(plate, 1);
    if (cursorHotspot >= 51 && cursorHotspot <= 59) {
        ShowLabel(legendLabels[cursorHotspot - 51]);
        SayLineOnClick(200 + cursorHotspot);
    }
    DrawOwnLines(legendLines);
}

// ---- The puzzle.

// A line of the puzzle's own, at the top of the screen.
void SayAtTop(int32_t n) {
    SayLine(n);
    lineX = topCentre;
    lineY = topRow;
}

void LayTiles() {
    hintClicksLeft = hintClicks;
    tilePuzzleActive = 1;
    hintsRevealed = hintIndex = 0;
    hintTime = ClockPlus(hintPeriod);
    PlaySoundEffect(tilesLaidSound, 0, -1, 0, soundOnce);
    SayAtTop(92);
    heldItem = cursorShape = itemCrystalCone;
}

void ExitDown() {
    cursorShape = cursorArrowDown;
    if (!leftClick) return;
    playerBusy = 1;
    nextScene = 116;
}

// A hint is revealed at most every 40 clicks or five minutes; F1 cycles through them.
void RunHints() {
    if (helpRequest) {
        SayLineOrDefaultReply(100 + Stepped(hintIndex));
        if (hintsRevealed > 0 && ++Stepped(hintIndex) > hintsRevealed) hintIndex = 1;
        helpRequest = 0;
    } else if (currentLine == 0 && (hintClicksLeft < 1 || DeadlinePassed(hintTime))) {
        if (hintsRevealed < hintCount && (hintsRevealed == 0 || hintClicksLeft < 35)) {
            SayAtTop(90);
            clickedLine = currentLine;
            ++Stepped(hintsRevealed);
            lineStartTime = ClockPlus(0x40000);
        }
        hintClicksLeft = hintClicks;
        hintTime = ClockPlus(hintPeriod);
    }
    if (leftClick) --Stepped(hintClicksLeft);
}

void LayOut() {
    static constexpr int16_t startX[5] = {50, 115, 115, 540, 560};
    static constexpr int16_t startY[5] = {50, 135, 350, 80, 250};
    for (int32_t i = 0; i <= tileCount; i++) {
        tileDepth[i] = i;
        tileTurn[i] = 20 * (i % 3);
        tileX[i] = startX[i];
        tileY[i] = startY[i];
    }
    tileTurn[1] += 10;
    tileTurn[2] += 10;
    activeTile = noTile;
}

bool Solved() {
    for (int32_t place = 0; place < tileCount; place++) {
        const int32_t tile = centreStack[place];
        if (tile != solution[place].tile || tileY[tile] != solution[place].y ||
            tileTurn[tile] != solution[place].turn)
            return false;
    }
    return true;
}

bool OnCentreSlots() {
    return cursorHotspot >= 4 && cursorHotspot <= 8;
}

// The tile goes on top of the others.
void Raise(int32_t tile) {
    for (int32_t other = 1; other <= tileCount; other++)
        if (other != tile && tileDepth[other] > tileDepth[tile]) --tileDepth[other];
    tileDepth[tile] = 4;
}

// On the centre slots the topmost tile there; elsewhere the nearest one in reach.
int32_t PickTile() {
    int32_t best = 0;
    if (OnCentreSlots()) {
        for (int32_t tile = 1; tile <= tileCount; tile++)
            if (tileX[tile] >= 268 && tileX[tile] <= 360 &&
                (best == 0 || tileDepth[tile] > tileDepth[best]))
                best = tile;
        if (best != 0 && centreTileCount > 0) --centreTileCount;
        return best;
    }
    int64_t bestArea = 0;
    for (int32_t tile = 1; tile <= tileCount; tile++) {
        const int32_t dx = std::abs(tileX[tile] - cursorX), dy = std::abs(tileY[tile] - cursorY);
        if (dx > shapes[tile].pickHalf || dy > shapes[tile].pickHalf) continue;
        const int64_t area = int64_t{dx} * dy;
        if (best == 0 || area < bestArea) {
            best = tile;
            bestArea = area;
        }
    }
    return best;
}

// Drops the tile on the cursor. False when it stays there.
bool DropTile(int32_t tile) {
    const int32_t s = shapes[tile].size;
    if (!OnCentreSlots()) {
        if (cursorX < 316 && cursorX > 240 - s) tileX[tile] = 240 - s;
        if (cursorX > 315 && cursorX < 388 + s) tileX[tile] = 388 + s;
        return true;
    }
    // The centre holds four: a fifth is refused, as a circle off its two slots is.
    if (centreTileCount >= tileCount) return false;
    if (shapes[tile].triangle) {
        tileY[tile] = Orientation(tileTurn[tile]) % 2 == 1 ? 218 : 254;
    } else if (cursorHotspot == 5) {
        tileY[tile] = 296;
    } else if (cursorHotspot == 6) {
        tileY[tile] = 178;
    } else {
        return false;
    }
    tileX[tile] = 314;
    centreStack[centreTileCount++] = tile;
    return true;
}

void UseCone(bool& click) {
    if (!click) return;
    click = false;
    PlaySoundEffect(coneUsedSound, 0, -1, 0, soundOnce);
    if (centreTileCount != tileCount)
        SayLine(96);
    else if (Solved())
        demoPartOver = 1;
    else
        SayLine(95);
}

void TakeTile(bool& click) {
    if (heldItem != 0 && !Holding(itemStonePlate)) {
        ReturnHeldItem();
        click = false;
    }
    if (!click || cursorHotspot == 101 || cursorHotspot == 103) return;
    const int32_t tile = PickTile();
    if (tile == 0) return;
    click = false;
    activeTile = tile;
    Raise(tile);
}

void MoveTile(int32_t tile, bool& click) {
    if (heldItem != 0) ReturnHeldItem();
    cursorShape = 0x7FFFFFFF;
    const int32_t s = shapes[tile].size;
    tileX[tile] = std::clamp(cursorX, s, 640 - s);
    tileY[tile] = std::clamp(cursorY, s, 480 - s);
    if (rightClick) {
        rightClick = 0;
        tileTurn[tile] = (((tileTurn[tile] + 10) % 60) + 60) % 60;
    }
    if (!click) return;
    click = false;
    PlaySoundEffect(tileDroppedSound, 0, -1, cursorX * 4000 / 640 - 2000, soundOnce);
    if (DropTile(tile)) activeTile = noTile;
}

// Saved words that index the tile arrays: out of range means no tile. A damaged save's tile
// lies on the screen, among the four depths and at the sixth of a turn it is drawn at, as play
// leaves it.
void CheckTileWords() {
    if (activeTile != notLaidOut && !ValidTile(activeTile)) activeTile = noTile;
    centreTileCount = std::clamp(centreTileCount, 0, tileCount);
    for (int32_t tile = 1; tile <= tileCount; tile++) {
        tileX[tile] = std::clamp(tileX[tile], 0, 639);
        tileY[tile] = std::clamp(tileY[tile], 0, 479);
        tileDepth[tile] = std::clamp(tileDepth[tile], 0, tileCount);
        tileTurn[tile] = 10 * Orientation(tileTurn[tile]);
    }
}

// Step 4: the puzzle runs. False when the frame ends early.
bool RunPuzzle() {
    if (easyMode) {
        if (choicePanelScene == -thisScene) {
            demoPartOver = 1;
            return false;
        }
        choicePanelScene = thisScene;
        choicePanelX = 214;
        choicePanelY = 25;
    }
    helpPage = 0;
    RunHints();
    DrawOwnLines(puzzleLines);
    CheckTileWords();
    if (activeTile == notLaidOut) LayOut();
    bool click = leftClick != 0;
    // A click on the inventory icon or panel stays the panel's: an item is taken from a
    // slot after the script.
    if (cursorHotspot != 101 && cursorHotspot != 103) leftClick = 0;
    if (activeTile == noTile && Holding(itemCrystalCone)) {
        UseCone(click);
        if (demoPartOver) return false;
    } else if (activeTile == noTile) {
        TakeTile(click);
    }
    if (activeTile != noTile) MoveTile(activeTile, click);
    DrawTiles();
    if (cursorHotspot == 0) {
        cursorHotspot = backgroundHotspot;
        return false;
    }
    if (cursorHotspot == exitHotspot && activeTile == noTile) {
        leftClick = click;
        ExitDown();
    }
    return true;
}

}  // namespace

void EnterScene118(int32_t) {
    playerActor.state = 0;
    playerBusy = 0;
    SetMusicTheme(1);
    hintClicksLeft = hintClicks;
    hintTime = ClockPlus(hintPeriod);
    if (tilePuzzleActive) {
        SayLineOrDefaultReply(91);
        lineX = topCentre;
        lineY = topRow;
    }
}

int32_t Scene118() {
    RunPlate();
    if (!tilePuzzleActive) {
        if (Holding(itemTiles109) && leftClick) {
            leftClick = 0;
            LayTiles();
        } else if (cursorHotspot == exitHotspot) {
            ExitDown();
        }
        return 0;
    }
    RunPuzzle();
    return 0;
}
