/*
 * Defines the frame-input words; as globals they all start at zero.
 */
#include "runtime/frame_input.h"

int32_t leftClick, rightClick;
int32_t leftButtonHeld;
int32_t cursorHotspot;
int32_t dragConsumed;
int32_t dragHintTime;
int32_t parkedLeftClick, parkedRightButton, parkedLeftButton;
int32_t latchedLeftClick, latchedRightClick;
int32_t dragDisabled;
