// The colony characters' own values called directly: each one's idle pace, colour table, holds,
// odds and frame after a talk; the edges of the leave, the arrival and the look-around; the
// placement procedures; and the PREACHER's and JESSICA's story steps that need no game.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "items/conversation_trees_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/colony_random.h"
#include "state/story_state.h"
#include "tests/scenes/colony_direct.h"

namespace {

constexpr int32_t later = 1 << 20;  // an animTimer this far ahead: no step this frame

ResourceNumber Sprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}

class ColonyCharacterRules : public ColonyDirect {
protected:
    void SetUp() override {
        ColonyDirect::SetUp();
        std::copy(std::begin(colonyFigureColours), std::end(colonyFigureColours), savedTables);
        for (int32_t k = 0; k < colonyFigureTableCount; k++) colonyFigureColours[k] = tables[k];
    }
    void TearDown() override {
        std::copy(std::begin(savedTables), std::end(savedTables), colonyFigureColours);
        ColonyDirect::TearDown();
    }
    // The figure records (op 0x31, depth not the light's) of the display list as it stands.
    static std::vector<DLREC> Figures() {
        std::vector<DLREC> found;
        for (int i = 0; i < displayListCount; i++)
            if (displayList[i].op == opSpriteEx && displayList[i].Z != 9900)
                found.push_back(displayList[i]);
        return found;
    }
    static int Lights() {
        int found = 0;
        for (int i = 0; i < displayListCount; i++)
            if (displayList[i].op == opSpriteEx && displayList[i].Z == 9900) found++;
        return found;
    }
    // A character standing in the current scene, not due to step, look or roam.
    static void StandHere(const ColonyCharacter& c) {
        c.scene = currentScene;
        c.state = 1;
        c.x = 300;
        c.y = 380;
        c.poseDirection = 0;
        c.nextLookTime = gameSeconds + 1000;
        c.nextMoveTime = gameSeconds + 1000;
        c.animTimer = GameTimeAdd(gameClock, later);
    }

    uint16_t tables[colonyFigureTableCount][256] = {};
    uint16_t* savedTables[colonyFigureTableCount] = {};
};

// ---- Each character's idle pace and colour table.

// A lag of 24576 (the most the step loop catches up) gives as many idle steps as fit: 3 for a
// step of 8192 (1/8 s), 4 for 6554 (0.1 s) and for 6000, 6 for 4369 (1/15 s); frames that
// match no rule. The figure is drawn through the colony table its shading slot names (slots
// 0-6 are tables 1-7, 9-13 tables 8-12), JESSICA through none.
TEST_F(ColonyCharacterRules, EachIdlesAtItsOwnPaceInItsOwnColours) {
    struct Case {
        const char* who;
        const ColonyCharacterRow* row;
        int32_t slot;  // -1 none
        int32_t from, steps;
    };
    const Case cases[] = {
        {"SEBASTIAN, 8192, slot 6", &sebastianRow, 6, 1, 3},
        {"PREACHER, 6554, slot 5", &preacherRow, 5, 1, 4},
        {"JESSICA, 6000, none", &jessicaRow, -1, 11, 5},
        {"MARSHALL, 8192, slot 11", &marshallRow, 11, 8, 3},
        {"MIKE SHIFFER, 8192, slot 1", &mikeRow, 1, 13, 3},
        {"SLASH, 8192, slot 4", &slashRow, 4, 2, 3},
        {"GAMBLER, 6554, slot 12", &gamblerRow, 12, 8, 4},
        {"JAKE, 8192, slot 9", &jakeRow, 9, 1, 3},
        {"RITA, 8192, slot 0", &ritaRow, 0, 1, 3},
        {"WEBBER, 8192, slot 2", &professorRow, 2, 1, 3},
        {"HACKER, 8192, slot 10", &hackerRow, 10, 1, 3},
        {"ROSA, 4369, slot 13", &rosaRow, 13, 1, 6},
        {"JEFFREY MORGAN, 8192, slot 3", &doctorRow, 3, 1, 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.who);
        const ColonyCharacter& c = *FindColonyCharacter(t.row->handle);
        StandHere(c);
        c.idleFrame = t.from;
        c.idleStep = 1;
        c.animTimer = GameTimeAdd(gameClock, -24576);
        displayListCount = 0;
        UpdateColonyCharacter(*t.row);
        EXPECT_EQ(c.idleFrame, t.from + t.steps);
        const std::vector<DLREC> drawn = Figures();
        ASSERT_EQ(drawn.size(), 1u);
        const int32_t table = t.slot < 0 ? 0 : ColonyTableOfShadingSlot(t.slot);
        EXPECT_EQ(drawn[0].extra, table == 0 ? nullptr : tables[table - 1]);
        c.scene = c.state = 0;
    }
    displayListCount = 0;
}

