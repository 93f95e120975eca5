// UpdateActors: the player's walk on a click, turning, the follower, parking in
// another scene, the idle cycle, and which sprite each record is drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "tests/runtime/actors_test_env.h"

namespace {

// Each test starts with the player standing at (320, 350) facing 0, with the cursor over his feet.
class ActorUpdateTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        Place(playerActor, 320, 350, 0);
        cursorX = 320;
        cursorY = 350;
    }

    // Holds the left button for exactly one frame and clears cursorHotspot first, because a
    // hotspot already set is kept and would stop the floor test.
    void Click(int32_t x, int32_t y) {
        cursorX = x;
        cursorY = y;
        leftClick = 1;
        cursorHotspot = 0;
        Frame();
        leftClick = 0;
    }

    // Frames until the player stands again (at most `limit`); the states it went through.
    std::vector<int32_t> RunUntilStanding(int32_t limit = 1000) {
        std::vector<int32_t> states{playerActor.state};
        for (int32_t i = 0; i < limit; i++) {
            cursorHotspot = 0;
            Frame();
            if (states.back() != playerActor.state) states.push_back(playerActor.state);
            if ((playerActor.state == 1 || playerActor.state == 9) && playerActor.targetFacing < 0)
                break;
        }
        return states;
    }
};

// The floor sets hotspot 105, a row with no floor (200) leaves 0, and a hotspot set beforehand
// (12) is not overwritten.
TEST_F(ActorUpdateTest, FloorUnderTheCursorIsHotspot105) {
    Frame();
    EXPECT_EQ(cursorHotspot, 105);
    cursorHotspot = 0;
    cursorY = 200;  // the sky
    Frame();
    EXPECT_EQ(cursorHotspot, 0);
    cursorY = 350;
    cursorHotspot = 12;  // a script's hotspot keeps the cursor
    Frame();
    EXPECT_EQ(cursorHotspot, 12);
}

// A floor click runs states 12, 2, 3 and 1 and ends within a pixel of the click. Footsteps fall
// only on walk frames 38 and 53. Both must occur, with at least four footsteps on the 220-pixel
// walk.
TEST_F(ActorUpdateTest, ClickOnTheFloorWalksThereWithFootsteps) {
    Click(100, 350);
    EXPECT_EQ(playerActor.state, 12);
    std::vector<int32_t> states{12};
    std::vector<int32_t> footfallFrames;
    for (int32_t i = 0; i < 1000; i++) {
        // A change of lastFootstepTime marks a footstep played this frame; the walk frame at that
        // moment is recorded.
        int32_t before = lastFootstepTime;
        cursorHotspot = 0;
        Frame();
        if (lastFootstepTime != before) footfallFrames.push_back(playerActor.frame);
        if (states.back() != playerActor.state) states.push_back(playerActor.state);
        if (playerActor.state == 1 && playerActor.targetFacing < 0) break;
    }
    EXPECT_EQ(states, (std::vector<int32_t>{12, 2, 3, 1}));
    EXPECT_NEAR(playerActor.x, 100.0f, 1.0f);
    EXPECT_NEAR(playerActor.y, 350.0f, 1.0f);
    ASSERT_GE(footfallFrames.size(), 4u);
    bool saw38 = false, saw53 = false;
    for (int32_t f : footfallFrames) {
        EXPECT_TRUE(f == 38 || f == 53) << f;
        saw38 |= f == 38;
        saw53 |= f == 53;
    }
    EXPECT_TRUE(saw38 && saw53);
}

// A click above or below the floor keeps the column but moves the destination just inside the
// floor: row 305 from the sky and row 394 from below. The final facing points toward the click: 3
// up, 8 down.
TEST_F(ActorUpdateTest, ClickOffTheFloorWalksToItsEdge) {
    struct Case {
        int32_t x, y, toX, toY, facing;
    } cases[] = {
        {320, 100, 320, 305, 3},  // the sky: just inside the top edge, facing up to the click
        {320, 450, 320, 394, 8},  // below the floor: just inside the bottom edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Place(playerActor, 320, 350, 0);
        Click(c.x, c.y);
        EXPECT_EQ(playerActor.destX, c.toX);
        EXPECT_EQ(playerActor.destY, c.toY);
        RunUntilStanding();
        EXPECT_NEAR(playerActor.x, static_cast<float>(c.toX), 1.0f);
        EXPECT_NEAR(playerActor.y, static_cast<float>(c.toY), 1.0f);
        EXPECT_EQ(playerActor.facing, c.facing);
    }
}

