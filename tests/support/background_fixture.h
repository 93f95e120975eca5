// Background images (type 3): a 256-byte header whose width (u16 at 192), height (u16 at 194)
// and conversion mark (u8 at 196, 0 as stored) the scene runner reads, then the 5-6-5 pixels
// row by row from the top.
#pragma once
#include <cstdint>
#include <vector>

inline constexpr int backgroundHeaderSize = 256;

std::vector<uint8_t> BuildBackgroundImage(int width, int height,
                                          const std::vector<uint16_t>& pixels);
// Every pixel the same colour.
std::vector<uint8_t> PlainBackgroundImage(int width, int height, uint16_t colour);
