/*
 * Helpers that the extras, options and load/save screens share. A catch-up stepper on the game
 * clock drives the panel's ten-frame slide. The page-button and close routines work on a
 * PageScreen, whose reference fields point at one screen's own globals, so a call updates that
 * screen's state.
 */
#include "frontend/front_end_steps.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "frontend/colour_blend.h"
#include "frontend/main_menu_words.h"
#include "runtime/frame_input.h"

bool TimeHasCome(int32_t time) {
    // A time below 10 counts as due once the clock itself has reached 10.
    return GameTimeDiff(gameClock, time) > 0 || (time < 10 && gameClock >= 10);
}

bool FrontEndStepDue(int32_t& time, int32_t step, int32_t cap) {
    if (!TimeHasCome(time)) return false;
    // With step 0x1111 and cap 0x8888, a time lagging 0x9000 is first moved to the clock, so one
    // step fires instead of nine in a row.
    if (time < 10 || GameTimeDiff(gameClock, time) > cap) time = gameClock;
    time = GameTimeAdd(time, step);
    return true;
}

int32_t WrapIndex(int32_t value, int32_t count) {
    const int32_t rest = value % count;
    // C++ % keeps the sign of value: -3 % 10 gives -3, which becomes 7 here.
    return rest < 0 ? rest + count : rest;
}

void DrawFadeLine(int32_t red1, int32_t green1, int32_t blue1, int32_t red2, int32_t green2,
                  int32_t blue2, int32_t start) {
    const int32_t colour = BlendColour(red1, green1, blue1, red2, green2, blue2,
                                       GameTimeDiff(gameClock, start), fadeLineTime);
    AddRectEffect(9901, 0, 449, 640, 1, static_cast<uint16_t>(colour));
}

bool StepScreenPanel(int32_t& frame, int32_t& step, int32_t& time) {
    while (step != 0 && FrontEndStepDue(time, 0x1111, 0x8888)) {
        // A damaged save's frame moves from the nearest end.
        frame = std::clamp(frame, 0, 9) + (step > 0 ? 1 : -1);
        if (frame <= 0) {
            frame = step = 0;
        } else if (frame >= 9) {
            frame = 9;
            step = 0;
            return true;
        }
    }
    return false;
}

void PageButtons(const PageScreen& screen) {
    if (screen.exit == 0) {
        // The fields are references, so writes through the const PageScreen land in the screen's
        // globals; the hover found here is cleared again while the panel is not fully open.
        screen.pageHover = cursorHotspot == 15 ? 1 : cursorHotspot == 16 ? 2 : 0;
        if (screen.panelFrame != 0) screen.pageHover = 0;
        if (screen.pageHover != 0 && leftClick) {
            screen.exit = screen.pageHover;
            PlaySoundEffect(screenCloseSound, 0, 0, 0, 0);
        }
    }
    if (screen.exit != 0 || screen.panelFrame != 0) screen.pageHover = 0;
    if (screen.pageHover != 0) AddSprite(21, screen.buttonSprite, screen.pageHover, 0, 0);
}

void ClosePanel(const PageScreen& screen) {
    const bool chosen = screen.exit == 1 || screen.exit == 2;
    if (screen.panelStep == 0) {
        // While the panel is still, the fade start tracks the clock, so it holds the frame in
        // which the exit was chosen once panelStep turns 1 below.
        screen.exitFadeStart = gameClock;
    } else if (chosen) {
        const PageExit& to = screen.exits[screen.exit - 1];
        DrawFadeLine(screen.red, screen.green, screen.blue, to.red, to.green, to.blue,
                     screen.exitFadeStart);
    }
    if (screen.exit != 0) screen.panelStep = 1;
    if (StepScreenPanel(screen.panelFrame, screen.panelStep, screen.panelTime)) {
        if (chosen) nextScene = screen.exits[screen.exit - 1].scene;
        screen.exit = 0;
    }
    AddSprite(0, screen.panelSprite, screen.panelFrame, 0, 0);
}
