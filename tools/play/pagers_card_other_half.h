// The PAGER'S CARD's second half played through the game's input, in stages that each play on
// from where the one before ends: from the book room (322) after the RIPPER's meeting there,
// the HACKER's "Can you fix this?" asked (HALF A CARD shown) and the GAMBLER'S CARD held: JAKE's
// call-over in the plaza (ROSA waits in the church), ROSA's thanks at the altar with the SKETCH,
// the HACKER found in the hub and sent to the gambling room, the second chamber (352) opened with
// the GAMBLER'S CARD, its cabinet's lock worked with the SKETCH held and the OTHER HALF taken,
// both halves given to the HACKER in the gambling room, and the repaired card handed over when
// he comes back. A stage returns false once a step failed (the driver holds why); `keep` runs
// at each of its milestones.
//
// The HACKER comes back with the card only when the doctor's talk after the PREACHER's trap sends
// him; that trap lies behind the church door's doorway, which ends the demo part, so no road
// reaches it: `TheHackerSentBackForTheRoad` writes what that talk writes for him.
#pragma once

#include "tools/play/road_steps.h"

namespace pagers_card {

// From the book room with the RIPPER's meeting over: the hero waits at the door to the plaza
// until JAKE is there, goes in and clicks through JAKE's call-over (ROSA waits in the church).
// Milestones: the plaza entered with JAKE in it, his call-over over.
bool JakesCallOver(GameDriver& game, const Milestone& keep);
// From the plaza after JAKE's call-over: round by the orange plaza (316) and the church area
// (314) to the altar (313), where ROSA comes up and thanks the hero; the SKETCH she
// hands over sent to the panel. Milestones: 313 entered, her thanks over with the SKETCH held.
bool RosasThanks(GameDriver& game, const Milestone& keep);
// From the altar: back to the hub, where the HACKER stands (sent there when ROSA came to the
// altar); asked for a minute of his time, he leaves for the gambling room. Milestone: his talk
// over, the gambling room his goal.
bool TheHackerToTheGamblingRoom(GameDriver& game, const Milestone& keep);
// From the hub: the chambers corridor (350), the GAMBLER'S CARD on the door of the second
// chamber, into it (352); its cabinet's lock worked to combination 5 by clicks (the SKETCH
// held) and DONE, the OTHER HALF taken from the right-hand door and sent to the panel; back to
// the corridor. Milestones: 352 entered, the cabinet open, the OTHER HALF held, 350 entered.
bool TheOtherHalf(GameDriver& game, const Milestone& keep);
// From the corridor: the hub, the tunnel, the plaza and the book room (322), where the HACKER
// waits; both halves shown to him ("I have both halves of the card."). Milestones: 322 entered,
// his talk over with both halves his.
bool BothHalvesToTheHacker(GameDriver& game, const Milestone& keep);
// Not a player's step: the HACKER placed in the hub with his return armed, as the doctor's talk
// after the trap leaves him.
// Waits until he has gone with the halves first.
bool TheHackerSentBackForTheRoad(GameDriver& game);
// From the book room with the HACKER's return armed: the plaza, round by the altar and the church
// entrance to the hub, where
// he comes up and hands over the PAGER'S CARD; the card sent to the panel. Milestones: 301
// entered, his talk over with the PAGER'S CARD held.
bool TheRepairedCard(GameDriver& game, const Milestone& keep);

// The stages above in turn, the HACKER's return written between the last two: from the book
// room after the RIPPER's meeting to the PAGER'S CARD held in the hub.
bool TheOtherHalfToTheRepairedCard(GameDriver& game, const Milestone& keep);

}  // namespace pagers_card
