// The per-frame game logic, called by the scene runner between the input latch
// and the drawing.
#pragma once
#include <cstdint>

// A stand-in until the whole tick is built: in the insert-disc screen (scene 8)
// only the scene script; otherwise the colony character under the cursor, the
// inventory and gadgets, the chapter ticks in their fixed order, the scene
// script (its result in sceneScriptResult), then the inventory objects, the
// colony characters and the conversations. Returns 0.
int32_t GameTick();
