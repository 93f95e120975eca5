// Colours the game keeps in its own tables are 5-6-5. On a 5-5-5 display they
// are converted once at start: their owners register them here, and
// ConvertColourTablesTo555 converts every registered word exactly once.
#pragma once
#include <cstdint>

constexpr int32_t maxColourSpans = 256;
constexpr int32_t crystalColourTableSize = 64;

// A span of `count` colour words. A span registered twice, or overlapping
// another, is still converted once per word. A span registered after the
// conversion is converted at once. False when the list is full.
bool RegisterColourTable(uint16_t* words, int32_t count);
// A 64-colour crystal table: after its conversion entry 0 (the colour table's
// conversion mark) becomes 1, so the renderer does not convert it again.
bool RegisterCrystalColourTable(uint16_t* table);

// Converts every registered word from 5-6-5 to 5-5-5; once per run (a second
// call changes nothing).
void ConvertColourTablesTo555();

// Forgets every span and the conversion (tests).
void ResetColourTables();
