// The last picture of a run: written to QUIL_SCREENSHOT (when set) just
// before the screen is released at exit.
#pragma once

struct PlatSurface;

void PlatWriteExitScreenshot(const PlatSurface* primary);
