// Scene 101, the wake-up room: a new game's start, the necklace's noise by the door, the
// console's slots and screen, the close-ups' items and the sphere.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/music.h"
#include "engine/sound_service.h"
#include "platform/clock.h"
#include "runtime/game_tick.h"
#include "runtime/game_tick_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/support/engine_env.h"

namespace {

// Tests scene 101 by driving a FirstChapterGame through new games, scene entries with preset
// words, zone placement, clicks and frame runs, then checking the global words the scene script
// writes, the sounds and lines it records and the sprites it draws. Most tests follow one order:
// enter or start the game, run frames so the script acts, clear the records, act, then check. Line
// keys for scene 101 come from Line, and clicks in the two close-ups go through the CloseUpWindow
// descriptions below. Timer words are often pushed far ahead (0x100000, or ClockPlus) to freeze
// one animation while another is checked, at 65536 units a second.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(101, n);
}

// ClickWindow takes a zone index within this close-up, 60 below the zone number: the pocket, zone
// 68, is clicked as 8, and the eye and mouth as c.zone - 60.
const CloseUpWindow alienWindow{.open = &wakeRoomAlienWindowOpen,
                                .x = &wakeRoomAlienWindowX,
                                .y = &wakeRoomAlienWindowY,
                                .zoneMap = static_cast<ResourceNumber>(wakeRoomAlienZones)};
// The case close-up, clicked at index 2 to take the screwdriver and at index 3 to put it back.
const CloseUpWindow caseWindow{.open = &wakeRoomCaseOpen,
                               .x = &wakeRoomCaseX,
                               .y = &wakeRoomCaseY,
                               .zoneMap = static_cast<ResourceNumber>(wakeRoomCaseZones)};

