// Scene 105, the sample laboratory, on the generated data: the analyzer's selector and its
// repeating buttons, a run of the tray to the lens, a blood sample, the power failure, the
// touch screen's choices and texts, and the pedestal.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/display_list.h"
#include "items/item_colours.h"
#include "items/item_uses_words.h"
#include "runtime/lines.h"
#include "runtime/text_colours.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "state/story_state.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/lab_test_support.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(105, n);
}

const CloseUpWindow touchScreenWindow{.open = &touchScreenOpen,
                                      .x = &analyzerX,
                                      .y = &analyzerY,
                                      .zoneMap = static_cast<ResourceNumber>(touchScreenZones)};

// Analyzer zones: 1 left, 2 large button, 3 right, 4 down, 5 up, 6 lens, 7 sample, 8 tray.
enum { left = 1, large = 2, right = 3, down = 4, up = 5, lensZone = 6, sampleZone = 7, tray = 8 };

class LabGame : public FirstChapterGame {
public:
    LabGame() : FirstChapterGame(true, {105}) {}

    // In the laboratory at the microscope with the analyzer open.
    void AtTheAnalyzer(const std::vector<std::pair<std::string, int32_t>>& words = {}) {
        EnterScene(105, words, 104);
        RunUntilIdle();
        Arrive(5, 9);
        ASSERT_EQ(analyzerOpen, 1);
    }
};

TEST(SampleLab, TheSelectorMovesInItsRowsAndColumns) {
    LabGame game;
    game.AtTheAnalyzer();
    const struct {
        int32_t start, zone, want;
    } cases[] = {
        {57, up, 46},    {5, up, 5},     {82, down, 82}, {55, left, 65}, {65, right, 55},
        {15, right, 16}, {17, left, 16}, {3, down, 14},  {-1, up, -1},   {-1, right, -1},
    };
    for (const auto& c : cases) {
        analyzerSelector = c.start;
        const int from = game.frame;
        game.ClickWindow(analyzerWindow, c.zone);
        EXPECT_EQ(analyzerSelector, c.want) << c.start << " zone " << c.zone;
        EXPECT_EQ(game.Played(static_cast<ResourceNumber>(selectorTargetSound), from), c.want == 16)
            << c.start;
        EXPECT_TRUE(game.Played(static_cast<ResourceNumber>(smallButtonSound), from));
    }
}

TEST(SampleLab, AHeldButtonRepeats) {
    LabGame game;
    game.AtTheAnalyzer();
    int x = 0, y = 0;
    ASSERT_TRUE(game.WindowPoint(analyzerWindow.zoneMap, up, &x, &y));
    const struct { int frames, moves; } cases[] = {{5, 1}, {7, 1}, {8, 2}, {20, 5}};
    for (const auto& c : cases) {
        analyzerSelector = 87;
        game.HoldLeft(analyzerX + x, analyzerY + y, c.frames);
        EXPECT_EQ(analyzerSelector, 87 - 11 * c.moves) << c.frames;
    }
}

TEST(SampleLab, ARunTakesTheTrayToTheLens) {
    LabGame game;
    game.AtTheAnalyzer({{"analyzerSelector", 16}});
    game.ClickWindow(analyzerWindow, large);
    EXPECT_EQ(analyzerSelector, -1);
    EXPECT_EQ(analyzerTrayFrame, 49);
    const int32_t start = gameClock;
    game.RunUntil([] { return analyzerTrayStep == 0; }, 200, "the run");
    EXPECT_EQ(analyzerTrayFrame, 100);
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 51 * 0x1111, 2 * 2163);
    // Before the tray is out the lens stays behind the field.
    const int from = game.frame;
    game.ClickWindow(analyzerWindow, lensZone);
    EXPECT_TRUE(game.Said(Line(257), from));
    EXPECT_EQ(analyzerShaking, 1);
    EXPECT_EQ(heldItem, 0);
    // The tray out with no sample in it: nothing handed back.
    game.ClickWindow(analyzerWindow, tray);
    game.RunUntil([] { return analyzerTrayStep == 0; }, 200, "the tray out");
    EXPECT_EQ(analyzerTrayFrame, 121);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, 0);
    game.ClickWindow(analyzerWindow, lensZone);
    EXPECT_EQ(heldItem, itemGlowingLens);
    EXPECT_TRUE(game.Said(Line(256)));
    EXPECT_EQ(analyzerTrayFrame, 0);
    EXPECT_EQ(lensOut, 1);
}

