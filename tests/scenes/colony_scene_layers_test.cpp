// The colony's plazas and secret chambers on the scene harness: the layers each room draws, where
// the RIPPER waits, the fountains' loops, and the smaller rules of the chambers behind 325.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/walk_area.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/orange_plaza_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "scenes/colony/second_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/toilet_words.h"
#include "scenes/colony/tunnel_door_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/walk_area_rows.h"

namespace {

using Layer = std::pair<int, int>;  // frame, depth

// The frames and depths of a sprite in the last frame drawn, in frame order.
std::vector<Layer> Layers(const ColonyGame& game, ResourceNumber sprite) {
    // Checks the colony plazas, wing rooms and chambers end to end on ColonyGame. It covers which
    // sprite frames each room draws at which depth, where the RIPPER and the hero stand on entry
    // by stage, which walk regions open which sliding doors and where their sounds sit, the rooms'
    // perspective floors and ambient noise groups, and one-off rules of single rooms. Layers reads
    // one sprite's records from the last drawn frame and sorts them, so expected vectors are
    // written in frame order. Each Check helper runs a whole table on one ColonyGame, entering
    // every case's scene with colonySetUpDone set and the case's previous scene.
    std::vector<Layer> found;
    for (const DLREC& r : game.Sprites(sprite)) found.emplace_back(r.fr, r.Z);
    // Sorting the pairs by frame and then depth makes the comparison independent of the order in
    // which the records were drawn.
    std::sort(found.begin(), found.end());
    return found;
}

// Sprite n from a scene's own resources; sprite 50 is the one checked as each room's foreground
// below.
ResourceNumber SpriteOf(int32_t scene, int32_t n) {
    return MakeResourceNumber(scene, rtSprite, n);
}

// ---- 315 and 316.

TEST(FountainPlaza, TheForegroundLayersAndTheFountainsLoop) {
    // The game is built over the plazas and their neighbours, so entries from 316 or 321 to 323
    // can be made within it.
    ColonyGame game({315, 316, 321, 322, 323});
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    game.RunFrames(1);
    // 315.7.50: frame 1 at depth 390, frame 2 at 318, frame 3 at 338.
    EXPECT_EQ(Layers(game, SpriteOf(315, 50)), (std::vector<Layer>{{1, 390}, {2, 318}, {3, 338}}));
    // The fountain steps one frame every 1/15 s (0x1111) and runs 3..29 over again.
    plazaFountainFrame = 10;
    // Waits for a step so that frame0 and time0 are taken just after a step. From there, the
    // fountain's timer must have advanced exactly 0x1111 for each frame stepped over the next six
    // frames.
    game.RunUntil([] { return plazaFountainFrame > 10; }, 20, "a fountain step");
    const int32_t frame0 = plazaFountainFrame, time0 = plazaFountainTime;
    game.RunFrames(6);
    EXPECT_EQ(plazaFountainTime - time0, 0x1111 * (plazaFountainFrame - frame0));
    game.RunUntil([] { return plazaFountainFrame == 29; }, 200, "the fountain's last frame");
    // The wrap is read on the first change after frame 29, so the frame that follows 29 must be 3.
    game.RunUntil([] { return plazaFountainFrame != 29; }, 20, "the wrap");
    EXPECT_EQ(plazaFountainFrame, 3);
    // Sprite 4 is drawn at the fountain's current frame, 3 just after the wrap, at depth 0.
    EXPECT_EQ(Layers(game, SpriteOf(315, 4)), (std::vector<Layer>{{3, 0}}));
}

TEST(FountainPlaza, WhereTheRipperStandsOnEntry) {
    struct Case {
        int32_t from, stage;
        int x, y, facing;
    };
    // Each ripperState stage, together with the scene left, fixes the RIPPER's position and
    // facing. The two stages entered from 321 place him differently.
    const Case cases[] = {
        {321, 31501, 532, 282, 9},
        {321, 31511, 510, 282, 8},
        {322, 31530, 522, 300, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ColonyGame game({315, 316, 321, 322, 323});
        // The stage is written as a word on entry, and the figure's place is read straight after
        // EnterScene, before any frame runs.
        game.EnterScene(315, {{"colonySetUpDone", 1}, {"ripperState", c.stage}}, c.from);
        EXPECT_EQ(colonyActor1.x, c.x);
        EXPECT_EQ(colonyActor1.y, c.y);
        EXPECT_EQ(colonyActor1.facing, c.facing);
    }
}

TEST(FountainPlaza, FromTheToiletTheRipperStandsAtOneOfThreePlaces) {
    // Random (3): 0 -> (494, 289), 1 -> (495, 336), 2 -> (223, 379) (he turns to the hero).
    const std::vector<std::vector<int>> places = {{494, 289}, {495, 336}, {223, 379}};
    std::vector<std::vector<int>> seen;
    ColonyGame game({315, 316, 321, 322, 323});
    // Tries seeds until all three places have been seen, with at most 59 seeds. Each pass zeroes
    // the conversation and walk flags and restores scene 323 leaving for 315, so every seed gets a
    // fresh entry from the toilet.
    for (uint16_t seed = 1; seed < 60 && seen.size() < places.size(); seed++) {
        conversation = 0;
        plazaReturnWalk = scriptedWalk = sequenceActive = 0;
        colonySetUpDone = 1;
        ripperChambersFlag = 1;
        currentScene = 323;
        nextScene = 315;
        randomState = seed;
        randomShift = 0;
        // With nextScene different from currentScene, this single frame performs the entry into
        // 315 that places the figure.
        game.RunFrames(1);
        const std::vector<int> place = {static_cast<int>(colonyActor1.x),
                                        static_cast<int>(colonyActor1.y)};
        // Every place seen must be one of the three, and the streamed values name the place that
        // was not.
        EXPECT_NE(std::find(places.begin(), places.end(), place), places.end())
            << place[0] << "," << place[1];
        if (std::find(seen.begin(), seen.end(), place) == seen.end()) seen.push_back(place);
    }
    // All three places must turn up among the seeds tried.
    EXPECT_EQ(seen.size(), places.size());
}

TEST(FountainPlaza, TheRippersFigureHoldsTheToiletDoorAndMarchesTo281) {
    ColonyGame game({315, 316, 321, 322, 323});
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    game.RunUntilIdle();
    // The toilet door must be shut before the figure is moved in, so its opening below can be
    // credited to him.
    ASSERT_EQ(plazaToiletDoorFrame, 1);
    // The RIPPER's figure alone in region 3 opens the toilet door.
    int x = 0, y = 0;
    // Takes a point in region 3 from scene 315's layout. The figure stands there alone, with the
    // hero elsewhere.
    ASSERT_TRUE(game.LayoutPoint(315, 1, 3, &x, &y));
    InitActor(colonyActor1, x, y, 4);
    colonyActor1.scene = 315;
    game.RunUntil([] { return plazaToiletDoorFrame == 16; }, 200, "the toilet door open");
    // The march: the RIPPER walks to (281, 321) facing 4 while the talk runs.
    InitActor(colonyActor1, 400, 330, 4);
    colonyActor1.scene = 315;
    // The march runs while a conversation is active, so both flags are set before the wait starts.
    plazaReturnWalk = 1;
    conversation = 1;
    game.RunUntil([] { return !IsActorBusy(colonyActor1); }, 400, "the RIPPER's walk");
    EXPECT_EQ(colonyActor1.x, 281);
    EXPECT_EQ(colonyActor1.y, 321);
    EXPECT_EQ(colonyActor1.facing, 4);
    // Clears the flags the march left set, since they are globals that later code would otherwise
    // find still set.
    conversation = 0;
    plazaReturnWalk = 0;
    scriptedWalk = sequenceActive = 0;
}

TEST(OrangePlaza, TheForegroundLayersAndWhereTheRipperFaces) {
    {
        ColonyGame game({314, 315, 316, 317, 319});
        game.EnterScene(316, {}, 315);
        game.RunFrames(1);
        // 316.7.50: frame 1 at depth 304, frame 2 at 336, frame 3 at 420.
        EXPECT_EQ(Layers(game, SpriteOf(316, 50)),
                  (std::vector<Layer>{{1, 304}, {2, 336}, {3, 420}}));
    }
    struct Case {
        int32_t from, stage;
        int facing;
    };
    // Each stage with its entry fixes the RIPPER's facing. Only stage 31630 also places the hero,
    // and that is checked in the branch.
    for (const Case c : {Case{314, 31630, 6}, Case{315, 31601, 0}, Case{317, 31610, 7}}) {
        SCOPED_TRACE(c.stage);
        ColonyGame game({314, 315, 316, 317, 319});
        game.EnterScene(316, {{"ripperState", c.stage}}, c.from);
        EXPECT_EQ(colonyActor1.facing, c.facing);
        if (c.stage == 31630) {  // the player stands at (604, 383) facing 6
            EXPECT_EQ(playerActor.x, 604);
            EXPECT_EQ(playerActor.y, 383);
            EXPECT_EQ(playerActor.facing, 6);
        }
    }
}

TEST(OrangePlaza, EveryCardIsTriedOnTheLockedDoor) {
    ColonyGame game({314, 315, 316, 317, 319});
    game.EnterScene(316, {}, 319);
    game.RunUntilIdle();
    // Each of the six cards, held on arrival at 9, leaves walkAction at 0x109, so every card gets
    // the same result.
    for (int32_t card : {itemPersonalCard, itemGamblersCard, itemPagersCard, itemMarshallsCard,
                         itemTarotCard146, itemPreachersCard}) {
        SCOPED_TRACE(card);
        game.Hold(card);
        walkAction = 9;
        game.Arrive(9);
        EXPECT_EQ(walkAction, 0x109);
        walkAction = 0;
        // Empties the hand before the next card so that only one card is held per try.
        FirstChapterGame::EmptyHands();
    }
}

// ---- 326.

TEST(PhotoChamber, TheLayersTheNoisesAndTheNotebooksFlight) {
    ColonyGame game({326, 350, 351, 352, 353, 354});
    game.EnterScene(326, {}, 325);
    // The first random sound comes 5 s + RandomMixed (5 s) after entering.
    EXPECT_GE(photoNoiseTime - gameClock, 5 * 0x10000);
    EXPECT_LE(photoNoiseTime - gameClock, 10 * 0x10000);
    game.RunFrames(1);
    // The photograph at depth 2 over its underlay (frame 4) at depth 1; the NOTEBOOK at depth 5;
    // the foreground at 481.
    EXPECT_EQ(Layers(game, SpriteOf(326, 1)), (std::vector<Layer>{{1, 2}, {4, 1}}));
    EXPECT_EQ(Layers(game, SpriteOf(326, 2)), (std::vector<Layer>{{1, 5}}));
    EXPECT_EQ(Layers(game, SpriteOf(326, 50)), (std::vector<Layer>{{1, 481}}));
    // The random sounds 10.8.61-75 play at pan -2000.
    const int from = game.frame;
    // Making the noise due now forces one of the fifteen sounds from 10.8.61 within the next two
    // frames.
    photoNoiseTime = gameClock;
    game.RunFrames(2);
    const auto noises = game.SoundsIn(MakeResourceNumber(10, rtSound, 61), 15);
    ASSERT_FALSE(noises.empty());
    // The last noise must come from a frame at or after `from`, so a noise heard before the timer
    // was forced does not count.
    EXPECT_GE(noises.back().frame, from);
    EXPECT_EQ(noises.back().pan, -2000);
    // The PHOTOGRAPH says line 7.
    game.ClickHotspot(7);
    EXPECT_EQ(currentLine, LineKeyOf(326, 7));
    // The NOTEBOOK flies from (142, 257).
    game.ClickWhenIdle(17);
    // The notebook is in flight once movingItem becomes nonzero. Its starting point is then read
    // from movingItemX and movingItemY.
    game.RunUntil([] { return movingItem != 0; }, 400, "the notebook to fly");
    EXPECT_EQ(movingItem, itemNotebook152);
    EXPECT_EQ(movingItemX, 142);
    EXPECT_EQ(movingItemY, 257);
}

// ---- 352.

TEST(SecondChamber, TheBedTheOpenDoorsAndLeavingCloseTheWindow) {
    ColonyGame game({326, 350, 351, 352, 353, 354});
    game.EnterScene(352, {}, 350);
    game.RunFrames(1);
    game.ClickHotspot(5);
    EXPECT_EQ(currentLine, LineKeyOf(352, 5));
    // A cabinet door counts open above frame 10: then a click says line 41 and closes it;
    // otherwise it opens the lock's close-up.
    struct Case {
        int zone;
        int32_t *frame, *motion;
        int32_t at;
        bool open;
    };
    const Case cases[] = {
        {2, &secondChamberLeftFrame, &secondChamberLeftMotion, 11, true},
        {2, &secondChamberLeftFrame, &secondChamberLeftMotion, 10, false},
        {4, &secondChamberRightFrame, &secondChamberRightMotion, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " at " << c.at);
        *c.frame = c.at;
        *c.motion = 0;
        secondChamberLockerOpen = 0;
        currentLine = 0;
        game.ClickHotspot(c.zone);
        EXPECT_EQ(currentLine == LineKeyOf(352, 41), c.open);
        EXPECT_EQ(*c.motion, c.open ? -1 : 0);
        EXPECT_EQ(secondChamberLockerOpen, c.open ? 0 : 1);
    }
    // The doors step every 1/15 s (0x1111).
    secondChamberLockerOpen = 0;
    secondChamberRightFrame = 1;
    secondChamberRightMotion = 1;
    // Timing is sampled just after a step, as in the fountain test. The frame must still be below
    // 15 so that every frame counted was a real step and not the end of the door's travel.
    game.RunUntil([] { return secondChamberRightFrame > 2; }, 20, "a door step");
    const int32_t frame0 = secondChamberRightFrame, time0 = secondChamberRightTime;
    game.RunFrames(4);
    ASSERT_LT(secondChamberRightFrame, 15);
    EXPECT_EQ(secondChamberRightTime - time0, 0x1111 * (secondChamberRightFrame - frame0));
    // Leaving for 350 with the window open closes it.
    secondChamberLockerOpen = 1;
    game.RunFrames(1);
    game.ClickHotspot(1);
    game.RunUntil([] { return currentScene == 350; }, 20, "the corridor");
    EXPECT_EQ(secondChamberLockerOpen, 0);
}

// ---- 327.

TEST(SensorWall, OutOfTheWallTheBookTheNoisesAndTheWallsRules) {
    ColonyGame game({327, 328});
    game.EnterScene(327, {}, 328);
    // From 328: at (338, 317) facing 8, the mask starts 0x547b (0.33 s) later.
    EXPECT_EQ(playerActor.x, 338);
    EXPECT_EQ(playerActor.y, 317);
    EXPECT_EQ(playerActor.facing, 8);
    // Arriving from 328 starts the passage at state -1 with the mask on frame 28. The sequence
    // ends when the state reaches 0.
    EXPECT_EQ(wallPassageState, -1);
    EXPECT_EQ(wallPassageFrame, 28);
    EXPECT_NEAR(wallPassageTime - gameClock, 0x547b, 0x400);  // (the entering frame's clock step)
    game.RunUntil([] { return wallPassageState == 0; }, 400, "out of the wall");
    // Random sounds 300.8.11-18 at pan -2000.
    sensorNoiseTime = gameClock;
    game.RunFrames(1);
    const auto noises = game.SoundsIn(MakeResourceNumber(300, rtSound, 11), 8);
    ASSERT_FALSE(noises.empty());
    EXPECT_EQ(noises.back().pan, -2000);
    // The book: one frame per 0xb60 (1/22.5 s).
    shelfBookFrame = 1;
    shelfBookMoving = 1;
    game.RunUntil([] { return shelfBookFrame > 2; }, 20, "a book step");
    const int32_t frame0 = shelfBookFrame, time0 = shelfBookTime;
    game.RunFrames(3);
    ASSERT_LT(shelfBookFrame, 29);
    EXPECT_EQ(shelfBookTime - time0, 0xb60 * (shelfBookFrame - frame0));
    // The closed wall: line 24.
    sensorWallActive = 0;
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[6], 1);  // the passage closed while the sensor is off
    walkAction = 0x11;
    game.Arrive(0x11);
    game.RunUntil([] { return currentLine == LineKeyOf(327, 24); }, 200, "the solid wall");
}

TEST(SensorWall, IntoTheWallTheSoundOnceAndAPauseOfAThirdSecond) {
    // When wallPassageHeard is 0, sound 10.8.12 plays once as the hero enters the passage. When it
    // is 1, the sound does not play. In both cases the flag ends at 1.
    for (const int32_t heard : {0, 1}) {
        SCOPED_TRACE(heard);
        ColonyGame game({327, 328});
        game.EnterScene(327, {{"wallPassageHeard", heard}}, 325);
        game.RunUntilIdle();
        sensorWallActive = 1;
        game.StandInZone(6);  // behind the wall: above y 333
        // Standing in zone 6 with the sensor on starts the passage, so the state leaves 0.
        game.RunUntil([] { return wallPassageState != 0; }, 20, "the passage");
        EXPECT_EQ(game.SoundsOf(MakeResourceNumber(10, rtSound, 12)).size(), heard == 0 ? 1u : 0u);
        EXPECT_EQ(wallPassageHeard, 1);
        game.RunUntil([] { return wallPassageState == 2; }, 200, "inside the wall");
        // Inside, the change waits 0x4ccd (0.3 s).
        EXPECT_EQ(wallPassageTime - gameClock, 0x4ccd);
    }
}

TEST(SensorWall, TheDoorOpensFromRegionOneToo) {
    ColonyGame game({327, 328});
    game.EnterScene(327, {}, 328);
    game.RunUntil([] { return wallPassageState == 0; }, 400, "out of the wall");
    // Waits for the door to shut first, so that its opening afterwards is caused by region 1.
    game.RunUntil([] { return sensorWallDoorFrame == 1; }, 200, "the door shut");
    game.StandInZone(1);
    game.RunUntil([] { return sensorWallDoorFrame == 16; }, 200, "the door open");
}

// ---- 328.

TEST(NotebookTable, TheSolvedReturnTheUnderlayAndTheObjectsFlight) {
    ColonyGame game({327, 328});
    // tilePuzzleState 2 when entering from 329 is the solved return checked here.
    game.EnterScene(328, {{"tilePuzzleState", 2}}, 329);
    // At (384, 327) facing 4.
    EXPECT_EQ(playerActor.x, 384);
    EXPECT_EQ(playerActor.y, 327);
    EXPECT_EQ(playerActor.facing, 4);
    // Under light frames 21 to 65 the table's frame 20 is drawn at depth 0.
    lightBeamRunning = 0;
    struct Case {
        int32_t frame;
        bool underlay;
    };
    // Frames 20 and 66 lie just outside 21..65 and must draw no underlay. The light frame itself
    // is drawn at depth 1 in all four cases.
    for (const Case c : {Case{20, false}, Case{21, true}, Case{65, true}, Case{66, false}}) {
        lightBeamFrame = c.frame;
        game.RunFrames(1);
        const auto layers = Layers(game, SpriteOf(328, 1));
        EXPECT_EQ(std::count(layers.begin(), layers.end(), Layer{20, 0}), c.underlay ? 1 : 0)
            << c.frame;
        EXPECT_EQ(std::count(layers.begin(), layers.end(), Layer{c.frame, 1}), 1) << c.frame;
    }
    // The OBJECT flies from (312, 235).
    lightBeamFrame = 95;
    game.RunUntilIdle();
    // Hotspot 5 is clicked once the room is idle. The OBJECT's flight shows up as a nonzero
    // movingItem.
    game.ClickWhenIdle(5);
    game.RunUntil([] { return movingItem != 0; }, 400, "the OBJECT to fly");
    EXPECT_EQ(movingItem, itemObject);
    EXPECT_EQ(movingItemX, 312);
    EXPECT_EQ(movingItemY, 235);
}

// ---- Every room's foreground: the frames of its sprite 50 and their depths.

struct Foreground {
    int32_t scene, from;
    std::vector<Layer> layers;
};

void CheckForegrounds(const std::vector<int32_t>& rooms, const std::vector<Foreground>& cases) {
    // One game serves every case in order, and each case is entered from its own previous scene.
    ColonyGame game(rooms);
    for (const Foreground& c : cases) {
        SCOPED_TRACE(c.scene);
        game.EnterScene(c.scene, {{"colonySetUpDone", 1}}, c.from);
        game.RunFrames(1);
        // Only the foreground sprite 50 is compared. Any frame missing, extra or at another depth
        // fails the case.
        EXPECT_EQ(Layers(game, SpriteOf(c.scene, 50)), c.layers);
    }
}

TEST(WingRoomRows, TheForegrounds) {
    CheckForegrounds({316, 317, 318, 319, 320}, {
                                                    {317, 316, {{1, 458}}},
                                                    {318, 317, {{1, 376}, {2, 440}}},
                                                    {319, 316, {{1, 481}}},
                                                    {320, 319, {{1, 481}}},
                                                });
}

TEST(PlazaRoomRows, TheForegrounds) {
    CheckForegrounds({301, 314, 315, 316, 317, 319, 321, 322, 323},
                     {
                         {323, 315, {{1, 481}, {2, 481}, {3, 481}, {4, 481}}},
                     });
}

TEST(ChamberRoomRows, TheForegrounds) {
    CheckForegrounds({301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371},
                     {
                         {322, 315, {{1, 480}, {2, 276}, {3, 276}}},
                         {324, 322, {{1, 344}, {2, 481}}},
                         {325, 324, {{1, 481}, {2, 481}, {3, 481}}},
                         {327, 325, {{1, 481}, {2, 481}}},
                         {328, 327, {{1, 481}}},
                     });
}

// ---- Every room's floor: the perspective values, the waypoints and the smallest figure.

struct Floor {
    int32_t scene, from;
    float eyeX, eyeY, bottomX, bottomY, middleX, middleY, figureHeight;
    std::vector<uint16_t> points;  // x, y pairs
    // The smallest figure height defaults to 5. A room that differs lists it, as 322 does with 95.
    int32_t minHeight = 5;
};

// Each case is entered, and then its seven perspective values are passed to ExpectWalkArea in the
// order the array holds them, together with the x, y waypoint pairs.
void CheckFloors(const std::vector<int32_t>& rooms, const std::vector<Floor>& cases) {
    ColonyGame game(rooms);
    for (const Floor& c : cases) {
        SCOPED_TRACE(c.scene);
        game.EnterScene(c.scene, {{"colonySetUpDone", 1}}, c.from);
        const float area[7] = {c.eyeX,    c.eyeY,    c.bottomX,     c.bottomY,
                               c.middleX, c.middleY, c.figureHeight};
        ExpectWalkArea(area, c.points);
        // minFigureHeight is read straight after entry, so it is the value the room sets when it
        // is entered.
        EXPECT_EQ(minFigureHeight, c.minHeight);
    }
}

TEST(WingRoomRows, TheFloors) {
    CheckFloors(
        {316, 317, 318, 319, 320},
        {
            {317,
             316,
             -450.444f,
             44.002f,
             -89.216f,
             -97.525f,
             -88.045f,
             40.969f,
             68.0f,
             {183, 329, 214, 337, 381, 331}},
            {318,
             317,
             -286.342f,
             56.002f,
             74.849f,
             -90.033f,
             76.057f,
             52.969f,
             68.0f,
             {382, 355, 149, 359, 191, 380}},
            {319,
             316,
             -991.411f,
             51.085f,
             -307.312f,
             -114.015f,
             -313.533f,
             73.635f,
             60.0f,
             {375, 347, 94, 376}},
            {320, 319, -332.942f, 56.371f, -191.47f, -45.895f, -191.439f, 56.371f, 60.0f, {}},
        });
}

TEST(PlazaRoomRows, TheFloors) {
    CheckFloors(
        {301, 314, 315, 316, 317, 319, 321, 322, 323},
        {
            {316,
             319,
             -108.328f,
             66.941f,
             383.509f,
             -190.4f,
             385.435f,
             63.78f,
             76.0f,
             {455, 414, 403, 406, 297, 337, 323, 327, 75, 290, 66, 327}},
            {321, 315, -255.806f, 58.213f, 225.576f, -185.312f, 225.58f, 58.3f, 89.0f, {292, 306}},
            {323,
             315,
             -72.352f,
             67.328f,
             243.8f,
             -94.2f,
             248.777f,
             56.825f,
             77.0f,
             {574, 343, 540, 350, 64, 343, 98, 352}},
        });
}

TEST(ChamberRoomRows, TheFloors) {
    // 322 is the only row in these tables that gives a smallest figure height other than the
    // default 5.
    CheckFloors({301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371},
                {
                    {322,
                     315,
                     -231.088f,
                     54.791f,
                     230.92f,
                     -147.128f,
                     237.311f,
                     38.683f,
                     64.0f,
                     {325, 265, 71, 265, 520, 268, 385, 314, 399, 347, 307, 336},
                     95},
                    {324,
                     322,
                     -400.135f,
                     58.54f,
                     17.916f,
                     -131.04f,
                     4.31f,
                     84.163f,
                     82.0f,
                     {312, 334, 179, 345, 201, 334, 95, 373, 152, 379, 177, 360, 388, 381}},
                    {325,
                     324,
                     -624.9f,
                     56.58f,
                     -160.42f,
                     -77.57f,
                     -158.55f,
                     49.9f,
                     77.0f,
                     {99, 350, 170, 368, 293, 352}},
                    {326,
                     325,
                     -521.59f,
                     47.498f,
                     -152.678f,
                     -107.491f,
                     -152.719f,
                     47.5f,
                     77.0f,
                     {539, 356}},
                    {327,
                     325,
                     -42.87f,
                     81.975f,
                     246.495f,
                     -95.081f,
                     251.715f,
                     72.837f,
                     96.0f,
                     {505, 389, 405, 371, 328, 348}},
                    {328,
                     327,
                     -378.808f,
                     48.638f,
                     -29.632f,
                     -128.005f,
                     -29.628f,
                     48.638f,
                     72.0f,
                     {536, 344, 516, 350}},
                });
}

// ---- Every sliding door's sound, placed at the door's point: the door the hero came
// through stands open, and once he stands in `zone` it closes (or, for a door that starts
// shut, opens) with the sound's volume and pan taken from that point.

struct DoorSound {
    int32_t scene, from;
    int32_t* frame;
    int zone;      // where the hero then stands
    bool closes;   // false: the door starts shut and opens
    int32_t x, y;  // the door's sound point
};

void CheckDoorSounds(const std::vector<int32_t>& rooms, const std::vector<DoorSound>& cases) {
    // One game serves every case. A room can appear twice, entered from different scenes, to test
    // each of its doors.
    ColonyGame game(rooms);
    for (const DoorSound& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " from " + std::to_string(c.from));
        game.EnterScene(c.scene, {{"colonySetUpDone", 1}}, c.from);
        game.RunFrames(1);
        // After one frame, the door the hero came through stands open at 16, and a door that
        // starts shut stands at 1.
        EXPECT_EQ(*c.frame, c.closes ? 16 : 1);
        // Sounds are counted only from this frame onward, so sounds from the entry itself are not
        // counted.
        const int from = game.frame;
        game.StandInZone(c.zone);
        const int32_t end = c.closes ? 1 : 16;
        // Waits up to 300 frames for the door to reach its far end: 1 for a closing door, 16 for
        // an opening one.
        game.RunUntil([&] { return *c.frame == end; }, 300, "the door's move");
        // A closing door plays 104.8.2 and an opening one 10.8.21, the same pair the routine-level
        // door test expects.
        const ResourceNumber sound =
            c.closes ? MakeResourceNumber(104, rtSound, 2) : MakeResourceNumber(10, rtSound, 21);
        int heard = 0;
        for (const RecordedSound& s : game.SoundsOf(sound, from)) {
            // A sound counts only if its volume comes from the point's y and its pan from the
            // point's x. This skips the same sound played for another door in the room. Exactly
            // one must match, and it must not loop.
            if (s.volume != VolumeFromScreenY(c.y) || s.pan != PanFromScreenX(c.x)) continue;
            heard++;
            EXPECT_EQ(s.loop, 0);
        }
        EXPECT_EQ(heard, 1) << "the door's sound from its point";
    }
}

