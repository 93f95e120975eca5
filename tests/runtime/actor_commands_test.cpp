// The walking and turning commands and the partner hotspot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/main_loop.h"
#include "engine/window_proc.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "tests/runtime/actors_test_env.h"

namespace {

class ActorCommandsTest : public ActorTest {};

TEST_F(ActorCommandsTest, WalkActorToRefusesAnActorThatIsOff) {
    walkFailure = 0;
    EXPECT_EQ(WalkActorTo(colonyActor2, 300, 350, -1), 0);
    EXPECT_EQ(walkFailure, 1);
    Place(colonyActor2, 100, 350, 0);
    walkFailure = 0;
    EXPECT_EQ(WalkActorTo(colonyActor2, 0, 350, -1), 0);
    EXPECT_EQ(walkFailure, 1);
    EXPECT_EQ(WalkActorTo(colonyActor2, 300, 350, -1), 1);
    EXPECT_EQ(colonyActor2.state, 12);
}

TEST_F(ActorCommandsTest, WalkActorUntilArrived) {
    // Within about 4 pixels: arrived at once, no walk.
    Place(colonyActor2, 100, 350, 0);
    colonyActor2.x = 100.5f;
    EXPECT_EQ(WalkActorUntilArrived(colonyActor2, 103, 352, 5), 1);
    EXPECT_EQ(colonyActor2.state, 1);
    EXPECT_EQ(colonyActor2.destX, 0);
    // Off (as a load or HidePlayer leaves it): the walk fails, so there is nothing
    // to wait for.
    EXPECT_EQ(WalkActorUntilArrived(shipActor1, 300, 350, -1), 1);
    EXPECT_EQ(walkFailure, 1);
    // Out of the walk map: no path.
    EXPECT_EQ(WalkActorUntilArrived(colonyActor2, 300, 200, -1), 1);
    EXPECT_EQ(walkFailure, 12);
    // A real walk: 0 until it is there.
    int32_t frames = 0;
    while (WalkActorUntilArrived(colonyActor2, 300, 360, -1) == 0 && frames < 500) {
        Frame();
        frames++;
    }
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 500);
    EXPECT_NEAR(colonyActor2.x, 300.0f, 4.0f);
    EXPECT_NEAR(colonyActor2.y, 360.0f, 4.0f);
}

TEST_F(ActorCommandsTest, WalkPlayerToGivesWayToAPendingClick) {
    Place(playerActor, 100, 350, 0);
    scriptedWalk = 1;
    rawLeftClick = 1;
    EXPECT_EQ(WalkPlayerTo(300, 350, -1), 0);
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(playerActor.destX, 0);
    rawLeftClick = 0;
    EXPECT_EQ(WalkPlayerTo(300, 350, -1), 1);
    EXPECT_EQ(playerActor.destX, 300);
}

TEST_F(ActorCommandsTest, PlacePlayerThenWalkStartsOnTheFirstStandingFrame) {
    playerBusy = 1;
    PlacePlayerThenWalk(100, 350, 0, 300, 360, 9);
    EXPECT_EQ(playerBusy, 0);
    EXPECT_EQ(playerActor.queuedWalk, 1);
    Update();
    EXPECT_EQ(playerActor.queuedWalk, 0);
    EXPECT_EQ(playerActor.destX, 300);
    EXPECT_EQ(playerActor.destY, 360);
    EXPECT_EQ(playerActor.destFacing, 9);

    // A turn keeps the player busy: the walk waits until it stands.
    PlacePlayerThenWalk(100, 350, 0, 300, 360, 9);
    ASSERT_EQ(TurnPlayerTo(6), 1);
    int32_t frames = 0;
    while (playerActor.state == 3 && frames++ < 200) {
        Frame();
        EXPECT_EQ(playerActor.destX, 0);
    }
    EXPECT_GT(frames, 5);
    Frame();
    EXPECT_EQ(playerActor.queuedWalk, 0);
    EXPECT_EQ(playerActor.destX, 300);
}

