// The rooms behind the robot control room (111-118, 154-156) on the scene harness: the game
// with their data, and what their tests share.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/scenes/first_chapter_env.h"

class BaseRoomsGame : public FirstChapterGame {
public:
    explicit BaseRoomsGame(bool record = true)
        : FirstChapterGame(record, {111, 112, 113, 114, 115, 116, 117, 118, 154, 155, 156}) {}
    // A fatal error (a resource missing from the data) fails the test.
    ~BaseRoomsGame() {
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << "fatal error: " << e.text;
    }

    // The clock units between two frames (the harness's 33 ms).
    static constexpr int32_t frameUnits = 33 * 65536 / 1000;

    // The frame of the first recorded sound of this resource, or -1.
    int FirstPlayed(ResourceNumber sound, int from = 0) const {
        const std::vector<RecordedSound> found = SoundsOf(sound, from);
        return found.empty() ? -1 : found.front().frame;
    }
    // The hero placed standing in walk zone `zone` with the layout's point.
    void StandStill(int zone, int32_t facing) {
        StandInZone(zone, facing);
        RunFrames(1);
    }
};

// A room's machine: a counter stepped when its timer passes, drawn as frame counter + 1.
struct RoomMachine {
    int32_t* frame;
    int32_t* timer;
    ResourceNumber sprite;
    int32_t steps;  // after the last step the counter is back at 0
    int32_t gap;    // the next step that many units after the previous one
};

// The machine's schedule, step by step: the counter after the step sets when the next comes.
// `delayAfter(after)` is the wait set from the clock of the step that brings the counter to
// `after`, or 0 where the next step comes `gap` after the previous time.
template <class DelayAfter>
void CheckMachineSchedule(BaseRoomsGame& game, const RoomMachine& m, DelayAfter delayAfter) {
    for (int32_t after = 1; after <= m.steps; after++) {
        SCOPED_TRACE(after);
        *m.frame = after - 1;
        const int32_t before = gameClock;
        *m.timer = before;  // one step in the next frame
        game.RunFrames(1);
        const int32_t delay = delayAfter(after);
        EXPECT_EQ(*m.frame, after == m.steps ? 0 : after);
        if (delay == 0) {
            EXPECT_EQ(*m.timer, GameTimeAdd(before, m.gap));
        } else {
            // From the clock of the step (a resource fetch in the frame may move it a little).
            EXPECT_NEAR(GameTimeDiff(*m.timer, gameClock), delay, 400);
        }
        const std::vector<DLREC> drawn = game.SpritesDrawn(m.sprite);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].fr, *m.frame + 1);
    }
}