// Column 20 has no floor at all, so no destination is set (destX stays 0). The player only takes
// the turning step (state 3) toward the click, and his position is unchanged.
TEST_F(ActorUpdateTest, ClickOnAColumnWithoutFloorOnlyTurns) {
    Click(20, 100);
    EXPECT_EQ(playerActor.destX, 0);
    EXPECT_EQ(playerActor.state, 3);  // the step in place of a turn
    RunUntilStanding();
    EXPECT_EQ(playerActor.facing, DirectionOfVector(320, 350, 20, 100));
    EXPECT_EQ(playerActor.x, 320.0f);
    EXPECT_EQ(playerActor.y, 350.0f);
}

TEST_F(ActorUpdateTest, NothingWalksWhileBlocked) {
    // A standing player is no longer busy, so playerBusy is tried on an inert state.
    struct Case {
        int32_t* blocker;
        int32_t state;
    } cases[] = {{&playerBusy, 5}, {&scriptedWalk, 1}, {&heldItem, 1}, {&dragState, 1}};
    for (const Case& c : cases) {
        Place(playerActor, 320, 350, 0);
        playerActor.state = c.state;
        *c.blocker = 1;
        Click(100, 350);
        EXPECT_EQ(playerActor.state, c.state);
        EXPECT_EQ(playerActor.destX, 0);
        EXPECT_EQ(cursorHotspot, 0);
        *c.blocker = 0;
    }
}

// colonyActor1 turns from 0 to 6 in six single steps, with the clock moved 64 units per Update.
// The first step is at once. Each step then sets turnTime 256 units further out than the last:
// 2560, 2816 … 3840. The measured gaps match these within one 64-unit tick.
TEST_F(ActorUpdateTest, HalfTurnStepsComeFaster) {
    ActorRecord& a = colonyActor1;  // no idle cycle
    Place(a, 200, 380, 0);
    a.targetFacing = 6;
    std::vector<int32_t> stepClocks, intervals;
    int32_t clock = 100000;
    for (int32_t i = 0; i < 400 && a.targetFacing >= 0; i++) {
        int32_t facing = a.facing;
        ClockAt(clock);
        Update();
        if (a.facing != facing) {
            stepClocks.push_back(clock);
            intervals.push_back(a.turnTime - clock);
        }
        clock += 64;
    }
    ASSERT_EQ(stepClocks.size(), 6u);
    EXPECT_EQ(stepClocks[0], 100000);  // the first step at once
    EXPECT_EQ(intervals, (std::vector<int32_t>{2560, 2816, 3072, 3328, 3584, 3840}));
    for (size_t i = 1; i < stepClocks.size(); i++)
        EXPECT_NEAR(stepClocks[i] - stepClocks[i - 1], intervals[i - 1], 64) << i;
    EXPECT_EQ(a.facing, 6);
}