TEST(WakeRoom, ANewGameStartsOnTheBedWithTheNecklace) {
    FirstChapterGame game;
    game.NewGame(1);
    // The start (137, 362) is also the walk point TheHotspots expects for hotspot 4, MY BED.
    EXPECT_EQ(static_cast<int>(playerActor.x), 137);
    EXPECT_EQ(static_cast<int>(playerActor.y), 362);
    EXPECT_EQ(playerActor.facing, 2);
    ASSERT_GE(inventoryCount, 1);
    EXPECT_EQ(inventoryList[0], itemNecklace);
    EXPECT_EQ(fixedInventoryCount, 1);
    EXPECT_EQ(easyMode, 1);
    EXPECT_EQ(easyModeChoice, 0);
    EXPECT_TRUE(game.Drew("(PRESS F1 FOR HELP)"));
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(WakeRoom, TheNoiseByTheDoorRisesAndDrivesTheHeroBack) {
    FirstChapterGame game;
    game.NewGame();
    // Two frames let the new game settle before the clock words are set by hand.
    game.RunFrames(2);
    soundServiceOff = 1;                            // the ramp stays as the script wrote it
    wakeRoomFlickerTime = ClockPlus(1000 * 65536);  // no reloads: every frame is 33 ms
    // Cleared so SoundsOf and lines hold only what standing by the door causes.
    game.ClearRecords();
    game.StandInZone(6);
    game.RunFrames(1);
    // start marks the first noisy frame; the peak and the lines are timed from it.
    const int start = game.frame;
    EXPECT_EQ(necklaceNoiseLevel, noiseStartLevel);
    EXPECT_EQ(wakeRoomWarningIcon, 1);
    // The lowering is split between musicVolumeRamp and musicRampOffset, so only their sum is
    // checked.
    EXPECT_EQ(musicVolumeRamp + musicRampOffset, -noiseMusicShift);
    const std::vector<RecordedSound> noise = game.SoundsOf(necklaceNoiseSound);
    ASSERT_FALSE(noise.empty());
    EXPECT_EQ(noise.back().frequency, noiseStartLevel);
    EXPECT_EQ(noise.back().loop, soundLooped);
    EXPECT_TRUE(game.lines.empty()) << "the first start is silent";

    game.RunFrames(2);  // past the frame that loaded the noise
    int32_t before = necklaceNoiseLevel;
    game.RunFrames(1);
    // With every frame fixed at 33 ms, the level climbs 43 a frame.
    EXPECT_EQ(necklaceNoiseLevel - before, 43);
    game.RunUntil([] { return necklaceNoiseLevel == noisePeakLevel; }, 300, "the peak");
    // 233 frames from the start, about 233 * 33 = 7689 ms, before the peak.
    EXPECT_EQ(game.frame - start, 233);
    // At the peak the hero is sent back: walk action 5 towards (retreatX, retreatY).
    EXPECT_EQ(walkAction, 5);
    EXPECT_EQ(playerActor.destX, retreatX);
    EXPECT_EQ(playerActor.destY, retreatY);
    game.RunUntil([] { return walkAction == 0; }, 200, "the retreat");
    const std::vector<int32_t> said = game.LinesSince(start);
    ASSERT_FALSE(said.empty());
    EXPECT_GE(said.back(), Line(110));
    EXPECT_LE(said.back(), Line(113));
    game.RunUntil([] { return necklaceNoiseLevel == 0; }, 60, "the noise to stop");
    EXPECT_EQ(wakeRoomWarningIcon, 0);
}

TEST(WakeRoom, LeavingTheDoorEndsTheNoiseWithinASecondAndAHalf) {
    FirstChapterGame game;
    game.NewGame();
    soundServiceOff = 1;  // the ramp stays as the script wrote it
    game.StandInZone(6);
    // Thirty frames at the door let the level climb above its start value.
    game.RunFrames(30);
    ASSERT_GT(necklaceNoiseLevel, noiseStartLevel);
    game.ClearRecords();
    // Zone 2 is away from the door, so the noise starts to fall.
    game.StandInZone(2);
    const int left = game.frame;
    game.RunUntil([] { return necklaceNoiseLevel == 0; }, 45, "the noise to stop");
    // At 33 ms a frame, 1300 ms allows at most 39 frames, tighter than RunUntil's limit of 45.
    EXPECT_LE((game.frame - left) * 33, 1300);
    const std::vector<RecordedSound> stop = game.SoundsOf(necklaceNoiseSound, left);
    ASSERT_FALSE(stop.empty());
    EXPECT_EQ(stop.back().loop, soundStopRewind);
    EXPECT_EQ(musicVolumeRamp + musicRampOffset, 0) << "raised again";
}

TEST(WakeRoom, OutcriesFollowTheFirstSilentStart) {
    FirstChapterGame game;
    game.NewGame();
    // The first start says nothing (0); later starts say 121, 122 and 123, then 121 again.
    const int32_t expected[] = {0, Line(121), Line(122), Line(123), Line(121)};
    for (int32_t cry : expected) {
        // Each round first waits for silence away from the door, so zone 10 makes a fresh start.
        game.StandInZone(2);
        game.RunUntil([] { return necklaceNoiseLevel == 0; }, 60, "silence");
        game.ClearRecords();
        game.StandInZone(10);
        game.RunFrames(1);
        if (cry == 0)
            EXPECT_TRUE(game.lines.empty());
        else
            EXPECT_TRUE(game.Said(cry)) << std::hex << cry;
    }
}

TEST(WakeRoom, ALoadStartsTheNoiseOverFromSilence) {
    FirstChapterGame game;
    // Loads the scene as if from a save taken mid-noise at level 25000 with the icon on.
    game.EnterScene(101, {{"necklaceNoiseLevel", 25000}, {"wakeRoomWarningIcon", 1}}, 0);
    game.StandInZone(2);
    game.RunFrames(1);
    // One frame in zone 2 drops the saved level to 0, while the icon word stays set.
    EXPECT_EQ(necklaceNoiseLevel, 0);
    EXPECT_NE(wakeRoomWarningIcon, 0) << "the icon keeps blinking";
}

// The slots and the screen of the console (hotspots 15, 20 and 3).
TEST(WakeRoom, CardsAtTheConsole) {
    // One console attempt: the item held, the walk action, the necklace state before, and the
    // expected line, state, icon and accepted sound.
    struct Case {
        const char* what;
        int32_t held;  // 0 nothing
        int32_t action;
        int32_t necklaceBefore;
        int32_t line;  // said at the end (or 0: the default reply answers)
        int32_t necklaceAfter, icon;
        bool accepted;
    };
    // Only the hall card in the first slot is accepted: with state 0 it says 61 and sets state 1
    // and icon 2, and with state 1 it says 62 and clears both. A CARD, other slots or empty hands
    // say 6 or 5 and change nothing.
    const Case cases[] = {
        {"CARD FROM HALL, first slot", itemCardFromHall, 1, 0, 61, 1, 2, true},
        {"CARD FROM HALL again", itemCardFromHall, 1, 1, 62, 0, 0, true},
        {"A CARD, first slot", itemACard, 1, 0, 6, 0, 0, false},
        {"a card, other slots", itemCardFromHall, 0x201, 0, 6, 0, 0, false},
        {"nothing, first slot", 0, 1, 0, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(101, {{"necklaceState", c.necklaceBefore}}, 102);
        game.RunFrames(20);
        // Both cards are in the inventory, so only the held one varies between cases.
        AddInventoryItem(itemACard);
        AddInventoryItem(itemCardFromHall);
        if (c.held != 0) FirstChapterGame::Hold(c.held);
        game.ClearRecords();
        // The facing matches ArrivalsAndTheirGestures: 3 at the other slots (0x201), 6 at the
        // first slot.
        game.Arrive(c.action, c.action == 0x201 ? 3 : 6);
        game.RunUntil([] { return walkAction == 0; }, 200, "the action to end");
        // Five more frames so the closing line and sound get recorded.
        game.RunFrames(5);
        EXPECT_EQ(necklaceState, c.necklaceAfter);
        EXPECT_EQ(wakeRoomWarningIcon, c.icon);
        EXPECT_EQ(game.Played(cardAcceptedSound), c.accepted);
        if (c.line != 0) {
            EXPECT_TRUE(game.Said(Line(c.line))) << c.line;
        }
        if (c.accepted) {
            // Acceptance relabels the second card through firstChapterHooks.
            EXPECT_STREQ(firstChapterHooks.secondCardLabel, "SECURITY CARD");
        }
    }
}

TEST(WakeRoom, ACardShownToTheScreenGetsTheDefaultReply) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    game.RunFrames(20);
    AddInventoryItem(itemACard);
    FirstChapterGame::Hold(itemACard);
    game.ClickHotspot(3);
    // With a card held, clicking the screen queues walk action 0x101.
    ASSERT_EQ(walkAction, 0x101);
    game.RunUntil([] { return walkAction == 0; }, 300, "the walk to the screen");
    game.RunFrames(3);
    EXPECT_FALSE(game.Said(Line(41)));
    ASSERT_FALSE(game.lines.empty());
    // The last line falls within 0x100201 to 0x100207, the range checked as the default reply.
    EXPECT_GE(game.lines.back().value, 0x100201);
    EXPECT_LE(game.lines.back().value, 0x100207);
}

TEST(WakeRoom, ASlotWithoutACardTurnsItsRemark) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    game.Arrive(1);
    EXPECT_TRUE(game.Said(Line(5)));
    EXPECT_EQ(walkAction, 0);
    game.RunFrames(3);
    game.ClearRecords();
    game.Arrive(1);
    EXPECT_TRUE(game.Said(Line(51)));
}

