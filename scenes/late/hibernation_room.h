// Scene 501: the hibernation room, BLOOM's booth and its two close-ups.
#pragma once
#include <cstdint>

void EnterScene501(int32_t);
int32_t Scene501();
int32_t LeaveScene501(int32_t);

// The booth's error from its wires and its tank slot: 0 none, 1 LOAD SENSOR ERR!, 2 GAS TANK
// MISSING!, 3 GAS SENSOR ERR!, 4 MORPHEUM ABSENT!
int32_t BoothErrorOf(int32_t redPlug, int32_t bluePlug, int32_t slotFrame, int32_t slotFull);