// The colony actor walks, is turned to 9 in state 2, and drops to state 3 with its destination
// cleared and targetFacing 9. It covers no ground in state 3 and stands (state 1) on footfall
// frame 38 or 53. Only then does the turn finish.
TEST_F(ActorUpdateTest, TurningAWalkingActorStopsItAtTheNextFootfall) {
    ActorRecord& a = colonyActor1;
    Place(a, 100, 350, 0);
    ASSERT_EQ(WalkActorTo(a, 600, 350, -1), 1);
    for (int32_t i = 0; i < 40 && a.state != 2; i++) Frame();
    for (int32_t i = 0; i < 5; i++) Frame();
    ASSERT_EQ(a.state, 2);
    EXPECT_EQ(TurnActorTo(a, 9), 1);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.destX, 0);
    EXPECT_EQ(a.targetFacing, 9);
    float x = a.x;
    int32_t footfall = 0;
    for (int32_t i = 0; i < 200 && a.state == 3; i++) {
        Frame();
        if (a.state == 1) footfall = a.frame;
    }
    EXPECT_TRUE(footfall == 38 || footfall == 53) << footfall;
    EXPECT_EQ(a.x, x);  // no more ground covered
    for (int32_t i = 0; i < 300 && a.targetFacing >= 0; i++) Frame();
    EXPECT_EQ(a.facing, 9);

    // Already facing that way: nothing, for any actor but the player.
    EXPECT_EQ(TurnActorTo(a, 9), 0);
    EXPECT_EQ(a.state, 1);
    // For the player, a turn to the facing he already has still returns 1, starting state 3 at
    // frame 39. Facings 12 and -1 are refused with 0.
    Place(playerActor, 320, 350, 4);
    EXPECT_EQ(TurnActorTo(playerActor, 4), 1);
    EXPECT_EQ(playerActor.state, 3);
    EXPECT_EQ(playerActor.frame, 39);
    EXPECT_EQ(TurnActorTo(a, 12), 0);
    EXPECT_EQ(TurnActorTo(a, -1), 0);
}

// A walk asked for while the player takes the last step of a walk or of a turn (the stopping
// state) is walked to its end, not left planned while he stands at his next footfall (where a
// door's arrival action would wait for good).
TEST_F(ActorUpdateTest, AWalkAskedForDuringTheLastStepIsWalked) {
    struct Case {
        const char* what;
        void (*lastStep)();
    } cases[] = {
        {"the end of a walk",
         [] {
             ASSERT_EQ(WalkPlayerTo(200, 350, -1), 1);
             for (int32_t i = 0; i < 400 && playerActor.state != 3; i++) Frame();
         }},
        {"the step of a turn", [] { ASSERT_EQ(TurnPlayerTo(6), 1); }},
    };
    // Either way the player is in state 3 when the walk is asked for. He must pass through state 2
    // and end at (500, 360), facing 2 as requested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(playerActor, 320, 350, 0);
        c.lastStep();
        ASSERT_EQ(playerActor.state, 3);
        ASSERT_EQ(WalkPlayerTo(500, 360, 2), 1);
        std::vector<int32_t> states = RunUntilStanding();
        EXPECT_NE(std::find(states.begin(), states.end(), 2), states.end());
        EXPECT_NEAR(playerActor.x, 500.0f, 1.0f);
        EXPECT_NEAR(playerActor.y, 360.0f, 1.0f);
        EXPECT_EQ(playerActor.facing, 2);
    }
}

// A single rectangle covering the whole screen as the floor. Turning mid-walk still sets
// walkFailure to 12, clears the waypoint and enters state 3.
TEST_F(ActorUpdateTest, TurnStopsAWalkEvenOnAMapHoldingTheCorner) {
    UseFloor({{0, 0, 640, 480}});
    ActorRecord& a = colonyActor1;
    Place(a, 100, 350, 0);
    ASSERT_EQ(WalkActorTo(a, 600, 350, -1), 1);
    for (int32_t i = 0; i < 60; i++) Frame();
    ASSERT_EQ(a.state, 2);
    EXPECT_EQ(TurnActorTo(a, 9), 1);
    EXPECT_EQ(walkFailure, 12);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.waypointX, 0);
}

