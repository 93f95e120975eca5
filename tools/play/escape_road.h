// The escape from the aliens' base played through the game's input, in stages that each play on
// from where the one before ends: from the aliens' talk in 117 (the broadcast seen) through the
// vents, the medical console and the laboratory, the robot sent to its station and the hangar's
// container, on through films 4, 10 and 11 into the colony. A stage returns false once a step
// failed (the driver holds why); `keep` runs at each of its milestones.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/play/road_steps.h"

// The memorizer in hand, worked by clicks on the keys of its close-up.
namespace memorizer_keys {

void Key(GameDriver& game, int key);
// The row of the local list that holds `text`, or -1.
int32_t LocalRow(const char* text);
// The cursor moved to `row` by the up and down keys.
bool CursorTo(GameDriver& game, int32_t row);
// Back to the local list: a sending list returns to its device's list, which is aborted.
bool ToLocalList(GameDriver& game);
// The comm.link to `device` from its link command, until its list shows.
bool Link(GameDriver& game, int32_t device);
// Row `row` of the linked device's list received into the local list.
bool Receive(GameDriver& game, int32_t row);
// The local code `text` sent to the linked device.
bool Send(GameDriver& game, const char* text);
// The local code `text` transmitted to the air.
bool Transmit(GameDriver& game, const char* text);

}  // namespace memorizer_keys

namespace escape_road {

// In 117 after the broadcast: the aliens' talk, each new topic taken (`taken`: the choices in
// order, when given), and the walk out to 114 with the GUN, its load and the SECRET SIGN.
bool TheAliensTalk(GameDriver& game, const Milestone& keep, std::vector<int32_t>* taken = nullptr);
// From the walk out to 114: the alarm in 114, the combination again in 113 and its shots, the
// narrow escape in 112, the charged GUN on 111's grate, film 3, and the vents at view 209.
bool EscapeIntoTheVents(GameDriver& game, const Milestone& keep);
// From view 209 after film 3: out to the memorizer room and round to the console, where fields
// 1, 4 and (once the forecast is clear for the way out) 3 go off; into the vents again and to
// the robot arm of 229 (the ROBOT HAND cut off with the BLADE), and on to the grate of 243 (its
// screws out with the hand, its handle pulled) and down into room 103.
bool ThroughTheVentsTo103(GameDriver& game, const Milestone& keep);
// From 243's grate, lifted from below into view 243's room side, down into 103; through 102
// and 104 to the medical console (151), whose robot takes the NECKLACE off; the blood samples;
// "SEC.LEVEL 6" from the wake-up room's sphere; back to 103 and up by the grate's room side
// into view 244.
bool TheNecklaceOff(GameDriver& game, const Milestone& keep);
// From view 244 back to the console: field 4 on, field 2 off, the robot sent on route 3 to its
// station; field 3 on while the hero waits there for a clear way out, off again as he leaves;
// into the vents to view 262, where the robot waits with the NECKLACE put on it, and its route
// names repaired.
bool TheRobotAtItsStation(GameDriver& game, const Milestone& keep);
// Back at the console: route 2; the lever opens the door to 109 (the laboratories' power back),
// where the hero waits for the robot to leave its route; through the corridor to the
// laboratory, where the BIOCONTAINER is sealed into the hero, and back; the hangar (155):
// "SEC.LEVEL 6" transmitted, the container's code received, a tank, the mask, the container closed
// on the hero by its code, and the MASK used on the TANK in the panel.
bool IntoTheContainer(GameDriver& game, const Milestone& keep);
// From the container closed: films 4, 10 and 11 into the colony's first arrival in 301. Where
// the second disc is asked for (`discAsked` set), the prompt's OK goes on.
bool IntoTheColony(GameDriver& game, const Milestone& keep, bool* discAsked = nullptr);

}  // namespace escape_road
