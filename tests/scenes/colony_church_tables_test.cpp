// The hub, control room, church and chambers scenes value by value: each room's walk area,
// its hotspots row by row, where its arrivals lead, and its sounds with their volumes and pans.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/positional_sound.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/control_room_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/walk_area_rows.h"

namespace {

// Builds the sound number group.8.index, the form the comments write sounds in: Sound(301, 10) is
// 301.8.10.
ResourceNumber Sound(int32_t group, int32_t index) {
    return StoryResourceNumber(group, 8, index);
}

// The scene list every ColonyGame in this file is built from, so each test runs with the same hub
// rooms loaded.
std::vector<int32_t> HubRooms() {
    return {301, 302, 311, 312, 313, 314, 321, 350, 351};
}

// One walk-area check: the scene, the scene it is entered from, the seven floats handed to
// ExpectWalkArea, and the waypoints as flat x, y pairs. 301's fourteen values are seven waypoints;
// 302's six are three.
struct WalkAreaCase {
    int32_t scene, from;
    float area[7];
    std::initializer_list<uint16_t> points;
};

// Each call builds a fresh game, so no word set by an earlier check can change the area read here.
void CheckWalkArea(const WalkAreaCase& c) {
    SCOPED_TRACE(c.scene);
    ColonyGame game(HubRooms());
    game.EnterScene(c.scene, {}, c.from);
    ExpectWalkArea(c.area, c.points);
}

// ---- 301.

TEST(CavernHub, TheWalkAreaAndItsSevenWaypoints) {
    // Entered from 321. The fourteen values pair up into the seven waypoints the test name counts.
    CheckWalkArea({301,
                   321,
                   {-2982.994f, 491.642f, 2985.112f, -2273.384f, 2884.75f, 690.245f, 168.0f},
                   {599, 300, 592, 300, 550, 300, 470, 300, 245, 322, 198, 321, 32, 339}});
}

TEST(CavernHub, EveryHotspotRow) {
    ColonyGame game(HubRooms());
    // Both words are seeded on entry, so every row below is checked with the bridge extended to 20
    // and the escape underway.
    game.EnterScene(301, {{"bridgeExtension", 20}, {"escapeUnderway", 1}}, 321);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {1, "FISSURE", nullptr, 0, 0, -1, 0, 201},
        {2, "", &cursorArrowLeft, 21, 330, 3, 1},
        {3, "", &cursorArrowLeft, 126, 324, 3, 3},
        {4, "", &cursorArrowLeft, 196, 311, 4, 4},
        {5, "FORCE BRIDGE", nullptr, 519, 300, 9, 19, 3},
        {6, "CONTROL ROOM", nullptr, 587, 299, 0, 7},
        {20, "POSTS", nullptr, 0, 0, -1, 0, 1},
    };
    // Every row is checked with the player placed at (400, 303).
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 400, 303);
}

TEST(CavernHub, EachArrivalLeadsOnAndFadesTheAmbience) {
    // Each pair is an arrival action and the scene it must lead to. Action 1, for example, leads
    // to 311.
    const std::tuple<int32_t, int32_t> rows[] = {{1, 311}, {3, 350}, {4, 321}, {7, 302}};
    for (const auto& [action, next] : rows) {
        SCOPED_TRACE(testing::Message() << "action " << action);
        ColonyGame game(HubRooms());
        game.EnterScene(301, {}, 321);
        game.RunUntilIdle();
        // The records are cleared after the entry, so the one loop record checked below comes from
        // the arrival alone.
        game.ClearRecords();
        game.Arrive(action);
        // Either variable may hold the scene, depending on whether the switch is still queued or
        // already done when Arrive returns.
        EXPECT_TRUE(nextScene == next || currentScene == next);
        const auto loop = game.SoundsOf(Sound(301, 10));
        ASSERT_EQ(loop.size(), 1u);
        EXPECT_EQ(loop[0].volumeTarget, -3000);
        EXPECT_EQ(loop[0].loop, 0);
    }
}