TEST_F(ActorCommandsTest, PlacePlayerSteppingInTakesOneStep) {
    PlacePlayerSteppingIn(200, 350, 0);
    EXPECT_EQ(playerActor.state, 4);
    EXPECT_EQ(playerActor.frame, 39);
    EXPECT_EQ(playerActor.stepsLeft, 1);
    EXPECT_EQ(playerActor.stepMark, -1);
    EXPECT_EQ(playerBusy, 1);
    const int32_t start = gameClock;
    int32_t stoodAt = 0;
    for (int32_t i = 0; i < 200; i++) {
        Frame();
        if (playerActor.state != 4 && playerActor.state != 3) {
            stoodAt = GameTimeDiff(gameClock, start);
            break;
        }
        EXPECT_EQ(playerBusy, 1);
    }
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(playerActor.frame, 53);
    EXPECT_NEAR(stoodAt, 65536 / 2, 6000);  // about half a second
    // Straight on along facing 0: right and a little up the screen.
    EXPECT_GT(playerActor.x, 210.0f);
    EXPECT_LT(playerActor.y, 350.0f);
    EXPECT_GT(playerActor.y, 345.0f);
    Frame();
    EXPECT_EQ(playerBusy, 0);

    // A step that would leave the walk map (its left edge is column 50): the
    // player does not move, and stands after a step in place.
    PlacePlayerSteppingIn(50, 350, 6);
    for (int32_t i = 0; i < 100 && playerActor.state != 1; i++) Frame();
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_NEAR(playerActor.x, 50.0f, 0.01f);  // the projection's rounding only
    EXPECT_NEAR(playerActor.y, 350.0f, 0.01f);
}

// A step in that never ran (the player stood up before it, as a scene placing the player
// standing does) does not take the next walk its way.
TEST_F(ActorCommandsTest, AWalkReplacesAStepInThatNeverRan) {
    PlacePlayerSteppingIn(200, 350, 0);  // a step to the right
    playerActor.state = 1;
    playerBusy = 0;
    ASSERT_EQ(WalkPlayerTo(120, 350, 6), 1);
    float furthestRight = playerActor.x;
    for (int32_t i = 0; i < 300 && (IsActorBusy(playerActor) || playerActor.state == 3); i++) {
        Frame();
        furthestRight = std::max(furthestRight, playerActor.x);
    }
    EXPECT_LE(furthestRight, 200.5f) << "no step to the right";
    EXPECT_NEAR(playerActor.x, 120.0f, 1.0f);
    EXPECT_NEAR(playerActor.y, 350.0f, 1.0f);
}

TEST_F(ActorCommandsTest, TurnToAPoint) {
    Place(colonyActor2, 300, 350, 0);
    EXPECT_EQ(TurnActorToPoint(colonyActor2, 300, 350), 0);  // the feet themselves
    EXPECT_EQ(TurnActorToPoint(colonyActor2, 300, 450), 1);
    EXPECT_EQ(colonyActor2.targetFacing, DirectionOfVector(300, 350, 300, 450));
    Place(playerActor, 320, 350, 0);
    EXPECT_EQ(TurnPlayerToPoint(320, 100), 1);
    EXPECT_EQ(playerActor.targetFacing, 3);
}

class PartnerHotspotTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        Place(playerActor, 500, 380, 6);
        Place(partnerActor, 200, 360, 0);
        Update();
        const FigureRect r = GetFigureRect(200, 360);
        cursorX = r.left + r.width / 2;
        cursorY = r.top + r.height / 2;
        cursorHotspot = 0;
        hoverCharacterName.clear();
    }
};