TEST(WakeRoom, TheScreenWithNothingHeldLeadsToTheConsole) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    game.Arrive(0x101);
    // Using the screen empty-handed sets the next scene to 153.
    EXPECT_EQ(nextScene, 153);
}

TEST(WakeRoom, TheCardIsKeptInHandOnlyWhileItsGestureRuns) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    AddInventoryItem(itemCardFromHall);
    FirstChapterGame::Hold(itemCardFromHall);
    game.Arrive(1, 6);
    // keepHeldItem is cleared once the gesture ends, so kept records whether any frame of it saw
    // the word set.
    bool kept = false;
    game.RunUntil(
        [&] {
            if (keepHeldItem == 1) kept = true;
            return walkAction == 0;
        },
        200, "the card gesture to end");
    EXPECT_TRUE(kept);
    game.RunFrames(1);
    // One frame after the gesture the script has written 0.
    EXPECT_EQ(keepHeldItem, 0);
    // A save made mid-gesture loads with the word cleared: the script writes it every frame.
    FirstChapterGame::Hold(itemCardFromHall);
    game.Arrive(1, 6);
    game.RunUntil([] { return keepHeldItem == 1; }, 100, "the card gesture");
    // Saved in slot 6 while keepHeldItem is 1.
    SaveToSlot(6);
    LoadFromSlot(6);
    EXPECT_EQ(keepHeldItem, 1) << "saved with the word set";
    game.RunFrames(1);
    // The first frame after the load writes 0 again.
    EXPECT_EQ(keepHeldItem, 0);
}

