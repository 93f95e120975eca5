// The first chapter's road played through the game's input, in stages that each play on from
// where the one before ends: the walk-throughs and the demo parts play them. A stage returns
// false once a step failed (the driver holds why); `keep` runs at each of its milestones.
#pragma once
#include <cstdint>
#include <functional>

#include "scenes/shared/idioms.h"
#include "tools/play/road_steps.h"

namespace chapter_stages {

extern const CloseUpWindow caseWindow;
extern const CloseUpWindow alienWindow;
extern const CloseUpWindow corpseWindow;
extern const CloseUpWindow touchScreen;
extern const CloseUpWindow shotAlienWindow;
extern const CloseUpWindow ringLockWindow;
// Rings of the colours 1 blue, 2 cyan, 3 green, 4 red.
extern const int32_t ringItems[5];

}  // namespace chapter_stages

namespace first_road {

// From the new game's first frame in 101 into the medical room with the screwdriver, both
// cards, the gun and a blade; the necklace silenced.
bool IntoTheMedicalRoom(GameDriver& game, const Milestone& keep);
// From the medical room (after the blade) back for the two rings the blade and the hand give:
// the CYAN RING cut off the corpse in 102, the BLUE RING from the shot alien in 103; then
// through the card door into the medical room again.
bool FetchTheTwoRings(GameDriver& game, const Milestone& keep);
// Waits for the running volley (or the next one) to end: the aimed shot has been fired and
// the next comes no sooner than 2.6 s later.
bool AfterAVolley(GameDriver& game);
// Each ring taken from the panel and put on its sensor (`placed`: the clock when the last
// one was), then sent back. `drawsTheOrder`: the first three-ring try, whose last ring waits
// for a frame where a replay draws the same order or its neighbour on the same two-ring try.
void TryRings(GameDriver& game, const int32_t colours[3], int32_t* placed = nullptr,
              bool drawsTheOrder = false);
// From the medical room with the items of 101-104 and the two rings: the lens out of the
// analyzer, the power failure, the corridor and the ring-lock room crossed between volleys,
// the green ring, the lock lit, opened up and tried, the red ring thrown, and the lock opened
// under fire (`opened`: the clock then). Ends when the fight is over (laserFightMode 0).
bool ToTheOpenedLock(GameDriver& game, const Milestone& keep, int32_t& opened);
// From the robot control room after the fight (the hero in from 109 with the drone's death
// pending) to the solved tile puzzle: the lever shuts the ring-lock door in time, the
// MEMORIZER, the switch of 112, down through 113 and 114, the sphere hall, the engraving
// chamber (the morph, the diagram, the held push, the TILES) and 118 (the plate laid, the
// tiles laid, turned and stacked, the cone).
bool ToTheSolvedPuzzle(GameDriver& game, const Milestone& keep);
// Its two halves: in 110 the lever pulled and the narrow escape played; from there on.
bool TheLeverPulled(GameDriver& game);
bool FromTheRobotRoomToThePuzzle(GameDriver& game, const Milestone& keep);

}  // namespace first_road
