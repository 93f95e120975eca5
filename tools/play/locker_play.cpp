/*
 * Works a sliding-tile lock through clicks on its close-up. LockerSlides reads each cell as a tile
 * number: value 0 is the hole, and any other value gives tile (value - 1) / 4. It searches breadth
 * first for the fewest slides from the current cells to the layout SetUpLocker builds for the
 * combination, ignoring turns. SolveLocker clicks those cells at the panel's corner, then
 * right-clicks every cell whose turn, (value - 1) % 4, is not 0, checks IsLockerSolved and clicks
 * DONE. Still gates every click, so none lands while a tile slides, turns or the scramble runs.
 */
#include "tools/play/locker_play.h"

#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/resource.h"
#include "scenes/colony/locker.h"

namespace {

// The close-up's map: zones 1-9 the cells, 10 DONE.
constexpr ResourceNumber lockerWindowMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr int lockerDone = 10, lockerClose = 13;

using Layout = std::array<int8_t, lockerCellCount>;  // tile by cell - 1, -1 the hole

// Cell value 6 gives tile (6 - 1) / 4 = 1 and value 0 gives -1; dropping the turn lets layouts
// that differ only in turns compare equal.
Layout TilesOf(const int32_t* cells) {
    Layout l{};
    for (int i = 0; i < lockerCellCount; i++)
        l[i] = static_cast<int8_t>(cells[i] == 0 ? -1 : (cells[i] - 1) / 4);
    return l;
}

// The index is 0-based; -1 means no cell holds 0.
int HoleOf(const Layout& l) {
    for (int i = 0; i < lockerCellCount; i++)
        if (l[i] < 0) return i;
    return -1;
}

// Waits until no tile of the close-up moves or turns.
bool Still(GameDriver& game, const LockerInPlay& l) {
    WAIT(
        [&l] {
            return *l.scrambleSlidesLeft == 0 && *l.animationTime == 0 && *l.slidingCell == 0 &&
                   *l.rotatingCell == 0;
        },
        600, "the lock's tiles at rest");
    return true;
}

}  // namespace

std::vector<int32_t> LockerSlides(const int32_t* cells, int32_t combination) {
    int32_t solved[lockerCellCount];
    SetUpLocker(100 + combination, solved);
    const Layout start = TilesOf(cells), goal = TilesOf(solved);
    // Turns are left to SolveLocker, so a layout whose tiles are already in place still gets its
    // right clicks there.
    if (HoleOf(start) < 0 || start == goal) return {};
    // Breadth first over the layouts; each step one neighbour of the hole slid into it.
    std::map<Layout, std::pair<Layout, int32_t>> from;  // layout: the one before, cell clicked
    std::queue<Layout> open;
    from[start] = {start, 0};
    open.push(start);
    // Stops once the goal is recorded; layouts are taken level by level, so the path found is a
    // shortest one.
    while (!open.empty() && from.count(goal) == 0) {
        const Layout l = open.front();
        open.pop();
        const int hole = HoleOf(l);
        // The table is indexed by the 0-based hole while its cells are 1-based, hence the - 1
        // below.
        const LockerNeighbours& n = LockerNeighbourTable[hole];
        for (int k = 0; k < n.count; k++) {
            Layout next = l;
            std::swap(next[hole], next[n.cells[k] - 1]);
            // emplace keeps only the first parent of a layout, so each layout is queued once.
            if (from.emplace(next, std::make_pair(l, n.cells[k])).second) open.push(next);
        }
    }
    std::vector<int32_t> slides;
    if (from.count(goal) == 0) return slides;
    // Follows parents back from the goal, so the cells come out last first; the start's own entry
    // is never read.
    for (Layout l = goal; l != start; l = from[l].first) slides.push_back(from[l].second);
    std::reverse(slides.begin(), slides.end());
    return slides;
}

bool SolveLocker(GameDriver& game, const LockerInPlay& l) {
    REQUIRE(*l.open != 0, "the lock's close-up open");
    if (!Still(game, l)) return false;
    for (int32_t cell : LockerSlides(l.cells, l.combination)) {
        game.ClickWindowZone(lockerWindowMap, cell, *l.panelX, *l.panelY);
        if (game.failed || !Still(game, l)) return false;
    }
    for (int32_t cell = 1; cell <= lockerCellCount; cell++) {
        // Up to four right clicks a cell, stopping as soon as its turn part is 0; value 5 gives (5
        // - 1) % 4 = 0 and takes none, and the hole is skipped.
        for (int turn = 0; turn < 4 && l.cells[cell - 1] != 0 && (l.cells[cell - 1] - 1) % 4 != 0;
             turn++) {
            int x = 0, y = 0;
            // WindowPoint gives the point from the window's corner, so the panel's position is
            // added for the click.
            REQUIRE(game.WindowPoint(lockerWindowMap, cell, &x, &y),
                    "a point for cell " + std::to_string(cell));
            game.RightClick(*l.panelX + x, *l.panelY + y);
            if (!Still(game, l)) return false;
        }
    }
    REQUIRE(IsLockerSolved(l.combination, l.cells) != 0, "the lock solved");
    game.ClickWindowZone(lockerWindowMap, lockerDone, *l.panelX, *l.panelY);
    return true;
}

bool CloseLocker(GameDriver& game, const LockerInPlay& l) {
    REQUIRE(*l.open != 0, "the lock's close-up open");
    if (!Still(game, l)) return false;
    game.ClickWindowZone(lockerWindowMap, lockerClose, *l.panelX, *l.panelY);
    WAIT([&l] { return *l.open == 0; }, 100, "the lock's close-up shut");
    return true;
}
