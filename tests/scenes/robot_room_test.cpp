// Room 110 on generated data: the lever and the door, the alarm and its deadly door, the
// narrow escape, the seat at the console, the exits to room 111 and the lights on 5-5-5.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/robot_room.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_maze_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/quiet_run.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

// Packs room 110 into the bits from bit 22 up and the line number into the bits below, so Line(9)
// is 461373440 + 9 = 461373449; tests compare currentLine against this value to tell the room's
// own lines from others.
constexpr int32_t Line(int32_t n) {
    return (110 << 22) + n;
}

// The harness loads room 110 together with 153, 111, 109 and 209, the rooms the Arrivals cases
// expect as nextScene; format555 is set only by the amber-lights test.
HarnessOptions RoomOptions(bool format555 = false) {
    HarnessOptions o;
    o.scenes = {110, 153, 111, 109, 209};
    o.pixelFormat555 = format555;
    return o;
}

// Keeps the recorded plays of one sound in the order they happened, so size() counts plays and [0]
// is the first play, whose pan the lever test checks.
std::vector<RecordedSound> SoundsOf(const SceneHarness& game, ResourceNumber sound) {
    std::vector<RecordedSound> found;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == sound) found.push_back(s);
    return found;
}

// The hero stands where an arrival action's zone is and the action is pending.
void ArriveFor(SceneHarness& game, int32_t x, int32_t y, int32_t facing, int32_t action) {
    // Placing the hero and then setting walkAction makes it look as if a walk has just ended in
    // that action's zone; the single frame lets the scene handle the arrival before the caller
    // checks anything.
    PlacePlayer(x, y, facing);
    walkAction = action;
    game.RunFrames(1);
}

// A new game's room: the door closed, the lever up, the robot without the NECKLACE.
class RobotRoom : public ::testing::Test {
protected:
    SceneHarness game{RoomOptions()};
    void SetUp() override {
        // Enters from room 111 and lets the step-in finish, then clears the records so each test's
        // sound and display checks see only what happens after setup.
        game.EnterScene(110, {}, 111);
        game.RunFrames(30);  // the step in
        game.ClearRecords();
    }
    void Pull() {
        // 397,335 facing 2 with action 7 is the SWITCH hotspot's walk target; the wait fails with
        // the given message if the pull and lever steps have not both returned to 0 within 120
        // frames.
        ArriveFor(game, 397, 335, 2, 7);
        game.RunUntil([] { return robotRoomPullStep == 0 && robotRoomLeverStep == 0; }, 120,
                      "the pull and the lever to end");
    }
};

TEST_F(RobotRoom, TheWalkArea) {
    const float area[7] = {-161.319f, 41.144f, 126.96f, -64.968f, 124.803f, 46.768f, 50.092f};
    ExpectWalkArea(area, {298, 364, 350, 345, 419, 332, 476, 333, 574, 344});
}

TEST_F(RobotRoom, OnePullMovesTheLeverOnce) {
    // A first pull without the NECKLACE only moves the lever to frame 1: the door stays at frame 1
    // with no step and no door sound, but the pull sprite is still drawn with its alpha.
    Pull();
    EXPECT_EQ(robotRoomLeverFrame, 1);
    EXPECT_EQ(robotRoomDoorFrame, 1);
    EXPECT_EQ(robotRoomDoorStep, 0);
    EXPECT_EQ(SoundsOf(game, robotRoomLeverSound).size(), 1u);
    EXPECT_TRUE(SoundsOf(game, doorOpenSound).empty());
    EXPECT_NE(playerActor.state, 0) << "shown again";
    // Every display since ClearRecords is scanned, because the pull sprite shows only in the
    // frames of the pull and is gone by the time the wait ends.
    bool drawn = false;
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            drawn |= r.no == static_cast<ResourceNumber>(robotRoomPullSprite) &&
                     r.alphaNo == static_cast<ResourceNumber>(robotRoomPullAlpha);
    EXPECT_TRUE(drawn);

    robotWearsNecklace = 1;  // no alarm for this pull
    // Clearing again makes the size-1 checks below count only the second pull's sounds.
    game.ClearRecords();
    Pull();
    // With the NECKLACE, a second pull takes the lever to frame 11 and starts the door: one open
    // sound panned to 2000, and the door frame moves past 1.
    EXPECT_EQ(robotRoomLeverFrame, 11);
    EXPECT_EQ(SoundsOf(game, robotRoomLeverSound).size(), 1u);
    const auto opens = SoundsOf(game, doorOpenSound);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].pan, 2000);
    EXPECT_GT(robotRoomDoorFrame, 1);
}

