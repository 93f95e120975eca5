#include "runtime/random.h"

#include "engine/game_clock.h"

namespace {
constexpr uint16_t kStartState = 4;
}

uint16_t randomState = kStartState;
int32_t randomShift = 0;

void RestartRandom() {
    randomState = kStartState;
    randomShift = 0;
}

namespace {

void AdvanceShift() {
    if (++randomShift > 7) randomShift = 0;
}

// s' = 171 (s mod 177) - 2 (s div 177), kept to its low 16 places (a negative s'
// is stored as 65536 + s'). Returns s' mod 65536.
uint32_t StepState() {
    int32_t s = randomState;
    int32_t next = 171 * (s % 177) - 2 * (s / 177);
    randomState = static_cast<uint16_t>(next);
    return randomState;
}

int32_t Draw(uint32_t n, uint32_t mix) {
    AdvanceShift();
    uint32_t s = StepState();
    if (n == 0) return 0;
    return static_cast<int32_t>((s ^ mix) % n);
}

}  // namespace

int32_t Random(uint32_t n, uint32_t salt) {
    if (n == 0) return 0;
    uint32_t mix = salt + static_cast<uint32_t>(gameClock >> ((randomShift & 7) + 4));
    return Draw(n, mix);
}

int32_t RandomMixed(uint32_t n, uint32_t salt) {
    uint32_t mix = salt + (static_cast<uint32_t>(gameClock) << ((randomShift & 7) + 3));
    return Draw(n, mix);
}

int32_t RandomOtherThan(uint32_t n, int32_t last, uint32_t salt) {
    for (int i = 0; i < 20; ++i) {
        int32_t r = Random(n, salt);
        if (r != last) return r;
    }
    if (n == 0) return 0;
    return static_cast<int32_t>((static_cast<uint32_t>(last) + 1) % n);
}
