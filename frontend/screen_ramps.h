// The text colour tables of the extras, options and load/save screens: 16 colours each,
// 5-6-5, darkest first; and the load/save screen's mark colour.
#pragma once
#include <cstdint>

#include "engine/font_text.h"

extern TextColourTable extrasOrangeRamp;  // the extras screen's texts
extern TextColourTable extrasRedRamp;     // the text under the cursor (options too)
extern TextColourTable optionsGreenRamp;  // key names of the options screen
extern TextColourTable optionsTealRamp;   // volume names and settings
extern TextColourTable slotCyanRamp;      // used slots 0-4 of the load/save screen
// The line under the load or save button that a double click presses.
extern uint16_t slotMarkColour;

// Registers the tables and the mark colour for the 5-5-5 conversion.
void RegisterScreenRamps();
// The tables and the colour as stored (tests).
void ResetScreenRamps();
