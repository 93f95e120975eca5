// Scene 104, the medical room: the touch screen and the arm, the reach for a blade, the
// hotspots the arm's position remaps, the blood samples, the medical card at the screen's
// sensor, and the laboratory door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/music_themes_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/sample_lab_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// Key of spoken line n of scene 104, via LineKeyOf.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(104, n);
}

// Points ClickWindow at the touch screen's open flag, position and zone map, so a test clicks a
// zone by number wherever the window sits.
const CloseUpWindow touchScreen{.open = &medRoomControlsOpen,
                                .x = &medRoomControlsX,
                                .y = &medRoomControlsY,
                                .zoneMap = static_cast<ResourceNumber>(medRoomControlsZones)};

// The hero at the controls with the touch screen open.
void AtTheTouchScreen(FirstChapterGame& game, int32_t state, int32_t armFrame) {
    // Enters 104 from 102 with the screen on, then forces the controls open at 220,40 with the
    // given state and arm frame. Callers pass an arm frame matching the state (1, 21 or 31), which
    // the scene does not enforce here.
    game.EnterScene(104, {{"medRoomScreenOn", 1}}, 102);
    game.StandInZone(19);
    medRoomControlsOpen = 1;
    medRoomControlsX = 220;
    medRoomControlsY = 40;
    medRoomControlState = state;
    medRoomArmFrame = armFrame;
    game.RunFrames(1);
    // Records are cleared after a settling frame, so the button sound checked later comes from the
    // click alone.
    game.ClearRecords();
}

TEST(MedRoom, TheTouchScreenStepsTheArm) {
    struct Case {
        int32_t state, zone;
        int32_t stateAfter, armStop;
        ResourceNumber sound;  // 0 none
    };
    // Each case: the state and the zone clicked, the state after, the arm frame where the arm
    // stops, and the sound expected. For example, state 2 zone 2 goes to state 3 and stops at 31
    // with the fully-out sound, while zone 3 clicked in state 1 changes nothing.
    const Case cases[] = {
        {1, 1, 2, 21, armOutSound},
        {2, 3, 1, 1, armBackSound},
        {2, 2, 3, 31, armFullyOutSound},
        {3, 6, 2, 21, armInSound},
        {3, 7, 4, 31, 0},
        {4, 4, 3, 31, 0},
        {1, 3, 1, 1, 0},  // a button of another state does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", zone " << c.zone);
        FirstChapterGame game;
        // Arm frame at rest for each state: 1 for state 1, 21 for state 2, 31 for states 3 and 4.
        const int32_t arm = c.state == 1 ? 1 : c.state == 2 ? 21 : 31;
        AtTheTouchScreen(game, c.state, arm);
        game.ClickWindow(touchScreen, c.zone);
        // The button sound is expected even for the click that changes nothing.
        EXPECT_TRUE(game.Played(touchButtonSound));
        EXPECT_EQ(medRoomControlState, c.stateAfter);
        // A zero sound means this case checks no arm sound, not that none plays.
        if (c.sound != 0) {
            EXPECT_TRUE(game.Played(c.sound));
        }
        // Up to 60 frames for the arm to stop, then its resting frame is compared.
        game.RunUntil([] { return medRoomArmStep == 0; }, 60, "the arm to stop");
        EXPECT_EQ(medRoomArmFrame, c.armStop);
    }
}

TEST(MedRoom, NoButtonActsWhileTheArmMoves) {
    FirstChapterGame game;
    AtTheTouchScreen(game, 1, 1);
    // A nonzero step marks the arm as moving, so zone 1, which would take state 1 to 2, is ignored
    // and no out-sound plays.
    medRoomArmStep = 1;
    game.ClickWindow(touchScreen, 1);
    EXPECT_EQ(medRoomControlState, 1);
    EXPECT_FALSE(game.Played(armOutSound));
}

