// The actor records' defaults, placement and the predicates on the record being updated.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/shell_state.h"
#include "runtime/actors.h"
#include "runtime/runtime_hooks.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

// Fixture that resets the actor records around each test and points the active-character hook at
// its own word, so a test switches between the two playable characters by assigning
// activeCharacter.
class ActorsTest : public RuntimeTest {
protected:
    int32_t activeCharacter = 0;

    void SetUp() override {
        RuntimeTest::SetUp();
        ResetActors();
        runtimeHooks.activeCharacter = &activeCharacter;
    }
    void TearDown() override {
        ResetActors();
        RuntimeTest::TearDown();
    }
};

// Raw bits of a float, so the defaults are compared exactly rather than within a tolerance.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST_F(ActorsTest, WalkingDefaultsWithTheirBitPatterns) {
    // Values are set first so the test shows the defaults overwriting them, while x, which is not
    // a walking parameter, survives the call.
    for (ActorRecord* a : actorRecords) {
        a->walkSpeed = 1.0f;
        a->frameStep = 7;
        a->x = 123.5f;  // not a walking parameter
    }
    SetActorWalkingDefaults();
    for (int32_t i = 0; i < actorCount; i++) {
        SCOPED_TRACE(i);
        const ActorRecord& a = *actorRecords[i];
        EXPECT_EQ(a.frameStep, 2184);
        EXPECT_EQ(a.turnStep, 4096);
        EXPECT_EQ(a.idleStep, 6000);
        EXPECT_EQ(a.frameWidth, 95);
        EXPECT_EQ(a.frameHeight, 168);
        EXPECT_EQ(a.keepInWalkMap, 1);
        EXPECT_EQ(Bits(a.spareSpeed), 0x430A0000u);
        EXPECT_EQ(Bits(a.walkSpeed), 0x42DD5CACu);
        EXPECT_EQ(Bits(a.walkSpeedDivisor), 0x43190000u);
        EXPECT_EQ(Bits(a.hotX), 0x423E0000u);
        EXPECT_EQ(Bits(a.hotY), 0x431CB333u);
        EXPECT_EQ(a.x, 123.5f);
    }
    // The height factors of the player and the partner swap with the active character, while
    // colonyActor2 and the follower keep theirs either way.
    struct Case {
        int32_t active;
        uint32_t player, partner;
    } cases[] = {{0, 0x3F800000u, 0x3F63D70Au}, {1, 0x3F63D70Au, 0x3F800000u}};
    for (const Case& c : cases) {
        activeCharacter = c.active;
        SetActorWalkingDefaults();
        EXPECT_EQ(Bits(playerActor.heightFactor), c.player) << c.active;
        EXPECT_EQ(Bits(partnerActor.heightFactor), c.partner) << c.active;
        EXPECT_EQ(Bits(colonyActor2.heightFactor), 0x3F59999Au);
        EXPECT_EQ(Bits(followerActor.heightFactor), 0x3F800000u);
    }
}

TEST_F(ActorsTest, InitActorPlacesStandingAndKeepsThePlan) {
    ActorRecord& a = colonyActor2;
    // A record caught mid-walk: InitActor must leave it standing (state 1, frame 31) and clear the
    // turn, timing, zone and dissolve words, yet leave the waypoint plan alone.
    a.state = 2;
    a.frame = 45;
    a.targetFacing = 4;
    a.destFacing = 5;
    a.frameTime = 99;
    a.zone = 3;
    a.queuedWalk = 1;
    a.idleState = 1;
    a.dissolveMask = 0x74E20;
    a.stopRadius2 = 400;
    a.waypointX = 77;
    a.waypointCount = 2;
    nextScene = 312;
    InitActor(a, 200, 380, 7);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.frame, 31);
    EXPECT_EQ(a.scene, 312);
    EXPECT_EQ(a.x, 200.0f);
    EXPECT_EQ(a.y, 380.0f);
    EXPECT_EQ(a.depth, 380);
    EXPECT_EQ(a.facing, 7);
    EXPECT_EQ(a.targetFacing, -1);
    EXPECT_EQ(a.destFacing, -1);
    EXPECT_EQ(a.frameTime, 0);
    EXPECT_EQ(a.zone, 0);
    EXPECT_EQ(a.queuedWalk, 0);
    EXPECT_EQ(a.idleState, 0);
    EXPECT_EQ(a.dissolveMask, 0u);
    EXPECT_EQ(a.stopRadius2, 0);
    EXPECT_EQ(a.waypointX, 77);
    EXPECT_EQ(a.waypointCount, 2);
    // Facings -1, 12 and 100 all fall back to 0, while 7 above is kept.
    for (int32_t facing : {-1, 12, 100}) {
        InitActor(a, 1, 2, facing);
        EXPECT_EQ(a.facing, 0) << facing;
    }
}