// ---- Holds: over many steps each rule's pause covers its whole stated range.

TEST_F(ColonyCharacterRules, EachHoldSpansItsWholeRange) {
    struct Case {
        const char* what;
        const ColonyCharacterRow* row;
        int32_t frame, step;  // before the step
        int32_t low, high;    // the pause lies in [low, high)
    };
    const Case cases[] = {
        {"SEBASTIAN at 0: 2 to 7 s", &sebastianRow, 1, -1, 131072, 458752},
        {"SEBASTIAN at 9: 2 to 4 s", &sebastianRow, 8, 1, 131072, 262144},
        {"PREACHER at 0: 2 to 5 s", &preacherRow, 1, -1, 131072, 327680},
        {"PREACHER at 6: 2 to 4 s", &preacherRow, 5, 1, 131072, 262144},
        {"JESSICA below 11: 1 to 3 s", &jessicaRow, 11, -1, 65536, 196608},
        {"MARSHALL at 7 going up: 0 to 3 s", &marshallRow, 6, 1, 0, 196608},
        {"MIKE at 7 going up: 0 to 3 s", &mikeRow, 6, 1, 0, 196608},
        {"SLASH at 9 going up: 0 to 3 s", &slashRow, 8, 1, 0, 196608},
        {"GAMBLER at 1: 2 to 4 s", &gamblerRow, 2, -1, 131072, 262144},
        {"ROSA below 0: 4 to 12 s", &rosaRow, 0, -1, 262144, 786432},
        {"ROSA past 20: 4 to 12 s", &rosaRow, 20, 1, 262144, 786432},
        {"JAKE past 21: 0 to 3 s", &jakeRow, 21, 1, 0, 196608},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const ColonyCharacter& c = *FindColonyCharacter(t.row->handle);
        int32_t least = INT32_MAX, most = INT32_MIN;
        for (int i = 0; i < 300; i++) {
            gameClock = GameTimeAdd(clockNow, i * 0x1234);
            c.state = 1;
            c.nextLookTime = gameSeconds + 1000;
            c.idleFrame = t.frame;
            c.idleStep = t.step;
            queuedDraws.clear();
            drawsTaken = 0;
            ASSERT_FALSE(RunIdleStep(*t.row));
            const int32_t hold = GameTimeDiff(c.animTimer, gameClock);
            least = std::min(least, hold);
            most = std::max(most, hold);
        }
        const int32_t eighth = (t.high - t.low) / 8;
        EXPECT_GE(least, t.low);
        EXPECT_LT(least, t.low + eighth);
        EXPECT_LT(most, t.high);
        EXPECT_GE(most, t.high - eighth);
    }
}

// ---- The draws at the edges of each stated odds.

