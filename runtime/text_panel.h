// Text panels: a long text wrapped into a rectangle and drawn from a given first
// line, for the front-end screens and the readable documents of some scenes.
#pragma once
#include <cstdint>

// Draws the lines of the text that fit between top and bottom, from line `first`
// ('|' starts a line at left; each '>' at a line's start moves it right by
// indentStep); the text is wrapped at right - left in a copy, never in place.
// Returns the first line drawn: `first` clamped to 0 .. lines - lines that fit,
// which the caller keeps as its scroll position. A text with no line (a
// missing font, an empty text) or a font whose line pitch is below 1 draws
// nothing and gives 0.
int32_t DrawTextPanel(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t indentStep, int32_t font, const uint16_t* colours, int32_t first,
                      const char* text);
