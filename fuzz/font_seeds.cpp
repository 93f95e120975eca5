/*
 * Six seeds: each of three texts, one of them holding control bytes and accented characters,
 * placed after either a pattern font or a three-glyph hand-built font resource.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/font_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    const std::string texts[] = {"Ab, cd\nVa",
                                 "A long line of words that wraps around the box once",
                                 std::string("\x01\x04 x\xE9\xFC", 7)};
    for (const std::string& text : texts) {
        Bytes words(text.begin(), text.end());
        seeds.Add(JoinParts({BuildPatternFont(12, 6, "ABVabcdx ,."), words}));
        seeds.Add(
            JoinParts({BuildFontResource(5, {{'A', 3, {}}, {'b', 0, {}}, {4, 2, {}}}), words}));
    }
}
