// A zone map asked for its zone at points all over and around the screen, directly and as
// the walk map.
#include "engine/zone_map.h"
#include "fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes map(data, data + size);  // exactly the input: the sanitizers see any read past it
    volatile int32_t sum = 0;
    for (int32_t y = -4; y < 490; y += 6) {
        for (int32_t x = -4; x < 650; x += 5) sum = sum + ZoneInMap(map.data(), map.size(), x, y);
    }
    walkZoneMap = map.data();
    walkZoneMapSize = static_cast<uint32_t>(map.size());
    sum = sum + GetWalkZoneAt(320, 240) + GetWalkZoneAt(639, 479) + GetWalkZoneAt(0, 0);
    walkZoneMap = nullptr;
    walkZoneMapSize = 0;
    return 0;
}
