// Scenes 114, 115 and 117: the stone corridor with the alarm of the escape, the sphere hall
// with its sealed door and the way to the engraving chamber, and the passage after the
// broadcast where the aliens speak and then walk the hero out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/music.h"
#include "items/aliens_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

// The game-over line checked in two ways into the corridor: arriving straight from 117 sets it
// pending at once, and the aliens' walk-out from the passage ends in 114 with the same line
// pending.
constexpr int32_t corridorDeathLine = 0x100104;
// The stone door's sounds: 114.8.1 as it opens, 114.8.2 as it shuts.
constexpr ResourceNumber stoneDoorOpens = MakeResourceNumber(114, rtSound, 1);
constexpr ResourceNumber stoneDoorShuts = MakeResourceNumber(114, rtSound, 2);

TEST(StoneCorridor, FromThePassageTheAlarmRuns) {
    // Pairs of easyMode and the expected gap from the clock to gameOverTime, in clock units of
    // 65536 a second: 0x190000 is 25 s, and easy mode adds 0x50000, five more seconds.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0x190000}, {1, 0x190000 + 0x50000}};
    for (const auto& [easy, delay] : cases) {
        SCOPED_TRACE(easy);
        BaseRoomsGame game;
        easyModeChoice = 0;  // a new game's choice is already taken over into easyMode
        // The scene values set easyMode directly. Scene 117 as the scene left is what starts the
        // alarm here, since entry from 113 below leaves pendingGameOverLine at 0.
        game.EnterScene(114, {{"easyMode", easy}}, 117);
        EXPECT_EQ(pendingGameOverLine, corridorDeathLine);
        // One frame of slack, since the clock moves in whole frames of frameUnits.
        EXPECT_NEAR(GameTimeDiff(gameOverTime, gameClock), delay, BaseRoomsGame::frameUnits);
        EXPECT_EQ(stoneCorridorAlarm, 1);
        EXPECT_EQ(stoneCorridorDoorFrame, 20);
        EXPECT_EQ(musicTheme, 98);
        EXPECT_EQ(playingMusic, static_cast<ResourceNumber>(alarmMusicPiece))
            << "the alarm switched to at once";

        // The fire five seconds later; the way down waits for it to end.
        game.RunUntil([] { return stoneCorridorFireFrame != 0; }, 200, "the fire");
        EXPECT_TRUE(game.Played(laserVolleySound));
        // Stepping into walk zone 4 while the fire still runs only records the change in
        // nextScene. The scene stays 114 until stoneCorridorFire falls back to 0.
        game.StandInZone(4, 8);
        walkAction = 4;
        game.RunFrames(1);
        EXPECT_EQ(nextScene, 114);
        game.RunUntil([] { return stoneCorridorFire == 0; }, 100, "the fire to end");
        // One more frame after the fire ends lets the recorded change to 113 take place.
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

// Without the alarm the door starts shut at frame 1. Standing in zone 3 sets its step to 1, drops
// the music theme to 0 and plays the opening sound once. Zone 1 leads to 115 only after the door
// has reached frame 20.
TEST(StoneCorridor, TheDoorOpensBeforeTheHeroAndTheMusicFades) {
    BaseRoomsGame game;
    game.EnterScene(114, {}, 113);
    EXPECT_EQ(stoneCorridorDoorFrame, 1);
    game.RunUntilIdle();
    game.StandStill(3, 2);
    EXPECT_EQ(stoneCorridorDoorStep, 1);
    EXPECT_EQ(musicTheme, 0);
    ExpectPlayedOnce(game, stoneDoorOpens, 0, 0);
    game.RunUntil([] { return stoneCorridorDoorFrame == 20; }, 100, "the door to open");
    game.StandStill(1, 2);
    walkAction = 1;
    game.RunFrames(2);
    EXPECT_EQ(currentScene, 115);
}

// The corridor door steps every 0x11EB: from frame 2 to 20 in 18 steps.
TEST(StoneCorridor, TheDoorStepsEvery0x11EB) {
    BaseRoomsGame game;
    game.EnterScene(114, {}, 113);
    game.RunUntilIdle();
    game.StandStill(3, 2);
    // Timing starts at frame 2 rather than at the first click, so the span measured to frame 20
    // covers exactly 18 steps: 18 * 0x11EB clock units, within one frame.
    game.RunUntil([] { return stoneCorridorDoorFrame >= 2; }, 5, "the door's first step");
    EXPECT_EQ(stoneCorridorDoorFrame, 2);
    const int32_t start = gameClock;
    game.RunUntil([] { return stoneCorridorDoorFrame == 20; }, 100, "the door to open");
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 18 * 0x11EB, BaseRoomsGame::frameUnits);
}

// Footsteps from the walk frames: 33 -> 35 passes the footfall 34.
TEST(StoneCorridor, Footsteps) {
    // Scene 113 keeps its own last-frame and step-sound values. A jump of the hero's frame from 33
    // to 35 in one frame crosses the footfall, plays one stone step at volume 0 and pan -1000 for
    // x 260, and moves the step index from 0 to 1.
    BaseRoomsGame game;
    game.EnterScene(113, {}, 114);
    game.RunUntilIdle();
    game.ClearRecords();
    // The previous frame is set by hand so that a single frame shows the jump from 33 to 35.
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

// The corridor door's frame and step go into a save: a load brings back the values saved
// (frame 20 open, step -1 closing), not those of the moment.
TEST(StoneCorridor, TheDoorIsKeptInASave) {
    // Entered at 115, away from the corridor. The values written after the save differ from the
    // saved ones, so a load that restored nothing would leave frame 1 and step 0.
    BaseRoomsGame game;
    game.EnterScene(115, {}, 114);
    game.RunUntilIdle();
    stoneCorridorDoorFrame = 20;
    stoneCorridorDoorStep = -1;
    SaveToSlot(6);
    stoneCorridorDoorFrame = 1;
    stoneCorridorDoorStep = 0;
    LoadFromSlot(6);
    EXPECT_EQ(stoneCorridorDoorFrame, 20);
    EXPECT_EQ(stoneCorridorDoorStep, -1);
}

// Entry from 114 plays the shut sound once at pan 10000 and sets the door closing with step -1,
// under theme 15 and the hall music. Once the step reaches 0 the door rests at frame 1. The scene
// stays 115 until the hero stands in zone 11, which leads to 116 within one frame.
TEST(SphereHall, TheDoorShutsBehindTheHeroAndZoneElevenLeads) {
    BaseRoomsGame game;
    game.EnterScene(115, {}, 114);
    const std::vector<RecordedSound> shut = game.SoundsOf(stoneDoorShuts);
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

// From the broadcast (scene 5) the passage opens the aliens' conversation. After topics 20 to 50,
// only 7010 and 90 remain on the menu. Choosing 90 sets the step to 91, and the next frame sets it
// to 2. The hero is then sent to (503, 358) about 0x30000 clock units (3 s) later, and the walk
// ends in 114 with the conversation closed.
TEST(Passage, TheAliensSpeakThenTheHeroIsWalkedOut) {
    BaseRoomsGame game;
    ConversationDriver talk(game);
    game.EnterScene(117, {}, 5);
    EXPECT_EQ(broadcastSeen, 1);
    EXPECT_EQ(redFlashStep == 6 || redFlashStep == 5, true);
    EXPECT_EQ(conversation, aliensConversationId);
    // A negative result from ClickThrough stops the test here, before the topic choices run on a
    // stalled conversation.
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
    // The clock of the frame in which the step became 2. passageLeaveTime must lie 0x30000 after
    // it, within two frames.
    const int32_t finished = gameClock;
    game.RunUntil([] { return playerActor.destX != 0; }, 200, "the walk out");
    EXPECT_NEAR(GameTimeDiff(passageLeaveTime, finished), 0x30000, 2 * BaseRoomsGame::frameUnits);
    // The walk starts in a frame after passageLeaveTime, no more than two frames after it.
    EXPECT_GT(GameTimeDiff(gameClock, passageLeaveTime), 0);
    EXPECT_LE(GameTimeDiff(gameClock, passageLeaveTime), 2 * BaseRoomsGame::frameUnits);
    EXPECT_EQ(playerActor.destX, 503);
    EXPECT_EQ(playerActor.destY, 358);
    game.RunUntil([] { return currentScene != 117; }, 600, "the way to 114");
    EXPECT_EQ(currentScene, 114);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(pendingGameOverLine, corridorDeathLine);
}

// With x set to 400 during the opening, while the step is still 11, the next frame ends the
// conversation. The hero is not walked out, though: 200 frames later the scene is still 117.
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

// The talk ends once the hero's x is above 360, not at 360.
TEST(Passage, TheTalkEndsAboveX360) {
    // At x 360 the conversation stays open and at 361 it closes, so the test is a strict
    // greater-than.
    for (const float x : {360.0f, 361.0f}) {
        BaseRoomsGame game;
        game.EnterScene(117, {}, 5);
        game.RunFrames(2);
        ASSERT_EQ(conversation, aliensConversationId);
        playerActor.x = x;
        game.RunFrames(1);
        EXPECT_EQ(conversation == 0, x > 360.0f) << x;
    }
}

// Each row is checked by CheckHotspotRow from the point (300, 400): the door, the down arrow of
// hotspot 3 and the wall with no walk target. Read from a point inside walk zone 4, hotspot 3
// still shows the down arrow, and the hero's target facing is 8. With the door open, hotspot 2
// read from zone 3 becomes an up arrow towards (392, 299).
TEST(StoneCorridor, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(114, {}, 113);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {2, "DOOR", nullptr, 378, 312, 3, 3},
        {3, "", &cursorArrowDown, 220, 462, 8, 4},
        {4, "STONE WALL", nullptr, 0, 0, -1, 0, 4},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 400);
    int x = 0, y = 0;
    game.WalkZonePoint(4, &x, &y);
    CheckHotspotRow(game, {3, "", &cursorArrowDown, 0, 0, -1, 4}, x, y);
    EXPECT_EQ(playerActor.targetFacing, 8);
    // Standing in zone 3 keeps the door open: the way up.
    stoneCorridorDoorFrame = 20;
    game.WalkZonePoint(3, &x, &y);
    CheckHotspotRow(game, {2, "", &cursorArrowUp, 392, 299, 2, 1}, x, y);
}

// Coming from 113 clears any fire left in the scene values, leaves the door shut under theme 13
// and sets no game-over. Coming from 117 steps the hero in at (392, 299) facing 8. It also clears
// the scripted walk and input lock, puts the held item back, and sets the walk speed to 1.75 times
// 110.681.
TEST(StoneCorridor, WhereTheHeroComesIn) {
    {
        BaseRoomsGame game;
        game.EnterScene(114, {{"stoneCorridorFire", 1}, {"stoneCorridorFireFrame", 5}}, 113);
        ExpectSteppedIn(220, 462, 2);
        EXPECT_EQ(stoneCorridorFire, 0);
        EXPECT_EQ(stoneCorridorFireFrame, 0);
        EXPECT_EQ(stoneCorridorDoorFrame, 1);
        EXPECT_EQ(musicTheme, 13);
        EXPECT_EQ(pendingGameOverLine, 0);
    }
    {
        BaseRoomsGame game;
        // The flags the passage's walk-out leaves set, and the red ring in hand, so that entry
        // from 117 can be seen to clear them.
        scriptedWalk = sequenceActive = inputLocked = 1;
        FirstChapterGame::Hold(itemRedRing);
        game.EnterScene(114, {}, 117);
        ExpectSteppedIn(392, 299, 8);
        EXPECT_EQ(scriptedWalk, 0);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(heldItem, 0) << "the held item goes back";
        EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
    }
}

// The first volley comes five seconds after the hero arrives from 117; each odd frame of it
// fires the next of the six laser sounds, at -1000.
TEST(StoneCorridor, TheVolley) {
    // The first fire frame must come 0x50000 clock units after arrival, within a frame either
    // side. After the volley ends, the recorded sounds in the range laserVolleySound to
    // laserVolleySound + 5 must appear in the order 0 to 5, and the fire frame must be back at 0.
    BaseRoomsGame game;
    game.EnterScene(114, {}, 117);
    const int32_t arrived = gameClock;
    game.RunUntil([] { return stoneCorridorFireFrame != 0; }, 200, "the fire");
    EXPECT_GT(GameTimeDiff(gameClock, arrived), 0x50000 - BaseRoomsGame::frameUnits);
    EXPECT_LE(GameTimeDiff(gameClock, arrived), 0x50000 + BaseRoomsGame::frameUnits);
    game.RunUntil([] { return stoneCorridorFire == 0; }, 100, "the end");
    std::vector<int32_t> fired;
    for (const RecordedSound& r : game.sounds)
        if (r.sound >= static_cast<ResourceNumber>(laserVolleySound) &&
            r.sound <= static_cast<ResourceNumber>(laserVolleySound) + 5) {
            EXPECT_EQ(r.volume, -1000);
            // Repeated records of one sound in a row count once, so the list gives the order of
            // distinct volley sounds, whatever the number of frames each one lasts.
            if (fired.empty() || fired.back() != static_cast<int32_t>(r.sound - laserVolleySound))
                fired.push_back(static_cast<int32_t>(r.sound - laserVolleySound));
        }
    EXPECT_EQ(fired, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(stoneCorridorFireFrame, 0);
}

// Footsteps in the corridor: the volume falls by 1515 over the 150 rows above y 445.
TEST(StoneCorridor, FootstepsFadeUpTheCorridor) {
    struct Case {
        float x, y;
        int32_t volume, pan;
    };
    // Volume by y: 295 is the full 150 rows above 445, giving -1515, while 460 and 445 give 0. Pan
    // by x: 200, 260 and 380 give -2000, -1000 and 1000, that is 1000 for each 60 pixels.
    const Case cases[] = {{380, 295, -1515, 1000}, {260, 460, 0, -1000}, {200, 445, 0, -2000}};
    for (const Case& c : cases) {
        BaseRoomsGame game;
        game.EnterScene(114, {}, 113);
        game.RunUntilIdle();
        game.ClearRecords();
        // The frame goes from 48 to 50 in one frame, crossing a footfall. Step index 2 plays
        // stoneStepSound + 2, and the index then returns to 0.
        stoneCorridorLastPlayerFrame = 48;
        stoneCorridorStepSound = 2;
        playerActor.frame = 50;
        playerActor.x = c.x;
        playerActor.y = c.y;
        game.RunFrames(1);
        const std::vector<RecordedSound> steps = game.SoundsOf(stoneStepSound + 2);
        ASSERT_EQ(steps.size(), 1u) << c.y;
        EXPECT_EQ(steps[0].volume, c.volume) << c.y;
        EXPECT_EQ(steps[0].pan, c.pan) << c.x;
        EXPECT_EQ(stoneCorridorStepSound, 0);
    }
}

TEST(SphereHall, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(115, {{"stonePlateState", 1}}, 116);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {5, "DOOR", nullptr, 485, 363, 1, 3},
        {6, "WALL RING", nullptr, 0, 0, -1, 0, 6},
        {7, "PLATE", nullptr, 250, 406, 6, 0, 7},
        {8, "", nullptr, -1, -1},
        {9, "FLOATING SPHERE", nullptr, 0, 0, -1, 0, 9},
        {10, "CIRCLE", nullptr, 250, 406, 6, 0},
        {11, "ROCKS", nullptr, 0, 0},
        {12, "", nullptr, -1, -1},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 400, 400);
    stonePlateState = 2;
    CheckHotspotRow(game, {7, "PLATE", nullptr, 250, 406, 6, 0, 7}, 400, 400);
    stonePlateState = 3;
    CheckHotspotRow(game, {7, "", nullptr, -1, -1}, 400, 400);
    CheckHotspotRow(game, {12, "PLATE", nullptr, 250, 406, 6, 0, 7}, 400, 400);
    stonePlateState = 0;
    CheckHotspotRow(game, {12, "", nullptr, -1, -1}, 400, 400);
    // The sealed door.
    game.Arrive(3, 1);
    EXPECT_EQ(currentLine, LineKeyOf(115, 3));
    EXPECT_EQ(walkAction, 0);
}

// Entry from 116 with the door half-open in the scene values snaps it to frame 1 with step 0.
// Unlike entry from 114, it plays no shut sound.
TEST(SphereHall, FromTheChamber) {
    BaseRoomsGame game;
    game.EnterScene(115, {{"sphereHallDoorFrame", 9}, {"sphereHallDoorStep", 1}}, 116);
    ExpectSteppedIn(301, 405, 1);
    EXPECT_EQ(sphereHallDoorFrame, 1);
    EXPECT_EQ(sphereHallDoorStep, 0);
    EXPECT_FALSE(game.Played(stoneDoorShuts));
}

// Entry from scene 5 places the hero at (163, 421) facing 6, turns dragging back on, starts the
// scripted walk at 1.75 times speed, and plays the hall music under theme 15.
TEST(Passage, FromTheBroadcast) {
    BaseRoomsGame game;
    dragDisabled = 1;
    game.EnterScene(117, {}, 5);
    EXPECT_EQ(playerActor.x, 163.0f);
    EXPECT_EQ(playerActor.y, 421.0f);
    EXPECT_EQ(playerActor.targetFacing == 6 || playerActor.facing == 6, true);
    EXPECT_EQ(dragDisabled, 0);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
    EXPECT_EQ(musicTheme, 15);
    EXPECT_EQ(playingMusic, static_cast<ResourceNumber>(hallMusicPiece));
}

// The sphere runs frames 1 to 15 and round again, ten a second; frame 1 lies beneath.
TEST(SphereHall, TheSphereCycles) {
    // Over 120 frames each new sphere frame must follow the last by one, with 15 wrapping to 1.
    // Frame 1 is drawn each frame at depth 0, and the current frame above 1 is drawn over it at
    // depth 1.
    BaseRoomsGame game;
    game.EnterScene(115, {}, 116);
    std::vector<int32_t> seen;
    const int32_t start = gameClock;
    for (int i = 0; i < 120; i++) {
        game.RunFrames(1);
        if (seen.empty() || seen.back() != sphereFrame) seen.push_back(sphereFrame);
        const std::vector<DLREC> drawn = game.SpritesDrawn(floatingSphereSprite);
        ASSERT_EQ(drawn.size(), sphereFrame > 1 ? 2u : 1u);
        EXPECT_EQ(drawn[0].fr, 1);
        EXPECT_EQ(drawn[0].Z, 0);
        if (sphereFrame > 1) {
            EXPECT_EQ(drawn[1].fr, sphereFrame);
            EXPECT_EQ(drawn[1].Z, 1);
        }
    }
    for (size_t i = 1; i < seen.size(); i++)
        EXPECT_EQ(seen[i], seen[i - 1] == 15 ? 1 : seen[i - 1] + 1) << i;
    EXPECT_NE(std::find(seen.begin(), seen.end(), 15), seen.end());
    // Ten steps a second.
    const double seconds = GameTimeDiff(gameClock, start) / 65536.0;
    // 0x199A is a tenth of 65536, so seconds * 65536 / 0x199A is the count of steps expected,
    // within two.
    EXPECT_NEAR(static_cast<double>(seen.size()), seconds * 65536 / 0x199A, 2.0);
}

// Each glow swells to 10 at a step of 0x129E, rests a second, and fades back.
TEST(Passage, TheGlows) {
    // The glow shows frame 1 on entry and reaches 10 after nine steps of 0x129E. Its step then
    // turns to -1, and it holds for 0x10000 (one second) before falling to 9, the frame then drawn
    // for its sprite.
    BaseRoomsGame game;
    game.EnterScene(117, {}, 5);
    EXPECT_EQ(passageGlowFrame, 1) << "the first step at once";
    const int32_t one = gameClock;
    game.RunUntil([] { return passageGlowFrame == 10; }, 100, "the glow at its height");
    const int32_t rising = GameTimeDiff(gameClock, one);
    EXPECT_GT(rising, 9 * 0x129E - BaseRoomsGame::frameUnits);
    EXPECT_LE(rising, 9 * 0x129E + BaseRoomsGame::frameUnits);
    EXPECT_EQ(passageGlowStep, -1);
    const int32_t top = gameClock;
    game.RunUntil([] { return passageGlowFrame == 9; }, 100, "the glow to fade");
    EXPECT_GT(GameTimeDiff(gameClock, top), 0x10000 - BaseRoomsGame::frameUnits);
    EXPECT_LE(GameTimeDiff(gameClock, top), 0x10000 + BaseRoomsGame::frameUnits);
    const std::vector<DLREC> first = game.SpritesDrawn(passageGlowSprite);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].fr, 9);
    // The second starts at 10 and turns at once.
    EXPECT_LT(passageGlow2Frame, 10);
}

