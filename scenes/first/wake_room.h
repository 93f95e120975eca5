// Scene 101's constants that its script and its manifest share.
#pragma once
#include <cstdint>

constexpr int32_t alienWindowWidth = 320, alienWindowHeight = 240;
constexpr int32_t humanWindowWidth = 322, humanWindowHeight = 242;
// The sphere's square is 50 x 50 from its corner, which keeps within these bounds.
constexpr int32_t sphereMinX = 100, sphereMaxX = 400, sphereMinY = 50, sphereMaxY = 80;

// The necklace's noise: its pitch in Hz, and the music's lowering while it sounds.
constexpr int32_t noiseStartLevel = 19000, noisePeakLevel = 29000;
constexpr int32_t noiseMusicShift = 1000;
constexpr int32_t retreatX = 394, retreatY = 335;  // where the noise drives the hero
