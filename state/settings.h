// Single-copy settings: plain globals (not story words) that the settings file reads and
// writes and that lower or sibling layers use directly; and the settings' story words.
#pragma once
#include <cstdint>

#define STORY_WORDS_FILE "state/settings.words"
#include "state/declare_story_words.h"

extern int32_t lastUsedCD;        // disc last found in a drive (1 or 2)
extern int32_t footsteps;         // 1: actors play footstep sounds
extern int32_t walkerDumb;        // 1: the hero idles restlessly
extern int32_t filesGameSlot;     // first slot of the load/save screen's page
extern int32_t startWithMenu;     // 1: the game opens on the main menu, 0: on the trailer
extern int32_t playedAvisMask;    // cutscenes seen in any run (bits)
extern int32_t lastUsedGameSlot;  // slot of the last load or file save
