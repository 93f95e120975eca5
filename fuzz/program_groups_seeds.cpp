/*
 * Three SETUP.INI seeds: the shared sample, a hand-written file with a slash and a ".." as group
 * names, quoted commas and a fieldless line, and an empty file.
 */
#include "fuzz/fuzz_env.h"
#include "tests/support/setup_ini.h"

namespace {

// Copies the characters only, with no terminating zero.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(Text(setupIniSample));
    seeds.Add(
        Text("[progman.groups]\ngroup1=A/B\ngroup2=..\n[GROUP1]\n"
             "\"x, y\", C:\\My Games,old\\X.EXE -a %f,,0,, \"C:\\My Games,old\"\n"
             "broken\n[group2]\n\"t\", Q:\\NOWHERE.EXE,,0,, \"Q:\\\"\n"));
    seeds.Add(Bytes{});
}
