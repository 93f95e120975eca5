/*
 * Three frame sets mixing paletted, direct 16-bit, Fa, D0 and mask frames of various widths, one
 * D0 frame 95 wide. Each set gives two seeds, the resource as built and an odd copy. For the odd
 * copy, the byte at 4 + 4*i is raised by one for every frame and a zero byte is inserted at 4 +
 * 4*count, shifting every later byte by one. For the first set's five frames, bytes 4, 8, 12, 16
 * and 20 go up and the zero lands at 24.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/sprite_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    const std::vector<uint8_t> indices = {1, 0, 3, 4, 2, 6};
    const std::vector<uint16_t> pixels = {0x1234, 0, 0xF00F, 0x0FF0, 0x8421, 0x7BEF};
    const FixtureRows rows = {{1, -1, 7}, {-1, 9, 9}};
    const std::vector<std::vector<FixtureFrame>> sets = {
        {PalettedFrame(3, 2, indices, dmTransparent, GreyColourTable()),
         PalettedFrame(3, 2, indices, dmPlain), FaFrame(3, 2, rows), D0Frame(3, 2, rows),
         MaskFrame({"##..####", "#.#.#.#."})},
        {Direct16Frame(3, 2, pixels), Direct16Frame(3, 2, pixels, true), D0Frame(95, 2, rows),
         D0Frame(3, 2, {{31, 0, 5}, {-1, 2, 3}}),
         MaskFrame(std::vector<std::string>(3, "########"))},
        {FaFrame(3, 2, rows, GreyColourTable()), D0Frame(3, 2, {{0, 31, -1}, {4, 4, 4}}),
         D0Frame(3, 2, rows), MaskFrame({"########"})},
    };
    for (const auto& frames : sets) {
        seeds.Add(BuildSpriteResource(1, frames));
        std::vector<uint8_t> odd = BuildSpriteResource(1, frames);  // frames at odd offsets
        const int count = static_cast<int>(frames.size());
        for (int i = 0; i < count; ++i) ++odd[4 + 4 * i];
        odd.insert(odd.begin() + 4 + 4 * count, 0);
        seeds.Add(odd);
    }
}