TEST(SampleLab, ABloodSampleGoesInAtTheOpenTray) {
    LabGame game;
    game.AtTheAnalyzer({{"analyzerTrayFrame", 101}, {"analyzerSelector", -1}});
    FirstChapterGame::Hold(itemBloodSample2);
    game.ClickWindow(analyzerWindow, 9);
    EXPECT_EQ(analyzerSample, 2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_FALSE(HasItem(itemBloodSample2));
    game.RunUntil([] { return analyzerTrayStep == 0; }, 200, "the tray back");
    EXPECT_EQ(analyzerTrayFrame, 0);
    EXPECT_EQ(analyzerSelector, 15);
}

TEST(SampleLab, TheLensTakenWithBothRingsAndTheBladeFailsThePower) {
    {
        LabGame game;
        game.AtTheAnalyzer({{"analyzerTrayFrame", 121}, {"analyzerSelector", -1}});
        for (int32_t item : {itemBlueRing, itemCyanRing, itemBlade}) AddInventoryItem(item);
        game.ClickWindow(analyzerWindow, lensZone);
        ASSERT_EQ(lensOut, 1);
        game.RunFrames(1);  // noticed at the next frame's start
        EXPECT_EQ(labPowerState, 1);
        const int32_t taken = gameClock;
        game.RunUntil([] { return nextScene == 106 || currentScene == 106; }, 100, "the failure");
        EXPECT_NEAR(GameTimeDiff(gameClock, taken), 0x10000, 2200);
        EXPECT_EQ(inputLocked, 1);
        EXPECT_EQ(analyzerOpen, 0);
        EXPECT_EQ(touchScreenOpen, 0);
        EXPECT_TRUE(game.Played(static_cast<ResourceNumber>(powerFailSound)));
    }
    LabGame game;
    for (int32_t item : {itemBlueRing, itemCyanRing, itemBlade}) AddInventoryItem(item);
    game.EnterScene(105, {{"lensOut", 1}}, 108);
    const int32_t entered = gameClock;
    EXPECT_EQ(labPowerState, 1);
    game.RunUntil([] { return nextScene == 106 || currentScene == 106; }, 200, "the failure");
    EXPECT_NEAR(GameTimeDiff(gameClock, entered), 0x30000, 2200);
}

TEST(SampleLab, WhatTheTouchScreenShows) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> words;
        TouchScreenView view;
    };
    const Case cases[] = {
        {"full run", {{"touchScreenMode", 1}, {"fieldStep", 1}}, {2, 0, 0}},
        {"scanner", {{"touchScreenMode", 1}, {"scannerStep", 1}}, {1, 0, 0}},
        {"no matter", {{"touchScreenMode", 1}, {"matterOnPedestal", 0}}, {3, 0, 0}},
        {"unzoomed", {{"touchScreenMode", 1}, {"touchScreenSample", 3}}, {0, 21, 3}},
        {"zoomed, none", {{"touchScreenMode", 1}, {"touchScreenZoom", 1}}, {4, 0, 0}},
        {"zoomed, odd",
         {{"touchScreenMode", 1}, {"touchScreenZoom", 1}, {"touchScreenSample", 1}},
         {0, 25, 1}},
        {"zoomed, even",
         {{"touchScreenMode", 1}, {"touchScreenZoom", 1}, {"touchScreenSample", 4}},
         {0, 24, 4}},
        {"selector below 0", {{"analyzerSelector", -1}}, {5, 0, 0}},
        {"micro zoomed odd", {{"touchScreenZoom", 1}, {"analyzerSample", 3}}, {0, 25, 3}},
        {"micro zoomed even", {{"touchScreenZoom", 1}, {"analyzerSample", 2}}, {0, 24, 2}},
        {"micro odd", {{"analyzerSample", 1}}, {0, 23, 1}},
        {"micro even", {{"analyzerSample", 0}}, {0, 22, 0}},
    };
    LabGame game;
    game.EnterScene(105, {}, 104);
    for (const Case& c : cases) {
        ResetStoryState();
        for (const auto& [name, value] : c.words) game.Word(name) = value;
        const TouchScreenView v = TouchScreenShows();
        EXPECT_EQ(v.message, c.view.message) << c.what;
        EXPECT_EQ(v.picture, c.view.picture) << c.what;
        EXPECT_EQ(v.sample, c.view.sample) << c.what;
    }
    ResetStoryState();
    touchScreenBootTime = GameTimeAdd(gameClock, 0x8000);
    EXPECT_EQ(TouchScreenShows().message, 1);  // booting
}