TEST_F(RobotRoom, OpeningTheDoorWithoutTheNecklaceIsDeadly) {
    // Setting the step directly starts the door opening without a pull, so this test covers only
    // the door's own alarm logic.
    robotRoomDoorStep = 1;
    game.RunUntil([] { return robotRoomDoorFrame == 2; }, 10, "the door's first step");
    // Looks only at the latest display, for the alarm sprite at depth 4.
    auto overlay = [&] {
        for (const DLREC& r : game.displays.back().records)
            if (r.no == static_cast<ResourceNumber>(robotRoomAlarmSprite) && r.Z == 4) return true;
        return false;
    };
    EXPECT_TRUE(overlay());
    EXPECT_EQ(inputLocked, 1);
    // The door stops at frame 15. Because the wait ends on the same frame the line is set,
    // gameClock has not moved since, and gameOverTime should sit exactly 0x6000 ahead of it.
    game.RunUntil([] { return pendingGameOverLine != 0; }, 40, "the deadly door");
    EXPECT_EQ(pendingGameOverLine, 0x100103);
    EXPECT_EQ(robotRoomDoorFrame, 15);
    EXPECT_EQ(gameOverTime, GameTimeAdd(gameClock, 0x6000));
}

TEST_F(RobotRoom, WithTheNecklaceTheDoorIsSafe) {
    robotWearsNecklace = 1;
    robotRoomDoorStep = 1;
    // Frame 20 is the door fully open; with the NECKLACE, no display drawn on the way may contain
    // the alarm sprite, and input stays unlocked.
    game.RunUntil([] { return robotRoomDoorFrame == 20; }, 40, "the door to open");
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(inputLocked, 0);
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            EXPECT_NE(r.no, static_cast<ResourceNumber>(robotRoomAlarmSprite));
    // Left open, it closes by itself five seconds later.
    const int opened = game.frame;
    game.RunUntil([] { return robotRoomDoorStep == -1; }, 200, "the door to close by itself");
    // At 33 ms a frame, five seconds is 5 * 1000 / 33 = 151 frames, allowed to be off by 3.
    EXPECT_NEAR(game.frame - opened, 5 * 1000 / 33, 3);
}

// The alarm sound comes again 0x56666 after it played; the console lights toggle every
// 0x999A.
TEST_F(RobotRoom, TheAlarmAndTheConsoleLightsTimes) {
    // One 33 ms frame is 33 * 65536 / 1000, about 2163 clock units, so 2200 is a bound for one
    // frame's advance.
    constexpr int32_t frameUnits = 2200;
    // Putting both timers one unit in the past makes them fire on the next frame; after it, each
    // must be rescheduled no more than its period ahead and less than one frame short of it.
    alarmSoundTime = GameTimeAdd(gameClock, -1);
    robotRoomBlinkTimer = GameTimeAdd(gameClock, -1);
    const int32_t blink = robotRoomBlink;
    game.RunFrames(1);
    const int32_t alarmAhead = GameTimeDiff(alarmSoundTime, gameClock);
    EXPECT_GT(alarmAhead, 0x56666 - frameUnits);
    EXPECT_LE(alarmAhead, 0x56666);
    const int32_t blinkAhead = GameTimeDiff(robotRoomBlinkTimer, gameClock);
    EXPECT_GT(blinkAhead, 0x999A - frameUnits);
    EXPECT_LE(blinkAhead, 0x999A);
    EXPECT_NE(robotRoomBlink, blink);
}

