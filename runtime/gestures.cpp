/*
 * Plays the player's five gestures through PlayGesture, driven by a constant table of each
 * gesture's sprite, frames, timing and the addresses of its step, frame and time words. Called
 * each frame, it starts a gesture once the player is idle and facing the asked way (record off,
 * player busy), advances it through RunTimedSteps, draws the figure and gives the record back at
 * the end. Gestures 3 and 4 share their words, so they cannot run at once.
 */
#include "runtime/gestures.h"

#include "runtime/actor_figures.h"
#include "runtime/actors.h"
#include "runtime/lines.h"
#include "runtime/timed_steps.h"

int32_t gesture1Step, gesture1Frame, gesture1Time;
int32_t gesture2Step, gesture2Frame, gesture2Time;
int32_t gesture34Step, gesture34Frame, gesture34Time;
int32_t gesture5Step, gesture5Frame, gesture5Time;

namespace {

// One row of the table: sprite and alpha are bases to which the facing is added, frameTime and
// catchUpLimit go to RunTimedSteps, and step, frame and time point at the gesture's global words.
struct Gesture {
    int32_t sprite, alpha;  // + facing
    int32_t first, last;    // frames
    int32_t frameTime, catchUpLimit;
    bool holdFlag;  // bit 28 of the hold skips the first hold
    int32_t *step, *frame, *time;
};

int32_t PlayGesture(const Gesture& g, int32_t facing, int32_t hold) {
    noUseCountdown = 0;  // no default reply while a gesture plays
    ActorRecord& p = playerActor;
    if (IsActorBusy(p)) return 0;
    if (facing != p.facing) {
        p.targetFacing = facing;  // the actor update turns the player first
        return 0;
    }
    int32_t& step = *g.step;
    int32_t& frame = *g.frame;
    int32_t& time = *g.time;
    // State 0 marks a running gesture; any other state starts a fresh one, with its first step
    // 2184 units on.
    if (p.state != 0) {
        p.state = 0;
        playerBusy = 1;
        step = 1;
        frame = g.first;
        time = GameTimeAdd(gameClock, 2184);
    }
    // Example for gesture 1: a hold of gestureSkipFirstHold | 3000 sets skipFirstHold and a hold
    // of 3000, while gesture 5 would take the whole value as its hold.
    const bool skipFirstHold = g.holdFlag && (hold & gestureSkipFirstHold) != 0;
    const int32_t held =
        GameTimeAdd(gameClock, g.holdFlag ? hold & (gestureSkipFirstHold - 1) : hold);
    int32_t result = 0;
    RunTimedSteps(time, g.frameTime, g.catchUpLimit, [&] {
        frame += step;
        if (frame >= g.last) {  // reaching the top counts, so a hold of 0 shows it twice
            frame = g.last;
            if (step == 1) {
                step = 2;  // at the top: hold
                if (!skipFirstHold) time = held;
            } else if (step == 2) {
                // Of all a gesture's steps only this one sets result, so a script sees 1 in one
                // call.
                step = -1;  // the turning point, then hold once more
                time = held;
                result = 1;
                return false;
            }
        } else if (frame < g.first) {
            walkAction = 0;
            p.state = 1;
            return false;
        }
        return true;
    });
    if (p.state == 0)
        AddActorFigure(p, g.sprite + facing, frame, nullptr, 0, 0, g.alpha + facing, frame);
    return result;
}

// The five gestures (gestures 3 and 4 share their words).
// clang-format off
constexpr Gesture gestures[5] = {
    {gesture1Sprite, gesture1Alpha, 12, 30, 2184, 17472, true,  &gesture1Step,  &gesture1Frame,  &gesture1Time},
    {gesture2Sprite, gesture2Alpha, 10, 30, 3276, 26208, true,  &gesture2Step,  &gesture2Frame,  &gesture2Time},
    {gesture3Sprite, gesture3Alpha, 12, 46, 2184, 17472, false, &gesture34Step, &gesture34Frame, &gesture34Time},
    {gesture4Sprite, gesture4Alpha, 12, 46, 2184, 17472, false, &gesture34Step, &gesture34Frame, &gesture34Time},
    {gesture5Sprite, gesture5Alpha, 12, 30, 2184, 17472, false, &gesture5Step,  &gesture5Frame,  &gesture5Time},
};
// clang-format on

}  // namespace

int32_t PlayPlayerGesture1(int32_t facing, int32_t hold) {
    return PlayGesture(gestures[0], facing, hold);
}
int32_t PlayPlayerGesture2(int32_t facing, int32_t hold) {
    return PlayGesture(gestures[1], facing, hold);
}
int32_t PlayPlayerGesture3(int32_t facing, int32_t hold) {
    return PlayGesture(gestures[2], facing, hold);
}
int32_t PlayPlayerGesture4(int32_t facing, int32_t hold) {
    return PlayGesture(gestures[3], facing, hold);
}
int32_t PlayPlayerGesture5(int32_t facing, int32_t hold) {
    return PlayGesture(gestures[4], facing, hold);
}

void ResetGestures() {
    gesture1Step = gesture1Frame = gesture1Time = 0;
    gesture2Step = gesture2Frame = gesture2Time = 0;
    gesture34Step = gesture34Frame = gesture34Time = 0;
    gesture5Step = gesture5Frame = gesture5Time = 0;
}
