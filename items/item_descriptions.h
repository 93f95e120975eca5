// Item descriptions. An item's description line is the line key equal to its id; while it
// is the current line, the first step of RunInventoryAndGadgets draws its text, chosen
// anew every frame from the story state, so a description changes as soon as the state
// does.
#pragma once
#include <cstdint>

// The item's text as things stand now ('|' between lines), or null: no such item, or
// none in this state (the JAMMER has none at all).
const char* ItemDescription(int32_t id);

// While an item is held, input counts as active; the current line's description box.
void DrawItemDescription();
