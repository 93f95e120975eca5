#include "runtime/actors.h"

#include "engine/window_proc.h"
#include "runtime/scene_runner.h"

int32_t playerBusy;

int32_t WalkPlayerTo(int32_t x, int32_t y, int32_t facing) {
    if (playerBusy != 0 || (scriptedWalk != 0 && rawLeftClick != 0)) return 0;
    if (playerActor.state == 0 || x <= 0) return 0;
    // The walk itself (StartWalk on the player's record) comes with the path search;
    // until then no walk starts.
    return 0;
}
