// What the front-end screens share: the catch-up rule of their timed animations, saved
// indexes reduced into their tables, and the line at y 449 that changes colour while a
// screen closes or turns a page.
#pragma once
#include <cstdint>

#include "engine/resource.h"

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

// A screen's panel (the extras, options and load/save screens): frame 9 shut to 0 open,
// moved by `step` (-1 opening, 1 closing) one frame every 0x1111 by the catch-up rule
// (cap 0x8888) while step is not 0. Opening stops at 0; closing stops at 9 and is then
// reported: true in the frame the panel shut.
bool StepScreenPanel(int32_t& frame, int32_t& step, int32_t& time);

// The extras and options screens' page buttons (hotspots 15 and 16), panel and line.
struct PageExit {
    int32_t scene;             // asked for once the panel is shut
    int32_t red, green, blue;  // the line's colour at the end of its change
};
struct PageScreen {
    int32_t& panelFrame;  // 0 open .. 9 shut
    int32_t& panelStep;   // -1 opening, 1 closing, 0 still
    int32_t& panelTime;
    int32_t& exit;  // page button chosen: 1 (hotspot 15), 2 (hotspot 16), 0 none
    int32_t& pageHover;
    int32_t& exitFadeStart;
    ResourceNumber buttonSprite;  // frame 1 or 2 lights a page button
    ResourceNumber panelSprite;
    int32_t red, green, blue;  // the line's colour at the start of its change
    PageExit exits[2];
};

// While no exit is chosen and the panel is open, pageHover is 1 or 2 on the page buttons
// (else 0) and a click (left standing) chooses that exit with the close sound; the lit
// button is drawn at depth 21.
void PageButtons(const PageScreen& screen);
// While the panel moves after a choice, the line at y 449 changes to the exit's colour; a
// chosen exit closes the panel, and once it is shut the exit's scene is asked for. The
// panel is drawn at depth 0.
void ClosePanel(const PageScreen& screen);
