/*
 * Text lists: two plain lines around a true-flagged entry, an empty list, and a 198-character line
 * followed by a true-flagged entry with an empty name.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/font_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(BuildTextListResource({{false, "Hello there.", 1},
                                     {true, "ASKED_ABOUT_KEY"},
                                     {false, "Goodbye.", textLineTagMark}}));
    seeds.Add(BuildTextListResource({}));
    seeds.Add(BuildTextListResource({{false, std::string(198, 'x')}, {true, ""}}));
}
