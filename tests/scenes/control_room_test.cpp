// Scene 302, the control room: the countdown's timeline from the hero's arrival to the restored
// colony, the Controllers' discovery of an extended bridge, and the cabinet with its sensors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "items/doctor_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/control_room_words.h"
#include "scenes/colony/orange_plaza_words.h"
#include "tests/scenes/colony_env.h"

namespace {

// The line key of line n in scene 302.
int32_t Line(int32_t n) {
    return LineKeyOf(302, n);
}

// A ColonyGame with the cavern hub (301) and the control room (302) loaded.
struct ControlRoom : ColonyGame {
    ControlRoom() : ColonyGame({301, 302}) {}
    // Runs until gameSeconds reaches `s`.
    void RunToSecond(int32_t s) {
        RunUntil([s] { return gameSeconds >= s; }, 40 * 70, "the second");
    }
};

TEST(ControlRoom, TheCountdownRunsFromTheWarningToTheRestoredColony) {
    ControlRoom game;
    // Entering from 301 with cavernSequence 11 sets the speeder's deadline 42 seconds ahead and
    // cavernSequenceTime 30 seconds ahead. A second entry leaves both unchanged.
    game.EnterScene(302, {{"cavernSequence", 11}, {"marshallHunt", 1}, {"hackerTopicCrisis", 2}},
                    301);
    const int32_t gs0 = gameSeconds;
    EXPECT_EQ(speederDeadline, gs0 + 42);
    EXPECT_EQ(cavernSequenceTime, gs0 + 30);
    game.RunFrames(5);
    game.EnterScene(302, {}, 301);  // a second entry changes neither
    EXPECT_EQ(speederDeadline, gs0 + 42);
    EXPECT_EQ(cavernSequenceTime, gs0 + 30);

    game.RunUntil([] { return emergencyBlink != 0; }, 40 * 20, "the warning");
    // The warning comes 12 seconds in, 30 seconds before the deadline at +42, which matches the
    // drawn "Speeder arrives in 30 seconds."
    EXPECT_EQ(gameSeconds, gs0 + 12);
    EXPECT_EQ(currentLine, Line(19));
    EXPECT_EQ(musicTheme, 3108);
    game.RunUntil([&] { return game.Drew("WARNING! Medical emergency situation."); }, 40,
                  "the lit phase");
    EXPECT_TRUE(game.Drew("Speeder arrives in 30 seconds."));
    bool placed = false;
    // The warning text must be drawn at (197, 215) at depth 21 with fr 209. The last drawn copy
    // decides.
    for (const auto& [text, r] : game.Texts())
        if (text == "WARNING! Medical emergency situation.")
            placed = r.x1 == 197 && r.y1 == 215 && r.Z == 21 && r.fr == 209;
    EXPECT_TRUE(placed);

    game.RunUntil([] { return speederStage == 1; }, 40 * 25, "the Controllers' return");
    EXPECT_EQ(gameSeconds, gs0 + 31);
    EXPECT_GE(controllersReturnFrame, 1);
    EXPECT_EQ(currentLine, Line(21));

    game.RunUntil([] { return speederStage == 2; }, 40 * 15, "the landing");
    EXPECT_EQ(gameSeconds, gs0 + 42);
    const auto landing = game.SoundsOf(MakeResourceNumber(301, rtSound, 5));
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_EQ(landing[0].volume, -1000);
    EXPECT_EQ(currentLine, Line(22));

    game.RunUntil([] { return speederStage == 3; }, 40 * 20, "the departure");
    EXPECT_EQ(gameSeconds, gs0 + 58);
    EXPECT_TRUE(game.Played(MakeResourceNumber(301, rtSound, 1)));
    EXPECT_EQ(currentLine, Line(23));

    game.RunUntil([] { return speederStage == 0; }, 40 * 5, "the colony restored");
    EXPECT_EQ(gameSeconds, gs0 + 61);
    EXPECT_EQ(currentLine, Line(24));
    EXPECT_EQ(musicTheme, 3153);
    EXPECT_EQ(surveillanceDoorUnlocked, 1);
    EXPECT_EQ(marshallHunt, 0);
    EXPECT_EQ(jessicaCharacter.scene, 311);
    EXPECT_EQ(slashCharacter.scene, 316);
    EXPECT_EQ(slashCharacter.state, -1);
    EXPECT_EQ(mikeCharacter.scene, 314);
    EXPECT_EQ(ritaCharacter.scene, 328);
    // Shield and bridge start at 1 (not active): raised to 101; the crystal at least 1.
    EXPECT_EQ(ritaTopicShield, 101);
    EXPECT_EQ(ritaTopicCrystal, 1);
    EXPECT_EQ(ritaTopicActivator, 101);
    EXPECT_EQ(doctorTopicBridge, 101);
    EXPECT_EQ(jakeTopicDefence, 101);
    EXPECT_EQ(hackerTopicBridge, 101);
    EXPECT_EQ(hackerTopicCrisis, 2);  // active: kept
    EXPECT_EQ(ritaTopicStep, 3);
    EXPECT_EQ(gameOverLine, 0);
}

TEST(ControlRoom, TheDoorOpensForTheDoorwayOnlyWithoutASpeederStage) {
    // Stages 1 (Controllers back), 2 (speeder landed) and 3 (speeder gone) keep the door
    // shut however long the hero stands in the doorway (walk zones 3 and 4); at stage 0 it
    // starts opening at once.
    for (int32_t stage : {1, 2, 3, 0}) {
        for (int zone : {3, 4}) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " zone " + std::to_string(zone));
            // speederStageTime and speederDeadline are set far ahead so no stage changes during
            // the 20 frames. Entering from 0 means there is no previous scene.
            ControlRoom game;
            game.EnterScene(302,
                            {{"speederStage", stage},
                             {"speederStageTime", 100000},
                             {"speederDeadline", 100000}},
                            0);
            ASSERT_EQ(controlDoorFrame, 1);
            game.StandInZone(zone);
            game.RunFrames(20);
            if (stage != 0) {
                EXPECT_EQ(controlDoorFrame, 1);
                EXPECT_EQ(controlDoorMotion, 0);
            } else {
                EXPECT_GT(controlDoorFrame, 1);
            }
        }
    }
}

