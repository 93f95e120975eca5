// The text colour tables of the inventory's gadgets and the laboratory's touch screen:
// 16 colours each, 5-6-5, darkest first, named by their brightest.
#pragma once

#include "engine/font_text.h"

extern TextColourTable cyanTextRamp;    // 0x07FF: list titles, scan messages, alien DNA
extern TextColourTable greenTextRamp;   // 0x4FE0: device names, human DNA
extern TextColourTable copperTextRamp;  // 0xC2C8: the multi-code cards

// Registers the three tables for the 5-5-5 conversion.
void RegisterItemColourTables();

// The tables as stored (tests).
void ResetItemColourTables();
