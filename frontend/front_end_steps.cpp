#include "frontend/front_end_steps.h"

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "frontend/colour_blend.h"

bool TimeHasCome(int32_t time) {
    return GameTimeDiff(gameClock, time) > 0 || (time < 10 && gameClock >= 10);
}

bool FrontEndStepDue(int32_t& time, int32_t step, int32_t cap) {
    if (!TimeHasCome(time)) return false;
    if (time < 10 || GameTimeDiff(gameClock, time) > cap) time = gameClock;
    time = GameTimeAdd(time, step);
    return true;
}

int32_t WrapIndex(int32_t value, int32_t count) {
    const int32_t rest = value % count;
    return rest < 0 ? rest + count : rest;
}

void DrawFadeLine(int32_t red1, int32_t green1, int32_t blue1, int32_t red2, int32_t green2,
                  int32_t blue2, int32_t start) {
    const int32_t colour = BlendColour(red1, green1, blue1, red2, green2, blue2,
                                       GameTimeDiff(gameClock, start), fadeLineTime);
    AddRectEffect(9901, 0, 449, 640, 1, static_cast<uint16_t>(colour));
}