// The ambience loop 301.8.10 starts at -1585, centred, looping; every 5 to 15 s a draw of
// four picks one of 301.8.11-15 in one of three ways, or (one draw in four) nothing.
TEST(CavernHub, TheAmbienceLoopAndItsThreeKindsOfNoise) {
    ColonyGame game(HubRooms());
    game.EnterScene(301, {}, 321);
    const auto loop = game.SoundsOf(Sound(301, 10));
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].volume, -1585);
    EXPECT_EQ(loop[0].pan, 0);
    EXPECT_NE(loop[0].loop, 0);
    // The first noise falls due 5 to 15 s ahead: 0x50000 is 5 s at 65536 units a second, and
    // 0x50000 + 0xA0000 is 15 s. The lower bound leaves a margin of 0x1200 units.
    const int32_t first = GameTimeDiff(cavernAmbienceTime, gameClock);
    EXPECT_GE(first, 0x50000 - 0x1200);
    EXPECT_LE(first, 0x50000 + 0xA0000);
    // volume, pan, volume ramp, pan ramp (-11111: none)
    using Kind = std::tuple<int32_t, int32_t, int32_t, int32_t>;
    // The only three volume, pan and ramp combinations a noise may be played with.
    const std::set<Kind> kinds = {
        {-2000, -1000, 0, 10000}, {0, 3000, -3000, -2000}, {0, -2000, -3000, -11111}};
    std::set<Kind> met;
    std::set<ResourceNumber> heard;
    int silent = 0;
    for (int run = 0; run < 60; run++) {
        SCOPED_TRACE(run);
        // Each run puts the timer one unit in the past, so the single frame that follows makes one
        // draw.
        cavernAmbienceTime = GameTimeAdd(gameClock, -1);
        game.ClearRecords();
        game.RunFrames(1);
        // Looks only at the five noises 301.8.11 to 15; the looping 301.8.10 is not among them.
        const auto played = game.SoundsIn(Sound(301, 11), 5);
        // Every draw, silent or not, sets the next one inside the same 5 to 15 s window.
        const int32_t ahead = GameTimeDiff(cavernAmbienceTime, gameClock);
        EXPECT_GE(ahead, 0x50000 - 0x1200);
        EXPECT_LE(ahead, 0x50000 + 0xA0000);
        if (played.empty()) {
            silent++;
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].loop, 0);
        heard.insert(played[0].sound);
        const Kind kind{played[0].volume, played[0].pan, played[0].volumeTarget,
                        played[0].panTarget};
        EXPECT_EQ(kinds.count(kind), 1u) << std::get<0>(kind) << " " << std::get<1>(kind) << " "
                                         << std::get<2>(kind) << " " << std::get<3>(kind);
        met.insert(kind);
    }
    // Over 60 draws, all three kinds and all five sounds must turn up. A silent draw one time in
    // four gives about 15 silent runs, so the bounds of more than 4 and fewer than 30 are loose on
    // purpose.
    EXPECT_EQ(met.size(), 3u);
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_GT(silent, 4);
    EXPECT_LT(silent, 30);
}

// ---- 302.

TEST(ControlRoom, TheWalkAreaAndItsThreeWaypoints) {
    // Three waypoints as six values, checked entering from 301.
    CheckWalkArea({302,
                   301,
                   {-115.24f, 67.763f, 44.745f, -43.45f, 45.509f, 66.636f, 84.0f},
                   {379, 405, 314, 405, 539, 405}});
}

