// The sliding-tile lock of six colony cabinets: a 3 x 3 field of eight tiles and a hole, and
// the close-up window every locker scene runs for it. A cell holds 0 for the hole, else
// 4 x tile + quarter turns + 1 (1-32, also the tile sprite's frame); cells are numbered 1-9
// row by row. A locker with combination c (1-9) is solved with its hole in cell c and the
// tiles 0-7 upright in order around it.
#pragma once
#include <cstdint>

#include "engine/resource.h"

constexpr int32_t lockerCellCount = 9;

struct LockerNeighbours {
    int32_t count;
    int32_t cells[4];  // 0: none
};
// By cell - 1.
extern const LockerNeighbours LockerNeighbourTable[lockerCellCount];
// The index (cell - 1) of the hole before the last random slide; shared, never saved.
extern int32_t lockerLastHole;

// 1-9: solved with the hole there, then scrambled; 101-109: solved, not scrambled; anything
// else is the fatal error "ILLEGAL LOCKER COMBINATION!" and leaves the cells.
void SetUpLocker(int32_t combination, int32_t* cells);
// 67 random slides, then every tile turned at random (none upright).
void ScrambleLocker(int32_t* cells);
// One neighbour of the hole slides in, not the one the last random slide moved if 100 picks
// can help it.
void SlideRandomLockerTile(int32_t* cells);
void RandomizeLockerTiles(int32_t* cells);
// 1 when the cell (1-9) lies next to the hole.
int32_t CanSlideLockerTile(int32_t cell, const int32_t* cells);
// 1 when the cells hold the solved layout of the combination (1-9).
int32_t IsLockerSolved(int32_t combination, const int32_t* cells);
// A tile value turned one quarter clockwise.
int32_t TurnLockerTile(int32_t value);
// The index of the hole's cell (cell - 1), -1 none.
int32_t FindLockerHole(const int32_t* cells);

// The words of one locker's close-up, its scene's own (see LockerCloseUp of each scene).
struct LockerCloseUp {
    int32_t* open;  // the scene's mini-game state: the tick hands it the right click
    int32_t* setUp;
    int32_t* scrambleSlidesLeft;
    int32_t* animationTime;  // transient; 0 no animation
    int32_t* rotatingCell;
    int32_t* rotationFrame;
    int32_t* slidingCell;
    int32_t* holeX;
    int32_t* holeY;
    int32_t* panelX;
    int32_t* panelY;
    int32_t* lastRandomClick;  // transient
};

// One locker of a scene: its words, its constants and what its scene adds.
struct Locker {
    int32_t* cells;  // its LockerCells, 9 words
    LockerCloseUp words;
    int32_t combination;
    int32_t base;  // hotspots base + zone of the window's map
    ResourceNumber tileSprite;
    int32_t litEntry;   // the palette entry the lit tile replaces
    int32_t closeZone;  // the walk zone in front of it; 0: no such test
    int32_t keyItem;    // the easy game's skip needs it (0: the skip condition decides)
    bool (*skipCondition)() = nullptr;
    int32_t refusalLine = 0;  // the scene's line when the skip is refused
    // While a character watches: tiles and buttons say watchLine, no skip offer.
    bool (*watched)() = nullptr;
    int32_t watchLine = 0;
    // DONE's extra condition on a solved locker; false keeps it shut (the hook says why).
    bool (*doneAllowed)() = nullptr;
    void (*opened)() = nullptr;  // the opening effect
    // DONE's own answer before the lock is tested (the click is taken); true when it answered.
    bool (*doneAnswer)() = nullptr;
    void (*slideStarted)() = nullptr;  // after each slide the player starts
    // The skip offer stands whenever none is made, solved or not.
    bool offerAlways = false;
    int32_t* gestureTime = nullptr;  // the reaching gesture's timer, which close clears
    // The skip offer stands also on a solved locker while the skip condition fails.
    bool offerUntilSkipAllowed = false;
    // The tile picture and lit entry of a scene that switches them (312), else none.
    void (*tileLook)(ResourceNumber* sprite, int32_t* litEntry) = nullptr;
};

// The close-up's frame: while open, the window's thirteen steps; while shut, an easy-game
// skip offer still standing (a positive choicePanelScene) is withdrawn (-1). Runs before the
// scene's own hotspot switch, which has no case for base to base + 13.
void RunLockerCloseUp(const Locker& locker);

constexpr int32_t lockerPanelWidth = 150, lockerPanelHeight = 180;
constexpr int32_t lockerTileSize = 49;

// The lockers' shared data (panel, overlay, the window's map, sounds), in a manifest of no
// scene; each locker's tile sprite N.7.21 (frames 1-32, paletted) is in its scene's manifest.
struct SceneManifest;
extern const SceneManifest lockerSharedManifest;