TEST_F(ColonyCharacterRules, IdleDrawsSplitAtTheirStatedOdds) {
    const int32_t preacherTalk = preacherConversationId;
    constexpr int32_t S3 = 196608;
    const IdleCase cases[] = {
        // PREACHER in his talk at 0, 7 or 14: Random(11) 0-1 frame 0, 2-3 frame 7, 4-10 14.
        {"PREACHER talking, draw 2",
         &preacherRow,
         8,
         -1,
         {2},
         preacherTalk,
         7,
         1,
         true,
         131072,
         327680},
        {"PREACHER talking, draw 4",
         &preacherRow,
         8,
         -1,
         {4},
         preacherTalk,
         14,
         1,
         true,
         131072,
         327680},
        {"PREACHER talking, draw 10",
         &preacherRow,
         15,
         -1,
         {10},
         preacherTalk,
         14,
         1,
         true,
         131072,
         327680},
        // MIKE at 12 going down: Random(11) below 7 up from 13, else to 7.
        {"MIKE at 12 down, draw 6", &mikeRow, 13, -1, {6}, 0, 13, 1, true, 0, S3},
        {"MIKE at 12 down, draw 7", &mikeRow, 13, -1, {7}, 0, 7, -1, true, 0, S3},
        // MIKE at 18 going down: frame 37, up when Random(11) is below 7.
        {"MIKE at 18 down, draw 6", &mikeRow, 19, -1, {6}, 0, 37, 1, true, 0, S3},
        {"MIKE at 18 down, draw 7", &mikeRow, 19, -1, {7}, 0, 37, -1, true, 0, S3},
        // MIKE at 37: Random(13) 0-3 down, 4-7 up, 8-12 a pause.
        {"MIKE at 37, draw 3", &mikeRow, 36, 1, {3}, 0, 37, -1, true, 0, S3},
        {"MIKE at 37, draw 4", &mikeRow, 36, 1, {4}, 0, 37, 1, true, 0, S3},
        {"MIKE at 37, draw 7", &mikeRow, 36, 1, {7}, 0, 37, 1, true, 0, S3},
        {"MIKE at 37, draw 8", &mikeRow, 36, 1, {8}, 0, 37, 0, true, 0, S3},
        {"MIKE below 1", &mikeRow, 1, -1, {}, 0, 28, -1, true, 0, 0},
        {"MIKE at 29 going up", &mikeRow, 28, 1, {}, 0, 1, 1, true, 0, S3},
        // SLASH at the bottom of each gesture: Random(13) 0-3, 4-7 the other two, 8-12 stays.
        {"SLASH at 1 down, draw 3", &slashRow, 2, -1, {3}, 0, 10, 1, true, 0, S3},
        {"SLASH at 1 down, draw 4", &slashRow, 2, -1, {4}, 0, 17, 1, true, 0, S3},
        {"SLASH at 1 down, draw 7", &slashRow, 2, -1, {7}, 0, 17, 1, true, 0, S3},
        {"SLASH at 1 down, draw 8", &slashRow, 2, -1, {8}, 0, 1, 1, true, 0, S3},
        {"SLASH at 10 down, draw 3", &slashRow, 11, -1, {3}, 0, 1, 1, true, 0, S3},
        {"SLASH at 10 down, draw 4", &slashRow, 11, -1, {4}, 0, 17, 1, true, 0, S3},
        {"SLASH at 10 down, draw 8", &slashRow, 11, -1, {8}, 0, 10, 1, true, 0, S3},
        {"SLASH at 17 down, draw 3", &slashRow, 18, -1, {3}, 0, 1, 1, true, 0, S3},
        {"SLASH at 17 down, draw 7", &slashRow, 18, -1, {7}, 0, 10, 1, true, 0, S3},
        {"SLASH at 17 down, draw 8", &slashRow, 18, -1, {8}, 0, 17, 1, true, 0, S3},
        {"SLASH at 15 going up", &slashRow, 14, 1, {}, 0, 15, -1, true, 0, S3},
        // GAMBLER at 7 or from 30: Random(13) 0-2 up from 7, 3-7 down from 7, 8-12 down from 30.
        {"GAMBLER at 7, draw 3", &gamblerRow, 6, 1, {3}, 0, 7, -1, true, 131072, 262144},
        {"GAMBLER at 7, draw 7", &gamblerRow, 6, 1, {7}, 0, 7, -1, true, 131072, 262144},
        {"GAMBLER at 7, draw 8", &gamblerRow, 6, 1, {8}, 0, 30, -1, true, 131072, 262144},
        {"GAMBLER past 30, draw 0", &gamblerRow, 30, 1, {0}, 0, 7, 1, true, 131072, 262144},
        {"GAMBLER at 23", &gamblerRow, 22, 1, {}, 0, 23, -1, true, 0, 0},
        // MARSHALL at 18 going down: frame 38, up when Random(11) is below 5.
        {"MARSHALL at 18 down, draw 4", &marshallRow, 19, -1, {4}, 0, 38, 1, true, 0, S3},
        {"MARSHALL at 18 down, draw 5", &marshallRow, 19, -1, {5}, 0, 38, -1, true, 0, S3},
        // JESSICA at 20: Random(11) below 4, then Random(2) 0 down, 1 up, 1 to 2 s.
        {"JESSICA at 20, draws 3 1", &jessicaRow, 19, 1, {3, 1}, 0, 20, 1, true, 65536, 131072},
    };
    ExpectIdleCases(cases);
}

// ---- The frame after a talk.