// The alien's pocket in its close-up (zone 68).
TEST(WakeRoom, ThePocket) {
    // One pocket click: pocket state, easy mode and item held before, then the line, state and
    // whether A CARD ends up in hand.
    struct Case {
        const char* what;
        int32_t state, easy, held;
        int32_t line, stateAfter;
        bool cardInHand;
    };
    // Closed pocket: the screwdriver cuts it (382, state 1), nothing says 381, another item 383.
    // Easy mode cuts it on opening, so the click takes the card (state 2), as does a click on a
    // cut pocket. A taken pocket says 384.
    const Case cases[] = {
        {"closed, screwdriver", 0, 0, itemScrewdriver, 382, 1, false},
        {"closed, nothing", 0, 0, 0, 381, 0, false},
        {"closed, another item", 0, 0, itemBlade, 383, 0, false},
        {"easy mode", 0, 1, 0, 0, 2, true},
        {"cut, nothing", 1, 0, 0, 0, 2, true},
        {"taken", 2, 0, 0, 384, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(101, {{"wakeRoomPocketState", c.state}, {"easyMode", c.easy}}, 102);
        // Zone 7 is where the alien's close-up is opened; the open word is set directly, then one
        // frame draws it.
        game.StandInZone(7);
        wakeRoomAlienWindowOpen = 1;
        game.RunFrames(1);
        if (c.easy) {
            EXPECT_EQ(wakeRoomPocketState, 1) << "cut open on opening";
        }
        if (c.held != 0) FirstChapterGame::Hold(c.held);
        game.ClearRecords();
        game.ClickWindow(alienWindow, 8);
        game.RunFrames(1);
        EXPECT_EQ(wakeRoomPocketState, c.stateAfter);
        if (c.line != 0) {
            EXPECT_TRUE(game.Said(Line(c.line))) << c.line;
        }
        // The card is in hand only in the cases that move the pocket from cut to taken.
        EXPECT_EQ(heldItem == itemACard, c.cardInHand);
    }
}

TEST(WakeRoom, TheScrewdriverComesOutOfTheCaseAndGoesBack) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    // From zone 3 the case's close-up is opened by hand and drawn for one frame.
    game.StandInZone(3);
    wakeRoomCaseOpen = 1;
    game.RunFrames(1);
    game.ClickWindow(caseWindow, 2);
    EXPECT_EQ(heldItem, itemScrewdriver);
    EXPECT_EQ(wakeRoomScrewdriverTaken, 1);
    EXPECT_TRUE(game.Played(pickUpSoundScrewdriver));
    EXPECT_TRUE(game.Said(Line(1)));
    // Clicking index 3 with the screwdriver in hand puts it back: hands empty, flag cleared and
    // the item gone from the inventory.
    game.ClickWindow(caseWindow, 3);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(wakeRoomScrewdriverTaken, 0);
    EXPECT_FALSE(HasItem(itemScrewdriver));
}

TEST(WakeRoom, TheSphereDriftsWithinItsBoundsAndClaimsItsSquare) {
    FirstChapterGame game(false);
    game.EnterScene(101, {}, 102);
    // Ten thousand frames of drift, with every position checked against the sphere's bounds.
    for (int i = 0; i < 10000; i++) {
        game.RunFrames(1);
        ASSERT_GE(wakeRoomSphereX, sphereMinX);
        ASSERT_LE(wakeRoomSphereX, sphereMaxX);
        ASSERT_GE(wakeRoomSphereY, sphereMinY);
        ASSERT_LE(wakeRoomSphereY, sphereMaxY);
    }
    // Hotspot 1 (the cases) lies under the sphere's square: the sphere wins.
    wakeRoomSphereX = 300;
    wakeRoomSphereY = 150;
    // A frame step of 0 and a steer deadline ten seconds ahead hold the sphere still while
    // hovering.
    wakeRoomSphereFrameStep = 0;
    wakeRoomSphereSteerTime = ClockPlus(10 * 65536);
    // (320, 170) lies within the sphere's square at (300, 150) and gives hotspot 33; (360, 230)
    // does not and gives hotspot 1.
    game.Hover(320, 170);
    EXPECT_EQ(cursorHotspot, 33);
    game.Hover(360, 230);
    EXPECT_EQ(cursorHotspot, 1);
}

