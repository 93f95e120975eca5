// Single-copy settings: plain globals (not story words) that the settings file reads and
// writes and that lower or sibling layers use directly.
#pragma once
#include <cstdint>

extern int32_t lastUsedCD;     // disc last found in a drive (1 or 2)
extern int32_t footsteps;      // 1: actors play footstep sounds
extern int32_t walkerDumb;     // 1: the hero idles restlessly
extern int32_t filesGameSlot;  // first slot of the load/save screen's page
