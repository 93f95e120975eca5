// The colony's conversations on stand-in scenes: a harness whose scenes start the talks a
// driver asks for, the trees' hooks filled with a recorder of placements and a pinned draw.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "items/conversation_trees.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "tests/support/scene_harness/conversation_driver.h"

struct Placement {
    int32_t character, scene, held;
    bool operator==(const Placement&) const = default;
};

inline std::vector<Placement> placements;
inline int32_t pinnedDraw = 7;

class ColonyTalkGame : public SceneHarness {
public:
    explicit ColonyTalkGame(std::vector<int32_t> scenes)
        : SceneHarness({.scenes = scenes, .registerScenes = ConversationStandIns(scenes)}) {
        placements.clear();
        conversationTreeHooks.putCharacterInScene = [](int32_t c, int32_t s, int32_t held) {
            placements.push_back({c, s, held});
        };
        conversationTreeHooks.random = [](uint32_t n) {
            return pinnedDraw % static_cast<int32_t>(n);
        };
    }
    ~ColonyTalkGame() { ResetConversationTreeHooks(); }
};

// Clicks until the line of `step` runs (at most 300 frames).
inline void ClickToLine(ConversationDriver& talk, int32_t step) {
    for (int n = 0; n < 300 && talk.Line().step != step; n++) talk.Click();
    ASSERT_EQ(talk.Line().step, step);
}

// Clicks until the line of `step` runs, then one frame: the first in which it shows.
inline void ClickToShownLine(ConversationDriver& talk, int32_t step) {
    ClickToLine(talk, step);
    talk.Frame();
}

// Frames (no click) until the line of `step` runs (at most 300 frames).
inline void WaitForLine(ConversationDriver& talk, int32_t step) {
    for (int n = 0; n < 300 && talk.Line().step != step; n++) talk.Frame();
    ASSERT_EQ(talk.Line().step, step);
}

// Frames until dialoguePosition leaves `position`; the clock units it stayed.
inline int32_t HoldOfPosition(ConversationDriver& talk, int32_t position, int limit = 1000) {
    const int32_t from = gameClock;
    for (int n = 0; n < limit && dialoguePosition == position; n++) talk.Frame();
    EXPECT_NE(dialoguePosition, position);
    return GameTimeDiff(gameClock, from);
}

// R(L): the reading time of a shown text of L characters.
inline int32_t ReadingTime(size_t length) {
    return std::max(static_cast<int32_t>(length * 65536 / 9), 65536);
}
