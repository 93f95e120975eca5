#include "engine/switches.h"

int32_t trailerMode;
int32_t setupMode;
int32_t noErr;
int32_t noSound;
int32_t noThreads;
