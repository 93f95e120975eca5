// Scene 102's constants that its script and its manifest share.
#pragma once
#include <cstdint>

constexpr int32_t exitToWakeRoomX = 423, exitToWakeRoomY = 236;  // the way up to 101