TEST(WingRoomRows, TheDoorSounds) {
    CheckDoorSounds({316, 317, 318, 319, 320},
                    {
                        {317, 318, &lampRoomDoorFrame, 5, true, 420, 323},
                        {318, 317, &officeDoorFrame, 5, true, 117, 356},
                    });
}

TEST(PlazaRoomRows, TheDoorSounds) {
    // Room 323 covers both directions: the exit door closes behind the hero, while the cubicle
    // door starts shut and opens.
    CheckDoorSounds({301, 314, 315, 316, 317, 319, 321, 322, 323},
                    {
                        {321, 315, &tunnelRoomDoorFrame, 5, true, 287, 293},
                        {323, 315, &toiletExitDoorFrame, 1, true, 602, 345},
                        {323, 315, &cubicleDoorFrame, 1, false, 34, 343},
                    });
}

TEST(ChamberRoomRows, TheDoorSounds) {
    CheckDoorSounds({301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371},
                    {
                        {322, 324, &ritaDoorFrame, 9, true, 62, 260},
                        {322, 315, &plazaDoorFrame, 9, true, 592, 265},
                        {324, 325, &secretDoorFrame, 8, true, 310, 320},
                        {324, 322, &tarotDoorFrame, 8, true, 90, 372},
                        {325, 327, &chamberDoorFrame, 1, true, 597, 335},
                        {327, 325, &sensorWallDoorFrame, 5, true, 617, 388},
                    });
}