// The controls screen shows the picture of the control state (104.7.5 frame state - 1, states
// 1-4); a state no play makes (a damaged save) shows none of the four, and no button acts on it.
TEST(MedRoom, TheScreenShowsTheControlState) {
    FirstChapterGame game;
    // Covers the four real states, zero, values just outside 1-4 and both int32 extremes; one game
    // is reused because AtTheTouchScreen re-enters the scene each pass.
    for (int32_t state : {1, 2, 3, 4, INT32_MIN, -3, 0, 5, 1000000, INT32_MAX}) {
        SCOPED_TRACE(state);
        AtTheTouchScreen(game, state, 1);
        game.RunFrames(1);
        const std::vector<DLREC> screen = game.SpritesDrawn(medRoomScreenSprite);
        ASSERT_EQ(screen.size(), 1u);
        // A valid state draws frame state - 1; state 3, for instance, draws frame 2.
        if (state >= 1 && state <= 4) {
            EXPECT_EQ(screen[0].fr, state - 1);
            continue;
        }
        EXPECT_GT(screen[0].fr, 3);
        // Every zone that acts in some state is clicked; none may start the arm.
        for (int zone : {1, 2, 3, 4, 6, 7}) {
            game.ClickWindow(touchScreen, zone);
            EXPECT_EQ(medRoomArmStep, 0) << "zone " << zone;
        }
    }
}

// The reach for the blades (walk action 0x0E): by the control state, and in easy mode.
TEST(MedRoom, TheReach) {
    struct Case {
        const char* what;
        int32_t state, easy;
        bool blade;
    };
    // State 3 keeps the blades locked unless easy mode is on; state 4 frees them.
    const Case cases[] = {
        {"blades locked", 3, 0, false}, {"easy mode", 3, 1, true}, {"blades free", 4, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(
            104, {{"medRoomControlState", c.state}, {"medRoomArmFrame", 31}, {"easyMode", c.easy}},
            102);
        // Twenty frames let the scene settle before the arrival at the blades.
        game.RunFrames(20);
        game.Arrive(0x0E, 8);
        // Once the reach frame passes 11, one more frame draws it, so the hidden hero and the
        // reach sprite can be checked together.
        game.RunUntil([] { return medRoomReachFrame > 11; }, 60, "the reach to start");
        game.RunFrames(1);
        EXPECT_EQ(playerActor.state, 0) << "the hero is hidden while he reaches";
        const std::vector<DLREC> reach = game.SpritesDrawn(medRoomReachSprite);
        ASSERT_EQ(reach.size(), 1u);
        // The reach sprite stands in for the hidden hero: op 0x31, the reach alpha at the same
        // frame as the picture, and the hero's depth.
        EXPECT_EQ(reach[0].op, 0x31);
        EXPECT_EQ(reach[0].alphaNo, static_cast<ResourceNumber>(medRoomReachAlpha));
        EXPECT_EQ(reach[0].alphaFr, reach[0].fr);
        EXPECT_EQ(reach[0].Z, playerActor.depth);
        // The blade's flight to the cursor starts at the case (the inventory moves it on).
        int32_t flightX = -1, flightY = -1;
        game.RunUntil(
            [&] {
                if (movingItem == itemBlade && flightX < 0) {
                    flightX = movingItemX;
                    flightY = movingItemY;
                }
                return medRoomReachStep == 0;
            },
            120, "the reach to end");
        EXPECT_NE(playerActor.state, 0);
        EXPECT_EQ(medRoomBladeTaken, c.blade ? 1 : 0);
        if (c.blade) {
            EXPECT_EQ(medRoomControlState, 4);
            EXPECT_TRUE(movingItem == itemBlade || heldItem == itemBlade);
            EXPECT_EQ(flightX, 216);
            EXPECT_EQ(flightY, 267);
            EXPECT_TRUE(game.Said(Line(42)));
        } else {
            EXPECT_TRUE(game.Said(Line(450)));
            game.RunUntilIdle();
            game.ClearRecords();
            game.Arrive(0x0E, 8);
            game.RunUntil([] { return medRoomReachStep == 0 && medRoomReachFrame == 11; }, 200,
                          "the second reach");
            EXPECT_TRUE(game.Said(Line(451)));
        }
    }
}

TEST(MedRoom, TheArmRemapsHotspots) {
    struct Case {
        int32_t armFrame, state, hotspot, remapped;
    };
    // Each case: the arm frame and state, a hotspot of layout 104.2, and what the cursor should
    // report there. For example, arm 20 in state 4 leaves hotspot 2 reporting nothing, while arm
    // 21 turns it into hotspot 1.
    const Case cases[] = {
        {20, 4, 2, 0}, {20, 4, 7, 4}, {21, 4, 2, 1}, {21, 4, 7, 1},
        {31, 2, 3, 4}, {31, 3, 3, 3}, {31, 1, 3, 4}, {31, 4, 3, 3},
    };
    FirstChapterGame game;
    game.EnterScene(104, {}, 102);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arm " << c.armFrame << ", hotspot " << c.hotspot);
        medRoomArmFrame = c.armFrame;
        medRoomControlState = c.state;
        int x = 0, y = 0;
        // ASSERT, because hovering an unset 0,0 would test nothing.
        ASSERT_TRUE(game.LayoutPoint(104, 2, c.hotspot, &x, &y));
        game.Hover(x, y);
        if (c.remapped != 0) {
            EXPECT_EQ(cursorHotspot, c.remapped);
        }
        // A remapped value of 0 accepts either no hotspot or 105.
        if (c.remapped == 0) {
            EXPECT_TRUE(cursorHotspot == 0 || cursorHotspot == 105);
        }
    }
}