// The sphere's words from a damaged save: every value is brought onto the screen and into the
// sphere's frames and steps before it is used, so nothing overflows and the sphere drifts on.
TEST(WakeRoom, TheSpheresWordsFromADamagedSaveAreBroughtIntoRange) {
    FirstChapterGame game;
    // The extremes plus -1 and 31, each just outside a range the checks below enforce (frames 1 to
    // 30).
    for (int32_t v : {INT32_MIN, -1, 31, INT32_MAX}) {
        game.EnterScene(101, {}, 102);
        wakeRoomSphereX = wakeRoomSphereY = wakeRoomSphereFrame = v;
        wakeRoomSphereFrameStep = wakeRoomSphereVx = wakeRoomSphereVy = v;
        wakeRoomSphereStepTime = 0;
        wakeRoomSphereSteerTime = ClockPlus(10 * 65536);
        game.Hover(320, 240);
        for (int i = 0; i < 100; i++) {
            game.RunFrames(1);
            // Positions must stay on the 640 by 480 screen; frames in 1 to 30; frame step and
            // velocity in -1 to 1.
            ASSERT_GE(wakeRoomSphereX, 0) << v;
            ASSERT_LE(wakeRoomSphereX, 639) << v;
            ASSERT_GE(wakeRoomSphereY, 0) << v;
            ASSERT_LE(wakeRoomSphereY, 479) << v;
            ASSERT_GE(wakeRoomSphereFrame, 1) << v;
            ASSERT_LE(wakeRoomSphereFrame, 30) << v;
            ASSERT_GE(wakeRoomSphereFrameStep, -1) << v;
            ASSERT_LE(wakeRoomSphereFrameStep, 1) << v;
            ASSERT_GE(wakeRoomSphereVx, -1) << v;
            ASSERT_LE(wakeRoomSphereVx, 1) << v;
            ASSERT_GE(wakeRoomSphereVy, -1) << v;
            ASSERT_LE(wakeRoomSphereVy, 1) << v;
        }
    }
    // None of the four damaged starts may raise a fatal error.
    EXPECT_TRUE(game.fatalErrors.empty());
}

// The noise lowers the music through the sound service's own offset: quitting mid-noise
// writes the player's level to THEQUIL.INI, and a load mid-noise plays at the player's level.
TEST(WakeRoom, TheNoisesLoweringNeverReachesThePlayersVolume) {
    FirstChapterGame game;
    game.NewGame();
    // The player's level is set and saved in slot 5 before any noise.
    musicVolume = -300;  // the player's level
    SaveToSlot(5);
    game.StandInZone(6);
    game.RunFrames(1);
    ASSERT_EQ(necklaceNoiseLevel, noiseStartLevel);
    // Thirty steps of 50 virtual ticks, running the sound service after each, give its ramp time
    // to lower the music.
    for (int i = 0; i < 30; i++) {
        PlatStepVirtualTicks(50);
        RunSoundService();
    }
    EXPECT_LT(musicRampOffset, 0) << "the music lowered";
    // The lowering lives only in musicRampOffset; the player's musicVolume is untouched.
    EXPECT_EQ(musicVolume, -300);

    ShutdownGame();  // as at quitting: the settings file is written
    const std::string settings = EngineEnvReadFile(game.Folder() + "/THEQUIL.INI");
    EXPECT_NE(settings.find("MusicVolume=-300"), std::string::npos) << settings;

    // Loading resets both ramp words to 0 and keeps the player's level.
    LoadFromSlot(5);
    EXPECT_EQ(musicRampOffset, 0);
    EXPECT_EQ(musicVolumeRamp, 0);
    EXPECT_EQ(musicVolume, -300);
    game.RunFrames(2);
    ASSERT_EQ(currentScene, 101);
    // The save was made before the door, so the loaded level is 0.
    EXPECT_EQ(necklaceNoiseLevel, 0);
    RunSoundService();
    // One pass of the sound service leaves the music at exactly -300.
    EXPECT_EQ(musicVolume + musicRampOffset, -300) << "the music at the player's level";
}

TEST(WakeRoom, TheHotspots) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    // Each row is checked with the hero at (300, 360): y above 350 and x at most 350, which select
    // the first forms of hotspots 4 and 12.
    const HotspotRow rows[] = {
        {1, "CASES", nullptr, 342, 308, 2, 9, 7},
        {2, "ALIEN BODY", nullptr, 246, 328, 3, 7, 81},
        {3, "SCREEN", nullptr, 164, 327, 4, 0x101},
        {4, "MY BED", nullptr, 137, 362, 3, 0, 34},  // the hero's y above 350
        {5, "BED", nullptr, 505, 321, 10, 0, 36},    // one counter of two lines for the four beds
        {7, "BED", nullptr, 439, 357, 11, 0, 37},
        {8, "BED", nullptr, 308, 377, 10, 0, 36},
        {9, "BED", nullptr, 93, 357, 7, 0, 37},
        {6, "HUMAN BODY", nullptr, 564, 325, 10, 4, 35},
        {10, "CASE", nullptr, 396, 357, 9, 3},
        {11, "BROKEN LIGHTS", nullptr, 0, 0, -1, 0, 31},
        {12, "MELTED WALLS", nullptr, 345, 321, 2, 0, 12},  // the hero's x at most 350
        {14, "", &cursorArrowUp, 412, 303, 2, 0x0A},
        {15, "CONTROLS", nullptr, 164, 327, 6, 1},
        {16, "BLASTED DOOR", nullptr, 258, 381, 8, 0, 14},
        {17, "LIGHT", nullptr, 0, 0, -1, 0, 32},
        {20, "CONTROLS", nullptr, 164, 327, 3, 0x201},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 360);
    // The bed and the melted walls by where the hero stands.
    CheckHotspotRow(game, {4, "MY BED", nullptr, 220, 330, 7, 0, 34}, 282, 333);  // y 350 or less
    // At (470, 330) the hero's x is 460 or more.
    CheckHotspotRow(game, {12, "MELTED WALLS", nullptr, 464, 318, 3, 0, 12}, 470, 330);  // x 460 on
    // At (439, 357) x is past 350 but below 460.
    CheckHotspotRow(game, {12, "MELTED WALLS", nullptr, 404, 335, 2, 0, 12}, 439, 357);  // between
    // The cases from zone 9 itself: no remark.
    CheckHotspotRow(game, {1, "CASES", nullptr, -1, -1, -1, 9}, 342, 308);
}

