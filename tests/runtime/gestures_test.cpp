// The player's gestures: waiting and turning first, the frames up and back, the
// holds, the turning point reported once, and the shared words of gestures 3 and 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/runtime/actors_test_env.h"

namespace {

class GesturesTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        Place(playerActor, 320, 350, 9);
        Update();  // the player's rectangle
        rect = *FigureAt(350);
        walkAction = 5;
    }

    struct Shown {
        int32_t frame;   // frame drawn, -1 none
        int32_t result;  // the call's result
    };

    // One frame: the script's call, then the actor update (as the tick runs them).
    static Shown Call(int32_t (*gesture)(int32_t, int32_t), int32_t hold, int32_t facing = 9) {
        displayListCount = 0;
        int32_t result = gesture(facing, hold);
        const bool off = playerActor.state == 0;
        UpdateActors();
        const DLREC* r = FigureAt(350);
        return {r != nullptr && off ? static_cast<int32_t>(r->fr) : -1, result};
    }
    // The clock `step` units on; the first time one more, so that every later
    // call comes just after a step time.
    void Next(int32_t step) {
        ClockAt(GameTimeAdd(gameClock, first ? step + 1 : step));
        first = false;
    }

    // Calls once per `step` units until the gesture ends.
    std::vector<Shown> Play(int32_t (*gesture)(int32_t, int32_t), int32_t hold, int32_t step) {
        std::vector<Shown> shown;
        for (int32_t i = 0; i < 400 && walkAction != 0; i++) {
            shown.push_back(Call(gesture, hold));
            Next(step);
        }
        return shown;
    }

    bool first = true;

    static std::vector<int32_t> Frames(const std::vector<Shown>& shown) {
        std::vector<int32_t> frames;
        for (const Shown& s : shown) frames.push_back(s.frame);
        return frames;
    }
    static int32_t TurningPoints(const std::vector<Shown>& shown) {
        int32_t n = 0;
        for (const Shown& s : shown) n += s.result;
        return n;
    }

    DLREC rect{};
};

TEST_F(GesturesTest, WaitsForAWalkAndTurnsFirst) {
    ASSERT_EQ(WalkPlayerTo(500, 360, -1), 1);
    EXPECT_EQ(PlayPlayerGesture1(9, 0), 0);
    EXPECT_NE(playerActor.state, 0);
    Place(playerActor, 320, 350, 3);
    EXPECT_EQ(PlayPlayerGesture1(9, 0), 0);
    EXPECT_EQ(playerActor.targetFacing, 9);
    EXPECT_EQ(playerActor.state, 1);
    int32_t frames = 0;
    while (PlayPlayerGesture1(9, 0) == 0 && playerActor.state != 0 && frames++ < 300) Frame();
    EXPECT_EQ(playerActor.facing, 9);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_GT(frames, 3);
}

TEST_F(GesturesTest, FirstGestureUpHoldAndBack) {
    noUseCountdown = 3;
    // Hold 3 steps' worth at the top.
    std::vector<Shown> shown = Play(PlayPlayerGesture1, 3 * 2184, 2184);
    EXPECT_EQ(noUseCountdown, 0);
    std::vector<int32_t> expected;
    expected.push_back(12);  // the first call shows the first frame
    for (int32_t f = 13; f <= 30; f++) expected.push_back(f);
    for (int32_t i = 0; i < 3; i++) expected.push_back(30);  // held
    expected.push_back(30);                                  // the turning point
    for (int32_t i = 0; i < 3; i++) expected.push_back(30);  // held again
    for (int32_t f = 29; f >= 12; f--) expected.push_back(f);
    expected.push_back(-1);  // below 12: standing again
    EXPECT_EQ(Frames(shown), expected);
    EXPECT_EQ(TurningPoints(shown), 1);
    EXPECT_EQ(shown[19 + 3].result, 1);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(playerActor.state, 1);
    Update();
    EXPECT_EQ(playerBusy, 0);
}

TEST_F(GesturesTest, GestureFigureUsesThePlayersRectangle) {
    Call(PlayPlayerGesture1, 0);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(playerBusy, 1);
    const DLREC* r = FigureAt(350);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(FigureCount(), 1);
    EXPECT_EQ(r->no, Sprite(gesture1Sprite, 9));
    EXPECT_EQ(r->alphaNo, Sprite(gesture1Alpha, 9));
    EXPECT_EQ(r->alphaFr, r->fr);
    EXPECT_EQ(r->extra, nullptr);
    EXPECT_EQ(SpriteExMaskNumber(*r), 0u);
    EXPECT_EQ(r->x1, rect.x1);
    EXPECT_EQ(r->y1, rect.y1);
    EXPECT_EQ(r->width, rect.width);
    EXPECT_EQ(r->height, rect.height);
    EXPECT_EQ(r->fixedX, rect.fixedX);
    EXPECT_EQ(r->fixedHeight, rect.fixedHeight);
}