// A character whose attend ends (the player at the talk spot, the character already facing
// its talk pose) takes its idle frame after a talk, going up, and its saved state.
TEST_F(ColonyCharacterRules, AfterATalkEachIdlesOnFromItsOwnFrame) {
    struct Case {
        const char* who;
        const ColonyCharacterRow* row;
        int32_t frame;
    };
    const Case cases[] = {
        {"SEBASTIAN", &sebastianRow, 0},
        {"PREACHER", &preacherRow, 0},
        {"JESSICA", &jessicaRow, 20},
        {"MARSHALL", &marshallRow, 38},
        {"MIKE SHIFFER", &mikeRow, 37},
        {"SLASH", &slashRow, 1},
        {"GAMBLER", &gamblerRow, 7},
        {"JAKE", &jakeRow, 1},
        {"RITA", &ritaRow, 1},
        {"WEBBER", &professorRow, 1},
        {"HACKER", &hackerRow, 1},
        {"ROSA", &rosaRow, 0},
        {"JEFFREY MORGAN", &doctorRow, 36},
    };
    InitActor(playerActor, 200, 400, 3);
    talkSpotX = 200;
    talkSpotY = 400;
    talkFacing = 3;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.who);
        const ColonyCharacter& c = *FindColonyCharacter(t.row->handle);
        StandHere(c);
        conversation = c.conversationId;
        c.idleFrame = 25;
        c.idleStep = -1;
        c.targetDirection = 1;
        c.facing = PoseDirectionToFacing(1);
        c.savedState = -1;
        c.state = 5;
        c.animTimer = GameTimeAdd(gameClock, -1);
        displayListCount = 0;
        UpdateColonyCharacter(*t.row);
        EXPECT_EQ(c.state, -1);
        EXPECT_EQ(c.poseDirection, 1);
        EXPECT_EQ(c.idleFrame, t.frame);
        EXPECT_EQ(c.idleStep, 1);
        c.scene = c.state = 0;
    }
    conversation = 0;
    displayListCount = 0;
}

// ---- The edges of a leave and an arrival.

// The leave ends once the glide has run more than 20480 units (0.3125 s); the direction then
// comes from the slot's pose code when its direction digit is 1-4: slot 2 of 316 is 1-4-1,
// direction 0, stand spot (176, 283).
TEST_F(ColonyCharacterRules, ALeaveEndsOnlyPastTheGlideAndTakesTheNewSlotsPose) {
    const ColonyCharacter& s = sebastianCharacter;
    StandHere(s);
    ASSERT_EQ(PlaceCharacterInScene(s.handle, 2316), 1);
    s.state = 2;
    s.poseDirection = 3;
    s.fadeFrame = 15;
    s.destinationScene = 316;
    s.exitX = 620;
    s.exitY = 340;
    s.glideStart = GameTimeAdd(gameClock, -20480);
    UpdateColonyCharacter(sebastianRow);
    EXPECT_EQ(s.state, 2) << "at 20480 the light still glides";
    EXPECT_EQ(s.scene, 323);
    EXPECT_EQ(Lights(), 1);
    displayListCount = 0;
    s.glideStart = GameTimeAdd(gameClock, -20481);
    UpdateColonyCharacter(sebastianRow);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.scene, 316);
    EXPECT_EQ(s.x, 176);
    EXPECT_EQ(s.y, 283);
    EXPECT_EQ(s.poseDirection, 0);
    EXPECT_EQ(displayListCount, 0) << "nothing drawn in the end frame";
    s.scene = s.state = 0;
}

