// The pending save-load request, which also picks the direction of every sync.
#pragma once
#include <cstdint>

enum : int32_t { saveLoadNone = 0, saveLoadLoad = 1, saveLoadSave = 2 };

extern int32_t saveLoadRequest;  // 0 none, 1 load, 2 save; cleared by its consumer