// The follow distance is sqrt(r2), the geometric mean of the two figure heights. The follower
// starts walking when farther than that. Once walking, it keeps going until within 0.7 of it, then
// stops at a footfall.
TEST_F(ActorUpdateTest, FollowerSetsOffAndStops) {
    Place(followerActor, 100, 350, 0);
    Update();  // the figure heights
    const float r2 = playerActor.height * followerActor.height;
    // sqrt(r2) is then above 141, so the 120-pixel gap below is inside one figure height.
    ASSERT_GT(r2, 20000.0f);
    followPlayer = 1;

    // Within a figure height: stays.
    Place(followerActor, 200, 350, 0);
    Update();
    EXPECT_NE(followerActor.state, 12);
    // Farther: walks to where the player stands.
    Place(followerActor, 100, 350, 0);
    Update();
    // Facing 0 already matches the walk, so the follower goes straight to state 2, heading for the
    // player's spot.
    EXPECT_EQ(followerActor.state, 2);  // it already faces the walk
    EXPECT_EQ(followerActor.destX, 320);
    EXPECT_EQ(followerActor.destY, 350);
    for (int32_t i = 0; i < 100 && followerActor.state != 2; i++) Frame();
    ASSERT_EQ(followerActor.state, 2);

    // Walking and closer than a figure height, but not yet half: walks on.
    followerActor.x = 320 - 0.8f * std::sqrt(r2);
    Update();
    EXPECT_EQ(followerActor.state, 2);
    // Within 0.7 of one: stops at its next footfall.
    followerActor.x = 320 - 0.6f * std::sqrt(r2);
    Update();
    EXPECT_EQ(followerActor.state, 3);
    for (int32_t i = 0; i < 100 && followerActor.state == 3; i++) Frame();
    EXPECT_EQ(followerActor.state, 1);
    EXPECT_TRUE(followerActor.frame == 38 || followerActor.frame == 53) << followerActor.frame;
}

// Changing nextScene parks a walking non-player actor where it is: standing, zone 0, same x, and
// no longer drawn. The walking player is left in state 2.
TEST_F(ActorUpdateTest, SceneChangeParksOthersNotThePlayer) {
    Place(colonyActor1, 100, 350, 0);
    ASSERT_EQ(WalkActorTo(colonyActor1, 600, 350, -1), 1);
    ASSERT_EQ(WalkPlayerTo(600, 380, -1), 1);
    for (int32_t i = 0; i < 60; i++) Frame();
    ASSERT_EQ(colonyActor1.state, 2);
    ASSERT_EQ(playerActor.state, 2);
    float x = colonyActor1.x;
    nextScene = scene + 1;
    Frame();
    EXPECT_EQ(colonyActor1.state, 1);
    EXPECT_EQ(colonyActor1.zone, 0);
    EXPECT_EQ(colonyActor1.x, x);
    EXPECT_EQ(playerActor.state, 2);
    EXPECT_EQ(FigureAt(colonyActor1.depth), nullptr);
}

TEST_F(ActorUpdateTest, RoamingCharactersRunInColonyScenes) {
    // The counter is static so the captureless lambda can reach it.
    static int32_t calls;
    calls = 0;
    runtimeHooks.updateRoamingCharacters = [] { calls++; };
    struct Case {
        int32_t scene, pagerFrom, runs;
    } cases[] = {{301, 0, 1}, {399, 0, 1}, {300, 0, 0},  {400, 0, 0},
                 {6, 320, 1}, {6, 105, 0}, {105, 320, 0}};
    for (const Case& c : cases) {
        calls = 0;
        currentScene = c.scene;
        pagerReturnScene = c.pagerFrom;
        Update();
        EXPECT_EQ(calls, c.runs) << c.scene << " " << c.pagerFrom;
    }
}

// With idleTime 0, one Update starts the idle cycle (state 9) for every actor except index 1,
// which stays at 1. The loop leaves currentActorIndex at 7, pointing at shipActor2.
TEST_F(ActorUpdateTest, IdleCycleStartsOnTheFirstStandingFrame) {
    for (int32_t i = 0; i < actorCount; i++) {
        InitActor(*actorRecords[i], 60 + 80 * i, 320 + 10 * i, 0);
        actorRecords[i]->idleTime = 0;
    }
    Update();
    for (int32_t i = 0; i < actorCount; i++) EXPECT_EQ(actorRecords[i]->state, i == 1 ? 1 : 9) << i;
    EXPECT_EQ(currentActorIndex, 7);
    EXPECT_EQ(currentActor, &shipActor2);

    // The cycle sways to pose 10 or 30 a frame every idleStep, then pauses.
    ActorRecord& f = followerActor;
    ASSERT_TRUE(f.idleTo == 10 || f.idleTo == 30);
    int32_t to = f.idleTo;
    for (int32_t i = 0; i < 10; i++) {
        // Each Update is just past the follower's idleTime. Ten of them carry the sway all the way
        // to idleTo, after which the next step waits at least 45056 units.
        ClockAt(GameTimeAdd(f.idleTime, 1));
        Update();
    }
    EXPECT_EQ(f.idleFrame, to);
    EXPECT_EQ(f.idleFrom, to);
    EXPECT_GE(GameTimeDiff(f.idleTime, gameClock), 45056);
}

