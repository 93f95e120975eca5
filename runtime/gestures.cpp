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
    if (p.state != 0) {
        p.state = 0;
        playerBusy = 1;
        step = 1;
        frame = g.first;
        time = GameTimeAdd(gameClock, 2184);
    }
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
constexpr Gesture gestures[5] = {
    {.sprite = gesture1Sprite,
     .alpha = gesture1Alpha,
     .first = 12,
     .last = 30,
     .frameTime = 2184,
     .catchUpLimit = 17472,
     .holdFlag = true,
     .step = &gesture1Step,
     .frame = &gesture1Frame,
     .time = &gesture1Time},
    {.sprite = gesture2Sprite,
     .alpha = gesture2Alpha,
     .first = 10,
     .last = 30,
     .frameTime = 3276,
     .catchUpLimit = 26208,
     .holdFlag = true,
     .step = &gesture2Step,
     .frame = &gesture2Frame,
     .time = &gesture2Time},
    {.sprite = gesture3Sprite,
     .alpha = gesture3Alpha,
     .first = 12,
     .last = 46,
     .frameTime = 2184,
     .catchUpLimit = 17472,
     .holdFlag = false,
     .step = &gesture34Step,
     .frame = &gesture34Frame,
     .time = &gesture34Time},
    {.sprite = gesture4Sprite,
     .alpha = gesture4Alpha,
     .first = 12,
     .last = 46,
     .frameTime = 2184,
     .catchUpLimit = 17472,
     .holdFlag = false,
     .step = &gesture34Step,
     .frame = &gesture34Frame,
     .time = &gesture34Time},
    {.sprite = gesture5Sprite,
     .alpha = gesture5Alpha,
     .first = 12,
     .last = 30,
     .frameTime = 2184,
     .catchUpLimit = 17472,
     .holdFlag = false,
     .step = &gesture5Step,
     .frame = &gesture5Frame,
     .time = &gesture5Time},
};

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
