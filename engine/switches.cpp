/*
 * Storage for the switch flags; as globals, each starts at 0.
 */
#include "engine/switches.h"

int32_t trailerMode;
int32_t setupMode;
int32_t noErr;
int32_t noSound;
int32_t noThreads;
int32_t onePass;
int32_t simCd;
int32_t noDiscMode;
int32_t pal15;
int32_t normalPriority;
int32_t enableRecordDemo;