TEST(ControlRoom, EveryHotspotRow) {
    ColonyGame game(HubRooms());
    game.EnterScene(302, {}, 301);
    game.RunUntilIdle();
    // The door shut, the cabinet shut: the memorizer and implants are the cabinet.
    controlDoorFrame = 1;
    controlDoorMotion = 0;
    const HotspotRow shut[] = {
        {1, "SCREEN", nullptr, 0, 0, -1, 0, 1},      {2, "SCREEN", nullptr, 0, 0, -1, 0, 2},
        {3, "SCREEN", nullptr, 0, 0, -1, 0, 2},      {4, "SCREEN", nullptr, 0, 0, -1, 0, 1},
        {6, "SCREEN", nullptr, 0, 0, -1, 0, 2},      {5, "CABINET", nullptr, 160, 387, 5, 9},
        {7, "WINDOW", nullptr, 288, 385, 2, 7},      {8, "CONSOLE", nullptr, 412, 379, 3, 6},
        {9, "CABINET", nullptr, 108, 426, 6, 10},    {10, "CABINET", nullptr, 160, 387, 5, 9},
        {14, "DOOR", nullptr, 559, 369, 2, 4},       {17, "CABINET", nullptr, 160, 387, 5, 9},
        {19, "SENSOR", nullptr, 132, 406, 6, 0x311}, {20, "SENSOR", nullptr, 132, 406, 5, 17},
    };
    for (const HotspotRow& r : shut) CheckHotspotRow(game, r, 379, 405);
    // The cabinet open (frame 8) with both inside; then the implants taken; then both.
    cabinetFrame = 8;
    // With the cabinet at frame 8, zones 5 and 17 name what lies inside. Each flag set below turns
    // its own zone back into CABINET.
    CheckHotspotRow(game, {5, "IMPLANTS", nullptr, 160, 387, 5, 0x209}, 379, 405);
    CheckHotspotRow(game, {17, "MEMORIZER", nullptr, 160, 387, 5, 0x109}, 379, 405);
    CheckHotspotRow(game, {10, "CABINET", nullptr, 160, 387, 5, 0x209}, 379, 405);
    // Implants are taken first, so zone 17 still reads MEMORIZER until memorizerTaken is set.
    implantsTaken = 1;
    CheckHotspotRow(game, {5, "CABINET", nullptr, 160, 387, 5, 0x109}, 379, 405);
    CheckHotspotRow(game, {10, "CABINET", nullptr, 160, 387, 5, 0x109}, 379, 405);
    memorizerTaken = 1;
    CheckHotspotRow(game, {17, "CABINET", nullptr, 160, 387, 5, 9}, 379, 405);
    // The door open: frame 16 is the way out, frame 15 still the door.
    controlDoorFrame = 15;
    // The door timer is pushed 0x780000 units ahead, 120 s at 65536 a second, so frames 15 and 16
    // hold while their rows are read.
    controlDoorTime = GameTimeAdd(gameClock, 0x780000);
    CheckHotspotRow(game, {14, "DOOR", nullptr, 559, 369, 2, 4}, 379, 405);
    controlDoorFrame = 16;
    CheckHotspotRow(game, {14, "", &cursorArrowUp, 562, 359, 2, 3}, 379, 405);
    // While a speeder stage runs the shut door is refused with line 20.
    controlDoorFrame = 1;
    speederStage = 2;
    // The stage time lies 100 s ahead, so the speeder stage counts as running during the check.
    speederStageTime = gameSeconds + 100;
    CheckHotspotRow(game, {14, "DOOR", nullptr, 0, 0, -1, 0, 20}, 379, 405);
}

