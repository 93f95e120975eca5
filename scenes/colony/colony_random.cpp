/*
 * Wraps a replaceable random source, clamping each draw into 0 to n-1.
 */
#include "scenes/colony/colony_random.h"

#include "runtime/random.h"

namespace {
int32_t DrawRandom(uint32_t n) {
    return Random(n);
}
}  // namespace

ColonyRandomSource colonyRandom = DrawRandom;

int32_t DrawColonyRandom(uint32_t n) {
    // With n of 0 the source is not called.
    if (n == 0) return 0;
    int64_t r = colonyRandom ? colonyRandom(n) : DrawRandom(n);
    if (r < 0) return 0;
    if (r >= static_cast<int64_t>(n)) return static_cast<int32_t>(n - 1);
    return static_cast<int32_t>(r);
}

void ResetColonyRandom() {
    colonyRandom = DrawRandom;
}