TEST(WakeRoom, TheHeroStepsInFromTheCorridor) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    // Hotspot 14's arrow leads to (412, 303), the same point the hero steps in to.
    ExpectSteppedIn(412, 303, 8);
}

TEST(WakeRoom, TheAliensSign) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    game.StandInZone(7);
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        wakeRoomAlienWindowOpen = 1;
        game.RunFrames(1);
        if (held) FirstChapterGame::Hold(itemScrewdriver);
        game.ClearRecords();
        game.ClickWindow(alienWindow, 5);
        EXPECT_TRUE(game.Said(Line(held ? 365 : 265)));
        // Each click plays sound 1 of scene 152 once, with both extra values at -1000.
        ExpectPlayedOnce(game, MakeResourceNumber(152, rtSound, 1), -1000, -1000);
        // Hands are emptied so the next round starts empty-handed.
        FirstChapterGame::EmptyHands();
    }
}

// The alien's eye (zone 66) turns between lines 2660 and 2661; its mouth (zone 67) says 267.
TEST(WakeRoom, TheAliensEyeAndMouth) {
    struct Case {
        int zone;
        const char* label;
        int32_t lines[3];  // said by three clicks in turn
    };
    const Case cases[] = {{66, "EYE", {2660, 2661, 2660}}, {67, "MOUTH", {267, 267, 267}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FirstChapterGame game;
        game.EnterScene(101, {{"necklaceState", 1}}, 102);
        game.StandInZone(7);
        wakeRoomAlienWindowOpen = 1;
        game.RunFrames(1);
        for (int32_t line : c.lines) {
            // Reset so each click's line is read alone; the eye alternates, the mouth repeats.
            currentLine = 0;
            game.ClickWindow(alienWindow, c.zone - 60);
            EXPECT_EQ(sentenceText, c.label);
            EXPECT_EQ(currentLine, Line(line));
        }
    }
}

TEST(WakeRoom, TheConsolePixelsTheLampAndTheCrackles) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    game.RunFrames(1);
    // The console's pixels blink every 0.6 s.
    const int32_t phase = wakeRoomLedPhase;
    // A deadline one unit ahead forces the blink on the next frame.
    wakeRoomLedTime = GameTimeAdd(gameClock, 1);
    game.RunFrames(1);
    EXPECT_NE(wakeRoomLedPhase, phase);
    // The new deadline is about 0x999A, 0.6 * 65536 = 39321.6, within 0x300.
    EXPECT_NEAR(GameTimeDiff(wakeRoomLedTime, gameClock), 0x999A, 0x300);
    // The lamp flickers through frames 1-4, 15 times a second.
    for (int i = 0; i < 12; i++) {
        // Holding the dark deadline 16 s off leaves only the flicker running.
        wakeRoomLampDarkTime = GameTimeAdd(gameClock, 0x100000);
        wakeRoomLampFlickerTime = GameTimeAdd(gameClock, 1);
        game.RunFrames(1);
        EXPECT_GE(wakeRoomLampFrame, 1);
        EXPECT_LE(wakeRoomLampFrame, 4);
        // 0x1111 is 65536 / 15, a fifteenth of a second.
        EXPECT_NEAR(GameTimeDiff(wakeRoomLampFlickerTime, gameClock), 0x1111, 0x300);
    }
    // The room goes dark with a crackle, 101.8.11-13 at volume -1000.
    game.ClearRecords();
    // backgroundIndex 1 is the darkened room.
    game.RunUntil([] { return backgroundIndex == 1; }, 300, "the room to go dark");
    int crackles = 0;
    for (const RecordedSound& s : game.sounds) {
        // Only unlooped sounds 11 to 13 of scene 101 count as crackles.
        if (s.sound < MakeResourceNumber(101, rtSound, 11) ||
            s.sound > MakeResourceNumber(101, rtSound, 13) || s.loop != 0)
            continue;
        crackles++;
        EXPECT_EQ(s.volume, -1000);
        EXPECT_EQ(s.pan, 0);
    }
    EXPECT_EQ(crackles, 1);
}