TEST(SampleLab, TheTouchScreensTextsFontsAndColours) {
    LabGame game;
    game.AtTheAnalyzer();
    game.ClickWindow(analyzerWindow, 11);
    ASSERT_EQ(touchScreenOpen, 1);
    ASSERT_EQ(analyzerOpen, 0);
    game.RunUntil([] { return DeadlinePassed(touchScreenBootTime); }, 60, "the boot");
    // The adoption's message in green at x + 5, shown as scanning during a half run.
    touchScreenMode = 1;
    fieldStep = 1;
    fieldHalfRun = 0;
    game.RunFrames(1);
    const DLREC* adopting = FindText(game.displays.back(), "ADOPTING BIOCONT...");
    ASSERT_NE(adopting, nullptr);
    EXPECT_EQ(adopting->x1, analyzerX + 5);
    EXPECT_EQ(adopting->y1, analyzerY + 95);
    EXPECT_EQ(adopting->extra, greenTextRamp);
    EXPECT_EQ(adopting->fr, 104);
    fieldHalfRun = 1;
    game.RunFrames(1);
    EXPECT_NE(FindText(game.displays.back(), "SCANNING..."), nullptr);
    // Captions by the sample, in font 209 after the broadcast.
    fieldStep = 0;
    fieldFrame = -1;
    const struct {
        int32_t sample;
        const char* text;
        const uint16_t* colours;
    } captions[] = {
        {0, "(none)", redTextRamp}, {1, "human dna", greenTextRamp}, {2, "grey dna", cyanTextRamp}};
    touchScreenMode = 0;
    for (const auto& c : captions) {
        for (int32_t broadcast : {0, 1}) {
            analyzerSample = c.sample;
            broadcastSeen = broadcast;
            game.RunFrames(1);
            const DLREC* caption = FindText(game.displays.back(), c.text);
            ASSERT_NE(caption, nullptr) << c.text;
            EXPECT_EQ(caption->extra, c.colours) << c.text;
            EXPECT_EQ(caption->fr, broadcast ? 209 : 104) << c.text;
            EXPECT_EQ(caption->y1, analyzerY + 148);
        }
    }
    broadcastSeen = 0;
    // The back button opens the analyzer again.
    game.ClickWindow(touchScreenWindow, 6);
    EXPECT_EQ(touchScreenOpen, 0);
    EXPECT_EQ(analyzerOpen, 1);
}