// An arrival does nothing before its glideStart and starts on it; the light is drawn while
// t is below 20480; the figure is drawn while fadeFrame is below 20.
TEST_F(ColonyCharacterRules, AnArrivalStartsOnItsTimeAndShowsItsLightAndFigureUntilTheirEnds) {
    const ColonyCharacter& s = sebastianCharacter;
    struct Case {
        const char* what;
        int32_t t;  // gameClock - glideStart
        int32_t fadeFrame;
        int lights;
        size_t figures;
    };
    const Case cases[] = {
        {"one unit before its time: nothing", -1, 16, 0, 0},
        {"on its time: the light starts", 0, 16, 1, 1},
        {"20479 in: the light still", 20479, 16, 1, 1},
        {"20480 in: no light", 20480, 16, 0, 1},
        {"fadeFrame 19 is drawn", 30000, 19, 0, 1},
        {"fadeFrame 20 is not", 30000, 20, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        StandHere(s);
        s.state = 3;
        s.fadeFrame = t.fadeFrame;
        s.exitX = 620;
        s.exitY = 340;
        s.glideStart = GameTimeAdd(gameClock, -t.t);
        displayListCount = 0;
        UpdateColonyCharacter(sebastianRow);
        EXPECT_EQ(Lights(), t.lights);
        const std::vector<DLREC> figures = Figures();
        ASSERT_EQ(figures.size(), t.figures);
        if (t.figures != 0) {
            EXPECT_EQ(figures[0].no, Sprite(25081));
            EXPECT_EQ(figures[0].mode, t.fadeFrame) << "the dissolve's frame";
        }
        EXPECT_EQ(s.state, 3);
    }
    // The dissolve's last steps: from 3 to 2 the arrival goes on, from 2 to 1 it ends.
    for (int32_t from : {3, 2}) {
        SCOPED_TRACE(from);
        StandHere(s);
        s.state = 3;
        s.fadeFrame = from;
        s.glideStart = GameTimeAdd(gameClock, -30000);
        s.animTimer = GameTimeAdd(gameClock, -1);
        UpdateColonyCharacter(sebastianRow);
        EXPECT_EQ(s.fadeFrame, from - 1);
        EXPECT_EQ(s.state, from == 2 ? 1 : 3);
    }
    s.scene = s.state = 0;
    displayListCount = 0;
}

// ---- The look-around's time.

TEST_F(ColonyCharacterRules, TheLookAroundWaitsUntilItsTimeHasPassed) {
    const ColonyCharacter& c = sebastianCharacter;
    StandHere(c);
    c.nextLookTime = gameSeconds;
    LookAroundCheck(c);
    EXPECT_EQ(c.state, 1) << "at its second: not yet";
    c.nextLookTime = gameSeconds - 1;
    LookAroundCheck(c);
    EXPECT_EQ(c.state, 4);
    c.scene = c.state = 0;
}

// ---- The placement procedures.

// PutCharacterInScene: standing with idleStep +1, no route, the next move 83 + Random(31) +
// (handle AND 15) seconds on (SEBASTIAN 2.46.8: 91 to 121; GAMBLER 2.46.14: 97 to 127), the
// next look 30 to 60 s on, an empty history, at its spot; held as -1. TakeCharacterOff clears
// scene, state and glideStart and empties the history.
TEST_F(ColonyCharacterRules, PlacingAndTakingOffSetTheirWords) {
    struct Case {
        const ColonyCharacter* who;
        int32_t least, most;
    };
    for (const Case& t : {Case{&sebastianCharacter, 91, 121}, Case{&gamblerCharacter, 97, 127}}) {
        const ColonyCharacter& c = *t.who;
        int32_t least = INT32_MAX, most = INT32_MIN;
        for (int i = 0; i < 400; i++) {
            gameClock = GameTimeAdd(clockNow, i * 0x1357);
            TakeCharacterOff(c);
            c.idleStep = 0;
            c.destination = 315;
            c.pickHistory[0] = 13;
            PutCharacterInScene(c, 1316, i % 2);
            ASSERT_EQ(c.scene, 316);
            ASSERT_EQ(c.state, i % 2 ? -1 : 1);
            ASSERT_EQ(c.idleStep, 1);
            ASSERT_EQ(c.destination, 0);
            ASSERT_EQ(c.pickHistory[0], 0);
            ASSERT_EQ(c.x, 100);  // slot 1 of 316
            ASSERT_EQ(c.y, 283);
            ASSERT_GE(c.nextLookTime, gameSeconds + 30);
            ASSERT_LE(c.nextLookTime, gameSeconds + 60);
            least = std::min(least, c.nextMoveTime - gameSeconds);
            most = std::max(most, c.nextMoveTime - gameSeconds);
        }
        EXPECT_EQ(least, t.least);
        EXPECT_EQ(most, t.most);
        c.glideStart = 12345;
        c.pickHistory[3] = 22;
        TakeCharacterOff(c);
        EXPECT_EQ(c.scene, 0);
        EXPECT_EQ(c.state, 0);
        EXPECT_EQ(c.glideStart, 0);
        EXPECT_EQ(c.pickHistory[3], 0);
        EXPECT_EQ(ColonyOccupants(316)[0], 0);
    }
}

// ---- The PREACHER's phase 5 and the fades of his phase 7 and JESSICA's phase 8.

// Out of the player's sight he is taken off in 301, 311, 313-316 and 325-328; anywhere else he
// heads for 301 at once and the phase stays.
TEST_F(ColonyCharacterRules, PreachersPhaseFiveTakesHimOffOnlyInItsScenes) {
    const ColonyCharacter& p = preacherCharacter;
    currentScene = 372;
    for (int32_t scene = 301; scene <= 353; scene++) {
        SCOPED_TRACE(scene);
        const bool off = scene == 301 || scene == 311 || (scene >= 313 && scene <= 316) ||
                         (scene >= 325 && scene <= 328);
        p.scene = scene;
        p.state = 1;
        p.phase = 5;
        p.nextMoveTime = 500;
        p.destination = 0;
        RunPreacherPhase();
        EXPECT_EQ(p.phase, off ? 0 : 5);
        EXPECT_EQ(p.scene, off ? 0 : scene);
        if (!off) {
            EXPECT_EQ(p.destination, 301);
            EXPECT_EQ(p.nextMoveTime, 0);
        }
    }
    p.scene = p.state = p.phase = 0;
}

TEST_F(ColonyCharacterRules, ThePunishmentAndThePassageFadeAtTheirPace) {
    // The PREACHER's phase 7: to black in 0.5 s, 5 s of black.
    preacherCharacter.phase = 7;
    conversation = 0;
    RunPreacherPhase();
    EXPECT_EQ(preacherCharacter.phase, 8);
    EXPECT_EQ(fadeOutDuration, 32768);
    EXPECT_EQ(fadeHoldTime, 327680);
    preacherCharacter.phase = 0;
    // JESSICA's phase 8, once the fade has turned: a fade-in of 0.5 s and scene 325.
    fadeOutStep = 0;
    fadeInStep = 3;
    fadeInDuration = 0;
    jessicaCharacter.phase = 8;
    RunJessicaPhase();
    EXPECT_EQ(jessicaCharacter.phase, 21);
    EXPECT_EQ(fadeInDuration, 32768);
    EXPECT_EQ(nextScene, 325);
    jessicaCharacter.phase = 0;
    fadeInStep = fadeOutStep = fadeHoldTime = 0;
}

// ---- JESSICA's figures and MARSHALL's taller figure.

// JESSICA is drawn by facing, through no colour table: standing, 0.7.(22900 + f) with overlay
// 0.7.(22980 + f) at her idle frame, f the facing of her direction (direction 1: facing 10);
// turning, 0.7.(22000 + facing) with overlay 0.7.(22080 + facing) at frame 31; leaving or
// arriving, 0.7.(22000 + scene mod 12) with overlay 0.7.(22080 + the same) at frame 31 (scene
// 326: 2, scene 323: 11).
TEST_F(ColonyCharacterRules, JessicaIsDrawnByFacing) {
    struct Case {
        const char* what;
        int32_t scene, state, facing;
        int32_t sprite, overlay, frame;
    };
    const Case cases[] = {
        {"standing, direction 1", 323, 1, 0, 22910, 22990, 17},
        {"held in -6", 323, -6, 0, 22910, 22990, 17},
        {"turning at facing 5", 323, 4, 5, 22005, 22085, 31},
        {"arriving in 326", 326, 3, 5, 22002, 22082, 31},
        {"leaving 323", 323, 2, 5, 22011, 22091, 31},
    };
    const ColonyCharacter& j = jessicaCharacter;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        currentScene = t.scene;
        StandHere(j);
        j.poseDirection = 1;
        j.targetDirection = 1;
        j.idleFrame = 17;
        j.facing = t.facing;
        j.state = t.state;
        j.fadeFrame = 10;
        j.glideStart = t.state == 3 ? GameTimeAdd(gameClock, -30000) : 0;
        displayListCount = 0;
        UpdateColonyCharacter(jessicaRow);
        const std::vector<DLREC> drawn = Figures();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].no, Sprite(t.sprite));
        EXPECT_EQ(drawn[0].alphaNo, Sprite(t.overlay));
        EXPECT_EQ(drawn[0].fr, t.frame);
        EXPECT_EQ(drawn[0].alphaFr, t.frame);
        EXPECT_EQ(drawn[0].extra, nullptr);
        j.scene = j.state = 0;
    }
    currentScene = 323;
    displayListCount = 0;
}

}  // namespace