TEST(ControlRoom, AnExtendedBridgeGivesTheHeroAway) {
    ControlRoom game;
    game.EnterScene(302, {{"controllersReturnFrame", 1}, {"bridgeExtension", 19}});
    game.RunUntil([] { return controllersReturnFrame >= 101; }, 40 * 15, "the discovery");
    EXPECT_EQ(controllersReturnFrame, 101);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(currentLine, Line(18));
    // The game ends nine seconds after the discovery (0x90000 clock units): not a frame
    // (33 ms) or two before, nor after.
    const int32_t discovered = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 40 * 12, "the death road");
    EXPECT_EQ(gameOverLine, 0x100127);
    // 0x90000 units is 9 s. A 33 ms frame is about 0x870 units, so 0x900 allows one frame late and
    // 0x1200 about two frames early.
    EXPECT_GE(GameTimeDiff(gameClock, discovered), 0x90000 - 0x1200);
    EXPECT_LE(GameTimeDiff(gameClock, discovered), 0x90000 + 0x900);
}

TEST(ControlRoom, WithTheBridgeInTheReturnEndsAfterAHundredFrames) {
    ControlRoom game;
    // Without bridgeExtension, the return runs out to frame 0 with no game over and input left
    // unlocked.
    game.EnterScene(302, {{"controllersReturnFrame", 1}});
    game.RunUntil([] { return controllersReturnFrame == 0; }, 40 * 25, "the return's end");
    EXPECT_EQ(gameOverLine, 0);
    EXPECT_EQ(inputLocked, 0);
}