// ---- Which walk regions open which door: with every door shut (entered as after a load),
// the hero stands in `zone`; the door opens there, or stays shut. A door found open instead
// stays open while he stands in its regions, or closes.

struct DoorTrigger {
    int32_t scene;
    int32_t *frame, *motion;
    int zone;
    bool opens;  // found open: stays open
    std::vector<std::pair<std::string, int32_t>> words = {};
    bool foundOpen = false;
};

void CheckDoorTriggers(const std::vector<int32_t>& rooms, const std::vector<DoorTrigger>& cases) {
    ColonyGame game(rooms);
    for (const DoorTrigger& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " zone " + std::to_string(c.zone));
        // colonySetUpDone comes first and the case's own words follow, such as
        // surveillanceDoorUnlocked.
        std::vector<std::pair<std::string, int32_t>> words = {{"colonySetUpDone", 1}};
        words.insert(words.end(), c.words.begin(), c.words.end());
        // Previous scene 0 enters as after a load, with no door marked as the way in.
        game.EnterScene(c.scene, words, 0);
        game.StandInZone(c.zone);
        *c.frame = c.foundOpen ? 16 : 1;  // and still, whoever stood where before
        *c.motion = 0;
        // A door found open runs 60 frames and must still be at 16 only if its regions hold it. A
        // shut door that should open is waited for up to 200 frames. One that should not open must
        // still be at 1 after 60 frames.
        if (c.foundOpen) {
            game.RunFrames(60);
            EXPECT_EQ(*c.frame == 16, c.opens);
        } else if (c.opens) {
            game.RunUntil([&] { return *c.frame == 16; }, 200, "the door open");
        } else {
            game.RunFrames(60);
            EXPECT_EQ(*c.frame, 1);
        }
    }
}