TEST_F(RobotRoom, NarrowEscape) {
    // Re-entering from 109 and then setting the state by hand rebuilds the moment where the door
    // is closing (step -1, at frame 7) while a game over is pending and the alarm music plays.
    game.EnterScene(110, {}, 109);
    pendingGameOverLine = 0x100102;
    gameOverTime = GameTimeAdd(gameClock, 0x50000);
    robotRoomDoorFrame = 7;
    robotRoomDoorStep = -1;
    playingMusic = alarmMusicPiece;
    medleyPart = 3;
    previousMedleyPart = 2;
    soundServiceOff = 1;  // the service would take the fade request at once
    // Scene110 runs once, directly, so the checks below see the state right after that single
    // call.
    Scene110();
    soundServiceOff = 0;
    // The escape cancels the pending game over, drops the theme and asks for a 1000 ms fade. It
    // then says the narrow-escape line and sets the music to return 0x30000 later, which is three
    // seconds at 65536 units a second.
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(musicFadeMs.load(), 1000);
    EXPECT_EQ(currentLine, Line(narrowEscapeLine));
    EXPECT_NEAR(GameTimeDiff(robotRoomMusicTime, gameClock), 0x30000, 64);
    const int start = game.frame;
    game.RunUntil([] { return robotRoomMusicTime == 0; }, 120, "the music to come back");
    // Three seconds is 3 * 1000 / 33 = 90 frames, allowed to be off by 2.
    EXPECT_NEAR(game.frame - start, 3 * 1000 / 33, 2);
    EXPECT_EQ(musicTheme, 1);
    // When the music comes back, the medley history shifts: the old part 3 becomes previous, the
    // old previous 2 becomes earlier, and part 6 starts with 12 to 18 pieces left.
    EXPECT_EQ(medleyPart, 6);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(earlierMedleyPart, 2);
    EXPECT_GE(medleyPiecesLeft, 12);
    EXPECT_LE(medleyPiecesLeft, 18);
    EXPECT_EQ(queuedMusic.load(), 0u);
}

TEST_F(RobotRoom, ARingSeatsTheHeroAtTheConsole) {
    // Setting both the held item and the cursor shape stands for a ring held in hand; the console
    // arrival keeps it there with keepHeldItem until the console scene is requested.
    heldItem = cursorShape = itemRedRing;
    ArriveFor(game, 338, 341, 4, 9);
    EXPECT_EQ(keepHeldItem, 1);
    EXPECT_EQ(walkAction, 0);
    game.RunUntil([] { return nextScene == 153; }, 60, "the console scene");
    EXPECT_EQ(heldItem, itemRedRing);
    EXPECT_EQ(keepHeldItem, 0);
    // Records each change of the sit sprite's frame across all displays, so a frame held for
    // several displays appears only once; the sitting runs from frame 12 to frame 30.
    std::vector<int> frames;
    for (const RecordedDisplay& d : game.displays)
        for (const DLREC& r : d.records)
            if (r.no == static_cast<ResourceNumber>(robotRoomSitSprite) &&
                (frames.empty() || frames.back() != r.fr))
                frames.push_back(r.fr);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 12);
    EXPECT_EQ(frames.back(), 30);
}

TEST_F(RobotRoom, AnEmptyHandAtTheConsole) {
    ArriveFor(game, 338, 341, 4, 9);
    EXPECT_EQ(currentLine, Line(9));
    EXPECT_EQ(SoundsOf(game, consoleSound).size(), 1u);
    EXPECT_EQ(robotRoomSitStep, 0);
}

TEST_F(RobotRoom, ThingsOfRoom111AndTheWaysThere) {
    // Hotspot 1 belongs to room 111: clicking it starts the walk there (action 11) through entry 1
    // and carries the click along as hotspot 9.
    game.ClickHotspot(1);
    EXPECT_EQ(arrivalHotspot, 9);
    EXPECT_EQ(entryPoint, 1);
    EXPECT_EQ(walkAction, 11);
    // 449 and 450 are the two sides of the split: an exit click from x below 450 uses entry 1, and
    // from 450 on it uses entry 2.
    for (int32_t x : {449, 450}) {
        PlacePlayer(x, 360, 3);
        entryPoint = walkAction = 0;
        game.ClickHotspot(17);
        EXPECT_EQ(walkAction, 11) << x;
        EXPECT_EQ(entryPoint, x < 450 ? 1 : 2) << x;
    }
}

