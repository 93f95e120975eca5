// The city's first visit played through the game's input, in stages that each play on from
// where the one before ends: from film 8's arrival in the shaft's foot (401) through the
// corridors and the ledge to the capture, film 17, and Gowddeln's walk through the craft to
// the council and the takeoff. A stage returns false once a step failed (the driver holds
// why); `keep` runs at each of its milestones.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/play/road_steps.h"

namespace city_road {

// From film 8's arrival in 401 (the PAGER'S CARD held, JESSICA's first remark running): her
// remark heard; the card on the sensor opens the door; out into 402, where her second remark
// runs. Milestones: the first remark over (401), the door open, 402 entered with her second
// remark over.
bool ThroughTheShaftDoor(GameDriver& game, const Milestone& keep);
// From 402 (her remark over): up through the fade into 403 and right to the ledge (404),
// whose remark is heard. Milestones: 403 entered, 404 entered with the remark over.
bool ToTheLedge(GameDriver& game, const Milestone& keep);
// At the ledge: the card on the sensor calls the platform; the right arrow onto it; the
// capture and its film into 405. Milestones: the platform called, 405 entered, the arrival
// over with the player at rest.
bool TheCapture(GameDriver& game, const Milestone& keep);
// In 405 after the arrival: the door opened, the arrow beyond it leads aboard (406), where
// Gowddeln's talk walks everyone through the craft to the council in 408; every new choice
// taken as the menus show, until the council's end starts the takeoff, which reaches step 7.
// The choices taken, in order, go to `taken`. Milestones: 406 entered, the takeoff started,
// step 7 reached.
bool AboardTheCraft(GameDriver& game, std::vector<int32_t>& taken, const Milestone& keep);

// From film 8's arrival in 401 (the PAGER'S CARD held, JESSICA's first remark running) to the
// takeoff in 408 reaching step 7 (where the demo part's stop sets `demoPartOver`).
bool FromTheArrivalToTheTakeoff(GameDriver& game, const Milestone& keep);

}  // namespace city_road
