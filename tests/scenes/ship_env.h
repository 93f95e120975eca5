// The ship's scenes on the scene harness: the tick's words at hand, and queries of the
// recorded sounds and texts.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "runtime/scene_runner.h"
#include "tests/support/scene_harness/conversation_driver.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tools/play/ship_road_c.h"

constexpr ResourceNumber ShipSound(uint32_t n) {
    return MakeResourceNumber(500, 8, n);
}

class ShipHarness : public SceneHarness {
public:
    explicit ShipHarness(HarnessOptions options) : SceneHarness(std::move(options)) {}
    // One frame with `word` set to gameSeconds + r as the tick sees it (a frame in which the
    // second turns is run again).
    void FrameAt(int32_t& word, int32_t r) {
        for (int tries = 0; tries < 3; tries++) {
            const int32_t before = gameSeconds;
            word = gameSeconds + r;
            RunFrames(1);
            if (gameSeconds == before) return;
        }
        ADD_FAILURE() << "the second kept turning";
    }
    std::vector<RecordedSound> Calls(ResourceNumber sound, int from = 0) const {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : sounds)
            if (s.sound == sound && s.frame >= from) found.push_back(s);
        return found;
    }
    // The last frame's texts, plain or in a box.
    std::vector<DLREC> TextsOf(const std::string& text) const {
        std::vector<DLREC> found;
        if (displays.empty()) return found;
        const RecordedDisplay& d = displays.back();
        for (size_t i = 0; i < d.records.size(); i++)
            if ((d.records[i].op == opText || d.records[i].op == opTextInBox) && d.texts[i] == text)
                found.push_back(d.records[i]);
        return found;
    }
    // Each scene entered as after a load and run for 200 frames: no fatal error, at most 100
    // display records a frame.
    void ExpectEachRunsAfterALoad(std::initializer_list<int32_t> scenes) {
        for (const int32_t scene : scenes) {
            SCOPED_TRACE(scene);
            ClearRecords();
            EnterScene(scene);
            RunFrames(200);
            EXPECT_TRUE(fatalErrors.empty());
            size_t most = 0;
            for (const RecordedDisplay& d : displays) most = std::max(most, d.records.size());
            EXPECT_LE(most, 100u);
        }
    }
    // A ship scene entered with the play clock well past 0 (a deadline of 0 is none).
    void Enter(int32_t scene, int32_t from = 1) {
        EnterScene(scene, {}, from);
        gameSeconds = 1000;
    }
};

// The ship's last road's talks through the conversation driver: each choice taken in its turn
// when its menu offers it, everything else clicked through.
inline ship_c::Talk DriverShipTalk(ConversationDriver& driver) {
    return [&driver](const std::vector<int32_t>& choices) {
        size_t next = 0;
        for (int n = 0; n < 3000 && !driver.Ended(); n++) {
            if (driver.Menu().empty()) {
                driver.Click();
                continue;
            }
            if (next >= choices.size() || !driver.Offers(choices[next])) {
                std::string menu;
                for (const int32_t id : driver.MenuIds()) menu += std::to_string(id) + " ";
                ADD_FAILURE() << "the menu offers " << menu << "after " << next << " choices";
                return false;
            }
            driver.Choose(choices[next++], false);
        }
        EXPECT_EQ(next, choices.size()) << "choices taken before the talk ended";
        return driver.Ended() && next == choices.size();
    };
}