// The screens turn the hero towards them: 1 to x 212, 2 to 314, 3 to 540, 4 to 422, 6 to 638,
// all at y 330. Standing level with a screen a little to its left or right, he turns right or
// left.
TEST(ControlRoom, TheScreensTurnTheHeroToThem) {
    ColonyGame game(HubRooms());
    game.EnterScene(302, {}, 301);
    game.RunUntilIdle();
    const std::tuple<int, int32_t> screens[] = {{1, 212}, {2, 314}, {3, 540}, {4, 422}, {6, 638}};
    for (const auto& [zone, x] : screens) {
        // The player stands 8 pixels to each side of the screen. The expected facing is the
        // direction from that spot to the screen at the same y: from x - 8 he turns right, from x
        // + 8 left.
        for (const int32_t standX : {x - 8, x + 8}) {
            SCOPED_TRACE(testing::Message() << "zone " << zone << " standing at x " << standX);
            PlacePlayer(standX, 330, 0);
            game.RunFrames(1);
            game.ClickHotspot(zone);
            // Twenty frames give the turn time to finish before the facing is read.
            game.RunFrames(20);
            EXPECT_EQ(playerActor.facing, DirectionOfVector(standX, 330, x, 330));
        }
    }
}

TEST(ControlRoom, TheWindowAndTheConsoleAnswerOnArrival) {
    ColonyGame game(HubRooms());
    game.EnterScene(302, {}, 301);
    game.RunUntilIdle();
    game.ClearRecords();
    game.Arrive(7);
    EXPECT_EQ(currentLine, LineKeyOf(302, 7));
    EXPECT_EQ(walkAction, 0);
    game.ClearRecords();
    currentLine = 0;
    game.Arrive(6);
    EXPECT_EQ(currentLine, LineKeyOf(302, 8));
    EXPECT_EQ(walkAction, 0);
    // The console's sound belongs to group 104, not to the room's own group 302.
    const auto console = game.SoundsOf(StoryResourceNumber(104, 8, 9));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].volume, 0);
    EXPECT_EQ(console[0].pan, 0);
    EXPECT_EQ(console[0].loop, 0);
}

// Entered from 301 during the countdown: the Controllers return in 30 s and the speeder
// lands in 42 s; the door stands open (16) for a second; zone 0 is shut with the door.
TEST(ControlRoom, TheCountdownEntryAndTheOpenDoorSeed) {
    {
        ColonyGame game(HubRooms());
        // Entered with cavernSequence 11 from 301, the countdown entry that sets both deadlines at
        // once.
        game.EnterScene(302, {{"cavernSequence", 11}}, 301);
        EXPECT_EQ(speederDeadline, gameSeconds + 42);
        EXPECT_EQ(cavernSequenceTime, gameSeconds + 30);
        EXPECT_EQ(emergencyBlink, 0);
        game.RunFrames(1);
        EXPECT_EQ(controlDoorFrame, 16);
        EXPECT_EQ(controlDoorMotion, 0);
        EXPECT_EQ(disabledZones[0], 0);
        // A second entry keeps the deadline.
        const int32_t deadline = speederDeadline;
        gameSeconds += 5;
        game.EnterScene(302, {}, 301);
        EXPECT_EQ(speederDeadline, deadline);
    }
    // From elsewhere the door is shut and zone 0 with it.
    ColonyGame other(HubRooms());
    other.EnterScene(302, {}, 311);
    other.RunFrames(1);
    EXPECT_EQ(controlDoorFrame, 1);
    EXPECT_EQ(disabledZones[0], 1);
}

// ---- 311, 312, 313, 314, 350: the walk areas.

TEST(ChurchEntrance, TheWalkAreaAndItsThreeWaypoints) {
    CheckWalkArea({311,
                   301,
                   {-597.703f, 107.128f, -251.848f, -142.7f, -252.115f, 107.611f, 68.0f},
                   {459, 425, 359, 361, 160, 385}});
}

TEST(PreachersRoom, TheWalkAreaAndItsTwoWaypoints) {
    CheckWalkArea({312,
                   311,
                   {-269.501f, 57.14f, -13.638f, -58.911f, -12.934f, 55.578f, 63.0f},
                   {297, 365, 307, 334}});
}

TEST(Altar, TheWalkAreaAndItsFourWaypoints) {
    CheckWalkArea({313,
                   311,
                   {13.236f, 66.389f, 248.288f, -75.424f, 245.534f, 70.765f, 62.0f},
                   {477, 419, 302, 349, 302, 334, 252, 345}});
}