TEST(SampleLab, ThePedestal) {
    LabGame game;
    game.EnterScene(105, {}, 104);
    game.RunUntilIdle();
    // The matter there, nothing held: the container flies from the pedestal.
    game.Arrive(0x114, 8);
    EXPECT_EQ(matterOnPedestal, 0);
    EXPECT_EQ(movingItem, itemBiocontainer1);
    EXPECT_EQ(movingItemX, 300);
    EXPECT_EQ(movingItemY, 349);
    EXPECT_TRUE(game.Said(itemBiocontainer1));
    FirstChapterGame::LandFlights();
    // Put back.
    game.Arrive(0x114, 8);
    EXPECT_EQ(matterOnPedestal, 1);
    EXPECT_EQ(heldItem, 0);
    EXPECT_TRUE(game.Said(Line(102)));
    EXPECT_FALSE(HasItem(itemBiocontainer1));
    // The container with the crystal: the cone stays in the hand.
    matterOnPedestal = 0;
    FirstChapterGame::Hold(itemBiocontainer8);
    game.Arrive(0x114, 8);
    EXPECT_EQ(heldItem, itemCrystalCone);
    EXPECT_EQ(biocontainerContent, 1);
    EXPECT_EQ(matterOnPedestal, 1);
}

// The field arm's and the scanner's frames and steps from a damaged save are brought into their
// frames and a step of one before they are stepped: nothing overflows and each arm comes to rest.
TEST(SampleLab, TheArmsWordsFromADamagedSaveAreBroughtIntoRange) {
    LabGame game;
    for (int32_t v : {INT32_MIN, -2, 23, INT32_MAX}) {
        game.EnterScene(105, {}, 104);
        fieldStep = fieldFrame = scannerStep = scannerFrame = v;
        fieldTimer = scannerTimer = 0;
        for (int i = 0; i < 300; i++) {
            game.RunFrames(1);
            ASSERT_GE(fieldFrame, -1) << v;
            ASSERT_LE(fieldFrame, 22) << v;
            ASSERT_GE(scannerFrame, -2) << v;  // a step below 0 stops the scanner
            ASSERT_LE(scannerFrame, 12) << v;
        }
        EXPECT_EQ(fieldStep, 0) << v;  // back at rest
        EXPECT_EQ(scannerStep, 0) << v;
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SampleLab, TheHotspots) {
    LabGame game;
    game.EnterScene(105, {}, 104);
    game.RunUntilIdle();
    hallDoorFrame = sampleLabDoorFrame = 1;
    CheckLabHotspots(game, 2, {{18, "DOOR", nullptr, 151, 360, 5, 6}});
    // From the pedestal's own zone no remark; without the matter it is the pedestal.
    CheckHotspotRow(game, {9, "APPARATUS", nullptr, -1, -1, -1, 0x14}, 295, 395);
    CheckHotspotRow(game, {10, "PULSATING MATTER", nullptr, -1, -1, -1, 0x114}, 295, 395);
    matterOnPedestal = 0;
    CheckHotspotRow(game, {10, "PEDESTAL", nullptr, 295, 395, 8, 0x114}, 200, 420);
    // Fully open doors are exits; the hero stands where each stays open.
    hallDoorFrame = 20;
    CheckHotspotRow(game, {8, "", &cursorArrowRight, 596, 324, 2, 4}, 583, 330);
    sampleLabDoorFrame = 20;
    CheckHotspotRow(game, {18, "", &cursorArrowLeft, 127, 356, 5, 2}, 151, 360);
}

// Both consoles (action 0x208 in zone 8, 0x10A in zone 10): the hero declines (line 171) and
// the console sounds 104.8.9.
TEST(SampleLab, TheConsolesAnswerWithALineAndTheirSound) {
    const ResourceNumber consoleBeep = MakeResourceNumber(104, rtSound, 9);
    for (int32_t action : {0x208, 0x10A}) {
        SCOPED_TRACE(action);
        LabGame game;
        game.EnterScene(105, {}, 104);
        game.RunUntilIdle();
        noUseCountdown = 0;
        game.ClearRecords();
        game.Arrive(action, 4);
        EXPECT_TRUE(game.Said(Line(171)));
        EXPECT_EQ(SoundCount(game, consoleBeep), 1);
        EXPECT_EQ(walkAction, 0);
    }
}

TEST(SampleLab, TheMachinesPauseAtTheirCounters) {
    // Each step adds 1; at some counters the next step is set from the frame's clock, else
    // it comes one step after the last (machine A 2 a second, B 10 a second; not checked: -1).
    struct Case {
        char machine;
        int32_t before, after, delay;
    };
    const Case cases[] = {
        {'A', 1, 2, -1},        {'A', 4, 5, 0x20000},    {'A', 9, 10, 0x48000},
        {'A', 10, 11, 0x199A},  {'A', 22, 23, 0x199A},   {'A', 23, 24, 0x20000},
        {'A', 29, 30, 0x38000}, {'A', 31, 0, -1},        {'B', 1, 2, -1},
        {'B', 23, 24, 0x30000}, {'B', 92, 93, 0x8000},   {'B', 93, 94, 0x8000},
        {'B', 94, 95, 0x30000}, {'B', 107, 108, 0x8000}, {'B', 112, 0, -1},
    };
    LabGame game;
    game.EnterScene(105, {}, 104);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machine << " " << c.before);
        int32_t& counter = c.machine == 'A' ? labMachineAFrame : labMachineBFrame;
        int32_t& timer = c.machine == 'A' ? labMachineATimer : labMachineBTimer;
        game.RunFrames(1);
        counter = c.before;
        timer = GameTimeAdd(gameClock, 1);  // passes in the next frame
        game.RunFrames(1);
        EXPECT_EQ(counter, c.after);
        if (c.delay >= 0) {
            EXPECT_NEAR(GameTimeDiff(timer, gameClock), c.delay, 0x500);
        }
    }
}