// The player idles with idleFrame 24 and facing 7, and idleTime is pushed far ahead so the cycle
// can't move. Unmasked, walkerDumb 1 draws the idle sprite at 24, and walkerDumb 0 draws walk
// frame 31. With the holomask, the ship idle sprite and colours1 are used whatever walkerDumb is.
// No cut mask is ever set.
TEST_F(ActorUpdateTest, WalkerSprites) {
    playerActor.idleTime = 0;
    Update();
    ASSERT_EQ(playerActor.state, 9);
    playerActor.idleFrame = 24;
    struct Case {
        int32_t dumb, mask;
        ResourceNumber sprite, alpha;
        int32_t frame;
        const uint16_t* colours;
    } cases[] = {
        {1, 0, Sprite(walkerIdleSprite), Sprite(walkerIdleAlpha), 24, sceneColours},
        {0, 0, Sprite(walkerWalkSprite), Sprite(walkerWalkAlpha), 31, sceneColours},
        {1, 1, Sprite(shipIdleSprite), Sprite(shipIdleAlpha), 24, colours1},
        {0, 1, Sprite(shipIdleSprite), Sprite(shipIdleAlpha), 24, colours1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dumb << " " << c.mask);
        walkerDumb = c.dumb;
        holomaskWorn = c.mask;
        playerActor.facing = 7;
        playerActor.idleTime = GameTimeAdd(gameClock, 0x100000);
        Update();
        const DLREC* r = FigureAt(350);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->no, c.sprite + 7);
        EXPECT_EQ(r->alphaNo, c.alpha + 7);
        EXPECT_EQ(r->fr, c.frame);
        EXPECT_EQ(r->alphaFr, c.frame);
        EXPECT_EQ(r->extra, c.colours);
        EXPECT_EQ(SpriteExMaskNumber(*r), 0u);
    }
    // Walking with the holomask: the ship kind's walk sprite.
    holomaskWorn = 1;
    playerActor.idleState = 0;
    playerActor.state = 5;
    playerActor.frame = 44;
    Update();
    EXPECT_EQ(FigureAt(350)->no, Sprite(shipWalkSprite, 7));
    EXPECT_EQ(FigureAt(350)->fr, 44);
}

// The placed partner stays in state 1 and is drawn with her idle sprite at frame 20. In walk state
// 5 she is drawn with her walk sprite at the current frame, 40.
TEST_F(ActorUpdateTest, BloomStandsInHerMiddleIdlePose) {
    Place(partnerActor, 200, 330, 4);
    Update();
    ASSERT_EQ(partnerActor.state, 1);
    const DLREC* r = FigureAt(330);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->no, Sprite(bloomIdleSprite, 4));
    EXPECT_EQ(r->alphaNo, Sprite(bloomIdleAlpha, 4));
    EXPECT_EQ(r->fr, 20);
    // Walking: the walk sprite.
    partnerActor.state = 5;
    partnerActor.frame = 40;
    Update();
    EXPECT_EQ(FigureAt(330)->no, Sprite(bloomWalkSprite, 4));
    EXPECT_EQ(FigureAt(330)->fr, 40);
}

