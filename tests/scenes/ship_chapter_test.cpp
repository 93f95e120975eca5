// The ship chapter's tick in stand-in scenes of the ship's numbers: the alarms, the crew's
// deadline, the gravity countdown, the scripted fades, the calls nobody made, the search and
// the elevator machine; the main menu's reset and the flag pointers at a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "frontend/front_end.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/elevator_cabin_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "tests/scenes/ship_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "items/inventory_objects_words.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// Scene 506 stands in for a room with a leave case: it counts its leaves.
int leaves506 = 0;
// Each call adds one to leaves506 and returns 0. ToAHeroInAnotherRoomTheOldRoomIsLeftProperly
// reads the count to show that the room left runs its leave case exactly once. The counter is a
// namespace global, so ShipGame's constructor zeroes it for every game.
int32_t Leave506(int32_t) {
    leaves506++;
    return 0;
}
// An empty script, so that 506 does nothing of its own each frame and only its leave case is
// observed.
int32_t Script506() {
    return 0;
}

class ShipGame : public ShipHarness {
public:
    // leaves506 outlives each test, so it is reset here; otherwise counts from earlier tests would
    // add up.
    ShipGame() : ShipHarness(Options()) { leaves506 = 0; }
    static HarnessOptions Options() {
        const std::vector<int32_t> scenes = {410, 501, 503, 504, 505, 509, 512, 513, 514};
        // standIns is captured by value in the lambda below, because registerScenes runs after
        // Options has returned and its locals are gone.
        auto standIns = ConversationStandIns(scenes);
        return {.scenes = {410, 501, 503, 504, 505, 506, 509, 512, 513, 514},
                .registerScenes = [standIns](SceneRegistry& r) {
                    standIns(r);
                    RegisterScene(r, 506, nullptr, Script506, Leave506);
                }};
    }
};

// Pre-setting conversation, scripted walk, dialog wait and panel state to nonzero values lets each
// reset show. At the deadline's own second the alarm locks input, hides the cursor (cursorMode
// -1), disables and closes the inventory, and ends any talk or scripted walk.
TEST(ShipAlarms, GasLeakLocksThePlayerAndBlinksOnOddSeconds) {
    ShipGame game;
    game.Enter(505);
    conversation = 1234;
    conversationSetScriptedWalk = 1;
    scriptedWalk = 1;
    dialogWaiting = 1;
    inventoryPanelState = 2;
    // Frames from here on are searched for sound calls, so the single start of the loop is counted
    // across all four FrameAt calls.
    const int from = game.frame;
    game.FrameAt(gasLeakDeadline, 0);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(cursorMode, -1);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(dialogWaiting, 0);
    EXPECT_TRUE(game.TextsOf("GAS LEAK ALARM!!").empty()) << "0 is even";
    struct Case {
        int32_t r;
        bool drawn;
    };
    // Offsets -1, -2 and -3 (going by the -6 case named six seconds late, negative means past the
    // deadline): the text is drawn on odd offsets only, so the alarm blinks once per second.
    for (const Case c : {Case{-1, true}, Case{-2, false}, Case{-3, true}}) {
        SCOPED_TRACE(c.r);
        game.FrameAt(gasLeakDeadline, c.r);
        const auto texts = game.TextsOf("GAS LEAK ALARM!!");
        ASSERT_EQ(texts.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(texts[0].Z, 10256);
            EXPECT_EQ(texts[0].fr, 200);
            EXPECT_EQ(texts[0].y1, 25);
            EXPECT_EQ(texts[0].extra, shipAlarmRamp);
        }
    }
    // Only one start of ShipSound(1) is allowed over the four frames. Later frames must not
    // restart the loop, which begins looped at volume 0 and pan 0.
    const auto started = game.Calls(ShipSound(1), from);
    ASSERT_EQ(started.size(), 1u) << "the loop starts once";
    EXPECT_EQ(started[0].loop, soundLooped);
    EXPECT_EQ(started[0].volume, 0);
    EXPECT_EQ(started[0].pan, 0);
}

// Six seconds past the gas-leak deadline the end depends on the phase. Phase 0 goes to 504 with
// cockpitSequence 100 and no game-over line. Phases 2 and 4 each set their own game-over line and
// go to 505 with cockpitSequence left at 0.
TEST(ShipAlarms, GasLeakSixSecondsLateEndsByPhase) {
    struct Case {
        int32_t phase, line, next, cockpit;
    };
    for (const Case c :
         {Case{0, 0, 504, 100}, Case{2, 0x10012b, 505, 0}, Case{4, 0x100132, 505, 0}}) {
        SCOPED_TRACE(c.phase);
        ShipGame game;
        game.Enter(505);
        shipPhase = c.phase;
        game.FrameAt(gasLeakDeadline, -6);
        EXPECT_EQ(gameOverLine, c.line);
        EXPECT_EQ(nextScene, c.next);
        EXPECT_EQ(cockpitSequence, c.cockpit);
    }
}