TEST(MedRoom, TheBloodSamples) {
    FirstChapterGame game;
    game.EnterScene(104, {}, 102);
    // A fresh room holds samples 1-3, that is bits 1, 2 and 4.
    ASSERT_EQ(medRoomSamples, 7);
    game.Arrive(0x110);
    EXPECT_EQ(medRoomSamples, 6);
    EXPECT_EQ(movingItem, itemBloodSample1);
    EXPECT_EQ(movingItemX, 493);
    EXPECT_EQ(movingItemY, 278);
    EXPECT_TRUE(game.Said(Line(64)));
    EXPECT_EQ(medRoomSamplesTouched, 1);

    FirstChapterGame::Hold(itemBloodSample4);
    game.Arrive(0x110);
    EXPECT_EQ(medRoomSamples, 6 | 8);
    EXPECT_EQ(heldItem, 0);
    EXPECT_TRUE(game.Said(Line(62)));

    FirstChapterGame::EmptyHands();
    medRoomSamples = 0;
    game.ClearRecords();
    game.Arrive(0x110);
    EXPECT_TRUE(game.Said(Line(65)));
}

TEST(MedRoom, CardsAtTheScreensSensor) {
    for (int32_t card : {itemACard, itemCardFromHall}) {
        SCOPED_TRACE(card);
        FirstChapterGame game;
        game.EnterScene(104, {}, 102);
        game.RunFrames(10);
        AddInventoryItem(card);
        FirstChapterGame::Hold(card);
        game.Arrive(5, 3);
        if (card == itemACard) {
            game.RunUntil([] { return medRoomScreenOn != 0; }, 200, "the screen to switch on");
            // Using the card renames it to MED CARD; a refused card keeps the label A CARD.
            EXPECT_STREQ(firstChapterHooks.firstCardLabel, "MED CARD");
            EXPECT_TRUE(game.Played(medCardSound));
            // Switching on also sets the medley to part 5 with 15 to 24 pieces left and marks the
            // room's music done.
            EXPECT_EQ(medleyPart, 5);
            EXPECT_GE(medleyPiecesLeft, 15);
            EXPECT_LE(medleyPiecesLeft, 24);
            EXPECT_EQ(medRoomMusicDone, 1);
        } else {
            game.RunUntil([&] { return game.Said(Line(52)); }, 200, "the sensor's refusal");
            EXPECT_EQ(medRoomScreenOn, 0);
            EXPECT_STREQ(firstChapterHooks.firstCardLabel, "A CARD");
        }
    }
}

