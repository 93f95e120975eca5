// The other world's road played through the game's input, from the arrival in 801 (from 500,
// after film 22) to the main menu: the walk by clicks to the runes of 804 and film 23, the
// portal, the flow and film 24, the route through the crystal network by clicks on crystals
// and TELEPORT, the end films 25 and 26, the epilogue 830 and the main menu.
#pragma once
#include <cstdint>

#include "tools/play/road_steps.h"

namespace other_world_road {

// The route through the network: each journey a node and the crystal slot (1-4) clicked there.
inline constexpr int32_t networkRoute[18][2] = {
    {821, 1}, {822, 2}, {824, 1}, {823, 1}, {825, 1}, {821, 1}, {822, 3}, {825, 1}, {821, 3},
    {823, 3}, {826, 3}, {821, 4}, {824, 2}, {825, 2}, {824, 4}, {826, 4}, {825, 1}, {821, 1},
};

// Clicks hotspot 1 (the way on) once the player stands still, again while the click finds the
// screen busy (the arrival's flash) and starts no walk.
void ClickWayOn(GameDriver& game);
// From the arrival in 801 by the ways on, the runes and films 23 and 24 into the network (821).
bool IntoTheNetwork(GameDriver& game, const Milestone& keep);
// From 821 along the route, each crystal clicked, its effect awaited and TELEPORT clicked;
// ends in 822 with the last journey made.
bool ThroughTheNetwork(GameDriver& game, const Milestone& keep);
// From the last journey through films 25 and 26 into the epilogue 830, then the main menu.
bool ToTheMainMenu(GameDriver& game);

}  // namespace other_world_road
