/*
 * Saves the primary surface as a PNG at the path named by QUIL_SCREENSHOT, reporting a failed
 * write on stderr.
 */
#include "platform/exit_screenshot.h"

#include <cstdio>
#include <cstdlib>

#include "platform/display.h"

void PlatWriteExitScreenshot(const PlatSurface* primary) {
    const char* shot = std::getenv("QUIL_SCREENSHOT");
    if (!primary || !shot || !*shot) return;
    if (!PlatWriteSurfacePng(primary, shot))
        std::fprintf(stderr, "thequil: cannot write the screenshot %s\n", shot);
}