TEST(WingRoomRows, TheDoorTriggers) {
    CheckDoorTriggers({316, 317, 318, 319, 320},
                      {
                          {318, &officeDoorFrame, &officeDoorMotion, 1, true},
                          {318, &officeDoorFrame, &officeDoorMotion, 3, true},
                          {318, &officeDoorFrame, &officeDoorMotion, 5, false},
                      });
}

TEST(PlazaRoomRows, TheDoorTriggers) {
    // On 316, region 9 opens the door only when surveillanceDoorUnlocked is 1. The last 316 row
    // sets it to 0, and the same region then leaves the door shut.
    const std::pair<std::string, int32_t> unlocked{"surveillanceDoorUnlocked", 1};
    CheckDoorTriggers(
        {301, 314, 315, 316, 317, 319, 321, 322, 323},
        {
            {315, &plazaToiletDoorFrame, &plazaToiletDoorMotion, 3, true},
            {315, &plazaToiletDoorFrame, &plazaToiletDoorMotion, 10, true},
            {315, &plazaToiletDoorFrame, &plazaToiletDoorMotion, 9, false},
            {315, &plazaBookDoorFrame, &plazaBookDoorMotion, 1, true},
            {315, &plazaBookDoorFrame, &plazaBookDoorMotion, 9, true},
            {315, &plazaBookDoorFrame, &plazaBookDoorMotion, 10, false},
            {315, &plazaTunnelDoorFrame, &plazaTunnelDoorMotion, 4, true},
            {315, &plazaTunnelDoorFrame, &plazaTunnelDoorMotion, 11, true},
            {315, &plazaTunnelDoorFrame, &plazaTunnelDoorMotion, 10, false},
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 9, true, {unlocked}},
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 8, false, {unlocked}},
            // Regions 5 and 11 lie beyond the shut door: only an open one is
            // held open from there.
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 5, true, {unlocked}, true},
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 11, true, {unlocked}, true},
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 9, true, {unlocked}, true},
            {316, &orangePlazaDoorFrame, &orangePlazaDoorMotion, 8, false, {unlocked}, true},
            {316,
             &orangePlazaDoorFrame,
             &orangePlazaDoorMotion,
             9,
             false,
             {{"surveillanceDoorUnlocked", 0}}},
            {321, &tunnelRoomDoorFrame, &tunnelRoomDoorMotion, 1, true},
            {321, &tunnelRoomDoorFrame, &tunnelRoomDoorMotion, 3, true},
            {321, &tunnelRoomDoorFrame, &tunnelRoomDoorMotion, 5, false},
            {323, &cubicleDoorFrame, &cubicleDoorMotion, 1, true},
            {323, &cubicleDoorFrame, &cubicleDoorMotion, 3, false},
            {323, &toiletExitDoorFrame, &toiletExitDoorMotion, 3, true},
            {323, &toiletExitDoorFrame, &toiletExitDoorMotion, 1, false},
        });
}

