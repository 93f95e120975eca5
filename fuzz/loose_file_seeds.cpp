/*
 * Seeds loose resource files of 0, 10, 24 and 600 bytes for sprite 1, plus one written as stored,
 * each read back from disk.
 */
#include "fuzz/fuzz_env.h"

void BuildSeeds(SeedWriter& seeds) {
    const std::string path = FuzzEngine() + "/seed.res";
    for (size_t n : {0u, 10u, 24u, 600u}) {
        WriteLooseResourceFile(path, MakeResourceNumber(2, rtSprite, 1), FixtureBytes(n, 5));
        seeds.Add(ReadHostFile(path));
    }
    WriteLooseResourceFile(path, 0, FixtureBytes(30, 6), "RES", 1);  // stored, not plain
    seeds.Add(ReadHostFile(path));
}
