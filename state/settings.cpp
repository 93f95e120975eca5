#include "state/settings.h"

int32_t lastUsedCD = 1;
int32_t footsteps = 1;
int32_t walkerDumb = 1;
int32_t filesGameSlot = 0;