TEST(ControlRoom, PagersCardOpensTheCabinetAndItGivesImplantsThenMemorizer) {
    ControlRoom game;
    game.EnterScene(302);
    const struct {
        int32_t card;
        int32_t zone;
    } refused[] = {{itemGamblersCard, 0x11}, {itemTarotCard146, 0x11}, {itemPagersCard, 0x13}};
    for (const auto& r : refused) {
        currentLine = 0;
        game.Hold(r.card);
        game.Arrive(r.zone == 0x11 ? 17 : 0x311);
        game.RunUntilIdle();
        EXPECT_EQ(currentLine, Line(35)) << r.card;
        EXPECT_EQ(cabinetFrame, 0);
        game.EmptyHands();
    }
    game.Hold(itemScrewdriver);
    // The screwdriver at zone 17 leaves walkAction at 0; nothing else is checked for it.
    game.Arrive(17);
    EXPECT_EQ(walkAction, 0);
    game.EmptyHands();

    game.Hold(itemPagersCard);
    game.Arrive(17);
    game.RunUntil([] { return cabinetFrame == 8; }, 200, "the cabinet open");
    game.EmptyHands();
    game.RunUntilIdle();

    game.Arrive(0x209);
    game.RunUntilIdle();
    game.LandFlights();
    EXPECT_EQ(heldItem, itemImplant138);
    EXPECT_TRUE(HasItem(itemImplant142));
    EXPECT_EQ(implantsTaken, 1);
    EXPECT_EQ(currentLine, Line(32));
    game.EmptyHands();

    game.Arrive(0x109);
    game.RunUntilIdle();
    game.LandFlights();
    EXPECT_EQ(heldItem, itemMemorizer);
    EXPECT_EQ(memorizerTaken, 1);
    EXPECT_EQ(currentLine, Line(31));
    game.EmptyHands();

    const int from = game.frame;
    game.Arrive(9);
    game.RunUntilIdle();
    EXPECT_TRUE(game.Said(Line(34), from));

    // The pager's card at the open cabinet closes it back to frame 0 with no motion.
    game.Hold(itemPagersCard);
    game.Arrive(17);
    game.RunUntil([] { return cabinetFrame == 0 && cabinetMotion == 0; }, 200, "shut again");
}

TEST(ControlRoom, TheCabinetRemarkIsLine33BelowFrame8) {
    for (const auto& [frame, line] : {std::pair{7, 33}, std::pair{8, 34}, std::pair{0, 33}}) {
        ControlRoom game;
        game.EnterScene(302, {{"cabinetFrame", frame}});
        const int from = game.frame;
        game.Arrive(9);
        game.RunUntilIdle();
        EXPECT_TRUE(game.Said(Line(line), from)) << "frame " << frame;
    }
}

TEST(ControlRoom, TheWarningBlinksEvery0x9000) {
    ControlRoom game;
    game.EnterScene(302);
    speederDeadline = gameSeconds + 25;
    game.RunFrames(1);
    ASSERT_EQ(emergencyBlink, 1);
    EXPECT_EQ(currentLine, Line(19));
    // Its first change of sign is due 0x9000 clock units after the frame that showed it.
    EXPECT_LE(GameTimeDiff(emergencyBlinkTime, gameClock), 0x9000);
    EXPECT_GT(GameTimeDiff(emergencyBlinkTime, gameClock), 0x9000 - 0x900);
    // The first change of sign comes 0x9000 clock units (0.5625 s) after the warning showed;
    // each time the clock passes the blink's time, that moves on by 0x9000 again.
    int32_t last = gameClock, sign = emergencyBlink;
    // Collects four gaps between changes of the blink's sign. The 2000-frame limit stops the loop
    // if the sign never changes.
    std::vector<int32_t> gaps;
    while (gaps.size() < 4) {
        game.RunFrames(1);
        if (emergencyBlink != sign) {
            gaps.push_back(GameTimeDiff(gameClock, last));
            last = gameClock;
            sign = emergencyBlink;
        }
        ASSERT_LT(game.frame, 2000);
    }
    for (size_t i = 0; i < gaps.size(); i++) {
        EXPECT_GE(gaps[i], 0x9000 - 0x900) << i;
        EXPECT_LE(gaps[i], 0x9000 + 0x900) << i;
    }
}

TEST(ControlRoom, TheCountdownsEndBringsTheControllersBackForTwelveSeconds) {
    ControlRoom game;
    // The deadline is put far ahead so that only the cavern sequence, already a second overdue,
    // can act in this frame.
    game.EnterScene(302, {{"speederDeadline", 100000}});
    cavernSequence = 11;
    cavernSequenceTime = gameSeconds - 1;
    game.RunFrames(1);
    EXPECT_EQ(cavernSequence, 0);
    EXPECT_EQ(speederStage, 1);
    EXPECT_EQ(controllersReturnFrame, 1);
    // The Controllers' stage is set to end 12 seconds from now.
    EXPECT_EQ(speederStageTime, gameSeconds + 12);
    EXPECT_EQ(currentLine, Line(21));
}