// Entering the deck with the leak still 20 s away pulls the deadline in to 0 or 1 s from the
// clock, so the alarm fires almost at once there.
TEST(ShipAlarms, OnTheDeckTheGasLeakIsOneSecondAway) {
    ShipGame game;
    game.Enter(505);
    gasLeakDeadline = gameSeconds + 20;
    game.EnterScene(503, {{"gasLeakDeadline", gasLeakDeadline}}, 505);
    EXPECT_LE(gasLeakDeadline - gameSeconds, 1);
    EXPECT_GE(gasLeakDeadline - gameSeconds, 0);
}

TEST(ShipAlarms, IntruderEndsPhase3AndOnlySoundsInPhase4) {
    {
        ShipGame game;
        game.Enter(505);
        shipPhase = 3;
        game.FrameAt(intruderDeadline, -6);
        EXPECT_EQ(gameOverLine, 0x10012c);
        EXPECT_EQ(inputLocked, 1);
    }
    ShipGame game;
    game.Enter(505);
    shipPhase = 4;
    const int from = game.frame;
    game.FrameAt(intruderDeadline, -1);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(cursorMode, 0);
    const auto texts = game.TextsOf("INTRUDER ALARM!!");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].y1, 45);
    // In the frame just past the deadline ShipSound(2) gets two calls. The first starts it looped.
    // The second sets pan -2000 while leaving the volume unchanged.
    const auto calls = game.Calls(ShipSound(2), from);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].loop, soundLooped);
    EXPECT_EQ(calls[1].volume, soundUnchanged);
    EXPECT_EQ(calls[1].frequency, -1);
    EXPECT_EQ(calls[1].pan, -2000);
    EXPECT_EQ(calls[1].loop, -1);
    // At 15 s past the deadline it still runs. At 16 s past the deadline is cleared to 0 and the
    // sound is stopped with soundStopRewind, still with no game over.
    game.FrameAt(intruderDeadline, -15);
    EXPECT_NE(intruderDeadline, 0) << "it still sounds 15 s after its time";
    const int later = game.frame;
    game.FrameAt(intruderDeadline, -16);
    EXPECT_EQ(intruderDeadline, 0);
    EXPECT_EQ(gameOverLine, 0);
    const auto stopped = game.Calls(ShipSound(2), later);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back().loop, soundStopRewind);
}

// Writes v into ten of the eleven words that ExpectAlarmStateClear checks. shipDeathDeadline is
// not among them, so callers set it themselves.
void SetAlarmState(int32_t v) {
    gasLeakDeadline = intruderDeadline = shipPhase = deckConversationCount = shipEventStep = v;
    phantomCallTime = shipEventTime = shipTransition = shipActor2Post = gravShutdownDeadline = v;
}
// Every word of the alarm state set, with nothing due.
void SetQuietAlarmState() {
    // The deadlines sit 500 s ahead so none fires within a test's frames. The nonzero phase,
    // count, post and event time make a reset to 0 visible. shipEventStep, phantomCallTime and
    // shipTransition stay 0, and shipDeathDeadline is left as it was.
    SetAlarmState(0);
    shipPhase = 3;
    deckConversationCount = 2;
    shipActor2Post = 1;
    shipEventTime = 5;
    gravShutdownDeadline = gasLeakDeadline = intruderDeadline = gameSeconds + 500;
}
// Checks the eleven alarm-state words. lifeSupportConsoleState is not in this set, so tests check
// it on their own.
void ExpectAlarmStateClear() {
    for (const int32_t w : {gasLeakDeadline, intruderDeadline, shipPhase, deckConversationCount,
                            shipEventStep, phantomCallTime, shipDeathDeadline, shipEventTime,
                            shipTransition, shipActor2Post, gravShutdownDeadline})
        EXPECT_EQ(w, 0);
}

// With the crew deadline one second past, a single frame clears all eleven words and ends on film
// 904.
TEST(ShipAlarms, ThePassedCrewDeadlineClearsTheAlarmStateAndPlaysTheDeathFilm) {
    ShipGame game;
    game.Enter(505);
    SetAlarmState(0);
    shipPhase = 5;
    deckConversationCount = 3;
    shipActor2Post = 2;
    shipDeathDeadline = gameSeconds - 1;
    lifeSupportConsoleState = 10;  // a shutdown counting down
    game.RunFrames(1);
    ExpectAlarmStateClear();
    // The reset is the eleven words alone: the console keeps its state (only the crew's-end
    // fades and the vitrifax's end set it to 30 beside the reset).
    EXPECT_EQ(lifeSupportConsoleState, 10);
    ASSERT_FALSE(game.cutscenes.empty());
    EXPECT_EQ(game.cutscenes.back().value, 904);
}

// The crew's deadline passes once the seconds are beyond it, not in its own second.
TEST(ShipAlarms, TheCrewDeadlinePassesOnlyAfterItsSecond) {
    ShipGame game;
    game.Enter(505);
    game.FrameAt(shipDeathDeadline, 0);
    EXPECT_TRUE(game.cutscenes.empty());
    // A nonzero deadline shows the reset of the previous test did not run in the deadline's own
    // second.
    EXPECT_NE(shipDeathDeadline, 0);
}