TEST(ChamberRoomRows, TheDoorTriggers) {
    // Each door gets at least one region that opens it, or holds it, and one that does not. The
    // secret door on 324 is checked only for staying shut from region 10.
    CheckDoorTriggers({301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371},
                      {
                          {322, &ritaDoorFrame, &ritaDoorMotion, 1, true},
                          {322, &ritaDoorFrame, &ritaDoorMotion, 10, true},
                          {322, &ritaDoorFrame, &ritaDoorMotion, 3, false},
                          {322, &plazaDoorFrame, &plazaDoorMotion, 3, true},
                          {322, &plazaDoorFrame, &plazaDoorMotion, 4, true},
                          {322, &plazaDoorFrame, &plazaDoorMotion, 10, false},
                          {324, &tarotDoorFrame, &tarotDoorMotion, 1, true},
                          {324, &tarotDoorFrame, &tarotDoorMotion, 3, true},
                          {324, &tarotDoorFrame, &tarotDoorMotion, 8, false},
                          {324, &secretDoorFrame, &secretDoorMotion, 10, false},
                          {325, &chamberDoorFrame, &chamberDoorMotion, 3, true},
                          {325, &chamberDoorFrame, &chamberDoorMotion, 4, true},
                          {325, &chamberDoorFrame, &chamberDoorMotion, 1, false},
                          {327, &sensorWallDoorFrame, &sensorWallDoorMotion, 3, true},
                          {327, &sensorWallDoorFrame, &sensorWallDoorMotion, 1, true},
                          {327, &sensorWallDoorFrame, &sensorWallDoorMotion, 5, false},
                      });
}

