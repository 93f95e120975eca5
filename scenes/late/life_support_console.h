// The life-support console of scene 507: a close-up with the maintenance lock and the wiring
// cover, the readouts screen of six systems with its message panel and the shutdown programme
// of the 1G maintenance field, the spark of a cut wire and the wiring panel of thirteen wires.
#pragma once
#include <cstdint>

// The close-up's frame, as the room's script runs it: close-up and lock, readouts screen with
// the programme, spark, wiring panel. Everything is drawn anew each frame.
void RunLifeSupportConsole();

// One system's diagnostics line by its red (link) and blue (confirm) wire; the ramp given is
// not used, the line brings its own.
void ShowDiagnosticsLine(int32_t depth, int32_t x, int32_t y, int32_t font, const uint16_t* ramp,
                         int32_t linkCut, int32_t confirmCut);