TEST(ChurchArea, TheWalkAreaHasNoWaypoints) {
    // Entered from 316; the empty list means the area has no waypoints at all.
    CheckWalkArea({314, 316, {242.045f, 72.972f, 318.933f, 12.795f, 325.795f, 61.071f, 78.0f}, {}});
}

TEST(ChambersCorridor, TheWalkAreaAndItsThreeWaypoints) {
    CheckWalkArea({350,
                   301,
                   {-1017.91f, 321.835f, 265.041f, -40.461f, 281.947f, 245.123f, 154.0f},
                   {139, 468, 323, 471, 516, 470}});
}

// ---- 351.

// The chamber row by row: the label or cursor over each hotspot and what a click does.
TEST(OwnChamber, EveryHotspotRow) {
    // The first three values after the cursor seed the visit; the last five are what a click must
    // leave. A nonzero next means the click leaves the scene, and then only the scene is checked.
    struct Row {
        int zone;
        const char* label;
        const int32_t* cursor;
        int32_t cabinetFrame, tilesTaken, restCount;
        // After the click:
        int32_t next, lockerOpen, line, restStep, cabinetMotion;
    };
    const Row rows[] = {
        {1, "", &cursorArrowDown, 0, 0, 1, 350, 0, 0, 0, 0},
        {4, "CABINET", nullptr, 0, 0, 1, 0, 1, 0, 0, 0},
        {4, "CABINET", nullptr, 15, 0, 1, 0, 0, 42, 0, 0},
        {4, "CABINET", nullptr, 15, 1, 1, 0, 0, 41, 0, -1},
        {10, "CABINET LOCK", nullptr, 0, 0, 1, 0, 1, 0, 0, 0},
        {10, "CABINET LOCK", nullptr, 15, 1, 1, 0, 1, 0, 0, 0},
        {5, "BED", nullptr, 0, 0, 0, 0, 0, 0, 11, 0},
        {5, "BED", nullptr, 0, 0, 1, 0, 0, 0, 1, 0},
        {19, "VENTILATION GRATE", nullptr, 0, 0, 1, 0, 0, 0, 0, 0},
    };
    {
        // The labels and cursors, met in one visit.
        ColonyGame game(HubRooms());
        game.EnterScene(351, {}, 350);
        game.RunFrames(2);
        // All hovers share one visit. The two cabinet words are set directly before each hover;
        // restCount plays no part in a label.
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "hovering zone " << r.zone);
            ownChamberCabinetFrame = r.cabinetFrame;
            ownChamberTilesTaken = r.tilesTaken;
            sentenceText.clear();
            game.HoverHotspot(r.zone);
            game.RunFrames(1);
            EXPECT_EQ(cursorHotspot, r.zone);
            EXPECT_EQ(sentenceText, r.label);
            // A row without a cursor expects cursorShape 0.
            EXPECT_EQ(cursorShape, r.cursor != nullptr ? *r.cursor : 0);
        }
    }
    // A click, each in a visit of its own.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zone " << r.zone << " cabinet " << r.cabinetFrame
                                        << " tiles " << r.tilesTaken);
        const std::vector<std::pair<std::string, int32_t>> words = {
            {"ownChamberCabinetFrame", r.cabinetFrame},
            {"ownChamberTilesTaken", r.tilesTaken},
            {"ownChamberRestCount", r.restCount}};
        ColonyGame game(HubRooms());
        game.EnterScene(351, words, 350);
        game.RunFrames(2);
        game.ClickHotspot(r.zone);
        if (r.next != 0) {
            EXPECT_TRUE(nextScene == r.next || currentScene == r.next);
            continue;
        }
        EXPECT_EQ(ownChamberLockerOpen, r.lockerOpen);
        EXPECT_EQ(currentLine, r.line == 0 ? 0 : LineKeyOf(351, r.line));
        EXPECT_EQ(ownChamberRestStep, r.restStep);
        // The bed clicked with restCount 0 starts rest step 11 and counts that first rest. With
        // restCount already 1 the step is 1.
        if (r.restStep == 11) {
            EXPECT_EQ(ownChamberRestCount, 1);
        }
        EXPECT_EQ(ownChamberCabinetMotion, r.cabinetMotion);
        if (r.line == 42) {
            EXPECT_EQ(heldItem, itemTiles150);
            EXPECT_EQ(ownChamberTilesTaken, 1);
        }
    }
}