TEST_F(RobotRoom, TheHotspots) {
    const HotspotRow rows[] = {
        {3, "CIRCLE", nullptr, 0, 0, -1, 0, 3},  {5, "SWITCH", nullptr, 397, 335, 2, 7},
        {6, "DOOR", nullptr, 447, 332, 2, 3},    {8, "SCREEN", nullptr, 338, 341, 5, 0x109},
        {9, "CONSOLE", nullptr, 338, 341, 4, 9}, {16, "PIPES", nullptr, 305, 361, 5, 0, 16},
    };
    // Each row is checked with the hero at 400,360; the rows give label, cursor, walk target,
    // facing and action.
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 400, 360);
    // Things of room 111 seen through the opening: the walk there, the click carried along.
    const std::pair<int, int32_t> carried[] = {{1, 9}, {2, 14}, {10, 10}, {11, 2}, {19, 3}};
    const char* labels[] = {"BUMP", "COVER", "CONSOLE", "SCREEN", "GRATE"};
    for (size_t i = 0; i < std::size(carried); i++) {
        entryPoint = arrivalHotspot = 0;
        CheckHotspotRow(game, {carried[i].first, labels[i], nullptr, 290, 380, 9, 11}, 400, 360);
        EXPECT_EQ(entryPoint, 1) << labels[i];
        EXPECT_EQ(arrivalHotspot, carried[i].second) << labels[i];
    }
    // The burned grate is the way into the vents.
    ventGrateBurned = 1;
    arrivalHotspot = 0;
    CheckHotspotRow(game, {19, "VENTILATION GRATE", nullptr, 271, 361, 5, 12}, 400, 360);
    EXPECT_EQ(arrivalHotspot, 0);
    // The exits to 111, by where the hero stands.
    for (int zone : {17, 20}) {
        const int32_t* cursor = zone == 17 ? &cursorArrowDown : &cursorArrowLeft;
        // The same exit zone walks to 290,380 when the hero is at x 449 and to 603,395 when he is
        // at x 450, with entry 1 and entry 2 matching the split checked above.
        CheckHotspotRow(game, {zone, "", cursor, 290, 380, 9, 11}, 449, 360);
        EXPECT_EQ(entryPoint, 1);
        CheckHotspotRow(game, {zone, "", cursor, 603, 395, 8, 11}, 450, 360);
        EXPECT_EQ(entryPoint, 2);
    }
    // The open door leads up to 109; not while the ring lock's game over is pending.
    robotWearsNecklace = 1;
    // Frame 20 is the open door, and the ring-door close time is pushed far ahead so it cannot run
    // out during the check.
    robotRoomDoorFrame = 20;
    ringDoorCloseTime = GameTimeAdd(gameClock, 0x100000);
    CheckHotspotRow(game, {6, "", &cursorArrowUp, 449, 325, 2, 4}, 400, 360);
    pendingGameOverLine = 0x100102;
    gameOverTime = GameTimeAdd(gameClock, 0x100000);
    // While a game over is pending, the open door's row expects no cursor and no walk target.
    CheckHotspotRow(game, {6, "", nullptr, -1, -1}, 400, 360);
    pendingGameOverLine = 0;
}

TEST_F(RobotRoom, Arrivals) {
    struct Case {
        int32_t action;
        int32_t held;
        int32_t doorFrame;
        int32_t line;       // said, 0 none
        int32_t nextScene;  // requested, 110 none
    };
    const Case cases[] = {
        {3, 0, 1, 6, 110},
        {3, 0, 2, 0, 110},
        {4, 0, 20, 0, 109},
        {9, itemBlueRing, 1, 0, 110},
        {9, itemGun, 1, 0, 110},
        {11, 0, 1, 0, 111},
        {12, 0, 1, 0, 209},
        {0x109, 0, 1, 0, 153},
        {0x109, itemGun, 1, 101, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case re-enters with the NECKLACE on, so the door frames set below never trigger the
        // alarm.
        game.EnterScene(110, {{"robotWearsNecklace", 1}}, 111);
        game.RunFrames(30);
        robotRoomDoorFrame = c.doorFrame;
        ringDoorCloseTime = GameTimeAdd(gameClock, 0x100000);
        heldItem = cursorShape = c.held;
        currentLine = 0;
        int x = 0, y = 0;
        // The low byte of the action picks the layout point, so 0x109 uses point 9, the same place
        // as the console's action 9.
        ASSERT_TRUE(game.LayoutPoint(110, 1, c.action & 0xFF, &x, &y));
        ArriveFor(game, x, y, 2, c.action);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.line));
        EXPECT_EQ(nextScene, c.nextScene);
        // Only the blue ring starts the sitting; the gun at the console does not.
        EXPECT_EQ(robotRoomSitStep, c.held == itemBlueRing ? 1 : 0);
        // The fixture's game is reused across cases, so the hand and the sitting state are reset
        // before the next case.
        heldItem = cursorShape = 0;
        robotRoomSitStep = 0;
        keepHeldItem = 0;
    }
}

