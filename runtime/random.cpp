#include "runtime/random.h"

#include "engine/game_clock.h"

namespace {
constexpr uint16_t kStartState = 4;

// The music's words in demo time.
uint16_t musicState = kStartState;
int32_t musicShift = 0;
}  // namespace

uint16_t randomState = kStartState;
int32_t randomShift = 0;

void RestartRandom() {
    randomState = musicState = kStartState;
    randomShift = musicShift = 0;
}

namespace {

void AdvanceShift(int32_t& shift) {
    if (++shift > 7) shift = 0;
}

// s' = 171 (s mod 177) - 2 (s div 177), kept to its low 16 places (a negative s'
// is stored as 65536 + s'). Returns s' mod 65536.
uint32_t StepState(uint16_t& state) {
    int32_t s = state;
    int32_t next = 171 * (s % 177) - 2 * (s / 177);
    state = static_cast<uint16_t>(next);
    return state;
}

// A generator's two words.
struct Words {
    uint16_t& state;
    int32_t& shift;
};

Words GameWords() {
    return {randomState, randomShift};
}

// The music's: its own pair in demo time, else the game's.
Words MusicWords() {
    return DemoClockOn() ? Words{musicState, musicShift} : GameWords();
}

int32_t Draw(Words w, uint32_t n, uint32_t mix) {
    AdvanceShift(w.shift);
    uint32_t s = StepState(w.state);
    if (n == 0) return 0;
    return static_cast<int32_t>((s ^ mix) % n);
}

int32_t DrawFrom(Words w, uint32_t n, uint32_t salt) {
    if (n == 0) return 0;
    uint32_t mix = salt + static_cast<uint32_t>(gameClock >> ((w.shift & 7) + 4));
    return Draw(w, n, mix);
}

int32_t OtherThanFrom(Words w, uint32_t n, int32_t last, uint32_t salt) {
    for (int i = 0; i < 20; ++i) {
        int32_t r = DrawFrom(w, n, salt);
        if (r != last) return r;
    }
    if (n == 0) return 0;
    return static_cast<int32_t>((static_cast<uint32_t>(last) + 1) % n);
}

}  // namespace

int32_t Random(uint32_t n, uint32_t salt) {
    return DrawFrom(GameWords(), n, salt);
}

int32_t RandomMixed(uint32_t n, uint32_t salt) {
    uint32_t mix = salt + (static_cast<uint32_t>(gameClock) << ((randomShift & 7) + 3));
    return Draw(GameWords(), n, mix);
}

int32_t RandomOtherThan(uint32_t n, int32_t last, uint32_t salt) {
    return OtherThanFrom(GameWords(), n, last, salt);
}

int32_t MusicRandom(uint32_t n) {
    return DrawFrom(MusicWords(), n, 0);
}

int32_t MusicRandomOtherThan(uint32_t n, int32_t last) {
    return OtherThanFrom(MusicWords(), n, last, 0);
}