TEST(MedRoom, AfterTheBroadcastTheLabDoorWaitsForThePower) {
    // Standing in zone 6 for 30 frames opens the laboratory door to frame 20, with its sound, only
    // at power 3.
    for (int32_t power : {0, 3}) {
        SCOPED_TRACE(power);
        FirstChapterGame game;
        game.EnterScene(104, {{"broadcastSeen", 1}, {"labPowerState", power}}, 102);
        game.RunFrames(2);
        game.StandInZone(6);
        game.RunFrames(30);
        EXPECT_EQ(medRoomLabDoorFrame == 20, power == 3);
        EXPECT_EQ(game.Played(doorOpenSound), power == 3);
    }
}

TEST(MedRoom, FromTheConsoleThroughToTheLaboratory) {
    FirstChapterGame game;
    // Entering from 151 with entryPoint 1 sets walk action 6, and the hero walks on into 105
    // within 400 frames with no further input.
    entryPoint = 1;
    game.EnterScene(104, {}, 151);
    EXPECT_EQ(walkAction, 6);
    game.RunUntil([] { return currentScene == 105; }, 400, "the way into 105");
}

TEST(MedRoom, TheHotspots) {
    FirstChapterGame game;
    // State 3, entered from 105; every row is checked against the 300,380 pair.
    game.EnterScene(104, {{"medRoomControlState", 3}}, 105);
    game.RunFrames(1);
    const HotspotRow rows[] = {
        {1, "HANGING EQUIPMENT", nullptr, 0, 0, -1, 0, 1},
        {3, "BLADES", nullptr, 218, 366, 8, 0x0E},
        {4, "SCREEN", nullptr, 203, 340, 1, 0x0A},
        {5, "DOOR", nullptr, 53, 343, 4, 3},
        {6, "SENSOR", nullptr, 148, 328, 3, 5},
        {8, "LIGHT", nullptr, 0, 0, -1, 0, 800},
        {9, "DOOR", nullptr, 365, 336, 1, 6},
        {10, "CABINET", nullptr, 507, 370, 1, 0x10},
        {11, "BED", nullptr, 422, 403, 9, 0x0C},
        {12, "BED", nullptr, 177, 394, 10, 0x0F},
        {13, "", &cursorArrowRight, 549, 405, 10, 8},
        {18, "CABINET", nullptr, 507, 370, 3, 0x110, 61},  // the samples never handled
        {20, "SCREEN", nullptr, 186, 334, 3, 0x13},        // the screen off
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 380);
    // With the screen on, hotspot 20 is renamed CONTROLS and keeps its other values; the flag is
    // reset afterwards for the checks below.
    medRoomScreenOn = 1;
    CheckHotspotRow(game, {20, "CONTROLS", nullptr, 186, 334, 3, 0x13}, 300, 380);
    medRoomScreenOn = 0;
    // The doors fully open are exits; the hero stands where each stays open.
    medRoomDoorFrame = 20;
    CheckHotspotRow(game, {5, "", &cursorArrowLeft, 52, 334, 4, 4}, 53, 343);
    medRoomLabDoorFrame = 20;
    CheckHotspotRow(game, {9, "", &cursorArrowRight, 386, 330, 1, 7}, 365, 336);
}

TEST(MedRoom, TheEntrances) {
    const EntranceRow rows[] = {{102, 0, 52, 334, 9}, {105, 0, 386, 330, 7}, {151, 0, 360, 376, 5}};
    // A fresh game for the check comes from the factory lambda.
    CheckEntrances([] { return FirstChapterGame(); }, 104, {}, rows, nullptr, [] {});
}