// 114's door at 10 and its fire at 0; 115's door and the plate (its state's frame) at 0; 117's
// glows and the open door (frame 20) at 0.
TEST(StoneRooms, EachSpriteAtItsDepth) {
    {
        BaseRoomsGame game;
        game.EnterScene(114, {}, 117);
        stoneCorridorFireFrame = 3;
        // The fire timer is set 0x100000 ahead so that the hand-set fire frame 3 does not step
        // before it is drawn.
        stoneCorridorFireTimer = GameTimeAdd(gameClock, 0x100000);
        game.RunFrames(1);
        // The rows are scene, sprite, frame and depth: the open door (frame 20, left open by entry
        // from 117) at depth 10 and the fire at depth 0.
        ExpectDrawn(game, {{114, 1, 20, 10}, {114, 2, 3, 0}});
    }
    {
        BaseRoomsGame game;
        game.EnterScene(115, {{"stonePlateState", 2}}, 114);
        ExpectSteppedIn(509, 357, 7);
        game.RunFrames(1);
        // Plate state 2 draws sprite 2 at frame 2, and the door at whatever frame it has reached.
        ExpectDrawn(game, {{115, 1, sphereHallDoorFrame, 0}, {115, 2, 2, 0}});
    }
    BaseRoomsGame game;
    game.EnterScene(117, {}, 5);
    game.RunFrames(1);
    // The passage draws both glows, and also scene 115's door sprite at frame 20, open.
    ExpectDrawn(game,
                {{117, 1, passageGlowFrame, 0}, {117, 2, passageGlow2Frame, 0}, {115, 1, 20, 0}});
}

// Walk zone 1 leads to 115 and zone 4 to 113.
TEST(StoneCorridor, TheWaysOut) {
    BaseRoomsGame game;
    game.EnterScene(114, {}, 113);
    game.RunUntilIdle();
    ExpectWaysOut(game, {{1, 115}, {4, 113}});
}

}  // namespace
