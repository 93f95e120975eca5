// The pending save-load request, which also picks the direction of every sync, and the
// save engine's counters that the tick and the screens share.
#pragma once
#include <cstdint>

enum : int32_t { saveLoadNone = 0, saveLoadLoad = 1, saveLoadSave = 2 };

extern int32_t saveLoadRequest;      // 0 none, 1 load, 2 save; cleared by its consumer
extern int32_t saveSlot;             // slot the next quick save goes to
extern int32_t saveCount;            // saves made in this run
extern int32_t settingsChangedMask;  // settings changed since the last save (bits)
extern int32_t demoPartOver;         // the demo's playable part has ended; every load clears it