// The front end's clearShipStages hook zeroes the same eleven words as the crew's end.
// SetAlarmState(7) and the 9 make every word nonzero first. The console is again left at 10.
TEST(ShipAlarms, TheMainMenuClearsTheElevenWords) {
    ShipGame game;
    game.Enter(505);
    SetAlarmState(7);
    shipDeathDeadline = 9;
    lifeSupportConsoleState = 10;
    frontEndHooks.clearShipStages();
    ExpectAlarmStateClear();
    EXPECT_EQ(lifeSupportConsoleState, 10);
}

TEST(ShipAlarms, GravityShutdownByTheLifeSignWires) {
    struct Case {
        int32_t red, blue, r, deadlineAfter, console, line;
    };
    // A deadline of 0 after the frame means it was cancelled.
    for (const Case c :
         {Case{0, 0, 59, 0, 51, 0}, Case{1, 0, 59, 0, 52, 0}, Case{0, 1, 59, 0, 51, 0},
          Case{1, 1, 59, -1, 0, 0}, Case{1, 1, 0, -1, 0, 0x100137}, Case{0, 0, 60, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.red << c.blue << " r " << c.r);
        ShipGame game;
        game.Enter(505);
        lifeSignsLinkCut = c.red;
        lifeSignsConfirmCut = c.blue;
        lifeSupportConsoleState = 0;
        game.FrameAt(gravShutdownDeadline, c.r);
        if (c.deadlineAfter == 0) {
            EXPECT_EQ(gravShutdownDeadline, 0);
        } else {
            EXPECT_NE(gravShutdownDeadline, 0);
        }
        EXPECT_EQ(lifeSupportConsoleState, c.console);
        EXPECT_EQ(gameOverLine, c.line);
    }
}

// In phase 1 transition 0x65 waits on the fade. "YOU WAIT" stays hidden while the screen darkens
// and appears later. At the fade's end the step becomes 0x66 with deckSequence 200 and the actors
// cleared. Three frames on, the deck 503 is entered with input locked, the cursor hidden and the
// inventory off.
TEST(ShipTransitions, YouWaitWhileBlackThenTheDeck) {
    ShipGame game;
    game.Enter(505);
    shipPhase = 1;
    shipTransition = 0x65;
    StartFadeOutInHold(32768, 65536);
    game.RunFrames(1);
    EXPECT_TRUE(game.TextsOf("YOU WAIT").empty()) << "not while the screen darkens";
    bool sawText = false;
    game.RunUntil(
        [&] {
            if (!game.TextsOf("YOU WAIT").empty()) sawText = true;
            return shipTransition != 0x65;
        },
        200, "the fade to end");
    EXPECT_TRUE(sawText);
    EXPECT_EQ(shipTransition, 0x66);
    EXPECT_EQ(deckSequence, 200);
    EXPECT_EQ(playerActor.scene, 0);
    EXPECT_EQ(partnerActor.state, 0);
    EXPECT_EQ(shipActor1.state, 0);
    game.RunFrames(3);
    EXPECT_EQ(currentScene, 503);
    EXPECT_EQ(cursorMode, -1);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(inputLocked, 1);
}

// Steps 0x6e and 0x78 each move on by one in their first frame. There they clear the phase and
// shutdown, set the console to 30, stop the music and hold the fade 327680 units (5 s at the 65536
// units per second the trip test's 2 to 4 s implies). "FEW MINUTES LATER..." is shown before the
// film, 904 or 905, when the step returns to 0.
TEST(ShipTransitions, FewMinutesLaterThenTheFilm) {
    struct Case {
        int32_t start, middle, film;
    };
    for (const Case c : {Case{0x6e, 0x6f, 904}, Case{0x78, 0x79, 905}}) {
        SCOPED_TRACE(c.start);
        ShipGame game;
        game.Enter(505);
        SetQuietAlarmState();
        shipTransition = c.start;
        game.RunFrames(1);
        EXPECT_EQ(shipTransition, c.middle);
        EXPECT_EQ(shipPhase, 0);
        EXPECT_EQ(gravShutdownDeadline, 0);
        EXPECT_EQ(lifeSupportConsoleState, 30);
        EXPECT_EQ(musicTheme, 0);
        EXPECT_EQ(fadeHoldTime, 327680);
        bool sawText = false;
        game.RunUntil(
            [&] {
                if (!game.TextsOf("FEW MINUTES LATER...").empty()) sawText = true;
                return shipTransition == 0;
            },
            400, "the fade to end");
        EXPECT_TRUE(sawText);
        ASSERT_FALSE(game.cutscenes.empty());
        EXPECT_EQ(game.cutscenes.back().value, c.film);
    }
}

// Step 0x82 resets the alarm words, the trap's valve, tank and implant places and the three actor
// states, sets the console to 30 and plays film 20. The player's scene is the one thing kept, at
// 505.
TEST(ShipTransitions, TheRescueFilmKeepsThePlayer) {
    ShipGame game;
    game.Enter(505);
    SetQuietAlarmState();
    valveOpen = gasTankPlace = implantPlace = 1;
    shipActor1.state = shipActor2.state = partnerActor.state = 1;
    playerActor.scene = 505;
    shipTransition = 0x82;
    game.RunFrames(1);
    ExpectAlarmStateClear();
    EXPECT_EQ(valveOpen + gasTankPlace + implantPlace, 0);
    EXPECT_EQ(shipActor1.state + shipActor2.state + partnerActor.state, 0);
    EXPECT_EQ(playerActor.scene, 505);
    EXPECT_EQ(lifeSupportConsoleState, 30);
    ASSERT_FALSE(game.cutscenes.empty());
    EXPECT_EQ(game.cutscenes.back().value, 20);
}

// Each overdue phantom call in phase 5 asks the computer for message 0x102 or 0x103, sets
// elevatorState 2 and schedules the next call 10 to 14 s ahead.
TEST(ShipElevator, PhantomCallsAskTheComputerAndWaitForItsMessage) {
    // Level E, or level D two times in three once the second crewman is on the deck.
    for (const int32_t post : {0, 2}) {
        SCOPED_TRACE(post);
        ShipGame game;
        game.Enter(505);
        shipPhase = 5;
        shipActor2Post = post;
        int levelD = 0;
        // With post 0 no call may give 0x102. With post 2, 45 calls must give 0x102 more than 22
        // times but not every time, a loose band around two in three.
        const int calls = 45;
        for (int k = 0; k < calls; k++) {
            elevatorState = 0;
            computerMessage = 0;
            phantomCallTime = gameSeconds - 1;
            game.RunFrames(1);
            ASSERT_TRUE(computerMessage == 0x102 || computerMessage == 0x103) << computerMessage;
            if (computerMessage == 0x102) levelD++;
            EXPECT_EQ(elevatorState, 2);
            EXPECT_GE(phantomCallTime, gameSeconds + 10);
            EXPECT_LE(phantomCallTime, gameSeconds + 14);
        }
        if (post == 0) {
            EXPECT_EQ(levelD, 0);
        } else {
            EXPECT_GT(levelD, calls / 2);
            EXPECT_LT(levelD, calls);
        }
    }
    ShipGame game;
    game.Enter(505);
    // In phase 6, with message 5 still pending, the overdue call only sets elevatorState 7. It
    // neither overwrites the message nor reschedules, so it waits.
    shipPhase = 6;
    computerMessage = 5;
    elevatorState = 0;
    phantomCallTime = gameSeconds - 1;
    const int32_t time = phantomCallTime;
    game.RunFrames(3);
    EXPECT_EQ(elevatorState, 7);
    EXPECT_EQ(computerMessage, 5);
    EXPECT_EQ(phantomCallTime, time);
}

// A call from `level` to `target` requested in `scene`; the arrival writes into `door`.
void RequestTrip(ShipGame& game, int32_t scene, int32_t level, int32_t target, int32_t& door) {
    game.Enter(scene);
    door = 0;
    elevatorArrivalFlagPtr = &door;
    elevatorLevel = level;
    elevatorTarget = target;
    elevatorState = 0x65;
}

// A call to the player's own level sets the door word to 1 after 24576 units, with 2 * 2163 units
// of slack. No travel sounds 13 or 14 play, and chime 12 plays once with a pan and pan target that
// differ by level.
TEST(ShipElevator, ACallToItsOwnLevelOpensTheDoorWithNoTravelSounds) {
    struct Case {
        int32_t level, pan, panTarget;
    };
    for (const Case c : {Case{501, 0, soundUnchanged}, Case{503, -400, 2000}, Case{509, 3000, 0}}) {
        SCOPED_TRACE(c.level);
        ShipGame game;
        int32_t door = 0;
        RequestTrip(game, c.level, c.level, c.level, door);
        const int from = game.frame;
        const int32_t start = gameClock;
        game.RunUntil([&] { return door == 1; }, 100, "the door word");
        const int32_t units = GameTimeDiff(gameClock, start);
        EXPECT_GE(units, 24576);
        EXPECT_LE(units, 24576 + 2 * 2163);
        EXPECT_EQ(elevatorState, 0);
        EXPECT_TRUE(game.Calls(ShipSound(13), from).empty());
        EXPECT_TRUE(game.Calls(ShipSound(14), from).empty());
        const auto chime = game.Calls(ShipSound(12), from);
        ASSERT_EQ(chime.size(), 1u);
        EXPECT_EQ(chime[0].pan, c.pan);
        EXPECT_EQ(chime[0].panTarget, c.panTarget);
        EXPECT_EQ(chime[0].loop, soundOnce);
    }
}

// A trip 501 to 503 starts sound 13 once and, in the same frame, sound 14 looped and waiting for
// 13. It arrives 131072 to 262144 units later (plus slack), sets the level to 503 and plays sound
// 15.
TEST(ShipElevator, ATripToAnotherLevelStartsLoopsAndArrivesInTwoToFourSeconds) {
    ShipGame game;
    int32_t door = 0;
    RequestTrip(game, 503, 501, 503, door);
    const int from = game.frame;
    const int32_t start = gameClock;
    game.RunFrames(1);
    const auto begun = game.Calls(ShipSound(13), from);
    ASSERT_EQ(begun.size(), 1u);
    const auto loop = game.Calls(ShipSound(14), from);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].loop, soundLooped);
    EXPECT_EQ(loop[0].waitFor, ShipSound(13));
    game.RunUntil([&] { return door == 1; }, 200, "the arrival");
    const int32_t units = GameTimeDiff(gameClock, start);
    EXPECT_GE(units, 131072);
    EXPECT_LE(units, 262144 + 2 * 2163);
    EXPECT_EQ(elevatorLevel, 503);
    EXPECT_FALSE(game.Calls(ShipSound(15), from).empty());
}

