// The sentence line (status line): one line of text naming what the cursor is
// over and what a click would do. Scene scripts, the inventory pass and the
// tick call UpdateSentenceLine for the thing under the cursor; the first call
// of a presented frame wins. It also carries out taking an item out of the open
// inventory panel with a click.
#pragma once
#include <cstdint>
#include <string>

// Kinds of the last sentence drawn.
enum : int32_t {
    sentenceLabel = -1,  // a plain label
    sentenceUse = 0,     // USE item ON target
    sentenceDrop = 1,    // DROP item IN target
    sentenceShow = 2,    // SHOW item TO character
    sentenceGive = 3,    // GIVE item TO the other hero
    sentenceTalk = 4,    // TALK TO character
};

extern std::string sentenceText;        // the line last built
extern int32_t sentenceKind;            // kind of the last sentence drawn
extern int32_t lastSentenceFrame;       // framesPresented of the call that last did its work
extern std::string hoverCharacterName;  // the character under the cursor, or the partner

// name: the thing's label, or hoverCharacterName.c_str() itself for a character.
// colours: a text colour table (whiteTextRamp for most hotspots). kind: -1 a
// label, 0 a held item may be used on it, 1 dropped in it (the inventory icon).
void UpdateSentenceLine(const char* name, const uint16_t* colours, int32_t kind);

// The words back to their values at start (tests).
void ResetSentenceLine();
