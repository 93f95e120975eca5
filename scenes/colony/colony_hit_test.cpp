/*
 * Picks the nearest idle colony character under the cursor in scenes 300-399 and writes its handle
 * into cursorHotspot, returning whether that hotspot changed.
 */
#include "engine/shell_state.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "scenes/colony/colony_characters.h"

int32_t FindCharacterAtCursor() {
    if (currentScene < 300 || currentScene > 399) return 0;
    const int32_t entryHotspot = cursorHotspot;
    int32_t bestDepth = -1;
    for (int32_t i = 1; i < colonyCharacterTotal; i++) {
        const ColonyCharacter& c = colonyCharacters[i];
        if (c.scene != currentScene || IsCharacterAtHome(c.handle, currentScene)) continue;
        // Only state 1 and negative states can be hit; states 2 and above are skipped.
        if (c.state != 1 && c.state >= 0) continue;
        FigureRect r = GetFigureRect(c.x, c.y);
        // A fifth of the width and a twentieth of the height come off each side, so a 50 by 100
        // figure gives a 30 by 90 area.
        int64_t mx = r.width > 10 ? r.width / 5 : 0;
        int64_t my = r.height > 20 ? r.height / 20 : 0;
        // Edges included, in 64 bits so that a saturated rectangle cannot overflow.
        int64_t left = int64_t{r.left} + mx, right = int64_t{r.left} + r.width - mx;
        int64_t top = int64_t{r.top} + my, bottom = int64_t{r.top} + r.height - my;
        bool inside = cursorX >= left && cursorX <= right && cursorY >= top && cursorY <= bottom;
        // A larger y is nearer, so the frontmost figure wins; with no hit, cursorHotspot keeps its
        // entry value.
        if (inside && c.y > bestDepth) {
            bestDepth = c.y;
            cursorHotspot = c.handle;
        }
    }
    return cursorHotspot != entryHotspot;
}
