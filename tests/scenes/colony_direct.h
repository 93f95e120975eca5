// The colony characters' frame logic called directly, without a game: a fresh story state, the
// clock at a fixed time, the colony's draws taken from a queue.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "runtime/conversation_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/colony_random.h"
#include "state/story_state.h"

// The draws the next colony draws give, in order (0 once they run out).
inline std::vector<int32_t> queuedDraws;
inline size_t drawsTaken = 0;
inline int32_t QueuedDraw(uint32_t) {
    return drawsTaken < queuedDraws.size() ? queuedDraws[drawsTaken++] : 0;
}

constexpr int32_t clockNow = 0x100000;

class ColonyDirect : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        colonyRandom = QueuedDraw;
        queuedDraws.clear();
        drawsTaken = 0;
        gameClock = clockNow;
        gameSeconds = 1000;
        currentScene = 323;
        displayListCount = 0;
    }
    void TearDown() override {
        ResetColonyRandom();
        ResetStoryState();
        displayListCount = 0;
    }
};

// One idle step of a row from a frame and step, with forced draws and a conversation running:
// the frame and step it leaves, whether a rule acted (the step loop ends) and the hold it set.
struct IdleCase {
    const char* what;
    const ColonyCharacterRow* row;
    int32_t frame, step;
    std::vector<int32_t> draws;
    int32_t conversation;
    int32_t wantFrame, wantStep;
    bool ruleActed;
    int32_t holdLow, holdHigh;  // animTimer - gameClock; 0 0: no hold
};

inline void ExpectIdleCases(std::span<const IdleCase> cases) {
    constexpr int32_t sentinelTimer = 12345;
    for (const IdleCase& t : cases) {
        const ColonyCharacter& c = *FindColonyCharacter(t.row->handle);
        c.idleFrame = t.frame;
        c.idleStep = t.step;
        c.state = 1;
        c.nextLookTime = gameSeconds + 100;  // no look-around now
        c.animTimer = sentinelTimer;
        conversation = t.conversation;
        queuedDraws = t.draws;
        drawsTaken = 0;
        const bool goesOn = RunIdleStep(*t.row);
        EXPECT_EQ(c.idleFrame, t.wantFrame) << t.what;
        EXPECT_EQ(c.idleStep, t.wantStep) << t.what;
        EXPECT_EQ(!goesOn, t.ruleActed) << t.what;
        if (t.holdHigh == 0) {
            EXPECT_EQ(c.animTimer, sentinelTimer) << t.what << ": no hold";
        } else {
            const int32_t hold = GameTimeDiff(c.animTimer, gameClock);
            EXPECT_GE(hold, t.holdLow) << t.what;
            EXPECT_LT(hold, t.holdHigh) << t.what;
        }
        EXPECT_EQ(c.state, 1) << t.what;
    }
    conversation = 0;
}
