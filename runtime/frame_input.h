// The frame input: the game's view of mouse and keyboard for one frame,
// latched by the scene runner from the raw input before the game tick. Scripts
// consume a click by setting it to 0. The fields the input handler writes
// directly (cursor, press point, drag state, button-down time, keys, activity)
// and the locks are the shell's (engine/shell_state.h, engine/window_proc.h).
#pragma once
#include <cstdint>

#include "engine/shell_state.h"
#include "engine/window_proc.h"

extern int32_t leftClick, rightClick;  // 1 in the frame a click (press and release) is reported
extern int32_t leftButtonHeld;         // the left button's state this frame
extern int32_t cursorHotspot;          // hotspot zone (1-63) under the cursor, 0 none
extern int32_t dragConsumed;           // a dropped drag was accepted in this frame
extern int32_t dragHintTime;           // gameClock + 1 s when a drag began, 0 none

// The frame's clicks kept while input is locked, for code that runs during
// locked sequences; cleared after the tick.
extern int32_t parkedLeftClick;
extern int32_t parkedRightButton;  // the right click
extern int32_t parkedLeftButton;   // the left button's held state

// The raw clicks as latched this frame: they decide which raw clicks the frame consumes.
extern int32_t latchedLeftClick, latchedRightClick;

extern int32_t dragDisabled;  // no drag starts while set
