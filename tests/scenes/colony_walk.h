// The colony's walk-throughs: the game on the scene harness with what every walk-through does
// besides clicking: waiting for a scene, saying yes to the easy game's offer to open a lock as
// the player clicks it, and the closing checks (the scenes in order, no fatal error, at most
// 100 display records a frame).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scenes/colony/locker.h"
#include "tests/scenes/colony_env.h"

#include "runtime/screen_aids_words.h"

struct ColonyWalk : ColonyGame {
    explicit ColonyWalk(std::vector<int32_t> scenes) : ColonyGame(std::move(scenes)) {}
    void WaitForScene(int32_t scene, int limit = 1500) {
        RunUntil([scene] { return currentScene == scene; }, limit,
                 "scene " + std::to_string(scene));
    }
    // Yes on the easy game's offer to open the lock, as the player clicks it.
    void AcceptOffer() {
        RunUntil([] { return choicePanelScene > 0; }, 200, "the offer to open");
        Hover(250, 40);
        if (choicePanelFrame != 7) ClickAt(250, 40);
        RunUntil([] { return choicePanelFrame == 7; }, 40, "the offer shown");
        ClickAt(250, 40);
    }
    // The colony scenes entered, in order; no fatal error; at most 100 records a frame.
    void Finish(const std::vector<int32_t>& expected) {
        std::vector<int32_t> order;
        for (const RecordedSceneChange& c : sceneChanges)
            if (c.to >= 300 && c.to < 400) order.push_back(c.to);
        EXPECT_EQ(order, expected);
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << e.text;
        size_t most = 0;
        for (const RecordedDisplay& d : displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
    }
};
