/*
 * Runs the sliding-tile locker puzzle on a 9-word cell array and draws the close-up window that
 * each locker scene runs every frame. The rule functions set up, scramble, slide, turn and test
 * the cells. RunLockerCloseUp does one frame in a fixed order: set up once, drop stray animation
 * cells, advance an animated scramble, hit-test the window, draw panel and tiles (right click
 * starts a turn, left click starts a slide), handle the four buttons, then the easy-mode skip
 * offer. All close-up state lives in the scene's own words, reached through the LockerCloseUp
 * pointers. A single animationTime is shared by scramble, turn and slide, and lockerLastHole is
 * shared by every locker.
 */
#include "scenes/colony/locker.h"

#include "engine/display_list.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "scenes/colony/colony_random.h"
#include "scenes/shared/idioms.h"

#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/screen_aids_words.h"

// Orthogonal neighbours of each cell, with unused slots 0: the corners have 2, the edge cells 3
// and the centre 4. For example, index 4 (cell 5) lists cells 2, 4, 6 and 8.
const LockerNeighbours LockerNeighbourTable[lockerCellCount] = {
    {2, {2, 4, 0, 0}}, {3, {1, 3, 5, 0}}, {2, {2, 6, 0, 0}}, {3, {1, 5, 7, 0}}, {4, {2, 4, 6, 8}},
    {3, {3, 5, 9, 0}}, {2, {4, 8, 0, 0}}, {3, {5, 7, 9, 0}}, {2, {6, 8, 0, 0}},
};

// Has static storage, so it starts at 0. The first random slide therefore avoids moving the tile
// in cell 1 whenever another pick is possible.
int32_t lockerLastHole;

namespace {

// A combination above this offset means set up solved without scrambling. For example, 105 becomes
// combination 5, unscrambled.
constexpr int32_t noScramble = 100;
constexpr int32_t scrambleSlides = 67;
// Number of random picks tried before a slide that undoes the previous one is accepted anyway.
constexpr int32_t pickLimit = 100;
// Tile t upright is 1 + 4t, and its three turned values follow it. Tiles 0-7 therefore span values
// 1-32.
constexpr int32_t firstTileValue = 1, tileValueStep = 4;

bool IsCell(int32_t cell) {
    return cell >= 1 && cell <= lockerCellCount;
}

}  // namespace

// Scans from cell 1, so with duplicate zeros the lowest index wins.
int32_t FindLockerHole(const int32_t* cells) {
    for (int32_t i = 0; i < lockerCellCount; i++)
        if (cells[i] == 0) return i;
    return -1;
}

// Example with combination 3: cells 1-9 get 1, 5, 0, 9, 13, 17, 21, 25, 29, so every tile is
// upright and the hole is in cell 3.
void SetUpLocker(int32_t combination, int32_t* cells) {
    bool scramble = true;
    if (combination > noScramble) {
        combination -= noScramble;
        scramble = false;
    }
    // Rejects the combination after the offset has been stripped. The cells are not written when
    // FatalError returns.
    if (!IsCell(combination)) {
        FatalError("ILLEGAL LOCKER COMBINATION!");
        return;
    }
    int32_t value = firstTileValue;
    for (int32_t n = 1; n <= lockerCellCount; n++) {
        if (n == combination) {
            cells[n - 1] = 0;
        } else {
            cells[n - 1] = value;
            value += tileValueStep;
        }
    }
    if (scramble) ScrambleLocker(cells);
}

// Only slides are used, starting from the solved layout, so the scrambled layout can always be
// slid back. The turns are reversible with TurnLockerTile.
void ScrambleLocker(int32_t* cells) {
    for (int32_t k = 0; k < scrambleSlides; k++) SlideRandomLockerTile(cells);
    RandomizeLockerTiles(cells);
}