// An arrival at 509 while the player is in 505 still updates the level but leaves the door word at
// 0 and plays no chime.
TEST(ShipElevator, AnArrivalWhereThePlayerIsNotOpensNothing) {
    ShipGame game;
    int32_t door = 0;
    RequestTrip(game, 505, 501, 509, door);
    const int from = game.frame;
    game.RunUntil([] { return elevatorState == 0; }, 200, "the arrival");
    EXPECT_EQ(elevatorLevel, 509);
    EXPECT_EQ(door, 0);
    EXPECT_TRUE(game.Calls(ShipSound(12), from).empty());

    // Below the ship a trip ends where it is.
    game.Enter(410);
    // In scene 410 a travelling state 1 is dropped to 0 and the level stays 501.
    elevatorLevel = 501;
    elevatorTarget = 509;
    elevatorState = 1;
    game.RunFrames(1);
    EXPECT_EQ(elevatorState, 0);
    EXPECT_EQ(elevatorLevel, 501);

    // In the cabin the arrival waits for the indicator.
    game.Enter(512);
    elevatorLevel = 501;
    elevatorTarget = 503;
    elevatorState = 1;
    // The arrival time is already reached, so only the nonzero cabinIndicatorTarget holds the
    // arrival back. Once it is 0, one frame brings the cabin to 503.
    elevatorArrivalTime = gameClock;
    cabinIndicatorTarget = 13;
    game.RunFrames(3);
    EXPECT_EQ(elevatorState, 1);
    cabinIndicatorTarget = 0;
    game.RunFrames(1);
    EXPECT_EQ(elevatorState, 0);
    EXPECT_EQ(elevatorLevel, 503);
}