// ---- The rooms' ambiences: the loop started on entering, and the random noises, their
// volume and pan and the time to the next.

struct Ambience {
    int32_t scene, from;
    int32_t loopVolume;  // its loop NNN.8.1, at pan 0
    // The room's random-noise group, checked by CheckAmbientGroup once the room has gone idle.
    AmbientGroup noises;
};

void CheckAmbiences(const std::vector<int32_t>& rooms, const std::vector<Ambience>& cases) {
    ColonyGame game(rooms);
    for (const Ambience& c : cases) {
        SCOPED_TRACE(c.scene);
        // Clears the records so that the count of exactly one loop covers this entry only.
        game.ClearRecords();
        game.EnterScene(c.scene, {{"colonySetUpDone", 1}}, c.from);
        const auto loop = game.SoundsOf(MakeResourceNumber(c.scene, rtSound, 1));
        ASSERT_EQ(loop.size(), 1u);
        EXPECT_EQ(loop[0].volume, c.loopVolume);
        EXPECT_EQ(loop[0].pan, 0);
        // The loop is started with loop 1, unlike the door sounds, which are checked with 0.
        EXPECT_EQ(loop[0].loop, 1);
        game.RunUntilIdle();
        CheckAmbientGroup(game, c.noises);
    }
}

TEST(ChamberRoomRows, TheAmbiences) {
    const ResourceNumber noise = MakeResourceNumber(10, rtSound, 61);
    CheckAmbiences(
        {301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371},
        {
            // 5 s + up to 25 s; on the right or the left.
            {324, 322, 0, {&tarotNoiseTime, noise, 15, -1000, 2000, 0x50000, 0x190000, -2000, 150}},
            // 5 s + up to 10 s.
            {325,
             326,
             -1000,
             {&chamberNoiseTime, noise, 15, -1000, -1000, 0x50000, 0xa0000, INT32_MIN, 150}},
            {326, 325, 0, {&photoNoiseTime, noise, 15, 0, -2000, 0x50000, 0xa0000, INT32_MIN, 150}},
        });
}

