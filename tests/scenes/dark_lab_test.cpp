// Scenes 106 and 107 on the generated data: the power failure's timeline (the music cut, the
// remark, the dark picture, the lamps going out, the change to 107, input locked throughout)
// and the dark laboratory (the entrances, the broken door, the dead analyzer, the remark on
// the dead card door).
#include <gtest/gtest.h>

#include "engine/music.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/first/dark_lab_words.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/lab_test_support.h"

namespace {

// Captured inside the entry wrapper before any frame runs. themeAtEntry starts at -1, so the check
// against 0 fails if the wrapper never ran.
ResourceNumber switchAtEntry = 0;
int32_t themeAtEntry = -1;

// Harness for scenes 105–107 in which scene 106's entry runs EnterPowerFailure and then records
// the music state at once; Scene106 stays the frame handler.
HarnessOptions RecordingEntry() {
    HarnessOptions o = FirstChapterGame::Options(true, {105, 106, 107});
    o.registerScenes = [](SceneRegistry& r) {
        RegisterScene(
            r, 106,
            [](int32_t scene) {
                EnterPowerFailure(scene);
                switchAtEntry = switchMusic;
                themeAtEntry = musicTheme;
            },
            Scene106);
    };
    return o;
}

TEST(PowerFailure, TheLightsDieAndTheDarkLaboratoryFollows) {
    SceneHarness game(RecordingEntry());
    // Set to a non-zero theme so that a theme of 0 at entry shows the entry cleared it.
    musicTheme = 1;
    game.EnterScene(106, {}, 105);
    // Reference time; every event time below is measured from here.
    const int32_t entered = gameClock;
    EXPECT_EQ(labPowerState, 2);
    EXPECT_EQ(switchAtEntry, static_cast<ResourceNumber>(powerFailMusicPiece));
    EXPECT_EQ(themeAtEntry, 0);
    EXPECT_EQ(currentLine, LineKeyOf(106, 1));
    EXPECT_EQ(clickedLine, currentLine);
    int32_t darkAt = 0, lampAOut = 0, lampBOut = 0, humAt = 0;
    bool lockedThroughout = true;
    // The predicate records the first time each event is seen, with 0 meaning not yet seen, and
    // stops once the change to 107 is requested or made.
    game.RunUntil(
        [&] {
            // Clock times count 65536 to a second, as the division below shows; 2.0 s is 131072.
            const int32_t t = GameTimeDiff(gameClock, entered);
            if (darkAt == 0 && backgroundIndex == 1) darkAt = t;
            if (lampAOut == 0 && powerLampsOut >= 1) lampAOut = t;
            if (lampBOut == 0 && powerLampsOut >= 2) lampBOut = t;
            if (humAt == 0 && SoundCount(game, MakeResourceNumber(106, rtSound, 3)) > 0) humAt = t;
            // Only frames still in 106 count, since 107 unlocks input on entry.
            if (currentScene == 106) lockedThroughout = lockedThroughout && inputLocked;
            return nextScene == 107 || currentScene == 107;
        },
        500, "the dark laboratory");
    const int32_t done = GameTimeDiff(gameClock, entered);
    const double second = 65536.0;
    // 1.8 s, then 1/16 s a step (the dark picture at the 4th), 0.625 s and 0.375 s for the
    // lamps, 10 s for the change; the frame that loads the dark picture adds about 0.1 s.
    EXPECT_NEAR(darkAt / second, 2.0, 0.05);
    EXPECT_NEAR(lampAOut / second, 2.9, 0.1);
    EXPECT_NEAR(lampBOut / second, 3.3, 0.1);
    EXPECT_NEAR(done / second, 12.3, 0.1);
    // The change comes 10 s after the point at 2.3 s, and the hum plays 8.6 s after that point:
    // 12.3 - 10.0 + 8.6 = 10.9 s.
    EXPECT_NEAR(humAt / second, 12.3 - 10.0 + 8.6, 0.1) << "the failing power 8.6 s on";
    EXPECT_TRUE(lockedThroughout);
    // The lamps' sounds: A on the left, B in the middle, both at -1000; the failing power at 0.
    struct Heard {
        int32_t index, volume, pan;
    };
    for (const Heard h : {Heard{1, -1000, -10000}, Heard{2, -1000, 0}, Heard{3, 0, 0}}) {
        SCOPED_TRACE(h.index);
        int count = 0;
        for (const RecordedSound& s : game.sounds) {
            if (s.sound != MakeResourceNumber(106, rtSound, h.index)) continue;
            count++;
            EXPECT_EQ(s.volume, h.volume);
            EXPECT_EQ(s.pan, h.pan);
        }
        // Each of the three sounds must have played at least once, beyond matching volume and pan.
        EXPECT_GT(count, 0);
    }
}

TEST(DarkLab, FromThePowerFailureTheDoorBurstsOpenAndTwitches) {
    FirstChapterGame game(true, {107});
    musicTheme = 0;
    switchMusic = 0;
    // Both start set so the checks below show that entering from 106 clears them.
    inputLocked = sequenceActive = 1;
    game.EnterScene(107, {{"brokenDoorFrame", 1}}, 106);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(brokenDoorStep, 1);
    EXPECT_TRUE(game.Said(LineKeyOf(107, 1)));
    int slams = 0, lowest = 99;
    bool reached20 = false;
    // lowest is tracked only after the door first reaches frame 20, so it measures how far the
    // swing falls back (to 15); every slam must sound exactly at frame 20.
    for (int i = 0; i < 200; i++) {
        const int from = game.frame;
        game.RunFrames(1);
        if (brokenDoorFrame >= 20) reached20 = true;
        if (reached20) lowest = std::min(lowest, static_cast<int>(brokenDoorFrame));
        if (game.Played(static_cast<ResourceNumber>(brokenDoorSlamSound), from)) {
            slams++;
            EXPECT_EQ(brokenDoorFrame, 20);
        }
    }
    EXPECT_TRUE(reached20);
    EXPECT_EQ(lowest, 15);
    EXPECT_GE(slams, 3);
}

TEST(DarkLab, FromTheCorridorTheMusicStopsAndTheDoorStaysAsItWas) {
    FirstChapterGame game(true, {107});
    musicTheme = 8;
    // Step 0 means the door doesn't move, so frame 17 must survive 30 frames unchanged.
    game.EnterScene(107, {{"brokenDoorFrame", 17}, {"brokenDoorStep", 0}}, 108);
    EXPECT_EQ(musicTheme, 0);
    game.RunFrames(30);
    EXPECT_EQ(brokenDoorFrame, 17);
}

// Arriving at the microscope (action 5) opens the analyzer with the close-up's sound 109.8.19,
// lit (105, the touch screen giving way) and dark (107) alike.
TEST(DarkLab, TheMicroscopeOpensTheAnalyzerWithItsSoundLitOrDark) {
    struct Case {
        int32_t scene, from;
    };
    for (const Case c : {Case{105, 104}, Case{107, 108}}) {
        SCOPED_TRACE(c.scene);
        FirstChapterGame game(true, {c.scene});
        game.EnterScene(c.scene, {}, c.from);
        game.RunUntilIdle();
        // Opened only in 105, so the check below shows that arriving closes it; in 107 it stays
        // closed.
        touchScreenOpen = c.scene == 105 ? 1 : 0;
        const int from = game.frame;
        game.Arrive(5, 9);
        EXPECT_EQ(analyzerOpen, 1);
        EXPECT_EQ(touchScreenOpen, 0);
        EXPECT_EQ(walkAction, 0);
        // Counted from the frame before arriving, so exactly one play of 109.19 is allowed.
        EXPECT_EQ(SoundCount(game, MakeResourceNumber(109, rtSound, 19), from), 1);
    }
}

TEST(DarkLab, TheAnalyzerIsDeadButGivesUpItsLens) {
    FirstChapterGame game(true, {107});
    game.EnterScene(107, {}, 108);
    game.RunUntilIdle();
    game.Arrive(5, 9);
    ASSERT_EQ(analyzerOpen, 1);
    for (int zone : {1, 2, 3, 4, 5, 11}) {
        // Clearing currentLine and running a frame makes each Said check see only the click that
        // follows.
        currentLine = 0;
        game.RunFrames(1);
        const int from = game.frame;
        game.ClickWindow(analyzerWindow, zone);
        EXPECT_TRUE(game.Said(LineKeyOf(107, 251), from)) << zone;
    }
    // Zone 6 hands over the lens; clicking zone 3 while holding it puts it back, empties the hand
    // and moves the tray to frame 121.
    game.ClickWindow(analyzerWindow, 6);
    EXPECT_EQ(heldItem, itemGlowingLens);
    EXPECT_EQ(lensOut, 1);
    game.ClickWindow(analyzerWindow, 3);
    EXPECT_EQ(lensOut, 0);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(analyzerTrayFrame, 121);
    // Leaving the microscope closes it.
    game.StandInZone(7);
    game.RunFrames(1);
    EXPECT_EQ(analyzerOpen, 0);
}

TEST(DarkLab, TheRemarkOnTheDeadCardDoorComesEachTimeHeStepsUpToIt) {
    FirstChapterGame game(true, {107});
    game.EnterScene(107, {}, 108);
    game.RunUntilIdle();
    int remarks = 0;
    // Alternates zones 3, 4, 3, each time returning to zone 7 for 40 frames, so every visit is a
    // fresh approach; Said adds 1 or 0 per visit.
    for (int visit = 0; visit < 3; visit++) {
        currentLine = 0;
        game.RunFrames(1);
        const int from = game.frame;
        game.StandInZone(visit % 2 ? 4 : 3);
        game.RunFrames(40);
        game.StandInZone(7);
        game.RunFrames(40);
        remarks += game.Said(LineKeyOf(107, 2), from);
    }
    EXPECT_EQ(remarks, 3);
}

TEST(DarkLab, TheHotspots) {
    FirstChapterGame game(true, {105, 106, 107});
    game.EnterScene(107, {{"labPowerState", 2}}, 108);
    game.RunUntilIdle();
    CheckLabHotspots(game, 4, {{18, "", &cursorArrowLeft, 127, 356, 5, 2}});
    matterOnPedestal = 0;
    // matterOnPedestal is cleared first because the pedestal row is checked with nothing on it.
    CheckHotspotRow(game, {10, "PEDESTAL", nullptr, 295, 395, 8, 0x114}, 200, 420);
}

TEST(DarkLab, ARandomSoundEvery8To12Seconds) {
    FirstChapterGame game(true, {105, 106, 107});
    game.EnterScene(107, {{"labPowerState", 2}}, 108);
    CheckAmbientGroup(
        game, {&darkLabSoundTime, MakeResourceNumber(107, rtSound, 11), 9, 0, 0, 0x80000, 0x40000});
}

TEST(DarkLab, TheBrokenDoorSlamsOnTheLeft) {
    FirstChapterGame game(true, {105, 106, 107});
    game.EnterScene(107, {{"labPowerState", 2}}, 108);
    brokenDoorFrame = 19;
    brokenDoorStep = 1;
    // The timer expires on the next frame, so the door steps from 19 to 20, slams and turns back
    // (step -1).
    darkLabDoorTimer = GameTimeAdd(gameClock, 1);
    game.ClearRecords();
    game.RunFrames(1);
    EXPECT_EQ(brokenDoorStep, -1);
    // Volume -1000, pan -2000, so heard left of centre.
    ExpectPlayedOnce(game, MakeResourceNumber(107, rtSound, 1), -1000, -2000);
}

TEST(DarkLab, TheDeadDoorRemarkPausesAtItsTop) {
    // Rising past 3 the remark's counter turns back after a pause of 0x1B58.
    FirstChapterGame game(true, {107});
    game.EnterScene(107, {}, 108);
    game.RunUntilIdle();
    darkLabRemarkFrame = 3;
    darkLabRemarkStep = 1;
    // Expires on the next frame: the frame rises to 4, the step turns to -1 and the next step
    // waits 0x1B58 (7000) clock units.
    darkLabRemarkTimer = GameTimeAdd(gameClock, 1);
    game.RunFrames(1);
    EXPECT_EQ(darkLabRemarkFrame, 4);
    EXPECT_EQ(darkLabRemarkStep, -1);
    EXPECT_EQ(darkLabRemarkTimer, GameTimeAdd(gameClock, 0x1B58));
}

TEST(DarkLab, ArrivalsAndTheEntranceFromTheCorridor) {
    FirstChapterGame game(true, {105, 106, 107});
    game.EnterScene(107, {{"labPowerState", 2}}, 108);
    // Checked before RunUntilIdle because the walk in from the corridor starts on entry.
    ExpectSteppedIn(127, 356, 10);
    game.RunUntilIdle();
    CheckArrivals(game, 107, 2,
                  {{0x14, 104, 0, 0},
                   {0x105, 17, 0, 0},
                   {0x10A, 171, 0, 0},
                   {0x208, 171, 0, 0},
                   {0xA, 4, 0, 0},
                   {7, 3, 0, 0},
                   {0x108, 11, 0, 0}});
    // A card at the dead door: the swipe, gesture 3 facing 0 held 0x2000, and line 2.
    FirstChapterGame::Hold(itemCardFromHall);
    currentLine = 0;
    ArriveForGesture(game, {3, 3, 0, 0x2000});
    EXPECT_EQ(currentLine, LineKeyOf(107, 2));
    game.RunUntil([] { return walkAction == 0; }, 200, "the swipe's end");
    EXPECT_EQ(playerActor.targetFacing, 2);
    // With empty hands, arriving at 2 leaves for 108 rather than starting a gesture.
    FirstChapterGame::EmptyHands();
    game.Arrive(2);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 108);
}