// The idle follower at idleFrame 10 is drawn at frame 11. The colony actor is drawn with walk
// frame 31, even though its frame field is 12. The two ship actors share the ship walk sprite but
// use colours1 and colours2.
TEST_F(ActorUpdateTest, FollowerColonyAndShipSprites) {
    Place(followerActor, 100, 310, 1);
    followerActor.state = 9;
    followerActor.idleState = 1;
    followerActor.idleFrame = 10;
    followerActor.idleTo = 10;
    Place(colonyActor1, 200, 320, 2);
    colonyActor1.frame = 12;
    Place(shipActor1, 300, 340, 3);
    Place(shipActor2, 400, 360, 5);
    Update();
    const DLREC* follower = FigureAt(310);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->no, Sprite(followerIdleSprite, 1));
    EXPECT_EQ(follower->fr, 11);  // at least 11
    const DLREC* colony = FigureAt(320);
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(colony->no, Sprite(colonyActorWalkSprite, 2));
    EXPECT_EQ(colony->alphaNo, Sprite(colonyActorWalkAlpha, 2));
    EXPECT_EQ(colony->fr, 31);
    const DLREC* ship1 = FigureAt(340);
    const DLREC* ship2 = FigureAt(360);
    ASSERT_NE(ship1, nullptr);
    ASSERT_NE(ship2, nullptr);
    EXPECT_EQ(ship1->no, Sprite(shipWalkSprite, 3));
    EXPECT_EQ(ship1->extra, colours1);
    EXPECT_EQ(ship2->no, Sprite(shipWalkSprite, 5));
    EXPECT_EQ(ship2->extra, colours2);
}

// With activeCharacter 1 the player is drawn with the partner's idle sprite and height factor
// 0.89. The partner is drawn with the walker's walk sprite and factor 1.0.
TEST_F(ActorUpdateTest, BloomPlayedSwapsTheHeroes) {
    activeCharacter = 1;
    SetActorWalkingDefaults();
    Place(playerActor, 320, 350, 9);
    Place(partnerActor, 200, 360, 9);
    Update();
    const DLREC* player = FigureAt(350);
    const DLREC* partner = FigureAt(360);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(player->no, Sprite(bloomIdleSprite, 9));
    EXPECT_EQ(partner->no, Sprite(walkerWalkSprite, 9));
    EXPECT_FLOAT_EQ(playerActor.height, FigureHeightAtRow(350, 0.89f));
    EXPECT_FLOAT_EQ(partnerActor.height, FigureHeightAtRow(360, 1.0f));
}

// In scene 327 the walker gets the cut mask only while wallPassageState is 1, with mode taken from
// wallPassageFrame (17). In scene 404, cutActor 1 masks the walker and cutActor 2 the follower,
// with mode cutFrame (6). Scene 405 masks neither. A masked walker is drawn with walk frame 31,
// facing 0.
TEST_F(ActorUpdateTest, CutMasksOfScenes327And404) {
    Place(followerActor, 150, 320, 0);
    struct Case {
        int32_t scene, wall, cut;
        ResourceNumber walkerMask, followerMask;
    } cases[] = {
        {327, 1, 0, Sprite(scene327CutMask), 0},
        {327, 0, 1, 0, 0},
        {404, 0, 1, Sprite(scene404CutMask), 0},
        {404, 0, 2, 0, Sprite(scene404CutMask)},
        {405, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.wall << " " << c.cut);
        currentScene = c.scene;
        wallPassageState = c.wall;
        wallPassageFrame = 17;
        cutActor = c.cut;
        cutFrame = 6;
        Update();
        const DLREC* walker = FigureAt(350);
        const DLREC* follower = FigureAt(320);
        ASSERT_NE(walker, nullptr);
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(SpriteExMaskNumber(*walker), c.walkerMask);
        EXPECT_EQ(SpriteExMaskNumber(*follower), c.followerMask);
        if (c.walkerMask) {
            EXPECT_EQ(walker->mode, c.scene == 327 ? 17 : 6);
            EXPECT_EQ(walker->no, Sprite(walkerWalkSprite));
            EXPECT_EQ(walker->fr, 31);
        }
        if (c.followerMask) {
            EXPECT_EQ(follower->mode, 6);
        }
    }
}

}  // namespace
