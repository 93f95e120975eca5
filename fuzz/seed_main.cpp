// main() of every seed builder: seed_main <folder> writes the target's seeds there.
#include <cstdio>

#include "fuzz/fuzz_env.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    SeedWriter seeds{argv[1]};
    BuildSeeds(seeds);
    std::printf("%d seeds\n", seeds.count);
    return seeds.count > 0 ? 0 : 1;
}