TEST_F(ActorsTest, PlaceHideAndSpeed) {
    // PlacePlayer clears playerBusy and takes the record's scene from nextScene.
    playerBusy = 1;
    nextScene = 105;
    PlacePlayer(320, 400, 9);
    EXPECT_EQ(playerBusy, 0);
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(playerActor.scene, 105);

    playerActor.idleState = 1;
    HidePlayer();
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(playerActor.idleState, 0);
    EXPECT_EQ(playerActor.scene, 0);

    // The walk speed scales with the factor and the frame step shrinks in proportion: 1248 is the
    // default 2184 divided by 1.75.
    SetPlayerWalkSpeed(1.75f);
    EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
    EXPECT_EQ(playerActor.frameStep, 1248);
    SetPlayerWalkSpeed(0.0f);  // an endless frame time saturates
    EXPECT_EQ(playerActor.frameStep, INT32_MAX);
}

TEST_F(ActorsTest, BusyByStateAndTurn) {
    // State 0 is never busy, states 1 and 9 are busy only while a turn is pending (targetFacing
    // other than -1), and each other listed state is busy even with no turn.
    struct Case {
        int32_t state, targetFacing, busy;
    } cases[] = {
        {0, -1, 0}, {0, 4, 0},  {1, -1, 0}, {1, 0, 1},   {9, -1, 0}, {9, 11, 1},
        {2, -1, 1}, {3, -1, 1}, {4, -1, 1}, {12, -1, 1}, {5, -1, 1}, {11, -1, 1},
    };
    for (const Case& c : cases) {
        ActorRecord a{};
        a.state = c.state;
        a.targetFacing = c.targetFacing;
        EXPECT_EQ(IsActorBusy(a), c.busy) << c.state << " " << c.targetFacing;
    }
}

TEST_F(ActorsTest, KindOfTheCurrentRecord) {
    // Per index: WALKER, BLOOM, ship kind, follower; for activeCharacter 0 and 1,
    // and the ship kind again with the holomask worn.
    struct Case {
        int32_t walker[2], bloom[2], ship, shipMasked, follower;
    } cases[actorCount] = {
        {{1, 0}, {0, 1}, 0, 1, 0},  // player
        {{0, 0}, {0, 0}, 0, 0, 0},  // colonyActor1
        {{0, 0}, {0, 0}, 0, 0, 1},  // follower
        {{0, 1}, {1, 0}, 0, 0, 0},  // partner
        {{0, 0}, {1, 1}, 0, 0, 0},  // colonyActor2
        {{0, 0}, {0, 0}, 1, 1, 0},  // shipActor1
        {{0, 0}, {0, 0}, 1, 1, 0},  // shipActor2
    };
    for (int32_t i = 0; i < actorCount; i++) {
        SCOPED_TRACE(i);
        // The predicates read currentActorIndex instead of taking a record, so each row sets it
        // and then checks both active characters.
        currentActorIndex = i;
        for (int32_t active = 0; active < 2; active++) {
            activeCharacter = active;
            EXPECT_EQ(IsCurrentActorWalker(), cases[i].walker[active]) << active;
            EXPECT_EQ(IsCurrentActorBloom(), cases[i].bloom[active]) << active;
        }
        // Only the player's ship kind changes with the holomask; the two ship actors count as ship
        // kind either way.
        holomaskWorn = 0;
        EXPECT_EQ(IsCurrentActorShipKind(), cases[i].ship);
        holomaskWorn = 1;
        EXPECT_EQ(IsCurrentActorShipKind(), cases[i].shipMasked);
        EXPECT_EQ(IsCurrentActorFollower(), cases[i].follower);
    }
}

}  // namespace
