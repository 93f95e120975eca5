/*
 * Builds three 16×4, three-frame films: the default layout, a 24-bit one with 8-bit mono sound,
 * and one with an audio rate of 0.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/avi_writer.h"

void BuildSeeds(SeedWriter& seeds) {
    AviFilmLayout small;
    small.width = 16;
    small.height = 4;
    small.frames = 3;
    seeds.Add(BuildAviFilm(small));
    AviFilmLayout deep = small;
    deep.bitsPerPixel = 24;
    deep.audioChannels = 1;
    deep.audioBits = 8;
    seeds.Add(BuildAviFilm(deep));
    AviFilmLayout silent = small;
    silent.audioRate = 0;
    seeds.Add(BuildAviFilm(silent));
}