TEST_F(PartnerHotspotTest, OfferedUnderTheCursor) {
    for (int32_t active : {0, 1}) {
        activeCharacter = active;
        cursorHotspot = 0;
        HandlePartnerHotspot(partnerUnderCursor);
        EXPECT_EQ(cursorHotspot, 33);
        EXPECT_EQ(hoverCharacterName, active ? "WALKER" : "BLOOM");
    }
    // Not over an interface element with a hotspot of 100 or more.
    struct Case {
        int32_t hotspot, after;
    } cases[] = {{100, 100}, {105, 105}, {1020, 1020}, {12, 33}, {99, 33}};
    for (const Case& c : cases) {
        cursorHotspot = c.hotspot;
        HandlePartnerHotspot(partnerUnderCursor);
        EXPECT_EQ(cursorHotspot, c.after) << c.hotspot;
    }
    // Nor away from the figure, nor while the partner is busy or elsewhere.
    cursorHotspot = 0;
    cursorX = 600;
    HandlePartnerHotspot(partnerUnderCursor);
    EXPECT_EQ(cursorHotspot, 0);
    cursorX = 200;
    partnerActor.targetFacing = 3;
    HandlePartnerHotspot(partnerUnderCursor);
    EXPECT_EQ(cursorHotspot, 0);
    partnerActor.targetFacing = -1;
    partnerActor.scene = scene + 1;
    HandlePartnerHotspot(partnerUnderCursor);
    EXPECT_EQ(cursorHotspot, 0);
}

TEST_F(PartnerHotspotTest, SentenceAndTalkOnClick) {
    framesPresented = 7;
    HandlePartnerHotspot(partnerUnderCursor | partnerSentence);
    EXPECT_NE(sentenceText.find("BLOOM"), std::string::npos) << sentenceText;
    EXPECT_EQ(playerActor.destX, 0);

    leftClick = 1;
    cursorHotspot = 0;
    HandlePartnerHotspot(partnerUnderCursor | partnerTalksOnClick);
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(conversation, partnerConversationId);
    const int32_t w = GetFigureRect(200, 360).width;
    EXPECT_EQ(playerActor.stopRadius2, w * w / 4);
    EXPECT_EQ(playerActor.stopX, 200);
    EXPECT_EQ(playerActor.stopY, 360);
    EXPECT_EQ(playerActor.destX, 200);
    EXPECT_EQ(playerActor.destY, 360);
    // The player stops half a figure's width from the partner.
    for (int32_t i = 0; i < 1000 && playerActor.state != 1; i++) Frame();
    const float dx = playerActor.x - 200, dy = playerActor.y - 360;
    EXPECT_LE(dx * dx + dy * dy, static_cast<float>(w * w / 4) + 1);
    EXPECT_GT(dx * dx + dy * dy, static_cast<float>(w * w / 16));
}

TEST_F(PartnerHotspotTest, PartnerTurnsToThePlayerOnceASecond) {
    HandlePartnerHotspot(partnerTurns);
    EXPECT_EQ(partnerActor.targetFacing, DirectionOfVector(200, 360, 500, 380));
    EXPECT_EQ(partnerTurnTime, GameTimeAdd(gameClock, 65536));
    for (int32_t i = 0; i < 200 && IsActorBusy(partnerActor); i++) Frame();
    // The player moves; within the second the partner does not turn again.
    playerActor.x = 100;
    HandlePartnerHotspot(partnerTurns);
    EXPECT_EQ(partnerActor.targetFacing, -1);
    ClockAt(GameTimeAdd(partnerTurnTime, 1));
    HandlePartnerHotspot(partnerTurns);
    EXPECT_EQ(partnerActor.targetFacing, DirectionOfVector(200, 360, 100, 380));
    for (int32_t i = 0; i < 200 && IsActorBusy(partnerActor); i++) Frame();

    // A turn time far ahead (a load restarted the clock) is forgotten.
    partnerTurnTime = GameTimeAdd(gameClock, 10 * 65536);
    playerActor.x = 500;
    HandlePartnerHotspot(partnerTurns);
    EXPECT_GE(partnerActor.targetFacing, 0);
    for (int32_t i = 0; i < 200 && IsActorBusy(partnerActor); i++) Frame();

    // Not while talking with the partner.
    ClockAt(GameTimeAdd(partnerTurnTime, 1));
    playerActor.x = 100;
    conversation = -partnerConversationId;
    HandlePartnerHotspot(partnerTurns);
    EXPECT_EQ(partnerActor.targetFacing, -1);
}

}  // namespace
