#include "fuzz/fuzz_env.h"
#include "tests/support/font_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    std::vector<FixtureTextLine> page;
    for (int i = 0; i < 45; i++)
        page.push_back(
            {false, "Line " + std::to_string(i), (i % 10) | (i % 3 == 0 ? textLineTagMark : 0)});
    seeds.Add(BuildTextListResource(page));
    seeds.Add(BuildTextListResource({{false, std::string(198, 'x'), 1 | textLineTagMark},
                                     {true, "ASKED_ABOUT_KEY"},
                                     {false, std::string(70, 'y'), 31 | textLineTagMark}}));
    seeds.Add(BuildTextListResource({}));
}