TEST(MedRoom, ArrivalsAtTheRoomsThings) {
    FirstChapterGame game;
    game.EnterScene(104, {}, 105);
    CheckArrivals(game, 104, 1,
                  {
                      {0x0A, 4, MakeResourceNumber(104, rtSound, 6), -1000},   // the diagram screen
                      {0x10, 16, MakeResourceNumber(104, rtSound, 7), 10000},  // the cabinet
                      {0x0C, 12, 0, 0},
                      {0x0F, 12, 0, 0},  // the beds
                  });
}

// The door to 102 is sprite 104.7.1, the laboratory's door 104.7.2, each at its own frame and
// depth 0.
TEST(MedRoom, EachDoorIsDrawnWithItsOwnSprite) {
    FirstChapterGame game;
    game.EnterScene(104);
    // Different frames for the two doors mean each sprite's frame shows it is drawn from its own
    // door's value.
    medRoomDoorFrame = 3;
    medRoomLabDoorFrame = 7;
    game.RunFrames(1);
    // ASSERT that the frame run did not bring the two values together, which would let the check
    // pass with the sprites swapped.
    ASSERT_NE(medRoomDoorFrame, medRoomLabDoorFrame);
    const struct {
        int32_t index, frame;
    } doors[] = {{1, medRoomDoorFrame}, {2, medRoomLabDoorFrame}};
    for (const auto& d : doors) {
        SCOPED_TRACE(d.index);
        const auto drawn = game.SpritesDrawn(MakeResourceNumber(104, rtSprite, d.index));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].fr, d.frame);
        EXPECT_EQ(drawn[0].Z, 0);
    }
}

TEST(MedRoom, AMachineSoundsEvery15To23Seconds) {
    FirstChapterGame game;
    game.EnterScene(104, {}, 105);
    // Checks the machine's timer, medRoomSoundTime, and its sound, sound 8 of scene 105, against
    // the group's values.
    CheckAmbientGroup(game, {&medRoomSoundTime, MakeResourceNumber(105, rtSound, 8), 2, -1000,
                             -2000, 0xF0000, 0x80000});
}

TEST(MedRoom, TheLabDoorClosesBehindTheHero) {
    FirstChapterGame game;
    game.EnterScene(104, {}, 105);
    // Entering from 105 finds the laboratory door open at frame 20.
    ASSERT_EQ(medRoomLabDoorFrame, 20);
    game.StandInZone(7);
    game.RunFrames(2);
    // Records are cleared after zone 7, so the closing sound is counted only from the step into
    // zone 5.
    game.ClearRecords();
    game.StandInZone(5);
    game.RunFrames(1);
    // Step -1 runs the door's frames down, that is closing, and sound 2 of scene 104 plays once.
    EXPECT_EQ(medRoomLabDoorStep, -1);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 2), 0, 0);
}

// The arm (104.7.3) at depth 483; a frame above 21 also draws frame 21 at depth 482 under it,
// and once the blade is taken the frames above 21 show ten further on.
TEST(MedRoom, TheArmBeyondItsStopAt21DrawsFrame21UnderIt) {
    struct Case {
        int32_t armFrame, bladeTaken, drawn;
        bool under;
    };
    // Without the blade the drawn frame equals the arm frame; with it, frames above 21 add ten (25
    // to 35, 31 to 41) while 21 stays 21.
    const Case cases[] = {{1, 0, 1, false},  {21, 0, 21, false}, {22, 0, 22, true},
                          {31, 0, 31, true}, {21, 1, 21, false}, {25, 1, 35, true},
                          {31, 1, 41, true}};
    FirstChapterGame game;
    game.EnterScene(104, {}, 105);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arm " << c.armFrame << ", blade " << c.bladeTaken);
        medRoomArmFrame = c.armFrame;
        // Step 0 holds the arm still, so the frame drawn is the frame set.
        medRoomArmStep = 0;
        medRoomBladeTaken = c.bladeTaken;
        game.RunFrames(1);
        const std::vector<DLREC> arm = game.SpritesDrawn(medRoomArmSprite);
        ASSERT_EQ(arm.size(), c.under ? 2u : 1u);
        // Draws are counted by depth and frame, not by list order.
        int atTop = 0, below = 0;
        for (const DLREC& r : arm) {
            if (r.Z == 483 && r.fr == c.drawn) atTop++;
            if (r.Z == 482 && r.fr == 21) below++;
        }
        EXPECT_EQ(atTop, 1);
        EXPECT_EQ(below, c.under ? 1 : 0);
    }
}