TEST(PlazaRoomRows, TheAmbiences) {
    CheckAmbiences({301, 314, 315, 316, 317, 319, 321, 322, 323},
                   {
                       {321,
                        315,
                        0,
                        {&tunnelRoomNoiseTime, MakeResourceNumber(10, rtSound, 61), 15, -1000,
                         -10000, 0x50000, 0xa0000, 10000, 150}},
                   });
}

// ---- Where the RIPPER's figure (and the hero, where it says) stands on entering, by his stage.

struct RipperPlace {
    int32_t scene, from, stage;
    int x, y, facing;
    int playerX = 0, playerY = 0, playerFacing = 0;  // 0 0: not checked
};

void CheckRipperPlaces(const std::vector<int32_t>& rooms, const std::vector<RipperPlace>& cases) {
    ColonyGame game(rooms);
    for (const RipperPlace& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " stage " + std::to_string(c.stage));
        // Zeroing the figure's position first means a room that does not place him fails, rather
        // than passing on the last case's values.
        colonyActor1.x = colonyActor1.y = 0;
        game.EnterScene(c.scene, {{"colonySetUpDone", 1}, {"ripperState", c.stage}}, c.from);
        EXPECT_EQ(colonyActor1.x, c.x);
        EXPECT_EQ(colonyActor1.y, c.y);
        EXPECT_EQ(colonyActor1.facing, c.facing);
        // The hero's position is checked within 4 pixels and his facing exactly, each only when
        // the row gives it; the 323 row checks position but not facing.
        if (c.playerX != 0) {
            EXPECT_NEAR(playerActor.x, c.playerX, 4);
            EXPECT_NEAR(playerActor.y, c.playerY, 4);
        }
        if (c.playerFacing != 0) {
            EXPECT_EQ(playerActor.facing, c.playerFacing);
        }
        // Resets the stage word and the conversation so the next case's entry does not start from
        // this one's.
        game.Word("ripperState") = 0;
        conversation = 0;
    }
}

TEST(WingRoomRows, TheRippersPlaces) {
    CheckRipperPlaces({316, 317, 318, 319, 320}, {
                                                     {317, 316, 31730, 200, 329, 11},
                                                     {317, 316, 31701, 172, 329, 11},
                                                     {317, 318, 31710, 420, 329, 6},
                                                 });
}

TEST(PlazaRoomRows, TheRippersPlaces) {
    // Stages 32101 and 32111, both entered from 301, must give the same places for the RIPPER and
    // the hero.
    CheckRipperPlaces({301, 314, 315, 316, 317, 319, 321, 322, 323},
                      {
                          {321, 301, 32101, 359, 421, 3, 259, 424, 2},
                          {321, 301, 32111, 359, 421, 3, 259, 424, 2},
                          {323, 315, 32311, 634, 343, 6, 583, 343},
                      });
}

}  // namespace