// The tile chosen is a cell number (1-9), while lockerLastHole is an index. Example: hole at index
// 4 and lockerLastHole 1 means cell 2 is rejected and 4, 6 or 8 is taken. The chosen cell becomes
// the new hole.
void SlideRandomLockerTile(int32_t* cells) {
    const int32_t hole = FindLockerHole(cells);
    if (hole < 0) return;
    const LockerNeighbours& around = LockerNeighbourTable[hole];
    int32_t candidate = 0;
    for (int32_t pick = 0; pick < pickLimit; pick++) {
        candidate = around.cells[DrawColonyRandom(static_cast<uint32_t>(around.count))];
        if (candidate - 1 != lockerLastHole) break;
    }
    // Recorded before the move, so the next random slide avoids pulling this tile straight back.
    lockerLastHole = hole;
    cells[hole] = cells[candidate - 1];
    cells[candidate - 1] = 0;
}

void RandomizeLockerTiles(int32_t* cells) {
    for (int32_t i = 0; i < lockerCellCount; i++) {
        if (cells[i] == 0) continue;
        // Keeps the tile's identity and rewrites only its turn: the value becomes 4t + 2 + draw.
        // With a draw of 0-2, the turns are 1-3. Example: tile 2 with a draw of 1 becomes 11.
        const int32_t tile = (cells[i] - 1) / tileValueStep;
        cells[i] = tileValueStep * tile + DrawColonyRandom(3) + 2;
    }
}

// Returns 0 for a cell outside 1-9, for no hole, and for the hole itself, since a cell is never
// listed among its own neighbours.
int32_t CanSlideLockerTile(int32_t cell, const int32_t* cells) {
    if (!IsCell(cell)) return 0;
    const int32_t hole = FindLockerHole(cells);
    if (hole < 0) return 0;
    const LockerNeighbours& around = LockerNeighbourTable[hole];
    for (int32_t k = 0; k < around.count; k++)
        if (around.cells[k] == cell) return 1;
    return 0;
}

// Uses the same walk as SetUpLocker, so only the exact upright layout passes. A single turned
// tile, for example 6 where 5 belongs, fails.
int32_t IsLockerSolved(int32_t combination, const int32_t* cells) {
    if (!IsCell(combination)) return 0;
    int32_t expected = firstTileValue;
    for (int32_t n = 1; n <= lockerCellCount; n++) {
        if (n == combination) {
            if (cells[n - 1] != 0) return 0;
        } else {
            if (cells[n - 1] != expected) return 0;
            expected += tileValueStep;
        }
    }
    return 1;
}

int32_t TurnLockerTile(int32_t value) {
    // Cycles within the tile's four values. Turns 0-2 add 1 and turn 3 wraps back. Examples: 9
    // becomes 10, and 12 becomes 9.
    return (value - 1) % tileValueStep < 3 ? value + 1 : value - 3;
}

// ---- The close-up.

