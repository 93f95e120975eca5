// The city's second visit played through the game's input, from Gowddeln's call at the colony's
// exit (scene 372, the call running, the OBJECT held): the city agreed and the colony left for
// 401; the briefing and the holomask put on through its control; the corridor, the docks and
// the astrodrome; the guards' talk; the grey implanted (film 18); the SPECIAL IMPLANT shot into
// the BIOCONTAINER and the key-code transmission that puts it into the body; the holomask off,
// BLOOM's talk up to film 19 and the follow-me walk in 508, where the demo's part ends. Each
// stage plays on from where the one before ends and returns false once a step failed (the
// driver holds why); `keep` runs at each of its milestones.
#pragma once
#include <cstdint>

#include "tools/play/road_steps.h"

namespace city_return_road {

// The holomask control taken from the panel, its LCD stepped to `mask` (0 none), APPLY, and
// the transformation awaited; the control sent back.
bool ApplyMask(GameDriver& game, int32_t mask);
// A click on the grey's body (the partner's figure), with whatever is in hand.
bool ClickGrey(GameDriver& game);
// With the MEMORIZER in hand: its local list shown, the cursor on `row` by the arrow keys.
bool MemorizerCursorTo(GameDriver& game, int32_t row);

// From 372 with Gowddeln's call running: his lines clicked through, "yes, he has everything"
// (2010, offered with the OBJECT held), the farewell over black and 401 entered.
bool LeaveTheColony(GameDriver& game, const Milestone& keep);
// From 401's arrival: the briefing clicked through (its items handed over), the partner gone
// through the door; unless a stored code already is the key-code, a code generated and sent to
// the BIOCONTAINER over the comm.link; the holomask put on; out to 402.
bool TheBriefingAndTheMask(GameDriver& game, const Milestone& keep);
// From 402: right to the docks (411), up to the astrodrome (410), the guards' talk clicked
// through until they have left.
bool ToTheAstrodrome(GameDriver& game, const Milestone& keep);
// In 410 with the guards gone: the gun loaded with the IMPLANT and fired at the grey; film 18
// and back into 410 with the grey implanted.
bool TheGreyImplanted(GameDriver& game, const Milestone& keep);
// The SPECIAL IMPLANT into the gun, the gun fired at the BIOCONTAINER in the panel, the key-code
// transmitted: the BIOCONTAINER goes into the body.
bool TheImplantIntoTheBody(GameDriver& game, const Milestone& keep);
// The holomask off, BLOOM's talk (each topic told, then the boarding) up to film 19 and on into
// the follow-me walk of 508 until its part-over line.
bool BloomsTalkAndTheFollowWalk(GameDriver& game, const Milestone& keep);

}  // namespace city_return_road
