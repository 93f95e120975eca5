// Scenes 114, 115 and 117: the stone corridor with the alarm of the escape, the sphere hall
// with its sealed door and the way to the engraving chamber, and the passage after the
// broadcast where the aliens speak and then walk the hero out.
#include <gtest/gtest.h>

#include "engine/music.h"
#include "items/aliens_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

constexpr int32_t corridorDeathLine = 0x100104;

TEST(StoneCorridor, FromThePassageTheAlarmRuns) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0x190000}, {1, 0x190000 + 0x50000}};
    for (const auto& [easy, delay] : cases) {
        SCOPED_TRACE(easy);
        BaseRoomsGame game;
        easyModeChoice = 0;  // a new game's choice is already taken over into easyMode
        game.EnterScene(114, {{"easyMode", easy}}, 117);
        EXPECT_EQ(pendingGameOverLine, corridorDeathLine);
        EXPECT_NEAR(GameTimeDiff(gameOverTime, gameClock), delay, BaseRoomsGame::frameUnits);
        EXPECT_EQ(stoneCorridorAlarm, 1);
        EXPECT_EQ(stoneCorridorDoorFrame, 20);
        EXPECT_EQ(musicTheme, 98);
        EXPECT_EQ(playingMusic, static_cast<ResourceNumber>(alarmMusicPiece))
            << "the alarm switched to at once";

        // The fire five seconds later; the way down waits for it to end.
        game.RunUntil([] { return stoneCorridorFireFrame != 0; }, 200, "the fire");
        EXPECT_TRUE(game.Played(laserVolleySound));
        game.StandInZone(4, 8);
        walkAction = 4;
        game.RunFrames(1);
        EXPECT_EQ(nextScene, 114);
        game.RunUntil([] { return stoneCorridorFire == 0; }, 100, "the fire to end");
        game.RunFrames(1);
        EXPECT_EQ(currentScene, 113);
    }
}

TEST(StoneCorridor, DuringTheAlarmTheOpenDoorRefuses) {
    BaseRoomsGame game;
    game.EnterScene(114, {{"stoneCorridorAlarm", 1}}, 113);
    EXPECT_EQ(stoneCorridorDoorFrame, 20);
    EXPECT_EQ(musicTheme, 13);
    game.RunUntilIdle();
    game.ClickHotspot(2);
    EXPECT_EQ(currentLine, LineKeyOf(114, 2));
    game.RunFrames(60);
    EXPECT_EQ(stoneCorridorDoorFrame, 20) << "it never closes during the alarm";
    game.StandStill(1, 2);
    walkAction = 1;
    game.RunFrames(2);
    EXPECT_EQ(currentScene, 114);
}

TEST(StoneCorridor, TheDoorOpensBeforeTheHeroAndTheMusicFades) {
    BaseRoomsGame game;
    game.EnterScene(114, {}, 113);
    EXPECT_EQ(stoneCorridorDoorFrame, 1);
    game.RunUntilIdle();
    game.StandStill(3, 2);
    EXPECT_EQ(stoneCorridorDoorStep, 1);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_TRUE(game.Played(stoneDoorOpenSound));
    game.RunUntil([] { return stoneCorridorDoorFrame == 20; }, 100, "the door to open");
    game.StandStill(1, 2);
    walkAction = 1;
    game.RunFrames(2);
    EXPECT_EQ(currentScene, 115);
}

// Footsteps from the walk frames: 33 -> 35 passes the footfall 34.
TEST(StoneCorridor, Footsteps) {
    BaseRoomsGame game;
    game.EnterScene(113, {}, 114);
    game.RunUntilIdle();
    game.ClearRecords();
    sensorRoomLastPlayerFrame = 33;
    sensorRoomStepSound = 0;
    playerActor.frame = 35;
    playerActor.x = 260;
    playerActor.y = 448;
    playerActor.state = 1;
    game.RunFrames(1);
    const std::vector<RecordedSound> steps = game.SoundsOf(stoneStepSound);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].volume, 0);
    EXPECT_EQ(steps[0].pan, -1000);
    EXPECT_EQ(sensorRoomStepSound, 1);
}

TEST(SphereHall, TheDoorShutsBehindTheHeroAndZoneElevenLeads) {
    BaseRoomsGame game;
    game.EnterScene(115, {}, 114);
    const std::vector<RecordedSound> shut = game.SoundsOf(stoneDoorCloseSound);
    ASSERT_EQ(shut.size(), 1u);
    EXPECT_EQ(shut[0].pan, 10000);
    EXPECT_EQ(sphereHallDoorStep, -1);
    EXPECT_EQ(musicTheme, 15);
    EXPECT_EQ(playingMusic, static_cast<ResourceNumber>(hallMusicPiece));
    game.RunUntil([] { return sphereHallDoorStep == 0; }, 100, "the door to shut");
    EXPECT_EQ(sphereHallDoorFrame, 1);
    game.RunUntilIdle();
    EXPECT_EQ(currentScene, 115);
    game.StandStill(11, 6);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 116);
}

TEST(Passage, TheAliensSpeakThenTheHeroIsWalkedOut) {
    BaseRoomsGame game;
    ConversationDriver talk(game);
    game.EnterScene(117, {}, 5);
    EXPECT_EQ(broadcastSeen, 1);
    EXPECT_EQ(redFlashStep == 6 || redFlashStep == 5, true);
    EXPECT_EQ(conversation, aliensConversationId);
    ASSERT_GE(talk.ClickThrough(400), 0);
    for (int32_t topic : {20, 30, 40, 50}) {
        talk.Choose(topic);
        ASSERT_GE(talk.ClickThrough(400), 0) << topic;
    }
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{7010, 90}));
    talk.Choose(90);
    EXPECT_EQ(aliensTopicStep, 91);
    talk.Frame();
    ASSERT_EQ(aliensTopicStep, 2);
    ASSERT_EQ(conversation, aliensConversationId);
    const int32_t finished = gameClock;
    game.RunUntil([] { return playerActor.destX != 0; }, 200, "the walk out");
    EXPECT_NEAR(GameTimeDiff(passageLeaveTime, finished), 0x30000, 2 * BaseRoomsGame::frameUnits);
    EXPECT_GT(GameTimeDiff(gameClock, passageLeaveTime), 0);
    EXPECT_LE(GameTimeDiff(gameClock, passageLeaveTime), 2 * BaseRoomsGame::frameUnits);
    EXPECT_EQ(playerActor.destX, 503);
    EXPECT_EQ(playerActor.destY, 358);
    game.RunUntil([] { return currentScene != 117; }, 600, "the way to 114");
    EXPECT_EQ(currentScene, 114);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(pendingGameOverLine, corridorDeathLine);
}

TEST(Passage, WalkingPastTheMiddleEndsTheTalkOnly) {
    BaseRoomsGame game;
    game.EnterScene(117, {}, 5);
    game.RunFrames(2);
    ASSERT_EQ(conversation, aliensConversationId);
    ASSERT_EQ(aliensTopicStep, 11) << "the opening runs";
    playerActor.x = 400;
    game.RunFrames(1);
    EXPECT_EQ(conversation, 0);
    game.RunFrames(200);
    EXPECT_EQ(currentScene, 117);
}

}  // namespace