namespace {

constexpr ResourceNumber panelSprite = MakeResourceNumber(318, rtSprite, 20);
constexpr ResourceNumber overlaySprite = MakeResourceNumber(318, rtSprite, 22);
constexpr ResourceNumber panelZones = MakeResourceNumber(318, rtZoneMap, 20);
constexpr ResourceNumber slideSound = MakeResourceNumber(10, rtSound, 41);
constexpr ResourceNumber turnSound = MakeResourceNumber(10, rtSound, 42);
constexpr ResourceNumber openedSound = MakeResourceNumber(10, rtSound, 43);
constexpr ResourceNumber refusedSound = MakeResourceNumber(10, rtSound, 44);
constexpr ResourceNumber helpSound = MakeResourceNumber(10, rtSound, 45);
constexpr ResourceNumber scrambleSound = MakeResourceNumber(10, rtSound, 46);
constexpr int32_t tileSoundVolume = -1585;
constexpr int32_t panelDepth = 10110, tileDepth = 10111, litDepth = 10112;
constexpr uint16_t litColour = 0xFF60;
constexpr int32_t staleScramble = 0x10000;  // a scramble left this long ago finishes at once
constexpr int32_t scrambleStep = 2048, turnStep = 2184, slideTime = 16384;
// Two clicks on RANDOM within this span start an animated scramble.
constexpr int32_t doubleClickTime = 32768;
// The tile value changes once, at overlay frame 5. After frame 9, the last frame of the overlay
// sprite, the turn ends.
constexpr int32_t turnsAt = 5, lastOverlayFrame = 9;
// These must match the zones 10-13 of the window map in the shared manifest.
constexpr int32_t doneZone = 10, randomZone = 11, helpZone = 12, closeZone = 13;
constexpr int32_t lockerHelpLine = 0x100501;
constexpr int32_t skipPanelX = 214, skipPanelY = 25;
// Values written to choicePanelScene. A standing offer holds the positive scene number, and its
// answer shows as minus the scene.
constexpr int32_t offerAgain = -2, offerWithdrawn = -1;

void Play(ResourceNumber sound, int32_t volume) {
    PlaySoundEffect(sound, volume, -1, 0, soundOnce);
}

// Columns and rows are 49 apart with a 1-pixel margin. Cell 5 is at (50, 50) and cell 9 at (99,
// 99).
int32_t TileX(int32_t n) {
    return 1 + lockerTileSize * ((n - 1) % 3);
}
int32_t TileY(int32_t n) {
    return 1 + lockerTileSize * ((n - 1) / 3);
}

bool Watched(const Locker& l) {
    return l.watched != nullptr && l.watched();
}

// The action of a tile or button, or the scene's line while someone watches.
bool MayAct(const Locker& l) {
    if (!Watched(l)) return true;
    SayLine(l.watchLine);
    return false;
}

// Makes one random slide per scrambleStep until the count runs out, then turns every tile at
// random.
void AnimatedScramble(const Locker& l) {
    const LockerCloseUp& w = l.words;
    if (*w.scrambleSlidesLeft == 0) return;
    // If the scramble was left too long ago, a full ScrambleLocker runs at once and the count is
    // set to 1. The code below then does the last slide and the final turning in this same frame.
    if (GameTimeDiff(gameClock, *w.animationTime) > staleScramble) {
        *w.scrambleSlidesLeft = 1;
        ScrambleLocker(l.cells);
    }
    if (GameTimeDiff(gameClock, *w.animationTime) <= 0) return;
    *w.animationTime = ClockPlus(scrambleStep);
    SlideRandomLockerTile(l.cells);
    // Clearing animationTime once the count ends frees the tiles for new turns.
    if (--*w.scrambleSlidesLeft < 1) {
        *w.scrambleSlidesLeft = 0;
        *w.animationTime = 0;
        RandomizeLockerTiles(l.cells);
    }
}

// UpdateCloseUpWindow runs every frame, but the hit test needs no other panel to be open. This
// must run before Tiles and Buttons, which read cursorHotspot.
void HitTestAndDrag(const Locker& l) {
    const LockerCloseUp& w = l.words;
    const CloseUpWindow window{.open = w.open,
                               .x = w.panelX,
                               .y = w.panelY,
                               .width = lockerPanelWidth,
                               .height = lockerPanelHeight,
                               .base = l.base,
                               .zoneMap = panelZones,
                               .zeroZoneIsHotspot = true};
    const bool hitTest = openPanel == 0 && CursorOverWindow(window);
    UpdateCloseUpWindow(window);
    // It returns when the cursor is away, or when the update has just made this window the open
    // panel.
    if (!hitTest || openPanel == l.base) return;
    cursorShape = 0;
    // While any animation runs, the hotspot is moved off every tile and button so that no click
    // acts.
    if (*w.animationTime != 0) cursorHotspot = -1;
}

// A saved animation cell outside 1-9, or on the hole, is no animation.
void DropStrayAnimations(const Locker& l) {
    const LockerCloseUp& w = l.words;
    const auto stray = [&](int32_t cell) {
        // Keeps a turn or slide from working on a hole value left in saved words.
        return cell != 0 && (!IsCell(cell) || l.cells[cell - 1] == 0);
    };
    if (stray(*w.rotatingCell)) *w.rotatingCell = *w.rotationFrame = 0;
    if (stray(*w.slidingCell)) *w.slidingCell = 0;
}

// Advances the turn overlay one frame per turnStep. After frame 9 it clears the turn and returns
// without drawing.
void StepTurn(const Locker& l, int32_t n) {
    const LockerCloseUp& w = l.words;
    if (GameTimeDiff(gameClock, *w.animationTime) > 0) {
        *w.animationTime = ClockPlus(turnStep);
        ++*w.rotationFrame;
        if (*w.rotationFrame == turnsAt) l.cells[n - 1] = TurnLockerTile(l.cells[n - 1]);
        if (*w.rotationFrame > lastOverlayFrame) {
            *w.animationTime = *w.rotationFrame = *w.rotatingCell = 0;
            return;
        }
    }
    AddSprite(litDepth, overlaySprite, *w.rotationFrame, *w.panelX + TileX(n),
              *w.panelY + TileY(n));
}

// The sliding tile's place inside the panel; the slide ends once its time is up.
void StepSlide(const Locker& l, int32_t n, int32_t hole, int32_t* x, int32_t* y) {
    const LockerCloseUp& w = l.words;
    // r is the time left before animationTime. A value outside 1 to slideTime - 1 ends the slide
    // at once, which also covers an animationTime of 0.
    const int32_t r = GameTimeDiff(*w.animationTime, gameClock);
    if (r <= 0 || r >= slideTime) {
        if (hole >= 0) {
            l.cells[hole] = l.cells[n - 1];
            l.cells[n - 1] = 0;
        }
        *w.animationTime = *w.slidingCell = 0;
        *x = *w.holeX;
        *y = *w.holeY;
        return;
    }
    *x = *w.holeX + (*x - *w.holeX) * r / slideTime;
    *y = *w.holeY + (*y - *w.holeY) * r / slideTime;
}

// holeX and holeY are kept in the words because a slide reads them before the loop reaches the
// hole. The hole does not move while a slide runs.
void Tiles(const Locker& l, ResourceNumber tiles, int32_t litEntry) {
    const LockerCloseUp& w = l.words;
    const int32_t hole = FindLockerHole(l.cells);
    for (int32_t n = 1; n <= lockerCellCount; n++) {
        int32_t x = TileX(n), y = TileY(n);
        if (l.cells[n - 1] == 0) {
            *w.holeX = x;
            *w.holeY = y;
            continue;
        }
        int32_t cell = n - 1;  // the cell whose tile is drawn here
        if (n == *w.rotatingCell) StepTurn(l, n);
        if (n == *w.slidingCell) {
            StepSlide(l, n, hole, &x, &y);
            // The finished slide has already moved the value into the hole's index, so it is drawn
            // from there at the hole's place.
            if (*w.slidingCell == 0 && hole >= 0) cell = hole;  // it arrived
        }
        if (cursorHotspot == l.base + n) {
            // A turn starts only while no turn and no other animation runs. sceneRightClick is
            // cleared later, in RunLockerCloseUp.
            if (sceneRightClick && *w.rotatingCell == 0 && *w.animationTime == 0 && MayAct(l)) {
                Play(turnSound, tileSoundVolume);
                *w.rotatingCell = n;
                *w.rotationFrame = 1;
                *w.animationTime = ClockPlus(turnStep);
            }
            AddRecolouredSprite(litDepth, tiles, l.cells[cell], *w.panelX + x, *w.panelY + y,
                                litEntry, litColour);
        } else {
            AddSprite(tileDepth, tiles, l.cells[cell], *w.panelX + x, *w.panelY + y);
        }
    }
}

// Lights the hovered button with panel frame zone - 8 (DONE 2, RANDOM 3, ? 4, X 5), then acts on a
// left click.
void Buttons(const Locker& l) {
    const LockerCloseUp& w = l.words;
    const int32_t zone = cursorHotspot - l.base;
    if (zone < doneZone || zone > closeZone) return;
    AddSprite(tileDepth, panelSprite, zone - doneZone + 2, *w.panelX, *w.panelY);
    if (!leftClick) return;
    // The click is taken before any test, so the scene never sees a click on a button.
    leftClick = 0;
    // Closing comes before MayAct, so the window can be shut even while someone watches.
    if (zone == closeZone) {
        *w.open = 0;
        if (l.gestureTime != nullptr) *l.gestureTime = 0;
        return;
    }
    if (!MayAct(l)) return;
    // An unsolved lock only plays the refusal. A solved one opens unless doneAllowed says no, and
    // then the scene's own hook explains why.
    if (zone == doneZone) {
        if (!IsLockerSolved(l.combination, l.cells)) {
            Play(refusedSound, 0);
        } else if (l.doneAllowed == nullptr || l.doneAllowed()) {
            if (l.opened != nullptr) l.opened();
            *w.open = 0;
            Play(openedSound, 0);
        }
    } else if (zone == randomZone) {
        // Every click records its time. Only a second click within doubleClickTime, with no
        // scramble already running, starts 40 + draw slides.
        if (GameTimeDiff(gameClock, *w.lastRandomClick) < doubleClickTime &&
            *w.scrambleSlidesLeft == 0) {
            Play(scrambleSound, 0);
            *w.scrambleSlidesLeft = 40 + DrawColonyRandom(20);
            *w.animationTime = gameClock;
        }
        *w.lastRandomClick = gameClock;
    } else if (zone == helpZone) {
        // Clicking the button again while its line is current silences that line instead of
        // repeating it.
        if (currentLine == lockerHelpLine) {
            currentLine = 0;
        } else {
            SayLineId(lockerHelpLine);
            Play(helpSound, 0);
        }
    }
}

bool SkipAllowed(const Locker& l) {
    // A skip condition hook overrides the key item. With no hook and a keyItem of 0, the skip is
    // never allowed.
    if (l.skipCondition != nullptr) return l.skipCondition();
    return l.keyItem != 0 && HasItem(l.keyItem);
}

void SkipOffer(const Locker& l) {
    if (!easyMode || Watched(l)) return;
    // When the answer arrives, an allowed skip lays out the solved, unscrambled locker. A refused
    // skip speaks the refusal line and writes offerAgain.
    if (choicePanelScene == -currentScene) {
        if (SkipAllowed(l)) {
            SetUpLocker(noScramble + l.combination, l.cells);
        } else {
            SayLine(l.refusalLine);
            choicePanelScene = offerAgain;
        }
    }
    // An offer is posted only when no other is standing (choicePanelScene 0) and the lock is
    // unsolved.
    if (choicePanelScene == 0 && !IsLockerSolved(l.combination, l.cells)) {
        choicePanelScene = currentScene;
        choicePanelX = skipPanelX;
        choicePanelY = skipPanelY;
    }
}

}  // namespace