// The cabinet door steps every 1/15 s (0x1111) and stops once it leaves 1-14; it is drawn at
// depth 10.
TEST(OwnChamber, TheCabinetDoorStepsAFifteenthOfASecond) {
    ColonyGame game(HubRooms());
    game.EnterScene(351, {{"ownChamberCabinetFrame", 1}, {"ownChamberCabinetMotion", 1}}, 350);
    // The start is read after entry, so the timing covers only the door's own steps.
    const int32_t start = gameClock;
    game.RunUntil([] { return ownChamberCabinetMotion == 0; }, 100, "the cabinet open");
    EXPECT_EQ(ownChamberCabinetFrame, 15);
    const int32_t took = GameTimeDiff(gameClock, start);
    // From frame 1 to 15 is 14 steps of 0x1111, 61166 units, just under a second. The bounds allow
    // 13 to 15 steps plus a margin of 0x1200.
    EXPECT_GE(took, 13 * 0x1111);
    EXPECT_LE(took, 15 * 0x1111 + 0x1200);
    // One more frame after motion stops, to read the door drawn at its final frame.
    game.RunFrames(1);
    const auto drawn = game.SpritesDrawn(StoryResourceNumber(351, 7, 1));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().fr, 15);
    EXPECT_EQ(drawn.front().Z, 10);
}

// A sliding door of the hub's rooms that starts to open plays 10.8.21 once, at the pan of its
// screen x and the volume of its screen y.
struct DoorSoundCase {
    // The three words are named as strings and reached through game.Word, so one helper serves
    // every door.
    int32_t scene, from;
    const char *frame, *motion, *time;
    int32_t x, y;
};

void CheckDoorSound(const DoorSoundCase& c) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.frame);
    ColonyGame game(HubRooms());
    game.EnterScene(c.scene, {}, c.from);
    game.RunFrames(1);
    // Frame 1, motion 1 and a time one unit past make the opening start on the next frame.
    game.Word(c.frame) = 1;
    game.Word(c.motion) = 1;
    game.Word(c.time) = GameTimeAdd(gameClock, -1);
    // Records are cleared first, so exactly one 10.8.21 record must come from that single frame.
    game.ClearRecords();
    game.RunFrames(1);
    const auto opening = game.SoundsOf(StoryResourceNumber(10, 8, 21));
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].volume, VolumeFromScreenY(c.y));
    EXPECT_EQ(opening[0].pan, PanFromScreenX(c.x));
    EXPECT_EQ(opening[0].loop, 0);
}

TEST(ControlRoom, TheDoorSoundsFromX560Y350) {
    CheckDoorSound(
        {302, 311, "controlDoorFrame", "controlDoorMotion", "controlDoorTime", 560, 350});
}

TEST(ChurchEntrance, TheDoorSoundsFromX389Y350) {
    CheckDoorSound({311, 301, "churchDoorFrame", "churchDoorMotion", "churchDoorTime", 389, 350});
}

TEST(PreachersRoom, TheDoorSoundsFromX310Y316) {
    CheckDoorSound(
        {312, 311, "preacherDoorFrame", "preacherDoorMotion", "preacherDoorTime", 310, 316});
}

