// The text colour tables of the front-end screens: 16 colours each, 5-6-5, darkest first (the
// extras, options and load/save screens' and the films' speech colours that the runtime's
// tables do not already give); and the load/save screen's mark colour.
#pragma once
#include <cstdint>

#include "engine/font_text.h"

extern TextColourTable extrasOrangeRamp;   // the extras screen's texts
extern TextColourTable extrasRedRamp;      // the text under the cursor (options too)
extern TextColourTable optionsGreenRamp;   // key names of the options screen
extern TextColourTable optionsTealRamp;    // volume names and settings
extern TextColourTable slotCyanRamp;       // used slots 0-4 of the load/save screen
extern TextColourTable filmWhiteRamp;      // speech of most films
extern TextColourTable filmRedRamp;        // speech of films 101 and 11
extern TextColourTable filmCyanRamp;       // speech of films 11, 5 and 9
extern TextColourTable filmOrangeRamp;     // speech of film 101
extern TextColourTable filmAmberRamp;      // speech of films 8, 17 and 5
extern TextColourTable filmRedOrangeRamp;  // speech of film 27
extern TextColourTable filmVioletRamp;     // speech of film 16
extern TextColourTable filmGreenRamp;      // speech of film 5
extern TextColourTable filmLavenderRamp;   // speech of film 5
extern TextColourTable filmYellowRamp;     // speech of film 9
extern TextColourTable filmSeaGreenRamp;   // speech of film 15
// The line under the load or save button that a double click presses.
extern uint16_t slotMarkColour;

// Registers the tables and the mark colour for the 5-5-5 conversion.
void RegisterScreenRamps();
// The tables and the colour as stored (tests).
void ResetScreenRamps();