// The reach steps every 0xA3D (25 a second).
TEST(MedRoom, TheReachStepsTwentyFiveTimesASecond) {
    FirstChapterGame game;
    game.EnterScene(104, {{"medRoomControlState", 4}, {"medRoomArmFrame", 31}}, 102);
    game.RunFrames(1);
    // Puts the reach at frame 20, step 1, due one clock unit from now, so the next frame runs at
    // least one step.
    medRoomReachFrame = 20;
    medRoomReachStep = 1;
    const int32_t due = GameTimeAdd(gameClock, 1);
    medRoomReachTime = due;
    game.RunFrames(1);
    const int32_t steps = medRoomReachFrame - 20;
    ASSERT_GE(steps, 1);
    // However many steps ran, the next due time is due plus 0xA3D for each one, counted from the
    // old due time and not from the frame's clock, so the timing does not drift.
    EXPECT_EQ(medRoomReachTime, GameTimeAdd(due, steps * 0xA3D));
}

// The cabinet's samples (104.7.6, depth 0): sample 1 frame 1, sample 2 frame 2, sample 3
// frame 4, sample 4 frame 3.
TEST(MedRoom, EachSampleInTheCabinetHasItsFrame) {
    // Bit i stands for sample i + 1; frames[i] is the frame that sample is drawn with.
    const int32_t frames[4] = {1, 2, 4, 3};
    FirstChapterGame game;
    game.EnterScene(104, {}, 105);
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "sample " << i + 1);
        medRoomSamples = 1 << i;
        game.RunFrames(1);
        const std::vector<DLREC> drawn = game.SpritesDrawn(medRoomSamplesSprite);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].fr, frames[i]);
        EXPECT_EQ(drawn[0].Z, 0);
    }
}

// The touch screen (104.7.11) draws frame 0 at depth 10110, the control state's frame at
// 10111, and the buttons that can be pressed: state 1 frame 8; 2 frames 6 and 8; 3 frames 6,
// 7 and 8; 4 frames 6 and 7.
TEST(MedRoom, TheTouchScreenShowsTheButtonsOfItsState) {
    // Indexed by state, with entry 0 unused; state 3, for example, shows button frames 6, 7 and 8.
    const std::vector<int32_t> buttons[5] = {{}, {8}, {6, 8}, {6, 7, 8}, {6, 7}};
    for (int32_t state = 1; state <= 4; state++) {
        SCOPED_TRACE(state);
        FirstChapterGame game;
        // Arm frame matching each state: 1, 21 or 31.
        AtTheTouchScreen(game, state, state == 1 ? 1 : state == 2 ? 21 : 31);
        game.RunFrames(1);
        std::vector<int32_t> shown;
        bool picture = false, stateFrame = false;
        for (const DLREC& r : game.SpritesDrawn(medRoomControlsPicture)) {
            if (r.fr >= 6 && r.fr <= 8) shown.push_back(r.fr);
            if (r.fr == 0 && r.Z == 10110) picture = true;
            if (r.fr == state && r.Z == 10111) stateFrame = true;
        }
        // Sorted, because the buttons may be drawn in any order.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, buttons[state]);
        EXPECT_TRUE(picture);
        EXPECT_TRUE(stateFrame);
    }
}

}  // namespace
