// The game's one random generator: a 16-bit state stepped on every draw and
// stirred by the game clock, so a draw depends on when it is made, not only on
// how many came before. Game thread only.
#pragma once
#include <cstdint>

extern uint16_t randomState;  // 4 at program start; not saved or loaded
extern int32_t randomShift;   // 0-7, advanced by every draw of Random and RandomMixed

// Both words, and the music's own pair, back at their program-start values. In the game only a
// demo's start does this (its recording and its playback alike), so a replayed demo meets the
// draws its recording met; the play tools do it for each fresh game they start.
void RestartRandom();

// A value in 0 .. n-1 (n taken as unsigned; 0 gives 0 and changes nothing).
// The salt stands for the caller's working values that the draw mixes in: any
// number that differs between call sites; 0 unless a caller has reason to.
int32_t Random(uint32_t n, uint32_t salt = 0);

// The same draw for long ranges of game time: the clock is shifted left, so its
// low places reach the high places a long range needs. n 0 gives 0 but still
// steps both words.
int32_t RandomMixed(uint32_t n, uint32_t salt = 0);

// A value in 0 .. n-1 other than `last` where the range allows it: up to 20
// draws, then (last + 1) mod n.
int32_t RandomOtherThan(uint32_t n, int32_t last, uint32_t salt = 0);

// The music's draws (which piece, which theme, how many pieces). Outside demo time they are the
// game's own draws. In demo time they come from a pair of words of the music's own, stirred by
// the clock alike: the music moves on when the host's audio has played a piece, so its draws
// must not move the game's.
int32_t MusicRandom(uint32_t n);
int32_t MusicRandomOtherThan(uint32_t n, int32_t last);
