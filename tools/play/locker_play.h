// The colony's sliding-tile lock worked as a player works it: once its close-up stands still
// (scrambled, no tile moving), the tiles slid one at a time into the solved layout by clicks on
// the tiles next to the hole, each turned upright by right clicks, and DONE clicked.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/play/road_steps.h"

// The words of one locker's close-up the play reads (its scene's own).
struct LockerInPlay {
    const int32_t* cells;  // 9 words, cell 1 first
    int32_t combination;   // 1-9
    const int32_t* open;
    const int32_t* scrambleSlidesLeft;
    const int32_t* animationTime;
    const int32_t* slidingCell;
    const int32_t* rotatingCell;
    const int32_t* panelX;
    const int32_t* panelY;
};

// The least slides that bring the tiles (turns aside) from `cells` into the solved layout of
// `combination`: the cells (1-9) clicked in turn. Empty when the cells are solved already or
// hold no hole.
std::vector<int32_t> LockerSlides(const int32_t* cells, int32_t combination);
// The open locker solved by clicks and DONE clicked; false once a step failed.
bool SolveLocker(GameDriver& game, const LockerInPlay& locker);
// The open locker's close-up shut by its close button, unsolved.
bool CloseLocker(GameDriver& game, const LockerInPlay& locker);
