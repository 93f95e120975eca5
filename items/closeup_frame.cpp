/*
 * Handles the shared part of each gadget close-up in every frame. TakeHover decides whether the
 * cursor belongs to this close-up, sets the cursor and hotspot, and claims a starting drag by
 * setting openPanel to the frame's panel. While openPanel holds that panel, the saved position
 * follows the cursor by its movement since pressX/pressY, clamped to the frame's limits.
 * openPanel, pressX, pressY, cursorHotspot and dragConsumed are globals shared with the tick.
 */
#include "items/closeup_frame.h"

#include <algorithm>

#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"

namespace {

constexpr int32_t lastMarker = 100;  // the tick's drag marker

bool Inside(const CloseUpFrame& f) {
    // The differences are taken in 64 bits so that they cannot overflow.
    const int64_t dx = int64_t{cursorX} - *f.x, dy = int64_t{cursorY} - *f.y;
    return dx >= 0 && dx < f.width && dy >= 0 && dy < f.height;
}

int32_t TakeHover(const CloseUpFrame& f) {
    if (openPanel != 0 || !Inside(f)) return -1;
    // A gadget with buttons does not take the hover while cursorHotspot points at another panel.
    if (f.buttons && (cursorHotspot < 0 || cursorHotspot > lastMarker)) return -1;
    int32_t zone = 0;
    if (f.zones != 0) zone = std::max(GetZoneAt(f.zones, cursorX - *f.x, cursorY - *f.y), 0);
    // A hoverZones frame lets points with no zone pass through.
    if (f.hover == hoverZones && zone == 0) return -1;
    cursorShape = 0;
    cursorHotspot = f.buttons && zone > 0 ? f.panel + zone : -1;
    if (dragState != 0) {
        openPanel = f.panel;
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
    return zone;
}

int32_t Moved(int32_t at, int32_t by, int32_t low, int32_t high) {
    // The sum is clamped in 64 bits, so even large moves stay within low to high.
    return static_cast<int32_t>(std::clamp(int64_t{at} + by, int64_t{low}, int64_t{high}));
}

}  // namespace

int32_t RunCloseUpFrame(const CloseUpFrame& f) {
    const int32_t zone = TakeHover(f);
    if (openPanel == f.panel) {
        UpdateSentenceLine(f.dragLabel, redTextRamp, sentenceUse);
        cursorHotspot = 0;
        *f.x = Moved(*f.x, cursorX - pressX, f.minX, f.maxX);
        *f.y = Moved(*f.y, cursorY - pressY, f.minY, f.maxY);
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
    return zone;
}

int32_t CloseUpButton(int32_t base, int32_t count) {
    const int64_t zone = int64_t{cursorHotspot} - base;
    return zone >= 1 && zone <= count ? static_cast<int32_t>(zone) : 0;
}

void PlayGadgetSound(int32_t sound, int32_t volume) {
    PlaySoundEffect(static_cast<ResourceNumber>(sound), volume, -1, 0, soundOnce);
}
