// Placeholder films: the film's number and file name on a card, a bar that grows over the
// film's length and a quiet tone at its start. Each film runs a second past the end of its
// last subtitle cue (typed at the slowest letter rate and held), so every cue is seen.
#pragma once
#include <cstdint>
#include <vector>

#include "frontend/cutscene_tables.h"
#include "tools/greybox/picture.h"

constexpr int greyboxFilmFps = 15;  // the rate the cue tables' frame numbers count in

// The film's length in frames: two seconds without cues, else a second past its last cue's end.
int GreyboxFilmFrames(const CutsceneEntry& film);

// An AVI of 640 x 150 pixels at `greyboxFilmFps`, the film screen's whole film area once its
// rows are doubled: 8-bit RLE-coded video (a key frame every four
// seconds, the frames between hold only what changed) and 2000 Hz 8-bit mono sound.
std::vector<uint8_t> MakeFilm(const CutsceneEntry& film, const FontView& titleFont,
                              const FontView& smallFont);
