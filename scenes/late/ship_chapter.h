// The ship chapter's tick: the phase-3 return, the phase-4 search, the calls nobody made,
// the crew's deadline, the GAS LEAK and INTRUDER alarms, the scripted fades, the elevator
// machine and the gravity countdown; and the two flag pointers the ship's scenes aim at
// their own words.
#pragma once
#include <cstdint>

#include "engine/font_text.h"
#include "runtime/scene_manifest.h"

// Where an elevator arrival and a close-up's success write their 1: a door's direction
// word, or the dummy (-1 at start, after every load and every new game).
extern int32_t* elevatorArrivalFlagPtr;
extern int32_t* panelActionFlagPtr;
extern int32_t shipFlagDummy;
// Both pointers back at the dummy, and the dummy back to -1.
void ResetShipFlagPointers();

// The ramp of the ship's announcements (the alarms, the crew's call), 5-6-5, darkest first.
extern TextColourTable shipAlarmRamp;
void ResetShipAlarmRamp();

// The eleven words of the alarm state to 0: both alarms, the phase, the deck's talks, the
// search's step and time, the unasked calls, the crew's deadline, the fade, the second
// crewman's post and the gravity deadline.
void ResetShipAlarmState();

// The elevator machine by its state (a trip ends when the ship's scenes are left).
void RunElevator();

// The switch between the heroes: the icon, its animation and the exchange. True when the
// new hero stands in another scene (the game moves there; the rest of the tick waits).
bool RunCharacterSwitch();

// The placeholder data every ship scene shares.
void RegisterShipManifests(SceneManifestRegistry& registry);

// Once a frame, among the chapter ticks.
void ShipChapterTick();
