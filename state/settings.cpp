/*
 * Program-start values; ReadSettings may replace them from the file.
 */
#include "state/settings.h"

int32_t lastUsedCD = 1;
int32_t footsteps = 1;
int32_t walkerDumb = 1;
int32_t filesGameSlot = 0;
int32_t startWithMenu = 0;
int32_t playedAvisMask = 0;
int32_t lastUsedGameSlot = 0;