// The tick's first step: in phase 3 a travelling elevator's change to the deck 503 goes to the
// hibernation room 501 instead, with its sequence 800 and the sequence flag set; other phases
// and an elevator not travelling (0, 0x65) leave the change to the deck alone.
TEST(ShipElevator, InPhaseThreeARideToTheDeckEndsInTheHibernationRoom) {
    struct Case {
        int32_t phase, state, scene, sequence, active;
    };
    for (const Case c : {Case{3, 1, 501, 800, 1}, Case{2, 1, 503, 0, 0}, Case{4, 1, 503, 0, 0},
                         Case{3, 0, 503, 0, 0}, Case{3, 0x65, 503, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " elevator " << c.state);
        ShipGame game;
        game.Enter(512);
        shipPhase = c.phase;
        elevatorLevel = 501;
        elevatorTarget = 503;
        elevatorState = c.state;
        // The arrival is 10 s off and the indicator is still moving, so the elevator is travelling
        // when the tick runs.
        elevatorArrivalTime = GameTimeAdd(gameClock, 10 * 65536);
        cabinIndicatorTarget = 13;
        hibernationSequence = 0;
        sequenceActive = 0;
        nextScene = 503;
        // Called directly, before any frame, so nextScene, the sequence and the flag can be read
        // before the scene change uses them. The frame after it shows the change actually lands in
        // c.scene.
        ShipChapterTick();
        EXPECT_EQ(nextScene, c.scene);
        EXPECT_EQ(hibernationSequence, c.sequence);
        EXPECT_EQ(sequenceActive, c.active);
        game.RunFrames(1);
        EXPECT_EQ(currentScene, c.scene);
    }
}

// Through the frame loop, in the real cabin: sent from level C to level D, the indicator is at
// D's frame 13 after 9 steps of 1/5 s, while the trip takes 2 to 4 s; a hero who takes the way
// out then, the elevator still travelling, goes to the deck 503 and, in phase 3 only, on to the
// hibernation room 501 with its sequence 800.
TEST(ShipElevator, InPhaseThreeTheWayOutBeforeTheCabinArrivesEndsInTheHibernationRoom) {
    struct Case {
        int32_t phase, scene, sequence;
    };
    for (const Case c : {Case{3, 501, 800}, Case{2, 503, 0}}) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase);
        ShipHarness game({.scenes = {501, 503, 512}});
        elevatorLevel = 501;
        game.EnterScene(512, {}, 501);
        shipPhase = c.phase;
        hibernationSequence = 0;
        game.ClickHotspot(3);  // level D
        // The indicator target returning to 0 means it finished moving, while elevatorState 1
        // shows the trip itself is still under way.
        ASSERT_GE(game.RunUntil([] { return cabinIndicatorTarget == 0; }, 100, "the indicator"), 0);
        EXPECT_EQ(cabinIndicatorFrame, 13);
        EXPECT_EQ(elevatorState, 1);
        game.ClickHotspot(1);
        game.RunFrames(5);
        EXPECT_EQ(currentScene, c.scene);
        EXPECT_EQ(hibernationSequence, c.sequence);
    }
}