TEST(SampleLab, TheFirstAmbienceTurnsThroughItsSounds) {
    // n odd: 105.8.1 + ((n >> 1) mod 2) on the right; even: 105.8.3 + ((n >> 1) mod 3) on the
    // left; at volume -1000, 10 to 17 s apart.
    const int32_t sounds[] = {3, 1, 4, 2, 5, 1, 3, 2, 4, 1, 5, 2};
    LabGame game;
    game.EnterScene(105, {{"labSoundCount", 0}}, 104);
    int32_t nearest = INT32_MAX, farthest = INT32_MIN;
    for (int32_t n = 0; n < 40; n++) {
        SCOPED_TRACE(n);
        labSoundTimeA = GameTimeAdd(gameClock, 1);
        game.ClearRecords();
        game.RunFrames(1);
        ExpectPlayedOnce(game, MakeResourceNumber(105, rtSound, sounds[n % 12]), -1000,
                         n % 2 ? 10000 : -10000);
        const int32_t ahead = GameTimeDiff(labSoundTimeA, gameClock);
        EXPECT_GE(ahead, 0xA0000 - 0x500);
        EXPECT_LE(ahead, 0xA0000 + 0x70000);
        nearest = std::min(nearest, ahead);
        farthest = std::max(farthest, ahead);
    }
    // Both ends of the 7 s drawn part are met.
    EXPECT_LT(nearest, 0xA0000 + 0x70000 / 4);
    EXPECT_GT(farthest, 0xA0000 + 0x70000 * 3 / 4);
}

TEST(SampleLab, TheSecondAmbienceComesEvery15To22Seconds) {
    LabGame game;
    game.EnterScene(105, {}, 104);
    CheckAmbientGroup(game, {&labSoundTimeB, MakeResourceNumber(105, rtSound, 8), 2, -1000, -2000,
                             0xF0000, 0x70000});
}

