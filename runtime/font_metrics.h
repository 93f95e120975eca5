// The text code's font metric table.
#pragma once

// Adjusts the metric table once at start for the language. A stand-in that
// changes nothing until the lines and text boxes are built.
void FixFontSpacing();
