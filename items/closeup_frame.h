// The frame every gadget close-up shares: the hover box at its saved position, the zone map
// of its buttons, the drag by its body inside fixed limits.
#pragma once
#include <cstdint>

#include "engine/resource.h"

enum CloseUpHover : uint8_t {
    hoverWholeBox,   // the whole box takes the hover (notebook, tarot cards)
    hoverZones,      // only points with a zone above 0
    hoverBoxAsZone,  // the whole box; a point with no zone reports -1 (holomask control)
};

struct CloseUpFrame {
    int32_t* x;  // saved top left
    int32_t* y;
    int32_t width, height;  // the hover box
    int32_t panel;          // openPanel while dragged; the buttons' cursorHotspot base
    const char* dragLabel;
    int32_t minX, maxX, minY, maxY;
    ResourceNumber zones;  // 0: no zone map
    CloseUpHover hover;
    bool buttons;  // a gadget with buttons: reports base + zone, takes the hover only over
                   // nothing, a scene hotspot or the drag marker (cursorHotspot 0..100)
};

// Steps 1 and 2 of every close-up: takes the hover (cursorShape 0, cursorHotspot the
// button or -1, a started drag becomes the close-up's) and moves a running drag of this
// close-up. Returns the zone under the cursor when the hover was taken, else -1.
int32_t RunCloseUpFrame(const CloseUpFrame& frame);

// The button under the cursor: cursorHotspot - base when that lies in 1..count, else 0.
int32_t CloseUpButton(int32_t base, int32_t count);

// Plays a gadget sound once: at volume, centred, its own frequency.
void PlayGadgetSound(int32_t sound, int32_t volume = 0);