// The room's own lines show while current: the circle a projector, the table, the locked
// door, the ring slot, the red lights, the pipes, the narrow escape, the touch screen.
TEST_F(RobotRoom, TheOwnLinesShowWhileCurrent) {
    const std::pair<int32_t, const char*> lines[] = {
        {3, "projector"},   {4, "table"},        {6, "Locked"}, {9, "slot for a ring"},
        {12, "Red lights"}, {16, "ventilation"}, {55, "close"}, {101, "touch screen"},
    };
    // Each line must become current as soon as SayLine is called, and one frame later its text
    // must contain the given substring.
    for (const auto& [n, text] : lines) {
        currentLine = 0;
        SayLine(n);
        ASSERT_EQ(currentLine, Line(n));
        game.RunFrames(1);
        const std::vector<std::string>& texts = game.displays.back().texts;
        const std::string part = text;
        EXPECT_TRUE(std::any_of(
            texts.begin(), texts.end(),
            [&part](const std::string& t) { return t.find(part) != std::string::npos; }))
            << "line " << n;
    }
}

// Through the open door a pending game over takes effect at once.
TEST_F(RobotRoom, ThroughTheOpenDoorThePendingDeathTakesEffect) {
    robotRoomDoorFrame = 20;
    ringDoorCloseTime = GameTimeAdd(gameClock, 0x100000);
    pendingGameOverLine = 0x100102;
    gameOverTime = GameTimeAdd(gameClock, 0x100000);
    // 449,325 facing 2 with action 4 is the open door's walk target; arriving there makes the
    // pending line the real game-over line at once, and room 109 is still requested.
    ArriveFor(game, 449, 325, 2, 4);
    EXPECT_EQ(gameOverLine, 0x100102);
    EXPECT_EQ(nextScene, 109);
}

// The light blinks every half second: a step of 0x8000 toggles it.
TEST_F(RobotRoom, TheLightBlinksEveryHalfSecond) {
    std::vector<int32_t> toggles;
    int32_t last = robotRoomLight;
    for (int i = 0; i < 100; i++) {
        game.RunFrames(1);
        // Records the game clock at each toggle so the gaps between toggles can be measured below.
        if (robotRoomLight != last) toggles.push_back(gameClock);
        last = robotRoomLight;
        bool drawn = false;
        for (const DLREC& r : game.displays.back().records)
            drawn |= r.no == static_cast<ResourceNumber>(robotRoomLightSprite);
        // The light sprite must be drawn in exactly the frames where the light is on.
        EXPECT_EQ(drawn, robotRoomLight == 1);
    }
    // One hundred frames of 33 ms is 3.3 seconds, so a toggle every half second gives about six
    // toggles.
    ASSERT_GE(toggles.size(), 5u);
    for (size_t i = 1; i < toggles.size(); i++) {
        const int32_t gap = GameTimeDiff(toggles[i], toggles[i - 1]);
        // Measured per frame, a gap can miss 0x8000 by up to one frame of 2163 units, giving an
        // open range from 30605 to 34931.
        EXPECT_GT(gap, 0x8000 - 33 * 65536 / 1000 - 1) << i;
        EXPECT_LT(gap, 0x8000 + 33 * 65536 / 1000 + 1) << i;
    }
}

TEST_F(RobotRoom, Ambience) {
    CheckAmbientGroup(
        game, {&robotRoomSoundTime, static_cast<ResourceNumber>(robotRoomAmbienceSound), 3, -1000,
               -2000, 0xA0000, 0x7F000});
    CheckAmbientGroup(game, {&robotRoomSoundTime2, static_cast<ResourceNumber>(machineSound), 2,
                             -1000, 0, 0xF0000, 0x7F000});
}

