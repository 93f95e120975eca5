// The PAGER'S CARD, its first half, played through the game's input on the colony's second day:
// from the church area (314) after the doctor's talk on the new day, to the gambling room (322),
// GAMBLER's invitation and the card table (371), where three hands are won with the hero's luck
// (Shift held as each deal starts: the dealer then draws until he is bust while the hero stands)
// for the GAMBLER'S CARD, the SILVER DOLLAR and HALF A CARD, whose lore GAMBLER tells when it is
// chosen; back in the gambling room the HACKER is met and, once he is back from his errand, asked
// about Pager's card and whether he can fix this (HALF A CARD shown: he will try once the hero
// brings the other half). A stage returns false once a step failed (the driver holds why);
// `keep` runs at each of its milestones.
#pragma once

#include <functional>

#include "tools/play/road_steps.h"

namespace pagers_card {

// From the church area (314) with the new day's first talk over: through the orange plaza to
// the fountain plaza (315), where the hero waits until GAMBLER sits at his table (he does not
// walk home into the gambling room while the hero is there); into the gambling room (322),
// GAMBLER clicked, the bet explained (which gives the hero the watch and the model), the fade to
// the card table. Milestones: 322 entered, 371 entered.
bool ToTheCardTable(GameDriver& game, const Milestone& keep);

// At the card table (371) with GAMBLER's invitation running: his stakes shown and one chosen,
// the watch and the model laid down, the deal started with Shift held, the hero standing until
// the dealer is bust, the winnings collected and the next stake chosen: the GAMBLER'S CARD, the
// SILVER DOLLAR, then HALF A CARD (its lore told as it is chosen); after the last win no more
// games, which ends the talk and takes the hero back to 322. Milestones: the GAMBLER'S CARD
// held, HALF A CARD held, back in 322.
bool TheThreeHands(GameDriver& game, const Milestone& keep);

// In the gambling room (322) holding HALF A CARD: the HACKER met there (his name, then the
// charming authorities), which sends him off; once he is back and has come into the gambling
// room again, Pager's card asked about and then whether he can fix this, HALF A CARD shown in the
// hero's hand (sent back into the inventory after the talk); goodbye. Unless the HACKER stands in
// the gambling room, the hero waits for him in the fountain plaza (315) and goes in once he does.
// Milestones: the first meeting over, HALF A CARD shown (his talk over).
// Ends in the gambling room (322), the hero idle, nothing in hand; HALF A CARD,
// the GAMBLER'S CARD, the SILVER DOLLAR, the watch, the model, the SCREWDRIVER, the ROBOT HAND
// and the SECRET SIGN in the inventory; `hackerTopicFixCard` 2, `hackerTopicBothHalves` 1 (choice
// 280 waits for the OTHER HALF), `hackerCardRepair` 0; GAMBLER owns only the GOLDEN RING and
// nothing lies on his table.
bool TheHackerAskedToFixIt(GameDriver& game, const Milestone& keep);

// The stages above in turn: from 314 after the doctor's talk to HALF A CARD shown to the HACKER.
bool TheFirstHalf(GameDriver& game, const Milestone& keep);

// The whole card from the church area after the doctor's talk on the new day to the PAGER'S CARD
// held in the hub: the first half above, then `toTheMeeting` (from the gambling room to the
// RIPPER's meeting there over, with the secret chambers found by a slot card of the hero's:
// ROSA thanks the hero, and so gives the SKETCH, only after that meeting), then the second half
// (pagers_card_other_half.h), the HACKER's return written where the road cannot reach it.
bool ThePagersCard(GameDriver& game, const Milestone& keep,
                   const std::function<bool()>& toTheMeeting);

}  // namespace pagers_card
