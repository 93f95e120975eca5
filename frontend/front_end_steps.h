// What the front-end screens share: the catch-up rule of their timed animations, saved
// indexes reduced into their tables, and the line at y 449 that changes colour while a
// screen closes or turns a page.
#pragma once
#include <cstdint>

// True when the clock is past `time`, or the time is below 10 (never set, or cleared by a
// load): what the front-end screens wait on.
bool TimeHasCome(int32_t time);

// The catch-up rule, one step at a time: true when a step is due on `time` (the clock
// is past it, or the time is below 10, a fresh start). The time then first jumps to the
// clock when it lags more than `cap` or is below 10, and moves on by `step`. Call it in
// a loop; a stalled game makes up at most cap / step steps.
bool FrontEndStepDue(int32_t& time, int32_t step, int32_t cap);

// A saved index into a table of `count` entries reduced into 0 .. count - 1 (negative
// values too), so that a damaged save cannot reach outside the table.
int32_t WrapIndex(int32_t value, int32_t count);

// The colour change of the line: 0.6 s.
constexpr int32_t fadeLineTime = 39321;
// The one-pixel line across the screen at y 449, depth 9901, in the colour `BlendColour`
// gives from (red1, green1, blue1) to (red2, green2, blue2) at clock - start.
void DrawFadeLine(int32_t red1, int32_t green1, int32_t blue1, int32_t red2, int32_t green2,
                  int32_t blue2, int32_t start);