TEST_F(GesturesTest, HoldFlagSkipsTheFirstHold) {
    std::vector<Shown> shown = Play(PlayPlayerGesture1, gestureSkipFirstHold | (2 * 2184), 2184);
    std::vector<int32_t> frames = Frames(shown);
    // 12 .. 30, the turning point at once, then the hold of two steps.
    ASSERT_GE(frames.size(), 23u);
    EXPECT_EQ(frames[18], 30);
    EXPECT_EQ(shown[19].result, 1);
    EXPECT_EQ(frames[19], 30);
    EXPECT_EQ(frames[20], 30);
    EXPECT_EQ(frames[21], 30);
    EXPECT_EQ(frames[22], 29);
    EXPECT_EQ(TurningPoints(shown), 1);
    // Gesture 5 has no hold flag: bit 28 is part of a hold that never ends here.
    walkAction = 5;
    Place(playerActor, 320, 350, 9);
    Update();
    first = true;
    shown = Play(PlayPlayerGesture5, gestureSkipFirstHold, 2184);
    EXPECT_EQ(TurningPoints(shown), 0);
    EXPECT_EQ(Frames(shown).back(), 30);
}

TEST_F(GesturesTest, HoldZeroShowsTheTopFrameTwice) {
    std::vector<Shown> shown = Play(PlayPlayerGesture2, 0, 3276);
    std::vector<int32_t> frames = Frames(shown);
    std::vector<int32_t> expected;
    for (int32_t f = 10; f <= 30; f++) expected.push_back(f);
    expected.push_back(30);  // the turning point
    for (int32_t f = 29; f >= 10; f--) expected.push_back(f);
    expected.push_back(-1);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(shown[21].result, 1);
    EXPECT_EQ(TurningPoints(shown), 1);
}

TEST_F(GesturesTest, ATimeBelowTenCutsTheHoldShort) {
    int32_t turning = 0;
    for (int32_t i = 0; i < 30 && turning == 0; i++) {
        turning = Call(PlayPlayerGesture1, 100000).result;
        if (gesture1Step == 2) gesture1Time = -1;  // the user clicked
        Next(2184);
    }
    EXPECT_EQ(turning, 1);
}

TEST_F(GesturesTest, GesturesThreeAndFourShareTheirState) {
    for (int32_t i = 0; i < 10; i++) {
        Call(PlayPlayerGesture3, 0);
        Next(2184);
    }
    EXPECT_EQ(gesture34Frame, 21);
    Shown s = Call(PlayPlayerGesture4, 0);
    EXPECT_EQ(s.frame, 22);  // the count goes on
    EXPECT_EQ(FigureAt(350)->no, Sprite(gesture4Sprite, 9));
    std::vector<Shown> shown = Play(PlayPlayerGesture4, 0, 2184);
    EXPECT_EQ(TurningPoints(shown), 1);
    EXPECT_EQ(gesture1Step, 0);
}

TEST_F(GesturesTest, CatchUpAfterAPause) {
    Call(PlayPlayerGesture1, 0);
    ClockAt(GameTimeAdd(gameClock, 6 * 2184 + 1));
    EXPECT_EQ(Call(PlayPlayerGesture1, 0).frame, 18);  // six steps made up
    ClockAt(GameTimeAdd(gameClock, 30 * 2184));
    EXPECT_EQ(Call(PlayPlayerGesture1, 0).frame, 19);  // a long pause: one step
}

// Each gesture's sprite and alpha sprite (+ facing), its frames, its time a frame and its
// catch-up limit of eight frames' time.
TEST_F(GesturesTest, EachGesturesSpritesFramesAndPace) {
    struct Case {
        int32_t (*gesture)(int32_t, int32_t);
        int32_t sprite, alpha;  // index of 0.7.n
        int32_t first, last, step;
    };
    const Case cases[] = {
        {PlayPlayerGesture1, 20100, 20180, 12, 30, 2184},
        {PlayPlayerGesture2, 20500, 20580, 10, 30, 3276},
        {PlayPlayerGesture3, 20200, 20280, 12, 46, 2184},
        {PlayPlayerGesture4, 20400, 20480, 12, 46, 2184},
        {PlayPlayerGesture5, 20300, 20380, 12, 30, 2184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Place(playerActor, 320, 350, 9);
        Update();
        walkAction = 5;
        const int32_t start = gameClock;
        EXPECT_EQ(Call(c.gesture, 0).frame, c.first);
        const DLREC* r = FigureAt(350);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->no, static_cast<ResourceNumber>((7 << 16) | (c.sprite + 9)));
        EXPECT_EQ(r->alphaNo, static_cast<ResourceNumber>((7 << 16) | (c.alpha + 9)));
        ClockAt(GameTimeAdd(start, 2184 + 1));  // the first step comes 2184 units on
        EXPECT_EQ(Call(c.gesture, 0).frame, c.first + 1);
        ClockAt(GameTimeAdd(gameClock, c.step - 2));
        EXPECT_EQ(Call(c.gesture, 0).frame, c.first + 1);
        ClockAt(GameTimeAdd(gameClock, 2));
        EXPECT_EQ(Call(c.gesture, 0).frame, c.first + 2);
        ClockAt(GameTimeAdd(gameClock, 7 * c.step));  // six steps and a bit behind: made up
        EXPECT_EQ(Call(c.gesture, 0).frame, c.first + 9);
        first = false;
        const std::vector<Shown> rest = Play(c.gesture, 0, c.step);
        int32_t top = 0;
        for (const Shown& s : rest) top = std::max(top, s.frame);
        EXPECT_EQ(top, c.last);
        ASSERT_GE(rest.size(), 2u);
        EXPECT_EQ(rest[rest.size() - 2].frame, c.first);  // the last frame drawn
        EXPECT_EQ(rest.back().frame, -1);
        EXPECT_EQ(walkAction, 0);
    }
}

}  // namespace