TEST(ChambersCorridor, EachDoorSoundsFromItsPlace) {
    // The corridor's three doors share one scene; each has its own words and screen spot, so each
    // gets its own pan and volume.
    const DoorSoundCase doors[] = {
        {350, 301, "corridorDoor351Frame", "corridorDoor351Motion", "corridorDoor351Time", 148,
         452},
        {350, 301, "corridorDoor352Frame", "corridorDoor352Motion", "corridorDoor352Time", 326,
         455},
        {350, 301, "corridorDoor353Frame", "corridorDoor353Motion", "corridorDoor353Time", 508,
         458},
    };
    for (const DoorSoundCase& d : doors) CheckDoorSound(d);
}

// The sprites a room draws in a frame, each at its depth with its frame (-1: any frame).
struct DepthRow {
    int32_t group, index, frame, depth;
};

// A row passes if at least one matching record is drawn. Every record whose frame matches (any
// record when frame is -1) must sit at the row's depth.
void ExpectDrawnAtDepths(const ColonyGame& game, std::initializer_list<DepthRow> rows) {
    for (const DepthRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.group << ".7." << r.index << " frame " << r.frame);
        const auto drawn = game.SpritesDrawn(StoryResourceNumber(r.group, 7, r.index));
        bool found = false;
        for (const DLREC& d : drawn)
            if (r.frame < 0 || d.fr == r.frame) {
                found = true;
                EXPECT_EQ(d.Z, r.depth);
            }
        EXPECT_TRUE(found);
    }
}

// The door at 400, the receiver at 9900, the bridge at 10, the light at 0.
TEST(CavernHub, EachSpriteAtItsDepth) {
    ColonyGame game(HubRooms());
    game.EnterScene(301,
                    {{"cavernDoorFrame", 5},
                     {"bridgeExtension", 20},
                     {"escapeUnderway", 1},
                     {"receiverFrame", 3},
                     {"bridgeSignal", 1}},
                    321);
    game.RunFrames(1);
    // The words are set again after the first frame, and all three timers are pushed 0x100000
    // units (16 s) ahead, so the checked frame draws these exact frames.
    cavernLightFlicker = 11;
    receiverFrame = 3;
    bridgeExtension = 20;
    cavernLightTime = GameTimeAdd(gameClock, 0x100000);
    bridgeStepTime = GameTimeAdd(gameClock, 0x100000);
    receiverTime = GameTimeAdd(gameClock, 0x100000);
    game.ClearRecords();
    game.RunFrames(1);
    // The light is expected at frame 1 and depth 0, behind the bridge at depth 10.
    ExpectDrawnAtDepths(game,
                        {{301, 2, -1, 400}, {301, 6, 3, 9900}, {301, 3, 20, 10}, {301, 5, 1, 0}});
}

// The Controllers' return at 10, the landing speeder at 11, the leaving one at 12, the cabinet
// door at 1, its contents at 0 and the foreground (frame 1) at 481.
TEST(ControlRoom, EachSpriteAtItsDepth) {
    {
        ColonyGame game(HubRooms());
        // Entered from 311 with the return, landing and cabinet frames seeded; the cabinet's
        // contents are expected at frames 1 and 2.
        game.EnterScene(
            302, {{"controllersReturnFrame", 5}, {"speederArriveFrame", 5}, {"cabinetFrame", 3}},
            311);
        game.RunFrames(1);
        ExpectDrawnAtDepths(game, {{302, 5, -1, 10},
                                   {302, 6, -1, 11},
                                   {302, 8, 3, 1},
                                   {302, 4, 1, 0},
                                   {302, 4, 2, 0},
                                   {302, 50, 1, 481}});
    }
    // The leaving speeder is seeded and checked in a game of its own.
    ColonyGame game(HubRooms());
    game.EnterScene(302, {{"speederLeaveFrame", 5}}, 311);
    game.RunFrames(1);
    ExpectDrawnAtDepths(game, {{302, 7, -1, 12}});
}

}  // namespace
