// Short placeholder films: the film's number and file name for about two seconds, with a
// quiet tone.
#pragma once
#include <cstdint>
#include <vector>

#include "frontend/cutscene_tables.h"
#include "tools/greybox/picture.h"

// An uncompressed AVI of 160 x 75 pixels at 5 frames a second (16-bit video, 22050 Hz 16-bit
// stereo sound).
std::vector<uint8_t> MakeFilm(const CutsceneEntry& film, const FontView& titleFont,
                              const FontView& smallFont);
