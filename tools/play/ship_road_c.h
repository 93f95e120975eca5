// The ship's last road played through the game's input, from the scan that raised the crew's
// alarm (phase 5) to film 22: the landing's first pass and the hunt at the container, the
// SEC.CARD, the gravity shutdown programmed with the life-sign wires cut, the pod-9 request, the
// vitrifax and the stasis in the fog room. Each stage plays on from where the one before ends and
// returns false once a step failed (the driver holds why); `keep` runs at each milestone with
// its name. The trees are played by the caller's `talk`. Every step goes through the game's
// input and waits for the state it answers with a margin, and no step turns on a draw made on
// the way (the calls nobody made, the elevator's rides, the card slot's readings), so a
// recording of the road plays back from another `Random` state. The stages are played in order
// from the first: the road keeps track of the calls nobody made from film 27 on.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/play/game_driver.h"

class RoadTalk;

namespace ship_c {

using Milestone = std::function<void(const char* name)>;
// The running conversation played to its end: each id of `choices` taken when its menu offers
// it, everything else clicked through. False when it stalls.
using Talk = std::function<bool(const std::vector<int32_t>& choices)>;
// The talks played through the game's window alone by `talk` (the ship road's `GameTalk`, as a
// recorded demo can replay them); a menu without the next choice fails on `game`, naming it.
Talk GameInputTalk(GameDriver& game, RoadTalk& talk);

// From WALKER's scan in 514 in phase 5 (the trap set in the container: the full tank behind the
// crates with its valve open, the implant there, the lid shut) through the right door: the
// landing's crewman at the elevator, his hunt in the cargo bay, film 27 and the vitrifax room.
bool TheLandingAndTheHunt(GameDriver& game, const Milestone& keep);

// From WALKER in the vitrifax room after film 27 to BLOOM with the SEC.CARD: the switch to BLOOM
// in the booth, out into the hibernation room, the cabin called from level C and the call
// approved by WALKER at the computer (the early-awakening request and a call that nobody made
// denied first), down to the deck, the junction, the cargo bay and the overcome crewman.
bool BloomFetchesTheSecurityCard(GameDriver& game, const Milestone& keep);

// From BLOOM in the cargo bay with the SEC.CARD to the confirmed shutdown: through the cargo
// door and the junction to the deck, the card into the life-support door's slot, the console:
// the key opens the wiring, the cutter cuts both life-sign wires; the running programme aborted
// (request 5, granted by WALKER), a new one programmed in the computer's talk (3 minutes, 1
// minute), authorised (request 6, granted by WALKER) and confirmed.
bool TheShutdownProgrammed(GameDriver& game, const Talk& talk, const Milestone& keep);
// From the confirmed shutdown to phase 6: BLOOM up to level C (her call granted by WALKER),
// programme 1 on the booth's console, into the booth, the computer's talk ended with the
// procedure skipped; the pod-9 request granted by WALKER.
bool ThePodNineRequest(GameDriver& game, const Talk& talk, const Milestone& keep);
// From WALKER at the computer in phase 6: the vitrifax started, its talk, transition 0x82 and
// film 20 into the vitrifax room in phase 10.
bool TheVitrifax(GameDriver& game, const Talk& talk, const Milestone& keep);
// From the vitrifax room in phase 10: the report closed, out through the scanner passage to the
// landing, the cabin to level D, the junction, the scan on the way to the fog room, the
// computer's talk at 3400 and film 22 into 801.
bool TheStasis(GameDriver& game, const Talk& talk, const Milestone& keep);

// The six stages in their order, from the scan to film 22 into 801.
bool FromTheScanToFilm22(GameDriver& game, const Talk& talk, const Milestone& keep);

}  // namespace ship_c
