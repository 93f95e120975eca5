// Actor figures: the figure record with its 12.20 rectangle, sizes from the walk
// area (the minimum, a degenerate area, a full list), the dissolve, and the
// holomask transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/actor_figures.h"
#include "runtime/conversation_words.h"
#include "runtime/scene_runner.h"
#include "tests/runtime/actors_test_env.h"
#include "tests/support/story_word_rows.h"

namespace {

// Adds nothing to ActorTest; the tests use its helpers (Place, Update, Frame, FigureAt,
// FigureCount) and read the shared display list that AddActorFigure and UpdateActors fill.
class ActorFiguresTest : public ActorTest {};

// The record keeps the actor's rectangle twice: truncated to whole pixels in x1, y1, width and
// height, and in 12.20 fixed point in the fixed fields. Here 100.25 × 1048576 = 105119744 exactly,
// so the added half changes nothing; 50.5, 80 and 150.75 are exact in the same way.
TEST_F(ActorFiguresTest, FigureRecordWithItsFixedRectangle) {
    ActorRecord a{};
    a.left = 100.25f;
    a.top = 50.5f;
    a.width = 80.0f;
    a.height = 150.75f;
    a.depth = 201;
    uint16_t colours[figureTableColours]{};
    // The sprite and alpha numbers arrive as base plus facing 3 and must come out equal to
    // Sprite(base, 3). The cut mask is passed bare and is read back through SpriteExMaskNumber,
    // and the mode argument 9 lands in r.mode.
    AddActorFigure(a, walkerWalkSprite + 3, 40, colours, scene327CutMask, 9, walkerWalkAlpha + 3,
                   40);
    ASSERT_EQ(displayListCount, 1);
    const DLREC& r = displayList[0];
    EXPECT_EQ(r.op, opSpriteEx);
    EXPECT_EQ(r.Z, 201);
    EXPECT_EQ(r.no, Sprite(walkerWalkSprite, 3));
    EXPECT_EQ(r.fr, 40);
    EXPECT_EQ(r.x1, 100);
    EXPECT_EQ(r.y1, 50);
    EXPECT_EQ(r.width, 80);
    EXPECT_EQ(r.height, 150);
    EXPECT_EQ(r.extra, colours);
    EXPECT_EQ(SpriteExMaskNumber(r), Sprite(scene327CutMask));
    EXPECT_EQ(r.mode, 9);
    EXPECT_EQ(r.alphaNo, Sprite(walkerWalkAlpha, 3));
    EXPECT_EQ(r.alphaFr, 40);
    EXPECT_EQ(r.fixedX, 105119744);
    EXPECT_EQ(r.fixedY, 52953088);
    EXPECT_EQ(r.fixedWidth, 83886080);
    EXPECT_EQ(r.fixedHeight, 158072832);
}

// The fixed rectangle is the float value times 1048576 plus 0.5, truncated: 0.3f gives
// 314572.81 + 0.5, so 314573; -0.3f gives -314572 (toward zero); 2.6f (2726297.5) gives 2726298;
// 0.9f (943718.38) stays 943718.
TEST_F(ActorFiguresTest, TheFixedRectangleRoundsByAddingAHalf) {
    ActorRecord a{};
    a.left = 0.3f;
    a.top = -0.3f;
    a.width = 2.6f;
    a.height = 0.9f;
    a.depth = 10;
    // Null colours and zero mask, mode and alpha are accepted here; only the fixed rectangle is
    // checked.
    AddActorFigure(a, walkerWalkSprite, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(displayListCount, 1);
    const DLREC& r = displayList[0];
    EXPECT_EQ(r.fixedX, 314573);
    EXPECT_EQ(r.fixedY, -314572);
    EXPECT_EQ(r.fixedWidth, 2726298);
    EXPECT_EQ(r.fixedHeight, 943718);
}

// The depth is the foot row truncated (350.7 gives 350, 399.2 gives 399). The height comes from
// FigureHeightAtRow with the player's factor 1.0. The width is 95/168 of the height. Left is x
// minus 47.5 scaled units, and top is y minus 156.7 scaled units, so the foot sits 11.3 scaled
// units below the top-plus-height line.
TEST_F(ActorFiguresTest, SizeFromTheWalkArea) {
    struct Case {
        float y;
        int32_t depth;
    } cases[] = {{350.7f, 350}, {399.2f, 399}, {241.0f, 241}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Starts from a copy of the player so his height factor and other fields apply, then moves
        // only x and y.
        ActorRecord a = playerActor;
        a.x = 320.5f;
        a.y = c.y;
        SizeActorFigure(a);
        const float h = FigureHeightAtRow(c.y, 1.0f);
        const float scale = h / 168.0f;
        EXPECT_EQ(a.height, h);
        EXPECT_FLOAT_EQ(a.width, 95.0f * scale);
        EXPECT_FLOAT_EQ(a.left, 320.5f - scale * 47.5f);
        EXPECT_FLOAT_EQ(a.top, c.y - scale * 156.7f);
        EXPECT_EQ(a.depth, c.depth);
    }
    // Near the horizon the figure is 5 pixels high, scaled in proportion.
    ActorRecord a = playerActor;
    a.y = 241.0f;
    SizeActorFigure(a);
    EXPECT_EQ(a.height, 5.0f);
    EXPECT_FLOAT_EQ(a.width, 95.0f * 5.0f / 168.0f);
}

// With an infinite or NaN height, the fixed fields can't come from a plain float-to-int
// conversion. The test accepts only the saturated limits or zero for each field, and the figure
// must still be in the list at depth 350.
TEST_F(ActorFiguresTest, DegenerateAreaGivesADefinedRectangle) {
    // The picture line collapsed to one point: every row's scale is infinite.
    SetWalkArea(1, 1, 0, 0, 0, 0, 225, nullptr, sceneColours);
    Place(colonyActor1, 200, 350, 0);
    Update();
    ASSERT_TRUE(std::isinf(colonyActor1.height) || std::isnan(colonyActor1.height));
    const DLREC* r = FigureAt(350);
    ASSERT_NE(r, nullptr);
    for (int32_t v : {r->fixedX, r->fixedY, r->fixedWidth, r->fixedHeight})
        EXPECT_TRUE(v == INT32_MAX || v == INT32_MIN || v == 0) << v;

    // A negative size factor: no overflow either.
    SetFirstWalkArea();
    colonyActor1.heightFactor = -1e30f;
    Update();
    EXPECT_NE(FigureAt(350), nullptr);
}

// One actor figure, then filler sprites at depths 1 through maxDisplayRecords, fill the list. A
// later UpdateActors must neither grow the count nor write over any record. The memcmp covers the
// whole array byte for byte, so even a record written and then dropped would show.
TEST_F(ActorFiguresTest, FullListKeepsEveryRecord) {
    Place(colonyActor1, 200, 350, 0);
    Update();
    ASSERT_EQ(FigureCount(), 1);
    for (int32_t i = 0; i < maxDisplayRecords; i++)
        AddSprite(i + 1, Sprite(walkerWalkSprite), 0, 0, 0);
    ASSERT_EQ(displayListCount, maxDisplayRecords);
    std::vector<DLREC> before(displayList, displayList + maxDisplayRecords);
    UpdateActors();
    EXPECT_EQ(displayListCount, maxDisplayRecords);
    EXPECT_EQ(std::memcmp(before.data(), displayList, sizeof(displayList)), 0);
}

class DissolveTest : public ActorTest {
protected:
    // Compared through a cast to ResourceNumber against SpriteExMaskNumber of each drawn record.
    static constexpr int32_t dissolveMaskSprite = (7 << 16) | 20991;  // 0.7.20991

    // Sets up a dissolve through mask frames 2 to 19, one frame per 3276 clock units, timed from
    // the current clock. The end value picks what happens when it finishes: in these tests 3
    // removes the actor and clears the conversation state, 1 removes a ship actor, and 2 ends only
    // the conversation.
    void StartDissolve(ActorRecord& a, int32_t end) {
        a.dissolveMask = dissolveMaskSprite;
        a.dissolveFrame = 2;
        a.dissolveLastFrame = 19;
        a.dissolveStep = 3276;
        a.dissolveTime = gameClock;
        a.dissolveEnd = end;
    }

    // Runs the dissolve to its end: the mask frames drawn, frame by frame.
    std::vector<int32_t> RunDissolve(ActorRecord& a, int32_t depth, bool alpha) {
        std::vector<int32_t> frames;
        int32_t lastTime = a.dissolveTime;
        for (int32_t i = 0; i < 200 && a.state != 0; i++) {
            ClockAt(GameTimeAdd(gameClock, 1000));
            Update();
            const DLREC* r = FigureAt(depth);
            if (r == nullptr) {
                ADD_FAILURE() << "not drawn while dissolving";
                break;
            }
            EXPECT_EQ(SpriteExMaskNumber(*r), static_cast<ResourceNumber>(dissolveMaskSprite));
            EXPECT_EQ(r->alphaNo != 0, alpha);
            if (frames.empty() || frames.back() != r->mode) frames.push_back(r->mode);
            // Each move of dissolveTime must be a whole number of 3276 steps. Once the mask is
            // cleared at the end, the time no longer follows that rule, so the check stops.
            if (a.dissolveTime != lastTime && a.dissolveMask != 0) {
                EXPECT_EQ(GameTimeDiff(a.dissolveTime, lastTime) % 3276, 0);
                lastTime = a.dissolveTime;
            }
        }
        return frames;
    }

    // The expected sequence when every mask frame is drawn: 2, 3, …, 19.
    static std::vector<int32_t> TwoToNineteen() {
        std::vector<int32_t> v;
        for (int32_t f = 2; f <= 19; f++) v.push_back(f);
        return v;
    }
};

// End 3 on the conversation's partner clears the actor (state, scene, mask, end) and all four
// conversation flags.
TEST_F(DissolveTest, PartnerDissolvesAndEndsTheConversation) {
    Place(partnerActor, 200, 360, 3);
    conversation = partnerConversationId;
    dialogWaiting = 1;
    scriptedWalk = 1;
    conversationSetScriptedWalk = 1;
    StartDissolve(partnerActor, 3);
    EXPECT_EQ(RunDissolve(partnerActor, 360, true), TwoToNineteen());
    EXPECT_EQ(partnerActor.state, 0);
    EXPECT_EQ(partnerActor.scene, 0);
    EXPECT_EQ(partnerActor.dissolveMask, 0u);
    EXPECT_EQ(partnerActor.dissolveEnd, 0);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(dialogWaiting, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(conversationSetScriptedWalk, 0);
    // One more frame rebuilds the list, and the removed partner must be absent.
    Frame();
    EXPECT_EQ(FigureAt(360), nullptr);
}

// A step happens only once the clock is strictly past dissolveTime, and the old frame is drawn
// before the step. Trace: at start, no step; at start+1, mode 2 is drawn, the frame becomes 3 and
// the time start+3276; at exactly start+3276, no step; at start+3277, mode 3 is drawn and the
// frame becomes 4.
TEST_F(DissolveTest, FramesStepOncePer3276Units) {
    Place(partnerActor, 200, 360, 3);
    StartDissolve(partnerActor, 1);
    const int32_t start = gameClock;
    Update();
    EXPECT_EQ(FigureAt(360)->mode, 2);
    EXPECT_EQ(partnerActor.dissolveFrame, 2);  // its time has not passed yet
    ClockAt(GameTimeAdd(start, 1));
    Update();
    EXPECT_EQ(FigureAt(360)->mode, 2);  // drawn, then stepped
    EXPECT_EQ(partnerActor.dissolveFrame, 3);
    EXPECT_EQ(partnerActor.dissolveTime, GameTimeAdd(start, 3276));
    ClockAt(GameTimeAdd(start, 3276));
    Update();
    EXPECT_EQ(partnerActor.dissolveFrame, 3);
    ClockAt(GameTimeAdd(start, 3277));
    Update();
    EXPECT_EQ(FigureAt(360)->mode, 3);
    EXPECT_EQ(partnerActor.dissolveFrame, 4);
    // A long pause replays no more than one step.
    ClockAt(GameTimeAdd(start, 40 * 3276));
    Update();
    EXPECT_EQ(partnerActor.dissolveFrame, 5);
    // A dissolve that only ends the conversation leaves the character standing.
    StartDissolve(partnerActor, 2);
    partnerActor.dissolveFrame = 19;
    conversation = 7;
    scriptedWalk = 1;  // not the conversation's
    ClockAt(GameTimeAdd(gameClock, 1));
    Update();
    EXPECT_EQ(partnerActor.dissolveMask, 0u);
    EXPECT_EQ(partnerActor.state, 1);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 1);
}

// Ship actors are drawn with no alpha sprite while dissolving. shipActor2, ending with 1, runs in
// the same frames and is also gone by the time shipActor1 finishes.
TEST_F(DissolveTest, ShipKindDissolvesWithoutAlpha) {
    Place(shipActor1, 300, 340, 2);
    Place(shipActor2, 400, 370, 2);
    StartDissolve(shipActor1, 3);
    StartDissolve(shipActor2, 1);
    EXPECT_EQ(RunDissolve(shipActor1, 340, false), TwoToNineteen());
    EXPECT_EQ(shipActor1.state, 0);
    EXPECT_EQ(shipActor2.state, 0);
}

// With activeCharacter 1 the partner is drawn with the walker's walk sprite, facing 3. The
// dissolve still runs to frame 19 and still clears the conversation state.
TEST_F(DissolveTest, PartnerDrawnAsWalkerDissolvesToo) {
    activeCharacter = 1;
    Place(partnerActor, 200, 360, 3);
    conversation = partnerConversationId;
    scriptedWalk = 1;
    conversationSetScriptedWalk = 1;
    StartDissolve(partnerActor, 3);
    Update();
    EXPECT_EQ(FigureAt(360)->no, Sprite(walkerWalkSprite, 3));
    EXPECT_EQ(RunDissolve(partnerActor, 360, true).back(), 19);
    EXPECT_EQ(partnerActor.state, 0);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
}

// Two directions: from 39 down to 0 puts the holomask on (target 1), and from -1 up to 38 takes it
// off (target 0). holomaskWorn starts opposite the target. The player must first turn from facing
// 0 to 9 before any morph frame changes.
TEST_F(ActorFiguresTest, HolomaskTransformation) {
    struct Case {
        int32_t from, to, target;
    } cases[] = {{39, 0, 1}, {-1, 38, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Place(playerActor, 320, 350, 0);
        Update();  // the player's rectangle
        const DLREC standing = *FigureAt(350);
        holomaskWorn = 1 - c.target;
        morphSprite = holomaskSprite;
        morphFrame = c.from;
        morphEnd = c.to;
        morphTarget = c.target;
        morphTime = 0;
        ASSERT_EQ(TurnPlayerTo(9), 1);
        // Nothing starts until the player faces the viewer.
        int32_t frames = 0;
        while (playerActor.targetFacing >= 0 && frames++ < 100) {
            Frame();
            EXPECT_EQ(morphFrame, c.from);
            EXPECT_NE(playerActor.state, 0);
        }
        ASSERT_EQ(playerActor.facing, 9);
        std::vector<int32_t> shown;
        int32_t stepTime = 0;
        for (int32_t i = 0; i < 200 && morphSprite != 0; i++) {
            // The first step jumps 100 units. After that the clock is set just past morphTime, so
            // each Update takes exactly one morph step, 2730 units after the last.
            ClockAt(stepTime == 0 ? GameTimeAdd(gameClock, 100) : GameTimeAdd(morphTime, 1));
            Update();
            if (morphSprite == 0) break;
            EXPECT_EQ(playerActor.state, 0);
            EXPECT_EQ(playerBusy, 1);
            if (stepTime != 0) {
                EXPECT_EQ(GameTimeDiff(morphTime, stepTime), 2730);
            }
            stepTime = morphTime;
            const DLREC* r = FigureAt(playerActor.depth);
            ASSERT_NE(r, nullptr);
            // Morph frames use the holomask sprite, its alpha is Sprite(holomaskSprite, 1) with
            // the same frame, and the holomask colour table is used; the player is the only figure
            // drawn.
            EXPECT_EQ(r->no, Sprite(holomaskSprite));
            EXPECT_EQ(r->alphaNo, Sprite(holomaskSprite, 1));
            EXPECT_EQ(r->alphaFr, r->fr);
            EXPECT_EQ(r->extra, holomaskTable);
            EXPECT_EQ(FigureCount(), 1);
            shown.push_back(r->fr);
        }
        std::vector<int32_t> expected;
        // The expected frames start one step past from and stop at to: 38 down to 0 for the first
        // case, and 0 up to 38 for the second.
        for (int32_t f = c.from + (c.to > c.from ? 1 : -1);; f += c.to > c.from ? 1 : -1) {
            expected.push_back(f);
            if (f == c.to) break;
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(morphSprite, 0);
        EXPECT_EQ(holomaskWorn, c.target);
        EXPECT_EQ(playerActor.state, 9);  // it stands, and its idle cycle starts
        const DLREC* r = FigureAt(350);
        ASSERT_NE(r, nullptr);  // standing again in the same frame
        // The first standing frame starts the idle cycle, in the new disguise.
        EXPECT_EQ(r->no, c.target ? Sprite(shipIdleSprite, 9) : Sprite(walkerIdleSprite, 9));
        EXPECT_EQ(r->fr, 20);
        // The standing figure comes back at the same x1 it had before the morph.
        EXPECT_EQ(r->x1, standing.x1);
        // playerBusy stays 1 through the first standing frame and clears on the next Update.
        Update();
        EXPECT_EQ(playerBusy, 0);
        // While the holomask is worn every frame counts as input activity.
        inputActivity = 0;
        Update();
        EXPECT_EQ(inputActivity, holomaskWorn);
    }
}

// The four sprite bases of each kind (walk, its alpha, idle, its alpha: sprite 0.7.n, one
// block of twelve facings each), the dissolve's and transformation's sprites and the two
// scenes' cut masks.
TEST_F(ActorFiguresTest, SpritesOfEachKind) {
    auto sprite = [](uint32_t n) { return StoryResourceNumber(0, 7, n); };
    // Each name must be registered as a constant with exactly this number. The holomask has a
    // single constant because its alpha is drawn as Sprite(holomaskSprite, 1), as the test above
    // checks.
    ExpectStoryWords({
        {"walkerWalkSprite", swConstant, sprite(20000)},
        {"walkerWalkAlpha", swConstant, sprite(20080)},
        {"walkerIdleSprite", swConstant, sprite(20900)},
        {"walkerIdleAlpha", swConstant, sprite(20920)},
        {"shipWalkSprite", swConstant, sprite(24000)},
        {"shipWalkAlpha", swConstant, sprite(24080)},
        {"shipIdleSprite", swConstant, sprite(24900)},
        {"shipIdleAlpha", swConstant, sprite(24980)},
        {"colonyActorWalkSprite", swConstant, sprite(21000)},
        {"colonyActorWalkAlpha", swConstant, sprite(21080)},
        {"followerWalkSprite", swConstant, sprite(22000)},
        {"followerWalkAlpha", swConstant, sprite(22080)},
        {"followerIdleSprite", swConstant, sprite(22900)},
        {"followerIdleAlpha", swConstant, sprite(22980)},
        {"bloomWalkSprite", swConstant, sprite(23000)},
        {"bloomWalkAlpha", swConstant, sprite(23080)},
        {"bloomIdleSprite", swConstant, sprite(23900)},
        {"bloomIdleAlpha", swConstant, sprite(23980)},
        {"holomaskSprite", swConstant, sprite(24998)},
        {"scene327CutMask", swConstant, StoryResourceNumber(327, 7, 5)},
        {"scene404CutMask", swConstant, StoryResourceNumber(404, 7, 4)},
    });
}

}  // namespace