// The laboratory's foreground at 481, 369 and 368 in both scenes; 106's lamps and power-down at
// 0; 107's door at 3, the dead door's frame, the flash at 0, the lens at 370, the matter at 9900.
TEST(DarkLab, EachSpriteAtItsDepth) {
    {
        // Scoped so this game is gone before the second is built. Timers set 0x100000 (16 s) ahead
        // keep every frame still for the one frame drawn.
        FirstChapterGame game(true, {105, 106, 107});
        game.EnterScene(106, {}, 105);
        powerLampAFrame = 2;
        powerLampBFrame = 3;
        powerLampATime = powerLampBTime = GameTimeAdd(gameClock, 0x100000);
        powerDownFrame = 2;
        powerDownTime = GameTimeAdd(gameClock, 0x100000);
        game.RunFrames(1);
        // Each row gives a scene, a sprite, a frame and the depth it must be drawn at.
        ExpectDrawn(game, {{105, 50, 1, 481},
                           {105, 50, 2, 481},
                           {105, 50, 3, 369},
                           {105, 50, 4, 368},
                           {106, 1, 2, 0},
                           {106, 2, 3, 0},
                           {106, 3, 2, 0}});
    }
    FirstChapterGame game(true, {105, 106, 107});
    game.EnterScene(107, {{"labPowerState", 2}, {"matterOnPedestal", 1}}, 108);
    game.RunUntilIdle();
    brokenDoorFrame = 17;
    brokenDoorStep = 0;
    laserFlashPending = 1;
    laserFlashFrame = 2;
    laserFlashTimer = GameTimeAdd(gameClock, 0x100000);
    // With the lens in place (lensOut 0) it is drawn, at depth 370.
    lensOut = 0;
    matterFrame = 5;
    matterTimer = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{105, 50, 1, 481},
                       {105, 50, 2, 481},
                       {105, 50, 3, 369},
                       {105, 50, 4, 368},
                       {107, 3, 17, 3},
                       {107, 4, 1, 0},
                       {107, 6, 2, 0},
                       {105, 5, 3, 370},
                       {105, 6, 5, 9900}});
}

}  // namespace
