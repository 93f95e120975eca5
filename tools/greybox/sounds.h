// Sounds and music pieces: soft tones whose pitch follows the resource number, quiet chords.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/resource.h"

// 22050 Hz, 16-bit mono, about a quarter second, faded in and out; a looped sound holds whole
// periods of its tone and no fade, so it loops without a click.
std::vector<uint8_t> MakeToneSound(ResourceNumber number, bool looped);
// 22050 Hz, 16-bit stereo: a quiet chord that changes with the piece number.
std::vector<uint8_t> MakeMusicPiece(int piece, int milliseconds);
