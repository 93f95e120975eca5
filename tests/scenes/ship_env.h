// The ship's scenes on the scene harness: the tick's words at hand, and queries of the
// recorded sounds and texts.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The consoles' text ramps (16 shades of 5-6-5 colour, darkest first), and the ramp a text
// record was drawn with.
using Ramp = std::array<uint16_t, 16>;
constexpr Ramp whiteRamp = {0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC, 0x736E, 0x83F0,
                            0x9472, 0xA4F4, 0xB576, 0xC5F8, 0xD67A, 0xE6FC, 0xF77E, 0xFFFF};
constexpr Ramp greenRamp = {0x0040, 0x08C0, 0x1160, 0x11E0, 0x1A60, 0x1AE0, 0x2360, 0x23E0,
                            0x2C60, 0x34E0, 0x3560, 0x3DE0, 0x3E60, 0x46E0, 0x4F80, 0x4FE0};
constexpr Ramp amberRamp = {0x0820, 0x1860, 0x3080, 0x40C0, 0x5100, 0x6140, 0x7160, 0x81A0,
                            0x91E0, 0xA220, 0xB240, 0xC280, 0xD2C0, 0xE2E0, 0xF320, 0xFB60};
constexpr Ramp redRamp = {0x0800, 0x1800, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000,
                          0x9000, 0xA000, 0xB000, 0xC000, 0xD000, 0xE000, 0xF000, 0xF800};
constexpr Ramp yellowRamp = {0x0840, 0x18C0, 0x3140, 0x41C0, 0x5220, 0x62A0, 0x7320, 0x83A0,
                             0x9420, 0xA4A0, 0xB500, 0xC580, 0xD600, 0xE660, 0xF700, 0xFF60};
inline Ramp RampOf(const DLREC& r) {
    Ramp ramp{};
    if (r.extra != nullptr) std::copy(r.extra, r.extra + 16, ramp.begin());
    return ramp;
}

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

// An animation of a room, from the frame a test set: each frame its sprite shows is one past
// the frame before (or `wrapTo` after `last`; -1: it holds at `last`), and its steps come
// every `step` clock units on average.
struct AnimationRow {
    ResourceNumber sprite;
    int32_t last, wrapTo, step;
};
inline void ExpectAnimation(SceneHarness& game, const AnimationRow& a, int frames = 90) {
    std::vector<int32_t> changedAt;  // the clock at each step seen
    int32_t before = -1;
    bool reachedLast = false;
    for (int i = 0; i < frames; i++) {
        game.RunFrames(1);
        int32_t shown = -1;
        for (const DLREC& r : game.Sprites(a.sprite)) shown = r.fr;
        ASSERT_NE(shown, -1) << "drawn every frame";
        reachedLast = reachedLast || shown == a.last;
        if (before != -1 && shown != before) {
            if (before == a.last)
                EXPECT_EQ(shown, a.wrapTo) << "after the last frame";
            else
                EXPECT_EQ(shown, before + 1) << "frame " << i;
            changedAt.push_back(gameClock);
        }
        before = shown;
    }
    EXPECT_TRUE(reachedLast);
    ASSERT_GE(changedAt.size(), 10u);
    const double mean = static_cast<double>(GameTimeDiff(changedAt.back(), changedAt.front())) /
                        static_cast<double>(changedAt.size() - 1);
    EXPECT_NEAR(mean, a.step, a.step * 0.05);
}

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
