/*
 * Three resource folders built by ResourceFixture and joined into the target's three parts in the
 * order RESDIR.DAT, QUIL001.RES, A.RES. Each folder has a sprite and a sound in the library and a
 * text list as the loose file A.RES. Only variant 1 leaves the loose entry's size out of the
 * directory, since 1 != 1 is false. Variant 2 keeps the size and also patches name bytes 1, 4 and
 * 10 of the first directory entry.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/resource_fixture.h"

void BuildSeeds(SeedWriter& seeds) {
    const std::string folder = FuzzEngine() + "/seed";
    for (int variant = 0; variant < 3; ++variant) {
        ResourceFixture fixture;
        fixture.Add(MakeResourceNumber(1, rtSprite, 1), FixtureBytes(40, 1), 1);
        fixture.Add(MakeResourceNumber(1, rtSound, 2), FixtureBytes(300, 2), 1);
        FixtureResource& loose =
            fixture.Add(MakeResourceNumber(0, rtTextList, 3), FixtureBytes(20, 3));
        loose.file = "A.RES";
        loose.sizeInDirectory = variant != 1;
        if (variant == 2) {
            // A scrambled library entry: the marker in an empty name and two keys.
            fixture.patchDirectory = [](std::vector<ResourceDirEntry>& entries) {
                entries[0].name[1] = static_cast<char>(scrambleMarker);
                entries[0].name[4] = 7;
                entries[0].name[10] = 1;
            };
        }
        fixture.Write(folder);
        seeds.Add(
            JoinParts({ReadHostFile(folder + "/RESDIR.DAT"), ReadHostFile(folder + "/QUIL001.RES"),
                       ReadHostFile(folder + "/A.RES")}));
    }
}
