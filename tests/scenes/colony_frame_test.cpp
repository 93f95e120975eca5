// The colony characters' frame logic called directly: the idle rules with forced draws, the
// step loop's catch-up, the look-around check and turn.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "items/conversation_trees_words.h"
#include "runtime/conversation_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/colony_random.h"
#include "state/story_state.h"
#include "tests/scenes/colony_direct.h"

namespace {

class ColonyFrame : public ColonyDirect {};

// ---- Idle rules: (character, frame, step, forced draws) -> (frame, step, hold).

TEST_F(ColonyFrame, IdleRulesPickFramesStepsAndHolds) {
    // A short name keeps the PREACHER rows readable; a nonzero conversation is what separates his
    // talking rows from the silent one.
    const int32_t preacherTalk = preacherConversationId;
    const IdleCase cases[] = {
        {"SEBASTIAN new game, draw 0", &sebastianRow, 0, 0, {0}, 0, 0, 1, true, 131072, 458752},
        {"SEBASTIAN new game, draw 1", &sebastianRow, 0, 0, {1}, 0, 10, 1, true, 131072, 458752},
        {"SEBASTIAN new game, draw 2", &sebastianRow, 0, 0, {2}, 0, 19, 1, true, 131072, 458752},
        {"SEBASTIAN top of a gesture", &sebastianRow, 8, 1, {}, 0, 9, -1, true, 131072, 262144},
        {"MARSHALL step 0", &marshallRow, 5, 0, {}, 0, 19, 1, false, 0, 0},
        {"MIKE SHIFFER step 0", &mikeRow, 40, 0, {}, 0, 19, 1, false, 0, 0},
        {"MARSHALL below 1, draw 3", &marshallRow, 1, -1, {3}, 0, 28, -1, true, 0, 0},
        {"MARSHALL below 1, draw 4", &marshallRow, 1, -1, {4}, 0, 1, 1, true, 0, 196608},
        {"GAMBLER at 7, draw 2", &gamblerRow, 6, 1, {2}, 0, 7, 1, true, 131072, 262144},
        {"GAMBLER at 7, draw 5", &gamblerRow, 6, 1, {5}, 0, 7, -1, true, 131072, 262144},
        {"GAMBLER at 7, draw 9", &gamblerRow, 6, 1, {9}, 0, 30, -1, true, 131072, 262144},
        {"GAMBLER down to 24 turns up", &gamblerRow, 25, -1, {}, 0, 24, 1, true, 131072, 262144},
        {"PREACHER talking, draw 1",
         &preacherRow,
         1,
         -1,
         {1},
         preacherTalk,
         0,
         1,
         true,
         131072,
         327680},
        {"PREACHER talking, draw 3",
         &preacherRow,
         1,
         -1,
         {3},
         preacherTalk,
         7,
         1,
         true,
         131072,
         327680},
        {"PREACHER talking, draw 9",
         &preacherRow,
         1,
         -1,
         {9},
         preacherTalk,
         14,
         1,
         true,
         131072,
         327680},
        {"PREACHER silent, draw 1", &preacherRow, 1, -1, {1}, 0, 7, 1, true, 131072, 327680},
        {"JESSICA at 20, first draw 4", &jessicaRow, 19, 1, {4}, 0, 20, 1, false, 0, 0},
        {"JESSICA at 20, draws 3 0", &jessicaRow, 19, 1, {3, 0}, 0, 20, -1, true, 65536, 131072},
        {"SLASH at 34", &slashRow, 33, 1, {}, 0, 33, -1, true, 0, 0},
    };
    // Each row gives a name, the character's row, the starting frame and step, the forced draws in
    // order and the conversation. It then gives the expected frame, step, hold flag and two
    // further values. From the same start, draw 1 gives the PREACHER frame 0 while talking and
    // frame 7 when silent. JESSICA from 19 stays unheld on draw 4 but holds, stepping -1, on draws
    // 3 then 0.
    ExpectIdleCases(cases);
}

// ---- The step loop.

TEST_F(ColonyFrame, TheStepLoopCatchesUpAtMostAThirdOfASecond) {
    // Each case sets how far the clock is ahead of the timer and how many frames that should
    // advance.
    struct Case {
        const char* what;
        int32_t lag;  // gameClock - animTimer; 0 stands for a timer of 0 (after a load)
        int32_t steps;
    };
    const Case cases[] = {
        {"a timer of 0 steps at once", 0, 1},
        {"a 10 s stall gives one step", 655360, 1},
        {"a lag of 24576 catches up", 24576, 3},
        {"one unit more jumps", 24577, 1},
        {"not due yet", -100, 0},
    };
    // SEBASTIAN starts at frame 1 with step 1, so each step moves him one frame with no idle rule
    // firing, and the steps can be counted from the frame.
    const ColonyCharacter& c = sebastianCharacter;
    for (const Case& t : cases) {
        c.scene = currentScene;
        c.state = 1;
        c.idleFrame = 1;  // frames 2-8 match no rule
        c.idleStep = 1;
        // A lag of 0 sets the timer itself to 0 rather than near the clock; any other lag puts the
        // timer that far behind the clock, so -100 puts it 100 units ahead.
        c.animTimer = t.lag == 0 ? 0 : GameTimeAdd(gameClock, -t.lag);
        UpdateColonyCharacter(sebastianRow);
        // From frame 1, a lag of 24576 units comes out as 3 steps and 24577 as 1: past the
        // catch-up limit the loop jumps to the present instead of replaying steps.
        EXPECT_EQ(c.idleFrame, 1 + t.steps) << t.what;
        if (t.steps > 0) {
            // Whenever a step was taken, the timer must not be left behind the clock.
            EXPECT_GE(GameTimeDiff(c.animTimer, gameClock), 0) << t.what;
        }
        displayListCount = 0;
    }
}

// ---- Look-around.

TEST_F(ColonyFrame, TheLookAroundTurnsATwelfthEveryTenthOfASecond) {
    // From state 1 with pose 0 and the next look one second overdue, the check should start a
    // look-around.
    const ColonyCharacter& c = sebastianCharacter;
    c.scene = currentScene;
    c.state = 1;
    c.poseDirection = 0;
    c.nextLookTime = gameSeconds - 1;
    LookAroundCheck(c);
    // State 4 is the turning state. savedState keeps the 1 to go back to, and the first turn is
    // due 6554 units later, about a tenth of a second at 655360 units per 10 s.
    ASSERT_EQ(c.state, 4);
    EXPECT_EQ(c.savedState, 1);
    EXPECT_EQ(c.facing, 9);
    EXPECT_NE(c.targetDirection, 0);
    EXPECT_EQ(GameTimeDiff(c.animTimer, gameClock), 6554);
    EXPECT_GE(c.nextLookTime, gameSeconds + 30);
    EXPECT_LE(c.nextLookTime, gameSeconds + 60);

    c.targetDirection = 2;  // the turn to facing 3, half a turn: downwards from 9
    std::vector<int32_t> facings;
    // At most 20 updates, so a turn that never ends fails the check instead of hanging; each
    // update adds 6555 units, one more than the turn delay.
    for (int i = 0; i < 20 && c.state == 4; i++) {
        gameClock = GameTimeAdd(gameClock, 6555);
        UpdateColonyCharacter(sebastianRow);
        // Facings are recorded only while still turning, so the update that ends the turn adds
        // nothing.
        if (c.state == 4) facings.push_back(c.facing);
        displayListCount = 0;
    }
    // Six updates step the facing from 9 down to 3, one per tick, then the character returns to
    // the saved state 1 with the target as its pose.
    EXPECT_EQ(facings, (std::vector<int32_t>{8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(c.state, 1);
    EXPECT_EQ(c.poseDirection, 2);
}

// Each case sets a state and conversation with the look overdue; the check must change neither the
// state nor the next look time.
TEST_F(ColonyFrame, NoLookAroundInItsOwnTalkNorHeldWithoutIt) {
    struct Case {
        const char* what;
        const ColonyCharacter* who;
        int32_t state, conversation;
    };
    const Case cases[] = {
        {"SEBASTIAN in his talk", &sebastianCharacter, 1, sebastianConversationId},
        {"SEBASTIAN as his talk ends", &sebastianCharacter, 1, -sebastianConversationId},
        {"JESSICA held in -6", &jessicaCharacter, -6, 0},
    };
    for (const Case& t : cases) {
        const ColonyCharacter& c = *t.who;
        c.state = t.state;
        c.nextLookTime = gameSeconds - 1;
        conversation = t.conversation;
        LookAroundCheck(c);
        EXPECT_EQ(c.state, t.state) << t.what;
        EXPECT_EQ(c.nextLookTime, gameSeconds - 1) << t.what;
    }
}

// Slots 7, 8, 14 and -1 belong to neither pass and map to table 0.
TEST_F(ColonyFrame, ShadingSlotsNameTheColonyTables) {
    // Pass A's slots 6, 5, 11, 1, 4, 12 and pass B's 9, 0, 2, 10, 13, 3.
    const int32_t slots[] = {6, 5, 11, 1, 4, 12, 9, 0, 2, 10, 13, 3, 7, 8, 14, -1};
    const int32_t tables[] = {7, 6, 10, 2, 5, 11, 8, 1, 3, 9, 12, 4, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(slots); i++)
        EXPECT_EQ(ColonyTableOfShadingSlot(slots[i]), tables[i]) << "slot " << slots[i];
}

// Across 400 looks, each with the clock moved 0x1235 units further, the waits must reach exactly
// 30 and exactly 60 seconds, so both ends of the draw are hit.
TEST_F(ColonyFrame, TheNextLookComesThirtyToSixtySecondsLater) {
    const ColonyCharacter& c = sebastianCharacter;
    std::set<int32_t> waits;
    for (int i = 0; i < 400; i++) {
        c.scene = currentScene;
        c.state = 1;
        c.poseDirection = 0;
        c.nextLookTime = gameSeconds - 1;
        gameClock = GameTimeAdd(gameClock, 0x1235);
        LookAroundCheck(c);
        ASSERT_EQ(c.state, 4);
        waits.insert(c.nextLookTime - gameSeconds);
    }
    EXPECT_EQ(*waits.begin(), 30);
    EXPECT_EQ(*waits.rbegin(), 60);
}

}  // namespace
