// Scene 151's constants that its script and its manifest share.
#pragma once
#include <cstdint>

// The console window's corner button: the cursor further right and lower than this.
constexpr int32_t consoleCornerX = 150, consoleCornerY = 150;