TEST(RobotRoomEntrances, WhereTheHeroComesIn) {
    const EntranceRow rows[] = {
        {111, 1, 313, 360, 1, true, 1},   {111, 2, 589, 370, 3, true, 1},
        {109, 0, 450, 322, 8, true, 20},  {209, 0, 271, 361, 11, false, 1},
        {207, 0, 271, 361, 11, false, 1},
    };
    // A fresh harness is made for each entrance row. The words start the door opening from frame
    // 9, and the lambda checks every entry: hero shown, theme 1, walk speed 110.681.
    CheckEntrances([] { return SceneHarness{RoomOptions()}; }, 110,
                   {{"robotRoomDoorFrame", 9}, {"robotRoomDoorStep", 1}}, rows, &robotRoomDoorFrame,
                   [] {
                       EXPECT_NE(playerActor.state, 0);
                       EXPECT_EQ(musicTheme, 1);
                       EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f);
                   });
    SceneHarness game{RoomOptions()};
    // With a game over pending, entering from 109 leaves the music theme as it was, and the hero
    // walks 1.75 times faster, at 193.69175.
    pendingGameOverLine = 0x100102;
    gameOverTime = GameTimeAdd(gameClock, 0x100000);
    musicTheme = 98;
    game.EnterScene(110, {}, 109);
    EXPECT_EQ(musicTheme, 98) << "no theme 1 while a game over is pending";
    EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
    pendingGameOverLine = 0;
}

// The foreground's pieces stand before the hero by his row: frames 1 and 2 above row 376
// (396 from x 440), frame 3 above row 372.
TEST_F(RobotRoom, TheForeground) {
    struct Case {
        float x, y;
        bool first, third;
    };
    // The pairs of cases sit on either side of each boundary row: 375/376 at x 439, 395/396 from x
    // 440, and 371/372 for frame 3.
    const Case cases[] = {
        {439, 375, true, false},  {439, 376, false, false}, {440, 395, true, false},
        {440, 396, false, false}, {300, 371, true, true},   {300, 372, true, false},
    };
    for (const Case& c : cases) {
        playerActor.x = c.x;
        playerActor.y = c.y;
        game.RunFrames(1);
        std::vector<int> frames;
        for (const DLREC& r : game.displays.back().records)
            if (r.no == static_cast<ResourceNumber>(robotRoomForeground)) {
                // Every foreground piece is drawn at depth 481.
                EXPECT_EQ(r.Z, 481);
                frames.push_back(r.fr);
            }
        std::vector<int> expected;
        if (c.first) expected = {1, 2};
        if (c.third) expected.push_back(3);
        EXPECT_EQ(frames, expected) << c.x << "," << c.y;
    }
}

// The door at 5; the machine (its counter + 1), the lever, the light and the burned grate at
// 0; after the broadcast the machine's room at 9899 and 9900.
TEST_F(RobotRoom, EachSpriteAtItsDepth) {
    // The machine and light timers are pushed far ahead so neither one changes its frame during
    // the frame being checked.
    robotRoomDoorFrame = 1;
    robotRoomMachineFrame = 6;
    robotRoomMachineTimer = GameTimeAdd(gameClock, 0x100000);
    robotRoomLeverFrame = 11;
    robotRoomLight = 1;
    robotRoomLightTimer = GameTimeAdd(gameClock, 0x100000);
    ventGrateBurned = 1;
    game.RunFrames(1);
    // Each entry is scene, sprite, frame and depth; the machine's counter of 6 is drawn as frame
    // 7.
    ExpectDrawn(game,
                {{110, 1, 1, 5}, {110, 2, 7, 0}, {110, 3, 11, 0}, {110, 4, 1, 0}, {110, 7, 1, 0}});
    // After the broadcast, the machine's room is drawn at 9899 and 9900, and sprite 2 is no longer
    // drawn at all.
    broadcastSeen = 1;
    game.RunFrames(1);
    ExpectDrawn(game, {{110, 11, 1, 9899}, {110, 12, 7, 9900}});
    EXPECT_TRUE(game.Sprites(MakeResourceNumber(110, rtSprite, 2)).empty());
}

TEST(RobotRoomLights, AmberOnA555Display) {
    SceneHarness game(RoomOptions(true));
    game.EnterScene(110, {}, 111);
    bool amber = false;
    // Looks in the display of the entry frame for a pixel drawn in colour 0x7FAA.
    for (const DLREC& r : game.displays.back().records)
        amber |= r.op == opPixel && r.colour == 0x7FAA;
    EXPECT_TRUE(amber);
}

TEST(RobotRoomRuns, ThreeHundredFrames) {
    SceneHarness game(RoomOptions());
    // One harness enters four times, from 111, 109, 209 and 0, and runs 300 frames each time;
    // every run is labelled by where the hero came from.
    for (int32_t from : {111, 109, 209, 0}) {
        game.EnterScene(110, {}, from);
        game.RunFrames(300);
        ExpectQuietRun(game, std::to_string(from));
    }
}

}  // namespace
