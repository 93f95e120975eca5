// The game clock: 65536 units a second, standing still while the game is in
// the background or loading from disk.
//
// The value is (tick count - sessionStartTick) as an unsigned 32-bit number of
// milliseconds, times 65.536. Past 2^31 - 1 (about 9 h 6 min from its base
// without a load) the clock counts on from 0: it is the elapsed units modulo
// 2^31, so it is never negative and a hold (gameClock + 1000 > 0) and the
// "step time below 10 restarts" rule of the animations keep working. Timers
// that may run across that point compare times with GameTimeDiff, which is
// exact for intervals up to 2^30 units (4.5 hours).
#pragma once
#include <cstdint>

inline constexpr int32_t kGameClockUnitsPerSecond = 65536;

extern int32_t gameClock;          // game time now, written only by UpdateGameClock
extern int32_t resourceClock;      // copy of gameClock for the resource manager
extern uint32_t sessionStartTick;  // tick count (ms) at which game time 0 lies
extern int32_t clockResumeValue;   // > 0: the value the clock continues from at its next read

// The game time now; stores nothing except when a resume is pending.
int32_t ReadGameClock();

// gameClock := resourceClock := ReadGameClock().
void UpdateGameClock();

// Holds the clock: the next read continues from gameClock + extra, however long
// the pause. Used on deactivation (extra 1000) and after a load from disk (1).
void HoldGameClock(int32_t extra);

// Restarts the clock at the given value at the next read (a game load uses 4096).
void RestartGameClock(int32_t value);

// How often the clock was restarted or changed its count (a load, demo time's edges), and the
// value it went on from the last time: a frame timing taken across one would mix two clocks.
extern uint32_t gameClockRestarts;
extern int32_t gameClockRestartValue;

// Demo time: while on, the clock counts fixed steps (StepDemoClock, once a game frame) instead
// of the host's milliseconds, so a recorded demo meets the same game at any frame rate. Turning
// it on or off holds the clock at its value (unless a hold or restart is already pending): it
// continues from there on the other count, without a jump.
void SetDemoClock(bool on);
bool DemoClockOn();
void StepDemoClock(uint32_t ms);
// Demo time off and its count at 0, without a hold (a fresh game).
void ResetDemoClock();

// Milliseconds for what moves the game on a tick count of its own (the screen effects, a film's
// pictures and subtitles): the host's tick count, in demo time the fixed steps. At demo time's
// edges it goes on from its value, so only its steps change: an effect or a film in a demo takes
// the same frames however long the host's passes take. Outside demo time it moves as the host's.
uint32_t GameTickCount();

// later - earlier in clock units, correct across the clock's fold past 2^31 - 1.
int32_t GameTimeDiff(int32_t later, int32_t earlier);

// time + units on the clock's circle (never negative, never overflows).
int32_t GameTimeAdd(int32_t time, int32_t units);