TEST(WakeRoom, TheLampsDarkSpellsAndTheBurstsComeAtRandomDeadlines) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    game.RunFrames(1);
    // The lamp gone dark flickers again 0x199A + RandomMixed (0x6666) later, and goes dark
    // next 0x3333 + RandomMixed (0x8000) after that. A burst spawned with no repeat left
    // brings the next one 0x3333 + RandomMixed (0x6667) later.
    int32_t flickerMin = 0x7FFFFFFF, flickerMax = 0, darkMin = 0x7FFFFFFF, darkMax = 0;
    int32_t burstMin = 0x7FFFFFFF, burstMax = 0;
    // Forty-eight trials, so the random deadlines spread across their ranges.
    for (int i = 0; i < 48; i++) {
        // Flicker held off, dark due now, bursts cleared with one repeat and a spawn due now, so
        // one frame draws all three deadlines.
        wakeRoomLampFlickerTime = GameTimeAdd(gameClock, 0x100000);
        wakeRoomLampDarkTime = GameTimeAdd(gameClock, 1);
        for (int32_t& frame : wakeRoomBurstFrame) frame = 0;
        wakeRoomBurstRepeats = 1;
        wakeRoomBurstSpawnTime = GameTimeAdd(gameClock, 1);
        game.RunFrames(1);
        EXPECT_EQ(wakeRoomLampFrame, 0);
        const int32_t flicker = GameTimeDiff(wakeRoomLampFlickerTime, gameClock);
        // The dark deadline is measured from the new flicker deadline, not from the clock.
        const int32_t dark = GameTimeDiff(wakeRoomLampDarkTime, wakeRoomLampFlickerTime);
        const int32_t burst = GameTimeDiff(wakeRoomBurstSpawnTime, gameClock);
        flickerMin = std::min(flickerMin, flicker);
        flickerMax = std::max(flickerMax, flicker);
        darkMin = std::min(darkMin, dark);
        darkMax = std::max(darkMax, dark);
        burstMin = std::min(burstMin, burst);
        burstMax = std::max(burstMax, burst);
    }
    // Each minimum must lie near its floor and each maximum above floor plus 0x5000 (0x6000 for
    // dark), proving the random part spans its range; 0x300 covers frame timing.
    EXPECT_GE(flickerMin, 0x199A - 0x300);
    EXPECT_LT(flickerMin, 0x199A + 0x1400);
    EXPECT_LT(flickerMax, 0x199A + 0x6666 + 0x300);
    EXPECT_GT(flickerMax, 0x199A + 0x5000);
    EXPECT_GE(darkMin, 0x3333);
    EXPECT_LT(darkMin, 0x3333 + 0x1800);
    EXPECT_LT(darkMax, 0x3333 + 0x8000);
    EXPECT_GT(darkMax, 0x3333 + 0x6000);
    EXPECT_GE(burstMin, 0x3333 - 0x300);
    EXPECT_LT(burstMin, 0x3333 + 0x1400);
    EXPECT_LT(burstMax, 0x3333 + 0x6667 + 0x300);
    EXPECT_GT(burstMax, 0x3333 + 0x5000);
}