TEST(SampleLab, TheHallDoorFollowsTheHero) {
    LabGame game;
    game.EnterScene(105, {}, 108);
    game.RunUntilIdle();
    ASSERT_EQ(hallDoorFrame, 1);
    struct Case {
        int zone;
        int32_t step;
        ResourceNumber sound;
    };
    const Case cases[] = {{3, 1, MakeResourceNumber(104, rtSound, 1)},
                          {4, 1, 0},
                          {1, -1, MakeResourceNumber(104, rtSound, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        game.ClearRecords();
        game.StandInZone(c.zone);
        game.RunFrames(1);
        EXPECT_EQ(hallDoorStep, c.step);
        if (c.sound == 0) continue;
        ExpectPlayedOnce(game, c.sound, -152, 10000);
        game.RunFrames(20);
    }
}

TEST(SampleLab, EnteringWithTheLensOutAndTheThingsFailsThePowerThreeSecondsLater) {
    LabGame game;
    for (int32_t item : {itemBlueRing, itemCyanRing, itemBlade}) AddInventoryItem(item);
    game.EnterScene(105, {{"lensOut", 1}}, 104);
    EXPECT_EQ(labPowerState, 1);
    EXPECT_NEAR(GameTimeDiff(powerFailTime, gameClock), 0x30000, 0x1000);
}

TEST(SampleLab, TheEntrances) {
    const EntranceRow rows[] = {{104, 0, 596, 324, 8}, {108, 0, 127, 356, 10}};
    CheckEntrances([] { return LabGame(); }, 105, {}, rows, nullptr, [] {});
}

TEST(SampleLab, ArrivalsAndTheCardSwipe) {
    LabGame game;
    game.EnterScene(105, {}, 104);
    game.RunUntilIdle();
    CheckArrivals(
        game, 105, 4,
        {{0x14, 104, 0, 0}, {0x105, 17, 0, 0}, {0xA, 2, 0, 0}, {7, 1, 0, 0}, {0x108, 11, 0, 0}});
    // The card at the door to 108: gesture 3 facing 3 held 0x2000, the reader and the door.
    sampleLabDoorFrame = 1;
    sampleLabDoorStep = 0;
    FirstChapterGame::Hold(itemACard);
    game.ClearRecords();
    ArriveForGesture(game, {6, 3, 3, 0x2000});
    EXPECT_EQ(sampleLabDoorStep, 1);
    ExpectPlayedOnce(game, MakeResourceNumber(101, rtSound, 6), 0, 0);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), 0, 0);
    game.RunUntil([] { return walkAction == 0x106; }, 200, "the swipe's end");
    EXPECT_EQ(playerActor.targetFacing, 5);
    FirstChapterGame::EmptyHands();
    walkAction = 0;
    ExpectWaysOut(game, {{2, 108}, {4, 104}});
}

// The foreground at 481, 369 and 368; machine A (its counter + 1) at 369, B at 0; the door to
// 108 at 3, the door to 104 at 0; the lens at 370; the field arm, the scanner and the matter
// at 9900.
TEST(SampleLab, EachSpriteAtItsDepth) {
    LabGame game;
    game.EnterScene(105, {}, 104);
    game.RunUntilIdle();
    labMachineAFrame = 4;
    labMachineBFrame = 7;
    labMachineATimer = labMachineBTimer = GameTimeAdd(gameClock, 0x100000);
    sampleLabDoorFrame = 1;
    lensOut = 0;
    analyzerTrayFrame = 0;
    matterFrame = 5;
    matterTimer = GameTimeAdd(gameClock, 0x100000);
    scannerStep = 1;
    scannerFrame = 3;
    scannerTimer = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{105, 50, 1, 481},
                       {105, 50, 2, 481},
                       {105, 50, 3, 369},
                       {105, 50, 4, 368},
                       {105, 1, 5, 369},
                       {105, 2, 8, 0},
                       {105, 3, 1, 3},
                       {105, 4, hallDoorFrame, 0},
                       {105, 5, 1, 370},
                       {105, 8, 3, 9900},
                       {105, 6, 5, 9900}});
    fieldStep = 1;
    fieldFrame = 4;
    fieldTimer = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{105, 7, 4, 9900}});
}

}  // namespace