void RunLockerCloseUp(const Locker& l) {
    const LockerCloseUp& w = l.words;
    if (*w.open == 0) {
        // Only a standing offer, which is positive, is withdrawn. Answers and offerAgain are left
        // as they are.
        if (choicePanelScene > 0) choicePanelScene = offerWithdrawn;
        return;
    }
    noUseCountdown = 0;
    inputActivity = 1;
    // Set-up happens once per setUp flag, so reopening keeps the player's layout.
    if (*w.setUp == 0) {
        SetUpLocker(l.combination, l.cells);
        *w.setUp = 1;
    }
    DropStrayAnimations(l);
    AnimatedScramble(l);
    HitTestAndDrag(l);
    AddSprite(panelDepth, panelSprite, 1, *w.panelX, *w.panelY);
    ResourceNumber tiles = l.tileSprite;
    int32_t litEntry = l.litEntry;
    if (l.tileLook != nullptr) l.tileLook(&tiles, &litEntry);
    Tiles(l, tiles, litEntry);
    // A right click on a hotspot outside base to base + 14 returns the held item.
    if (sceneRightClick && cursorHotspot >= 0 &&
        (cursorHotspot < l.base || cursorHotspot > l.base + 14))
        ReturnHeldItem();
    // Cleared here, after Tiles has read it, so the scene's own hotspot code never sees this right
    // click.
    sceneRightClick = 0;
    const int32_t tile = cursorHotspot - l.base;
    // During an animation, HitTestAndDrag has set cursorHotspot to -1, so tile is not above 0 when
    // base is 0 or more.
    if (leftClick && tile > 0 && tile < doneZone) {
        leftClick = 0;
        if (CanSlideLockerTile(tile, l.cells) && MayAct(l)) {
            Play(slideSound, tileSoundVolume);
            *w.slidingCell = tile;
            *w.animationTime = ClockPlus(slideTime);
        }
    }
    Buttons(l);
    // Walking out of the zone in front of the locker shuts the window.
    if (l.closeZone != 0 && playerActor.zone != l.closeZone) *w.open = 0;
    SkipOffer(l);
}
