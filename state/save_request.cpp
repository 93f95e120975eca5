/*
 * Program-start state: no request pending, and quick saves go to slot 1.
 */
#include "state/save_request.h"

int32_t saveLoadRequest = saveLoadNone;
int32_t saveSlot = 1;
int32_t saveCount = 0;
int32_t settingsChangedMask = 0;
int32_t demoPartOver = 0;
