// Scene 321, the tunnel door: the door that opens as the hero walks up to it and lets him
// through without a second click, the refused way down during the alarm, the noises.
#include <gtest/gtest.h>

#include "runtime/actors.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/tunnel_door_words.h"
#include "tests/scenes/colony_env.h"

namespace {

ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

struct Tunnel : ColonyGame {
    Tunnel() : ColonyGame({301, 315, 321}) {}
    bool ChangedTo(int32_t scene) const {
        for (const RecordedSceneChange& c : sceneChanges)
            if (c.from == 321 && c.to == scene) return true;
        return false;
    }
};

TEST(TunnelDoor, TheShutDoorOpensAndTheHeroWalksOnThroughIt) {
    Tunnel game;
    game.EnterScene(321, {{"ripperState", 32101}}, 301);
    EXPECT_EQ(playerActor.x, 259);
    EXPECT_EQ(playerActor.y, 424);
    EXPECT_EQ(colonyActor1.x, 359);
    EXPECT_EQ(colonyActor1.y, 421);
    // The hero opens the door himself, not led.
    ripperState = 0;
    scriptedWalk = sequenceActive = 0;
    const auto ambience = game.SoundsOf(Res(tunnelAmbienceSound));
    ASSERT_EQ(ambience.size(), 1u);
    EXPECT_EQ(ambience[0].loop, soundLooped);
    game.RunFrames(2);
    EXPECT_EQ(tunnelRoomDoorFrame, 1);  // entered from 301: shut
    game.ClickWhenIdle(1);
    EXPECT_EQ(walkAction, 3);
    game.RunUntil([] { return tunnelRoomDoorFrame == 16; }, 600, "the door open");
    EXPECT_EQ(playerActor.zone, 3);
    game.RunUntil([&] { return game.ChangedTo(315); }, 300, "the way through to 315");
    // The ambience faded, not cut: a play call that keeps the volume, under a target of -3000.
    const auto fade = game.SoundsOf(Res(tunnelAmbienceSound));
    ASSERT_EQ(fade.size(), 2u);
    EXPECT_EQ(fade[1].volume, soundUnchanged);
    EXPECT_EQ(fade[1].volumeTarget, -3000);
    EXPECT_EQ(fade[1].loop, soundOnce);
    EXPECT_TRUE(game.fatalErrors.empty());  // the door's sounds exist
}

// The RIPPER's tours lead the hero up from 301 at 32101 (the first tour) and 32111 (back from
// the chambers): both stand where the stair comes up, and his figure in the doorway opens the
// door for them; any other step lets the hero step in alone.
TEST(TunnelDoor, TheRippersToursComeUpTheStairTogether) {
    struct Case {
        int32_t ripper;
        bool led;
    };
    for (const Case c : {Case{32101, true}, Case{32111, true}, Case{0, false}}) {
        SCOPED_TRACE(c.ripper);
        Tunnel game;
        InitActor(colonyActor1, 0, 0, 0);
        colonyActor1.state = 0;
        game.EnterScene(321, {{"ripperState", c.ripper}}, 301);
        if (!c.led) {
            EXPECT_EQ(playerActor.x, 337);
            EXPECT_EQ(playerActor.y, 423);
            EXPECT_EQ(colonyActor1.state, 0);
            continue;
        }
        EXPECT_EQ(playerActor.x, 259);
        EXPECT_EQ(playerActor.y, 424);
        EXPECT_EQ(playerActor.facing, 2);
        EXPECT_EQ(colonyActor1.x, 359);
        EXPECT_EQ(colonyActor1.y, 421);
        EXPECT_EQ(colonyActor1.facing, 3);
        EXPECT_EQ(colonyActor1.scene, 321);
        game.RunFrames(2);
        EXPECT_EQ(tunnelRoomDoorFrame, 1);
        // His step's walk to the doorway (his own walk block stands in the test's hands).
        game.RunUntil([] { return WalkActorUntilArrived(colonyActor1, 295, 302, 3) == 1; }, 600,
                      "the RIPPER at the door");
        EXPECT_EQ(colonyActor1.zone, 3);
        game.RunUntil([] { return tunnelRoomDoorFrame == 16; }, 100, "the door open for him");
        EXPECT_NE(playerActor.zone, 1);
        EXPECT_NE(playerActor.zone, 3);
        game.RunFrames(3 * 1000 / 33);  // he stands in it: it stays open
        EXPECT_EQ(tunnelRoomDoorFrame, 16);
        EXPECT_TRUE(game.fatalErrors.empty());
    }
}

TEST(TunnelDoor, EnteredFromThePlazaTheDoorStandsOpenThenCloses) {
    Tunnel game;
    game.EnterScene(321, {}, 315);
    game.RunFrames(1);
    EXPECT_EQ(tunnelRoomDoorFrame, 16);
    game.StandInZone(5, 3);
    const int32_t start = gameClock;
    game.RunUntil([] { return tunnelRoomDoorFrame < 16; }, 100, "the door closing");
    EXPECT_GE(GameTimeDiff(gameClock, start), 0x10000 - 0x1000);
    game.RunUntil([] { return tunnelRoomDoorFrame == 1 && tunnelRoomDoorMotion == 0; }, 100,
                  "the door shut");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(TunnelDoor, TheAlarmRefusesTheWayDown) {
    Tunnel game;
    game.EnterScene(321, {{"colonyAlarm", 1}}, 315);
    game.RunUntilIdle();
    game.ClickHotspot(2);
    EXPECT_EQ(currentLine, LineKeyOf(321, 21));
    EXPECT_EQ(walkAction, 0);
    game.Word("colonyAlarm") = 0;
    game.RunUntil([] { return currentLine == 0; }, 400, "the line's end");
    game.ClickWhenIdle(2);
    EXPECT_EQ(walkAction, 5);
    game.RunUntil([&] { return game.ChangedTo(301); }, 600, "the way down");
}

TEST(TunnelDoor, NoisesComeFromEitherSideFiveToFifteenSecondsApart) {
    Tunnel game;
    game.EnterScene(321, {}, 315);
    game.RunFrames(60 * 1000 / 33);  // a minute
    std::vector<RecordedSound> noises = game.SoundsIn(Res(tunnelNoiseSound), 15);
    ASSERT_GE(noises.size(), 4u);
    for (const RecordedSound& s : noises) {
        EXPECT_EQ(s.volume, -1000);
        EXPECT_TRUE(s.pan == 10000 || s.pan == -10000) << s.pan;
    }
    for (size_t i = 1; i < noises.size(); i++) {
        const int gap = noises[i].frame - noises[i - 1].frame;
        EXPECT_GE(gap, 5000 / 33 - 1);
        EXPECT_LE(gap, 15000 / 33 + 2);
    }
}

}  // namespace