// At search step 1 with the cabin at the deck, the arrival pointer is aimed at deckElevatorDoorDir
// and a sequence starts. A nonzero direction moves the search to step 2 and holds it there. Back
// at 0 it gives step 3 and a trip to 501.
TEST(ShipSearch, TheDeckDoorOpeningAndClosingSendsTheCabinDown) {
    ShipGame game;
    game.Enter(503);
    shipPhase = 4;
    shipEventStep = 1;
    elevatorLevel = 503;
    deckElevatorDoorDir = 0;
    game.RunFrames(2);
    EXPECT_EQ(elevatorArrivalFlagPtr, &deckElevatorDoorDir);
    EXPECT_EQ(shipEventStep, 1);
    EXPECT_EQ(sequenceActive, 1);
    deckElevatorDoorDir = -1;
    game.RunFrames(1);
    EXPECT_EQ(shipEventStep, 2);
    game.RunFrames(1);
    EXPECT_EQ(shipEventStep, 2) << "the door still closes";
    deckElevatorDoorDir = 0;
    game.RunFrames(1);
    EXPECT_EQ(shipEventStep, 3);
    EXPECT_EQ(elevatorTarget, 501);
    EXPECT_TRUE(elevatorState == 0x65 || elevatorState == 1);
}

// Step 4 with its time equal to the clock must not advance, because the wait needs the time
// strictly below gameSeconds. Step 5 sends the cabin to 503. An overdue step 7 on the deck ends
// the game with 0x100131, sends the cabin to 509 and moves to step 8.
TEST(ShipSearch, WaitsAreStrictAndStepSevenOnTheDeckEndsTheGame) {
    ShipGame game;
    game.Enter(503);
    shipPhase = 4;
    shipEventStep = 4;
    shipEventTime = gameSeconds;
    game.RunFrames(1);
    // The check is skipped if the frame crossed into a new second, since the step may then rightly
    // have advanced.
    if (gameSeconds == shipEventTime) {
        EXPECT_EQ(shipEventStep, 4) << "t < gameSeconds only";
    }
    game.RunUntil([] { return shipEventStep == 5; }, 100, "step 5");
    EXPECT_EQ(elevatorTarget, 503);
    shipEventStep = 7;
    shipEventTime = gameSeconds - 1;
    game.RunFrames(1);
    EXPECT_EQ(gameOverLine, 0x100131);
    EXPECT_EQ(elevatorTarget, 509);
    EXPECT_EQ(shipEventStep, 8);
}

// The search's step 7 ends the game when the hero is on the deck or in the junction 513, and
// sends the cabin on to level E in any case.
TEST(ShipSearch, StepSevenCatchesTheHeroOnTheDeckOrInTheJunction) {
    // 505 is the control case: the cabin still goes to 509 and step 8 is reached, but no game-over
    // line is set.
    for (const int32_t scene : {503, 513, 505}) {
        SCOPED_TRACE(scene);
        ShipGame game;
        game.Enter(scene);
        shipPhase = 4;
        shipEventStep = 7;
        shipEventTime = gameSeconds - 1;
        game.RunFrames(1);
        EXPECT_EQ(gameOverLine, scene == 505 ? 0 : 0x100131);
        EXPECT_EQ(elevatorTarget, 509);
        EXPECT_EQ(shipEventStep, 8);
    }
}

// In the cabin at level 501 during search step 1, one frame ends the game with 0x100133 and the
// step stays 1.
TEST(ShipSearch, InTheCabinAtLevelCTheCrewOpensOnTheHeroes) {
    ShipGame game;
    game.Enter(512);
    shipPhase = 4;
    shipEventStep = 1;
    elevatorLevel = 501;
    game.RunFrames(1);
    EXPECT_EQ(gameOverLine, 0x100133);
    EXPECT_EQ(shipEventStep, 1);
}

// Both pointers are first aimed elsewhere. A load of slot 97, which has no file, is taken as a new
// game by SaveGame. That aims both pointers back at shipFlagDummy and sets the dummy to -1.
TEST(ShipFlags, ANewGameAimsBothPointersAtTheDummyAgain) {
    ShipGame game;
    game.Enter(505);
    elevatorArrivalFlagPtr = &deckElevatorDoorDir;
    panelActionFlagPtr = &landingScannerDoorDir;
    shipFlagDummy = 1;
    saveLoadRequest = saveLoadLoad;
    memorySnapshot = 0;
    loadSlot = 97;  // no such file: a new game
    SaveGame();
    EXPECT_EQ(elevatorArrivalFlagPtr, &shipFlagDummy);
    EXPECT_EQ(panelActionFlagPtr, &shipFlagDummy);
    EXPECT_EQ(shipFlagDummy, -1);
}

// With BLOOM played (activeCharacter 1) each frame sets inputActivity to 1, even from 0.
TEST(ShipAlarms, WhileBloomIsPlayedThePlayerNeverIdles) {
    ShipGame game;
    game.Enter(505);
    activeCharacter = 1;
    inputActivity = 0;
    game.RunFrames(1);
    EXPECT_EQ(inputActivity, 1);
}

// Both heroes carry a communicator (the played one 0.7.10160, the other 0.7.10161) in `scene`.
void ReadyToSwitch(ShipGame& game, int32_t scene) {
    game.Enter(scene);
    inventoryEnabled = 1;
    AddInventoryItem(itemCommunicator160);
    everOwnedList[0] = itemCommunicator161;
    everOwnedCount = 1;
    playerActor.scene = partnerActor.scene = scene;
    playerActor.state = partnerActor.state = 1;
    game.RunFrames(1);
}

