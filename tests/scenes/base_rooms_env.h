// The rooms behind the robot control room (111-118, 154-156) on the scene harness: the game
// with their data, and what their tests share.
#pragma once
#include <gtest/gtest.h>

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