// Going left of x 240 before the warning hurries the deadline to 32 s and the Controllers'
// return to 20 s ahead; at x 240 nothing changes.
TEST(ControlRoom, LeftOf240TheDeadlineComesCloser) {
    // 239 is the last x left of the boundary and 240 the first x on it. Moving the player to 239
    // sets the deadline to now + 32 and the return to now + 20.
    for (const int32_t x : {239, 240}) {
        SCOPED_TRACE(x);
        ControlRoom game;
        game.EnterScene(302, {{"cavernSequence", 11}}, 301);
        const int32_t deadline = speederDeadline, back = cavernSequenceTime;
        PlacePlayer(x, 400, 3);
        game.RunFrames(1);
        if (x < 240) {
            EXPECT_EQ(speederDeadline, gameSeconds + 32);
            EXPECT_EQ(cavernSequenceTime, gameSeconds + 20);
        } else {
            EXPECT_EQ(speederDeadline, deadline);
            EXPECT_EQ(cavernSequenceTime, back);
        }
    }
}

// The return runs frame by frame to 50, where an extended bridge makes it jump to 101.
TEST(ControlRoom, TheDiscoveryComesAtReturnFrameFifty) {
    ControlRoom game;
    game.EnterScene(302, {{"controllersReturnFrame", 1}, {"bridgeExtension", 19}});
    int32_t before = 0;
    // before keeps the last return frame seen under 101. A final value of 49 means the step that
    // would have reached 50 jumped to 101 instead.
    while (controllersReturnFrame < 101) {
        before = controllersReturnFrame;
        game.RunFrames(1);
        ASSERT_LT(game.frame, 1000);
    }
    EXPECT_EQ(before, 49);
}

TEST(ControlRoom, TheDepartingSpeederRunsThirtySevenFrames) {
    ControlRoom game;
    game.EnterScene(302, {{"speederLeaveFrame", 1}});
    int32_t highest = 0;
    // Records the highest frame of the departure until it returns to 0. The 1000-frame limit stops
    // a departure that never ends.
    while (speederLeaveFrame != 0) {
        highest = std::max(highest, speederLeaveFrame);
        game.RunFrames(1);
        ASSERT_LT(game.frame, 1000);
    }
    EXPECT_EQ(highest, 37);
}

// Stage 3 raises each topic word to 101 unless it is active (2 to 49).
TEST(ControlRoom, StageThreeKeepsOnlyActiveTopics) {
    ControlRoom game;
    game.EnterScene(302);
    // These four words cover both sides of the active range: 49 (kept), 50 (raised), 1 (raised)
    // and 2 (kept).
    hackerTopicBridge = 49;
    hackerTopicCrisis = 50;
    jakeTopicDefence = 1;
    doctorTopicBridge = 2;
    speederStage = 3;
    // Stage 3's time is a second past, so one frame ends it and stage 0 follows.
    speederStageTime = gameSeconds - 1;
    game.RunFrames(1);
    ASSERT_EQ(speederStage, 0);
    EXPECT_EQ(hackerTopicBridge, 49);
    EXPECT_EQ(hackerTopicCrisis, 101);
    EXPECT_EQ(jakeTopicDefence, 101);
    EXPECT_EQ(doctorTopicBridge, 2);
}

// SCREEN 1 and 4 are blank (line 1); 2, 3 and 6 show a camera's view (line 2).
TEST(ControlRoom, TheScreensSayTheirLines) {
    // 3 - line is the other screen line (1 and 2 swap), so each case also checks that the other
    // line was not said.
    for (const auto& [hotspot, line] :
         {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 1}, std::pair{6, 2}}) {
        SCOPED_TRACE(hotspot);
        ControlRoom game;
        game.EnterScene(302, {}, 301);
        game.RunUntilIdle();
        const int from = game.frame;
        game.ClickHotspot(hotspot);
        game.RunFrames(1);
        EXPECT_TRUE(game.Said(Line(line), from));
        EXPECT_FALSE(game.Said(Line(3 - line), from));
    }
}

}  // namespace