// The switch icon follows the inventory icon. At 100,50 and 300,80 it sits at x 0 and 64 below. At
// 301,81 and 576,416 it sits at x 590 and 50 above. The hovers show the hit area is offset from
// that corner: +2,+2 and +48,+48 miss, while +25,+51 hits.
TEST(ShipSwitch, TheIconStandsBesideTheInventoryIcon) {
    struct Case {
        int32_t iconX, iconY, x, y;
    };
    for (const Case c : {Case{576, 416, 590, 366}, Case{100, 50, 0, 114}, Case{300, 80, 0, 144},
                         Case{301, 81, 590, 31}}) {
        SCOPED_TRACE(testing::Message() << c.iconX << ", " << c.iconY);
        ShipGame game;
        ReadyToSwitch(game, 505);
        inventoryIconX = c.iconX;
        inventoryIconY = c.iconY;
        game.Hover(c.x + 2, c.y + 2);
        EXPECT_EQ(cursorHotspot, -1);
        game.Hover(c.x + 48, c.y + 48);
        EXPECT_EQ(cursorHotspot, -1);
        game.Hover(c.x + 25, c.y + 51);
        EXPECT_NE(cursorHotspot, -1);
    }
}

// In 505 the switch is offered in phases 0, 5 and 21 and in no other phase listed, and not in 514
// even in phase 0. The last check gives both heroes the same communicator 160, which stops the
// offer.
TEST(ShipSwitch, OfferedByPhaseSceneTalkAndCommunicators) {
    struct Case {
        int32_t scene, phase;
        bool offered;
    };
    for (const Case c :
         {Case{505, 0, true}, Case{505, 2, false}, Case{505, 3, false}, Case{505, 4, false},
          Case{505, 6, false}, Case{505, 10, false}, Case{505, 20, false}, Case{505, 21, true},
          Case{505, 5, true}, Case{514, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.scene << " phase " << c.phase);
        ShipGame game;
        ReadyToSwitch(game, c.scene);
        shipPhase = c.phase;
        game.Hover(615, 390);
        EXPECT_EQ(cursorHotspot == -1, c.offered);
    }
    ShipGame game;
    ReadyToSwitch(game, 505);
    everOwnedList[0] = itemCommunicator160;  // both carry the same one: the other has none
    game.Hover(615, 390);
    EXPECT_NE(cursorHotspot, -1);
}

// The icon needs the inventory enabled: not in the cabin 512 nor in a room that turned it off.
TEST(ShipSwitch, OfferedOnlyWhileTheInventoryIsEnabled) {
    struct Case {
        int32_t scene, inventoryOn;
        bool offered;
    };
    // The cabin 512 offers it like 505 once inventoryEnabled is 1, so the flag alone decides.
    for (const Case c :
         {Case{505, 1, true}, Case{505, 0, false}, Case{512, 1, true}, Case{512, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.scene << " inventoryEnabled " << c.inventoryOn);
        ShipGame game;
        ReadyToSwitch(game, c.scene);
        inventoryEnabled = c.inventoryOn;
        game.Hover(615, 390);
        EXPECT_EQ(cursorHotspot == -1, c.offered);
    }
}

// A click sets switchStep 0x65. The next frame makes it 9 and plays sound 8 once. The heroes are
// exchanged exactly once, at step 12, swapping activeCharacter and the x positions. The animation
// runs at least 6 * 3276 units, and the hover name then shows the hero not played.
TEST(ShipSwitch, AClickAnimatesAndExchangesOnceAtTheTurningPoint) {
    ShipGame game;
    ReadyToSwitch(game, 505);
    playerActor.x = 100;
    partnerActor.x = 400;
    const int from = game.frame;
    game.Hover(615, 390);
    game.ClickAt(615, 390);
    EXPECT_EQ(switchStep, 0x65);
    game.RunFrames(1);
    EXPECT_EQ(switchStep, 9);
    const auto sound = game.Calls(ShipSound(8), from);
    ASSERT_EQ(sound.size(), 1u);
    const int32_t start = gameClock;
    int32_t stepAtExchange = 0;
    int exchanges = 0;
    int32_t played = activeCharacter;
    game.RunUntil(
        [&] {
            if (activeCharacter != played) {
                exchanges++;
                played = activeCharacter;
                stepAtExchange = switchStep;
            }
            return switchStep == 0;
        },
        100, "the animation's end");
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(stepAtExchange, 12);
    EXPECT_EQ(activeCharacter, 1);
    EXPECT_EQ(playerActor.x, 400);
    EXPECT_EQ(partnerActor.x, 100);
    EXPECT_EQ(hoverCharacterName, "WALKER");
    EXPECT_GE(GameTimeDiff(gameClock, start), 6 * 3276);
}

TEST(ShipSwitch, TwoSwitchesPutEveryPairBack) {
    ShipGame game;
    ReadyToSwitch(game, 505);
    // A second item for the played hero, counted as fixed through fixedInventoryCount 1, so the
    // exchange of lists and fixed counts can be seen.
    inventoryList[1] = 10170;
    inventoryCount = 2;
    fixedInventoryCount = 1;
    partnerFixedInventoryCount = 0;
    playerActor.x = 111;
    partnerActor.x = 333;
    for (int k = 0; k < 2; k++) {
        switchStep = 0x65;
        game.RunUntil([] { return switchStep == 0; }, 100, "a switch");
        // After one switch the lists, their counts and the fixed counts have traded places. After
        // the second switch every value is back where it started, including the x positions and
        // BLOOM as the hover name.
        if (k == 0) {
            EXPECT_EQ(inventoryCount, 1);
            EXPECT_EQ(everOwnedCount, 2);
            EXPECT_EQ(fixedInventoryCount, 0);
            EXPECT_EQ(partnerFixedInventoryCount, 1);
            EXPECT_EQ(inventoryList[0], itemCommunicator161);
        }
    }
    EXPECT_EQ(activeCharacter, 0);
    EXPECT_EQ(hoverCharacterName, "BLOOM");
    EXPECT_EQ(inventoryList[0], itemCommunicator160);
    EXPECT_EQ(inventoryList[1], 10170);
    EXPECT_EQ(everOwnedList[0], itemCommunicator161);
    EXPECT_EQ(inventoryCount, 2);
    EXPECT_EQ(everOwnedCount, 1);
    EXPECT_EQ(fixedInventoryCount, 1);
    EXPECT_EQ(partnerFixedInventoryCount, 0);
    EXPECT_EQ(playerActor.x, 111);
    EXPECT_EQ(partnerActor.x, 333);
}

// The panel shows the new hero's list from its start, wherever the old hero's had been scrolled.
TEST(ShipSwitch, TheNewHerosListShowsFromItsStart) {
    ShipGame game;
    ReadyToSwitch(game, 505);
    for (int32_t i = 1; i < 8; i++) {
        inventoryList[i] = 10170 + i;
        everOwnedList[i] = 10180 + i;
    }
    inventoryCount = everOwnedCount = 8;
    // The old hero's panel is scrolled to slot 3. After the switch it shows from 0, and
    // everOwnedList[3] holding 10173 proves the lists were swapped.
    inventoryFirstSlot = 3;
    switchStep = 0x65;
    game.RunUntil([] { return switchStep == 0; }, 100, "a switch");
    EXPECT_EQ(everOwnedList[3], 10173) << "exchanged";
    EXPECT_EQ(inventoryFirstSlot, 0);
}

// Switching from 506 to a partner in 503 runs 506's leave case once and zeroes both zones at the
// exchange. Two frames later 503 is current with the player in it.
TEST(ShipSwitch, ToAHeroInAnotherRoomTheOldRoomIsLeftProperly) {
    ShipGame game;
    ReadyToSwitch(game, 506);
    partnerActor.scene = 503;
    switchStep = 0x65;
    game.RunUntil([] { return activeCharacter == 1; }, 100, "the exchange");
    EXPECT_EQ(leaves506, 1) << "the room left runs its leave case";
    EXPECT_EQ(playerActor.zone, 0);
    EXPECT_EQ(partnerActor.zone, 0);
    game.RunFrames(2);
    EXPECT_EQ(currentScene, 503);
    EXPECT_EQ(playerActor.scene, 503);
}

// In phase 21 the exchange ends the switch at once (switchStep 0) and sets phase 3. The partner
// goes to 516, and hibernation sequence 500 is started in 501 with the inventory off.
TEST(ShipSwitch, FromTheBoothInPhase21TheHibernationRoomTakesOver) {
    ShipGame game;
    ReadyToSwitch(game, 505);
    partnerActor.scene = 503;
    shipPhase = 21;
    switchStep = 0x65;
    game.RunUntil([] { return activeCharacter == 1; }, 100, "the exchange");
    EXPECT_EQ(switchStep, 0);
    EXPECT_EQ(shipPhase, 3);
    EXPECT_EQ(partnerActor.scene, 516);
    EXPECT_EQ(hibernationSequence, 500);
    EXPECT_EQ(nextScene, 501);
    EXPECT_EQ(inventoryEnabled, 0);
}

// Under the pointer the icon shows frame 17 while WALKER is played and 16 while BLOOM is,
// drawn at depth 10245.
TEST(ShipSwitch, TheHoveredIconShowsTheOtherHerosFrame) {
    for (const int32_t bloom : {0, 1}) {
        SCOPED_TRACE(bloom);
        ShipGame game;
        ReadyToSwitch(game, 505);
        activeCharacter = bloom;
        inventoryIconX = 576;
        inventoryIconY = 416;
        // The centre of the icon for the 576,416 placement found in
        // TheIconStandsBesideTheInventoryIcon.
        game.Hover(590 + 25, 366 + 25);
        game.RunFrames(1);
        // Exactly one sprite of the icon's resource must be drawn in the frame, so the hover draws
        // no second copy.
        const auto icons = game.Sprites(MakeResourceNumber(0, 7, 30504));
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].fr, bloom ? 16 : 17);
        EXPECT_EQ(icons[0].Z, 10245);
    }
}

}  // namespace
