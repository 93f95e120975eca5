// Echo sounds: a sound heard again and again, quieter each time and wandering
// between the loudspeakers (the ventilation shafts). Slots are not saved and
// survive scene changes.
#pragma once
#include <cstdint>

#include "engine/resource.h"

struct EchoSlot {
    int32_t sound;        // resource number of the echoed sound; 0 = free
    int32_t volume;       // volume of the last play
    int32_t volumeStep;   // half the drop in volume from one echo to the next
    int32_t pan;          // pan of the last play
    int32_t interval;     // clock units between two plays
    int32_t nextTime;     // the next echo is due after this time
    int32_t repeatsLeft;  // echoes still to play
};

constexpr int32_t echoSlotCount = 10;
extern EchoSlot echoSlots[echoSlotCount];

// Plays the sound once and registers it for echoing: nothing at all when it
// already echoes or every slot is busy; a sound under 0.05 s takes no slot.
void StartEcho(ResourceNumber sound, int32_t volume, int32_t pan);
// Plays each echo that is due, at a new pan that sweeps to the mirrored side. A
// volume below -3000 gives a negative step, so its echoes grow louder (the
// channel keeps every volume at 0 or below).
void UpdateEchoes();
// Forgets every echo: clears the sound of all ten slots (the other fields stay).
void ClearEchoes();
