/*
 * Writes four seeds, each a demo list joined before the same input recording. Each event is
 * written as its time, message, wparam and lparam, each 32 bits little-endian, so 16 bytes per
 * event.
 */
#include <cstring>

#include "engine/demo.h"
#include "fuzz/fuzz_env.h"

void BuildSeeds(SeedWriter& seeds) {
    Bytes events;
    const DemoInputEvent recorded[] = {
        {100, 0x0200, 0, (120 << 16) | 300},  // mouse move
        {200, 0x0201, 1, (120 << 16) | 300},  // left button down
        {260, 0x0202, 0, (120 << 16) | 300},
        {400, 0x0100, 0x41, 0},  // key A
    };
    for (const DemoInputEvent& e : recorded) {
        for (uint32_t v : {e.time, e.message, e.wparam, e.lparam}) {
            for (int i = 0; i < 4; ++i) events.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    const char* lists[] = {"1\n2\n", "10001\n1\n", "", "2\n-1\n007\n"};
    for (const char* list : lists) seeds.Add(JoinParts({Bytes(list, list + strlen(list)), events}));
}