// The gestures of the arrivals: the first slot with a card (gesture 4 facing 6), the other
// slots (gesture 3 facing 3), both held 0x4000; the case (gesture 1 facing 9, held 3 s) opening
// its window at (428, 185); the locked cases (gesture 1 facing 2, 0x2000, then after more than
// one try gesture 5, 0x4000) with line 13.
TEST(WakeRoom, ArrivalsAndTheirGestures) {
    FirstChapterGame game;
    game.EnterScene(101, {{"necklaceState", 1}}, 102);
    game.RunFrames(20);
    AddInventoryItem(itemACard);
    const GestureArrival cards[] = {{1, 4, 6, 0x4000}, {0x201, 3, 3, 0x4000}};
    for (const GestureArrival& g : cards) {
        FirstChapterGame::Hold(itemACard);
        currentLine = 0;
        ArriveForGesture(game, g);
        EXPECT_EQ(currentLine, Line(6));
        game.RunUntil([] { return walkAction == 0; }, 300, "the gesture's end");
        FirstChapterGame::EmptyHands();
    }
    // The case: gesture 1 facing 9, held 3 * 65536, three seconds.
    ArriveForGesture(game, {3, 1, 9, 3 * 65536});
    EXPECT_EQ(wakeRoomCaseOpen, 1);
    game.RunFrames(1);
    const auto window = game.SpritesDrawn(MakeResourceNumber(101, rtSprite, 11));
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window[0].x1, 428);
    EXPECT_EQ(window[0].y1, 185);
    EXPECT_EQ(window[0].Z, 10110);
    // The window is closed by hand before waiting out the gesture.
    wakeRoomCaseOpen = 0;
    game.RunUntil([] { return walkAction == 0; }, 300, "the gesture's end");
    // The first two tries at the locked cases use gesture 1 for 0x2000; the third uses gesture 5
    // for 0x4000.
    for (const GestureArrival& g :
         {GestureArrival{9, 1, 2, 0x2000}, GestureArrival{9, 1, 2, 0x2000},
          GestureArrival{9, 5, 2, 0x4000}}) {
        SCOPED_TRACE(wakeRoomCasesTries);
        currentLine = 0;
        ArriveForGesture(game, g);
        EXPECT_EQ(currentLine, Line(13));
        game.RunUntil([] { return walkAction == 0; }, 300, "the gesture's end");
        game.RunFrames(1);
    }
    // wakeRoomCasesTries counts all three tries.
    EXPECT_EQ(wakeRoomCasesTries, 3);
    // The bodies' windows: the human at (23, 174), the alien at (277, 177).
    const struct {
        int32_t action;
        const int32_t* open;
        int32_t picture, x, y;
    } windows[] = {{4, &wakeRoomHumanWindowOpen, 13, 23, 174},
                   {7, &wakeRoomAlienWindowOpen, 12, 277, 177}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.action);
        // Arriving at a body opens its close-up at once, leaving walkAction 0.
        game.Arrive(w.action);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(*w.open, 1);
        game.RunFrames(1);
        const auto drawn = game.SpritesDrawn(MakeResourceNumber(101, rtSprite, w.picture));
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].x1, w.x);
        EXPECT_EQ(drawn[0].y1, w.y);
    }
    // nextScene is set to the current scene so the change below shows.
    nextScene = currentScene;
    game.Arrive(0x0A);
    // The corridor arrow, action 0x0A, leads to scene 102.
    EXPECT_EQ(nextScene, 102);
}

// The sphere and the light panel at 9900; the steady icon (frame 2 lit), the lamp and the
// bursts at 0; the foreground's first piece at 349, the others at 481.
TEST(WakeRoom, EachSpriteAtItsDepth) {
    FirstChapterGame game;
    // Icon word 2 gives the steady icon drawn in frame 2.
    game.EnterScene(101, {{"necklaceState", 1}, {"wakeRoomWarningIcon", 2}}, 102);
    game.RunFrames(1);
    // Every timer below is pushed 0x100000 ahead, 16 seconds, so the frames set here are the
    // frames drawn.
    backgroundIndex = 0;
    wakeRoomFlickerTime = GameTimeAdd(gameClock, 0x100000);
    wakeRoomSphereFrame = 7;
    wakeRoomSphereFrameStep = 0;
    wakeRoomSphereSteerTime = GameTimeAdd(gameClock, 0x100000);
    wakeRoomLampFrame = 3;
    wakeRoomLampFlickerTime = wakeRoomLampDarkTime = GameTimeAdd(gameClock, 0x100000);
    wakeRoomPanelFrame = 4;
    wakeRoomPanelTime = GameTimeAdd(gameClock, 0x100000);
    wakeRoomBurstFrame[0] = 12;
    wakeRoomBurstTime[0] = GameTimeAdd(gameClock, 0x100000);
    wakeRoomBurstSpawnTime = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    // Each entry is scene, sprite, frame and depth.
    ExpectDrawn(game, {{101, 1, 7, 9900},
                       {101, 7, 4, 9900},
                       {101, 2, 2, 0},
                       {101, 6, 3, 0},
                       {101, 4, 12, 0},
                       {101, 50, 1, 349},
                       {101, 50, 2, 481},
                       {101, 50, 3, 481},
                       {101, 50, 4, 481},
                       {101, 50, 5, 481}});
}

}  // namespace
