// UpdateActors: the holomask transformation, the roaming colony characters, the
// follower, and the update of every record.
#include <algorithm>

#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "runtime/actor_figures.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/timed_steps.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"

namespace {

constexpr int32_t standingFrame = 31;
constexpr int32_t floorHotspot = 105;  // the floor under the cursor, for the rest of the frame

bool IsFootfall(int32_t frame) {
    return frame == 38 || frame == 53;
}

// The walk cycle's next frame: 32-61, 62 wrapping to 32.
int32_t NextCycleFrame(int32_t frame) {
    return frame + 1 > 61 ? 32 : frame + 1;
}

bool InColonyScenes(int32_t scene) {
    return scene >= 301 && scene <= 399;
}

// The transformation waits until the player faces the viewer, then plays with the
// player off and busy.
void RunHolomaskTransformation() {
    ActorRecord& p = playerActor;
    if (morphSprite == 0 || (p.state != 0 && p.targetFacing != -1)) return;
    p.state = 0;
    p.idleState = 0;
    p.targetFacing = -1;
    inputActivity = 1;
    playerBusy = 1;
    currentActor = &p;
    RunTimedSteps(morphTime, 2730, 21840, [&] {
        if (morphFrame == morphEnd) {
            morphSprite = 0;
            p.state = 1;
            holomaskWorn = morphTarget;
            return false;
        }
        morphFrame += morphFrame < morphEnd ? 1 : -1;
        return true;
    });
    if (morphSprite != 0) AddHolomaskFigure();
}

// The follower sets off once more than about a figure height from the player,
// and stops at its next footfall once within about 0.7 of one.
void FollowThePlayer() {
    ActorRecord& f = followerActor;
    if (followPlayer != 1 || f.state == 0) return;
    const ActorRecord& p = playerActor;
    float dx = p.x - f.x, dy = p.y - f.y;
    float d2 = dx * dx + dy * dy;
    float r2 = p.height * f.height;
    if (d2 > r2) {
        if (f.state == 1 || f.state == 9)
            WalkActorUntilArrived(f, SaturatingInt(p.x), SaturatingInt(p.y), -1);
    } else if (f.state > 1 && f.state != 3 && f.state != 9 && d2 < r2 / 2) {
        f.state = 3;
    }
}

bool HasIdleCycle() {
    return IsCurrentActorBloom() || IsCurrentActorShipKind() || IsCurrentActorFollower() ||
           IsCurrentActorWalker();
}

void Stand(ActorRecord& a) {
    if (&a == &playerActor) playerBusy = 0;
    a.frame = standingFrame;
    a.waypointCount = 0;
    if (a.queuedWalk != 0) {
        a.queuedWalk = 0;
        WalkActorTo(a, a.queuedX, a.queuedY, a.queuedFacing);
        a.frameTime = gameClock;
        return;
    }
    if (TimeHasPassed(a.idleTime) && HasIdleCycle()) {
        a.idleState = 1;
        a.idleFrom = 20;
        a.idleTo = Random(2) == 0 ? 10 : 30;
        a.idleFrame = 20;
        a.idleDirection = 1;
        a.idleTime = GameTimeAdd(gameClock, a.idleStep);
        a.state = 9;
    }
    a.frameTime = gameClock;
    a.stopRadius2 = 0;
}

// Finishes the step in progress: stands on the next footfall.
void Stop(ActorRecord& a) {
    RunTimedSteps(a.frameTime, a.frameStep, StepsOf(8, a.frameStep), [&a] {
        if (IsFootfall(a.frame)) {
            a.state = 1;
            return false;
        }
        a.frame = NextCycleFrame(a.frame);
        PlayFootstep(a);
        return true;
    });
}

// The straight step of PlacePlayerSteppingIn, up to its footfalls.
void StepStraight(ActorRecord& a) {
    if (a.stepsLeft < 1) {
        a.state = 1;
        return;
    }
    int32_t f = StepWalk(a, gameClock);
    if (f < 32 || f > 61) {
        a.stepsLeft = 0;
    } else {
        while (a.frame != f) {
            a.frame = NextCycleFrame(a.frame);
            PlayFootstep(a);
            if (IsFootfall(a.frame) && --a.stepsLeft == 0) break;
        }
    }
    if (a.stepsLeft == 0) {
        a.state = 3;
        a.frameTime = GameTimeAdd(gameClock, a.frameStep);
    }
}

// Sways between the idle poses 10, 20 and 30, with a pause after each move.
void Idle(ActorRecord& a) {
    RunTimedSteps(a.idleTime, a.idleStep, 48000, [&a] {
        if (a.idleFrame < a.idleTo) {
            a.idleFrame++;
        } else if (a.idleFrame > a.idleTo) {
            a.idleFrame--;
        }
        if (a.idleFrame != a.idleTo) return true;
        bool first = Random(2) == 1;
        if (a.idleFrame <= 10) {
            a.idleFrom = 10;
            a.idleTo = first ? 20 : 30;
        } else if (a.idleFrame >= 30) {
            a.idleFrom = 30;
            a.idleTo = first ? 20 : 10;
        } else {
            a.idleFrom = 20;
            a.idleTo = first ? 30 : 10;
        }
        a.idleFrame = a.idleFrom;
        a.idleTime = GameTimeAdd(gameClock, 45056 + RandomMixed(151552));
        return false;
    });
}

void RunState(ActorRecord& a) {
    switch (a.state) {
        case 1:
            Stand(a);
            break;
        case 2:
            StartWalk(a, 0, 0, -1);
            break;
        case 3:
            Stop(a);
            break;
        case 4:
            StepStraight(a);
            break;
        case 9:
            Idle(a);
            break;
        case 12:
            // Turns until it faces the walk, then walks.
            if (FacingDistance(a.targetFacing, a.facing) <= 1) {
                a.segmentStartTime = gameClock;
                a.state = 2;
                StartWalk(a, 0, 0, -1);
            }
            break;
        default:
            break;  // 5-8, 10 and 11 are inert
    }
}

// One facing step when due; the steps of a long turn come faster.
void Turn(ActorRecord& a) {
    if (a.targetFacing < 0 || !TimeHasPassed(a.turnTime)) return;
    int32_t d = FacingDistance(a.targetFacing, a.facing);
    int64_t faster = (static_cast<int64_t>(d) * a.turnStep) >> 4;
    a.turnTime = GameTimeAdd(gameClock, static_cast<int32_t>(a.turnStep - faster));
    a.facing = StepFacingTo(a.facing, a.targetFacing);
    if (a.facing == a.targetFacing) a.targetFacing = -1;
}

bool Walkable(int32_t x, int32_t y) {
    return GetWalkZoneAt(x, y) > 0;
}

// Row to walk to for a click off the floor in column x: just inside the nearest
// floor below the click (at most 10 rows deep), else above it; -1 when the column
// has no floor.
int32_t FloorRowNear(int32_t x, int32_t y) {
    for (int32_t y0 = y + 1; y0 <= 479; y0++) {
        if (!Walkable(x, y0)) continue;
        int32_t b = std::min(y0 + 10, 480);
        int32_t y1 = y0 + 1;
        while (y1 < b && Walkable(x, y1)) y1++;
        return (y0 + y1) / 2;
    }
    for (int32_t y0 = y - 1; y0 >= 0; y0--) {
        if (!Walkable(x, y0)) continue;
        int32_t b = std::max(y0 - 10, 0);
        int32_t y1 = y0 - 1;
        while (y1 >= b && Walkable(x, y1)) y1--;
        return (y0 + y1 + 1) / 2;
    }
    return -1;
}

// The player walks where the user clicks on (or above or below) the floor.
void WalkOnClick() {
    if (playerBusy != 0 || scriptedWalk != 0 || cursorHotspot != 0 || heldItem != 0 ||
        dragState != 0)
        return;
    if (Walkable(cursorX, cursorY)) {
        cursorHotspot = floorHotspot;
        if (leftClick != 0) StartWalk(playerActor, cursorX, cursorY, -1);
        return;
    }
    if (leftClick == 0) return;
    int32_t row = FloorRowNear(cursorX, cursorY);
    if (row < 0) {
        TurnPlayerToPoint(cursorX, cursorY);
        return;
    }
    StartWalk(playerActor, cursorX, row, DirectionOfVector(cursorX, row, cursorX, cursorY));
}

void UpdateRecord(ActorRecord& a, int32_t index) {
    if (index != 0 && a.scene != nextScene) {
        // Parked standing where it is.
        if (a.state > 1) a.state = 1;
        a.zone = 0;
        return;
    }
    if (a.state == 0) return;
    if (a.idleState == 0 && (a.state != 1 || a.targetFacing >= 0)) a.idleTime = 0;
    if (a.idleState == 0 || conversation != 0)
        a.specialIdleTime = GameTimeAdd(gameClock, 1310720 + RandomMixed(983040));
    RunState(a);
    Turn(a);
    if (a.state == 0) return;
    if (index == 0) WalkOnClick();
    a.zone = GetWalkZoneAt(SaturatingInt(a.x), SaturatingInt(a.y));
    SizeActorFigure(a);
    DrawCurrentActorFigure(a);
}

}  // namespace

void UpdateActors() {
    if (holomaskWorn != 0) inputActivity = 1;
    RunHolomaskTransformation();
    if (InColonyScenes(currentScene) ||
        (currentScene == 6 && InColonyScenes(*runtimeHooks.pagerReturnScene)))
        runtimeHooks.updateRoamingCharacters();
    FollowThePlayer();
    for (int32_t i = 0; i < actorCount; i++) {
        currentActorIndex = i;
        currentActor = actorRecords[i];
        UpdateRecord(*currentActor, i);
    }
    currentActorIndex = actorCount;
}
