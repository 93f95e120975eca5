// The text colour tables of the text boxes, the sentence line, the dialogue
// menu and the tick's prompts: 16 colours each, 5-6-5, darkest first.
#pragma once

#include "engine/font_text.h"

extern TextColourTable whiteTextRamp;   // text-box style 0, plain choices, most labels
extern TextColourTable brightTextRamp;  // text-box style 1
extern TextColourTable orangeTextRamp;  // text-box style 2, some prompts
extern TextColourTable yellowTextRamp;  // the highlighted choice; talk, show and give sentences
extern TextColourTable steelTextRamp;   // the partner's subtitles; the line while BLOOM is played
extern TextColourTable redTextRamp;     // the tick's prompts in drag mode
extern TextColourTable blueTextRamp;    // the quick-load prompt

// A table with the values it is stored with: the owners of tables register
// them and put them back (tests) through these.
struct StoredTextRamp {
    uint16_t* table;
    TextColourTable stored;
};
void RegisterStoredRamps(const StoredTextRamp* ramps, int32_t count);
void RestoreStoredRamps(const StoredTextRamp* ramps, int32_t count);

// Registers the seven tables for the 5-5-5 conversion.
void RegisterTextColourTables();

// The tables as stored (tests).
void ResetTextColourTables();
