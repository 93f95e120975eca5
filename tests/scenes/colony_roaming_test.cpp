// The colony characters' machinery in the running game: stand-in colony scenes (the first
// walk area, no script of their own) with the real game tick, actor pass and save engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/positional_sound.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"
#include "state/save_request.h"
#include "tests/runtime/walk_test_env.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

// Every scene listed here is registered with EnterStandIn and StandInScript, so entering any of
// them puts the player at (320, 440) and runs the recording script each frame.
constexpr int32_t standInScenes[] = {301, 315, 317, 321, 322, 324, 328, 350};
// Registered with no enter function and a script that only returns 0;
// OverThePagerCharactersHopSilently enters it with pagerReturnScene 301.
constexpr int32_t pagerScene = 6;

// Global so that the free-function StandInScript can run per-test code; SetUp and TearDown both
// clear it, so a hook from one test is not run in the next.
std::function<void()> scriptHook;
// The hit-test tests read the result of a Hover from these, because they hold the cursor hotspot
// and shape as they stood when the frame's script ran.
int32_t seenHotspot = 0, seenShape = 0;
int32_t clockInFrame = 0;  // gameClock while the last frame's script ran

// The scene number is ignored, so every registered scene gets the same walk area and player
// position.
void EnterStandIn(int32_t) {
    SetFirstWalkArea();
    PlacePlayer(320, 440, 0);
}

// Records the cursor and clock before calling the hook, so the recorded values are those of the
// frame, not whatever the hook changes; always returns 0.
int32_t StandInScript() {
    seenHotspot = cursorHotspot;
    seenShape = cursorShape;
    clockInFrame = gameClock;
    if (scriptHook) scriptHook();
    return 0;
}

// Ignores its argument and always yields 0, which makes every slot choice in the roaming
// repeatable from run to run.
int32_t firstSlotDraw(uint32_t) {
    return 0;
}

HarnessOptions ColonyOptions() {
    HarnessOptions o;
    // The harness scene list is separate from the registered scenes: 317, 324, 328 and 350 are
    // only registered here.
    o.scenes = {1, 301, 315, 321, 322};
    o.registerScenes = [](SceneRegistry& r) {
        for (int32_t s : standInScenes) RegisterScene(r, s, EnterStandIn, StandInScript);
        RegisterScene(r, pagerScene, nullptr, [] { return 0; });
    };
    return o;
}

// Each test gets a fresh SceneHarness built from ColonyOptions. The colony records and slot arrays
// it touches are globals, so SetUp and TearDown put back the shared pieces: the random draw, the
// pick history and the door registrations.
class ColonyGame : public ::testing::Test {
protected:
    void SetUp() override {
        scriptHook = nullptr;
        colonyRandom = firstSlotDraw;  // the first free slot
        // Pick histories left by an earlier test would otherwise steer this test's choices.
        std::memset(roamingPickHistory, 0, sizeof roamingPickHistory);
        ForgetUnroutedScenes();
    }
    void TearDown() override {
        scriptHook = nullptr;
        ResetColonyRandom();
        // Tests register doors that point at their own local ints; clearing them here keeps a
        // later frame from writing through those pointers after the test has returned.
        ClearColonyDoors();
    }

    // Enters a stand-in scene with nobody placed, then gives the clock some seconds.
    void Enter(int32_t scene, int32_t from = 0) {
        game.EnterScene(scene, {}, from);
        // Set after entering, so Stand's nextMoveTime of gameSeconds - 1 comes out as 999, already
        // due, and the step and rest ranges can be measured against 1000.
        gameSeconds = 1000;
        // Drops the sounds and displays from the entry itself, so counts such as the two footstep
        // records in ACharacterWalksOutBeforeThePlayersEyes cover only the test's frames.
        game.ClearRecords();
    }

    // A character standing in a slot (or its place) of a scene, due to step at the next frame;
    // as a placement leaves it, its look-around some seconds ahead.
    static void Stand(const ColonyCharacter& c, int32_t sceneCode, int32_t destination) {
        // Removing first keeps the character from holding a slot in two scenes when a test stands
        // it again in a loop.
        RemoveCharacterFromScene(c.handle, 0);
        ASSERT_EQ(PlaceCharacterInScene(c.handle, sceneCode), 1);
        // The thousands digit of the code picks the slot and the rest is the scene: 1301 is slot 1
        // of 301, 3301 lands in occupants301[2] and 315 means the scene's own place.
        c.scene = sceneCode % 1000;
        GetCharacterSpot(c.handle, c.scene, &c.x, &c.y);
        c.state = 1;
        c.destination = destination;
        // One second in the past, so the roaming picks the character up on the very next frame.
        c.nextMoveTime = gameSeconds - 1;
        c.nextLookTime = gameSeconds + 30;
    }
    // The footsteps started (the character pass then retunes a started one every frame).
    std::vector<RecordedSound> Started() const {
        std::vector<RecordedSound> started;
        // The pass first starts a footstep with loop 0, then records the same sound again with
        // loop -1 each frame to retune it; only the first kind counts as a start.
        for (const RecordedSound& r : game.sounds)
            if (r.loop == 0) started.push_back(r);
        return started;
    }

    // In slot 1 of 301 at (x, y), not roaming for a long while.
    static void StandStill(const ColonyCharacter& c, int32_t x, int32_t y) {
        Stand(c, 1301, 0);
        c.x = x;
        c.y = y;
        // Far beyond the 1000 seconds Enter sets, so no test frame makes it roam.
        c.nextMoveTime = 100000;
    }

    static bool InSlotOf(int32_t handle, int32_t scene) {
        int32_t* list = ColonyOccupants(scene);
        // Only the first ColonySlotCount(scene) entries are live slots.
        for (int32_t k = 0; k < ColonySlotCount(scene); k++)
            if (list[k] == handle) return true;
        return false;
    }

    SceneHarness game{ColonyOptions()};
};

ResourceNumber Footstep(int32_t k) {
    // Tests expect Footstep(step % 10), so k runs from 0 to 9.
    return static_cast<ResourceNumber>((10 << 22) | (8 << 16) | (31 + k));
}

// ---- The hit test.

TEST_F(ColonyGame, TheShrunkFigureFindsTheCharacterEdgesIncluded) {
    Enter(301);
    StandStill(jakeCharacter, 320, 400);
    FigureRect r = GetFigureRect(320, 400);
    ASSERT_EQ(r.left, 256);
    ASSERT_EQ(r.top, 189);
    ASSERT_EQ(r.width, 127);
    ASSERT_EQ(r.height, 225);
    struct Case {
        int x, y;
        bool found;
    };
    // The rect spans x 256..382 and y 189..413, but hits come only from x 281..358 and y 200..403,
    // both ends included: 280, 359, 199 and 404 each miss by one.
    const Case cases[] = {{281, 200, true},  {358, 403, true},  {320, 300, true}, {280, 300, false},
                          {359, 300, false}, {320, 404, false}, {320, 199, false}};
    // With an item held, the shape seen over a character is that item; it is cleared again so
    // later tests do not run holding the card.
    heldItem = itemPreachersCard;
    for (const Case& c : cases) {
        game.Hover(c.x, c.y);
        EXPECT_EQ(seenHotspot == jakeHandle, c.found) << c.x << ", " << c.y;
        if (c.found) {
            EXPECT_EQ(seenShape, itemPreachersCard) << c.x << ", " << c.y;
        }
    }
    heldItem = 0;
}

TEST_F(ColonyGame, TheNearestCharacterWinsAndOnlyIdleOnesCount) {
    Enter(322);
    Stand(jakeCharacter, 1322, 0);  // JAKE's place in 322 is his own: stand him in a slot
    for (const ColonyCharacter* c : {&jakeCharacter, &ritaCharacter, &hackerCharacter}) {
        c->scene = 322;
        c->state = 1;
        c->x = 320;
        c->nextMoveTime = 100000;
        c->nextLookTime = 100000;
    }
    jakeY = 400;
    ritaY = 400;
    hackerY = 410;
    ritaScene = 322;
    // Hacker's y of 410 beats the others' 400. The Hovers alternate between y 300 and 301, so each
    // one is a fresh cursor position.
    game.Hover(320, 300);
    EXPECT_EQ(seenHotspot, hackerHandle) << "the larger y";
    hackerY = 400;
    game.Hover(320, 301);
    EXPECT_EQ(seenHotspot, jakeHandle) << "the earlier on equal y";
    // A leaving character that has started its fade no longer counts, so Rita, next in order, is
    // found.
    jakeState = 2;  // leaving, as the roaming starts it
    jakeFadeFrame = 1;
    jakeGlideStart = 0;
    game.Hover(320, 300);
    EXPECT_EQ(seenHotspot, ritaHandle);
    // An arriving character whose glide has not begun yet does not count either, while Hacker's
    // held state of -1 still does.
    ritaState = 3;  // arriving, its light due in a while
    ritaFadeFrame = 16;
    ritaGlideStart = GameTimeAdd(gameClock, 1 << 20);
    hackerState = -1;
    game.Hover(320, 301);
    EXPECT_EQ(seenHotspot, hackerHandle) << "a held character can be pointed at";
    // State 0 takes a character out of the hit test altogether.
    hackerState = 0;
    game.Hover(320, 300);
    EXPECT_NE(seenHotspot, hackerHandle);
    EXPECT_NE(seenHotspot, ritaHandle);
    EXPECT_NE(seenHotspot, jakeHandle);
    // GAMBLER at home and RIPPER are never found.
    gamblerScene = ripperScene = 322;
    gamblerState = ripperState = 1;
    gamblerX = ripperX = 320;
    gamblerY = ripperY = 400;
    game.Hover(320, 301);
    EXPECT_NE(seenHotspot, gamblerHandle);
    EXPECT_NE(seenHotspot, ripperHandle);
}

TEST_F(ColonyGame, AFigureWithoutMarginsOnItsRow) {
    Enter(301);
    StandStill(jakeCharacter, 320, 241);
    FigureRect r = GetFigureRect(320, 241);
    // At y 241 the figure is tiny, and its hit area is its whole rect, both far edges included,
    // with nothing more one pixel past them.
    ASSERT_LE(r.width, 10);
    ASSERT_LE(r.height, 20);
    game.Hover(r.left, r.top);
    EXPECT_EQ(seenHotspot, jakeHandle);
    game.Hover(r.left + r.width, r.top + r.height);
    EXPECT_EQ(seenHotspot, jakeHandle);
    game.Hover(r.left + r.width + 1, r.top + r.height);
    EXPECT_NE(seenHotspot, jakeHandle);
}

TEST_F(ColonyGame, OutsideTheColonyTheHotspotIsLeftAlone) {
    Enter(301);
    jakeScene = 250;
    jakeState = 1;
    jakeX = 320;
    jakeY = 400;
    cursorX = 320;
    cursorY = 300;
    // Outside the colony the search returns 0 and leaves the existing hotspot 7 in place;
    // currentScene is put back afterwards.
    currentScene = 250;
    cursorHotspot = 7;
    EXPECT_EQ(FindCharacterAtCursor(), 0);
    EXPECT_EQ(cursorHotspot, 7);
    currentScene = 301;
}

// ---- The roaming.

TEST_F(ColonyGame, ACharacterWalksOutBeforeThePlayersEyes) {
    Enter(301);
    Stand(jakeCharacter, 1301, 322);
    // The player sees 301, so Jake leaves on foot: his first hop toward 322 is 321, and his slot
    // moves from 301 to 321 at once.
    game.RunFrames(1);
    EXPECT_EQ(jakeState, 2);
    EXPECT_EQ(jakeNextMoveTime, -2);
    EXPECT_EQ(jakeExitX, 196);
    EXPECT_EQ(jakeExitY, 311);
    EXPECT_EQ(jakeDestinationScene, 321);
    EXPECT_EQ(jakeScene, 301);
    EXPECT_EQ(jakeFadeFrame, 2) << "the roaming's 1, then the pass's first step";
    EXPECT_TRUE(InSlotOf(jakeHandle, 321));
    EXPECT_FALSE(InSlotOf(jakeHandle, 301));
    // One footstep start at the computed volume and pan, then one retune by the character pass in
    // the same frame.
    ASSERT_EQ(game.sounds.size(), 2u);
    EXPECT_EQ(game.sounds[0].sound, Footstep(1));
    EXPECT_EQ(game.sounds[0].volume, -300);
    EXPECT_EQ(game.sounds[0].pan, -687);
    EXPECT_EQ(game.sounds[0].loop, 0);
    EXPECT_EQ(game.sounds[1].sound, Footstep(1)) << "retuned by the pass, not restarted";
    EXPECT_EQ(game.sounds[1].loop, -1);
    EXPECT_EQ(jakeTransitionSound, static_cast<int32_t>(Footstep(1)));

    // The walk out ends (the behaviour's part, done by hand): the next try only notes it.
    jakeScene = jakeDestinationScene;
    // Puts Jake at his 321 slot spot by hand. With state 1 the next roaming try only reschedules
    // him, 8 to 10 seconds ahead, keeps his destination 322 and plays no sound.
    GetCharacterSpot(jakeHandle, 321, &jakeX, &jakeY);
    jakeState = 1;
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 321);
    EXPECT_GE(jakeNextMoveTime, gameSeconds + 8);
    EXPECT_LE(jakeNextMoveTime, gameSeconds + 10);
    EXPECT_EQ(jakeDestination, 322);
    EXPECT_EQ(game.sounds.size(), 2u);
}

TEST_F(ColonyGame, ACharacterWalksInToItsSlot) {
    Enter(321);
    // The player is in 321, so Jake walks in: he takes slot 0's spot (331, 320), starts from the
    // exit at (337, 423) and glides from this frame's clock.
    Stand(jakeCharacter, 1301, 322);
    game.RunFrames(1);
    EXPECT_EQ(jakeState, 3);
    EXPECT_EQ(jakeFadeFrame, 15) << "the roaming's 16, then the pass's first step";
    EXPECT_EQ(jakeScene, 321);
    EXPECT_EQ(occupants321[0], jakeHandle);
    EXPECT_EQ(jakeX, 331);
    EXPECT_EQ(jakeY, 320);
    EXPECT_EQ(jakePoseDirection, 0);
    EXPECT_EQ(jakeExitX, 337);
    EXPECT_EQ(jakeExitY, 423);
    EXPECT_EQ(jakeGlideStart, clockInFrame);
    EXPECT_FALSE(InSlotOf(jakeHandle, 301));
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(game.sounds[0].sound, Footstep(1));
    EXPECT_EQ(game.sounds[0].volume, VolumeFromScreenY(320));
    EXPECT_EQ(game.sounds[0].pan, PanFromScreenX(331));
}

TEST_F(ColonyGame, ACharacterWaitsForTheDoorItComesThrough) {
    Enter(322);
    int32_t doorMotion = 0, otherDoor = 0;
    // Only the door from the player's 322 toward 315 is set moving; the reverse door keeps 0, and
    // the glide start is put off from this frame's clock.
    RegisterColonyDoor(ColonyDoor(322, 315), &doorMotion);
    RegisterColonyDoor(ColonyDoor(315, 322), &otherDoor);
    Stand(hackerCharacter, 1315, 322);
    game.RunFrames(1);
    EXPECT_EQ(hackerState, 3);
    EXPECT_EQ(hackerScene, 322);
    EXPECT_EQ(hackerExitX, 634);
    EXPECT_EQ(hackerExitY, 268);
    EXPECT_EQ(doorMotion, 1);
    EXPECT_EQ(otherDoor, 0);
    EXPECT_EQ(hackerGlideStart, clockInFrame + 32768);
}

TEST_F(ColonyGame, AWalkOutOpensTheDoorOfItsExit) {
    Enter(315);
    int32_t doorMotion = 0;
    RegisterColonyDoor(ColonyDoor(315, 322), &doorMotion);
    // Leaving 315 toward 322, the exit used is the door's (59, 378), and that door is set moving.
    Stand(hackerCharacter, 1315, 322);
    game.RunFrames(1);
    EXPECT_EQ(hackerState, 2);
    EXPECT_EQ(hackerExitX, 59);
    EXPECT_EQ(hackerExitY, 378);
    EXPECT_EQ(doorMotion, 1);
}

TEST_F(ColonyGame, OutOfSightOneHopAFrameAndARestAtTheEnd) {
    Enter(350);
    Stand(jakeCharacter, 1301, 322);
    // With the player in 350, nothing is seen, so a hop completes at once with no sound. Another
    // frame changes nothing until nextMoveTime is due again.
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 321);
    EXPECT_EQ(jakeState, 1);
    EXPECT_EQ(occupants321[0], jakeHandle);
    EXPECT_EQ(jakeX, 331);
    EXPECT_EQ(jakeY, 320);
    EXPECT_GE(jakeNextMoveTime, gameSeconds + 8);
    EXPECT_LE(jakeNextMoveTime, gameSeconds + 10);
    EXPECT_TRUE(game.sounds.empty());
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 321) << "not before its next try";

    jakeNextMoveTime = gameSeconds - 1;
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 315);
    jakeNextMoveTime = gameSeconds - 1;
    game.RunFrames(1);
    // Reaching 322 clears the destination and starts a rest of 90 to 120 seconds.
    EXPECT_EQ(jakeScene, 322);
    EXPECT_EQ(jakeX, 513);
    EXPECT_EQ(jakeY, 337);
    EXPECT_EQ(jakePoseDirection, 2);
    EXPECT_EQ(jakeDestination, 0);
    EXPECT_GE(jakeNextMoveTime, gameSeconds + 90);
    EXPECT_LE(jakeNextMoveTime, gameSeconds + 120);
    EXPECT_TRUE(game.sounds.empty());
}

TEST_F(ColonyGame, StepsComeEightToTenSecondsApartAndARestLastsNinetyToAHundredAndTwenty) {
    Enter(350);
    int32_t stepMin = 1000, stepMax = -1000, restMin = 1000, restMax = -1000;
    // 400 rounds, each timing one step (301 to 321, still on the way) and one rest (315 to 322,
    // arrived), keeping the smallest and largest delays.
    for (int i = 0; i < 400; i++) {
        // From 301 towards 322 the first hop ends in 321: a step of the journey.
        Stand(jakeCharacter, 1301, 322);
        game.RunFrames(1);
        ASSERT_EQ(jakeScene, 321);
        stepMin = std::min(stepMin, jakeNextMoveTime - gameSeconds);
        stepMax = std::max(stepMax, jakeNextMoveTime - gameSeconds);
        // From 315 the hop ends at 322 itself: the rest.
        Stand(jakeCharacter, 315, 322);
        game.RunFrames(1);
        ASSERT_EQ(jakeScene, 322);
        restMin = std::min(restMin, jakeNextMoveTime - gameSeconds);
        restMax = std::max(restMax, jakeNextMoveTime - gameSeconds);
    }
    EXPECT_EQ(stepMin, 8);
    EXPECT_EQ(stepMax, 10);
    EXPECT_EQ(restMin, 90);
    EXPECT_EQ(restMax, 120);
}

TEST_F(ColonyGame, AForcedStepIntoAFullSceneStandsAtTheDefaultSpot) {
    Enter(315);
    // Fills all three of 350's slots with the value 101.
    occupants350[0] = occupants350[1] = occupants350[2] = 101;
    Stand(hackerCharacter, 1301, 350);
    // A nextMoveTime of -1 forces the step: Hacker enters the full 350 at (320, 400) without a
    // slot, and his old slot in 301 is freed.
    hackerNextMoveTime = -1;
    game.RunFrames(1);
    EXPECT_EQ(hackerScene, 350);
    EXPECT_EQ(hackerX, 320);
    EXPECT_EQ(hackerY, 400);
    EXPECT_FALSE(InSlotOf(hackerHandle, 350));
    EXPECT_FALSE(InSlotOf(hackerHandle, 301));
    // Without the force the full scene refuses and the character keeps its way.
    Stand(rosaCharacter, 2301, 350);
    game.RunFrames(1);
    EXPECT_EQ(rosaScene, 301);
    EXPECT_EQ(rosaDestination, 350);
}

TEST_F(ColonyGame, RefusedAt324ACharacterForgetsItsWay) {
    Enter(301);
    ritaScene = 328;
    ritaState = -1;
    Stand(professorCharacter, 1322, 324);
    // Refused at 324, Professor stays in his 322 slot and his destination is cleared to 0.
    game.RunFrames(1);
    EXPECT_EQ(professorScene, 322);
    EXPECT_EQ(professorDestination, 0);
    EXPECT_TRUE(InSlotOf(professorHandle, 322));
}

TEST_F(ColonyGame, NobodyMovesWhileTalkedToHeldOrAtHomeBeforeThePlayer) {
    Enter(317);
    // A positive or a negative conversation id both hold Jake, and his nextMoveTime is left
    // untouched rather than rescheduled.
    for (int32_t id : {jakeConversationId, -jakeConversationId}) {
        Stand(jakeCharacter, 1301, 322);
        conversation = id;
        game.RunFrames(1);
        EXPECT_EQ(jakeScene, 301) << id;
        EXPECT_EQ(jakeNextMoveTime, gameSeconds - 1) << id;
    }
    conversation = 0;
    Stand(jakeCharacter, 1301, 322);
    // A held state of -1 stops the roaming as well.
    jakeState = -1;
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 301);

    // SLASH at home in the player's 317: he neither leaves nor is brought in.
    slashScene = 317;
    slashState = 1;
    slashDestination = 315;
    slashNextMoveTime = gameSeconds - 1;
    // With the player in 317, Slash stays there; standing him in 316 bound for 317 does not bring
    // him in either.
    game.RunFrames(1);
    EXPECT_EQ(slashScene, 317);
    Stand(slashCharacter, 1316, 317);
    game.RunFrames(1);
    EXPECT_EQ(slashScene, 316);
    EXPECT_EQ(slashState, 1);
}

TEST_F(ColonyGame, OverThePagerCharactersHopSilently) {
    Enter(301);
    // Entered from 301 with 301 as the return scene; the seconds and records are set again because
    // this entry follows Enter.
    game.EnterScene(pagerScene, {{"pagerReturnScene", 301}}, 301);
    gameSeconds = 1000;
    game.ClearRecords();
    Stand(jakeCharacter, 1301, 322);
    game.RunFrames(1);
    EXPECT_EQ(jakeScene, 321);
    EXPECT_EQ(jakeState, 1);
    EXPECT_TRUE(game.sounds.empty());
}

TEST_F(ColonyGame, TheFootstepsTakeTurnsAndARestoredCounterStartsAgain) {
    Enter(301);
    // Each walk-out starts the next footstep: steps 1 to 9 use Footstep(1) to Footstep(9), step 10
    // uses Footstep(0) and step 11 Footstep(1) again.
    for (int32_t step = 1; step <= 11; step++) {
        Stand(jakeCharacter, 1301, 322);
        game.RunFrames(1);
        ASSERT_EQ(Started().size(), static_cast<size_t>(step));
        EXPECT_EQ(Started().back().sound, Footstep(step % 10)) << step;
    }
    // A counter out of the 0..9 range plays Footstep(0) and is itself set back to 0.
    roamingFootstep = 57;  // as a save may hold it
    Stand(jakeCharacter, 1301, 322);
    game.RunFrames(1);
    EXPECT_EQ(Started().back().sound, Footstep(0));
    EXPECT_EQ(roamingFootstep, 0);
}

TEST_F(ColonyGame, ACharacterInASceneWithoutRoadsLogsOnceAndTheGameGoesOn) {
    Enter(301);
    // The call returns 0 at once, but the error only appears in the fatal errors after the next
    // frame, and closingAfterError stays 0.
    EXPECT_EQ(nextLikScene(329, 301), 0);
    ASSERT_EQ(game.fatalErrors.size(), 0u);
    game.RunFrames(1);
    ASSERT_EQ(game.fatalErrors.size(), 1u);
    EXPECT_NE(game.fatalErrors[0].text.find("ERROR: nextLikScene(329 --> 301)\n"),
              std::string::npos);
    EXPECT_EQ(closingAfterError, 0);
    game.ClearRecords();

    jakeScene = 329;
    jakeState = 1;
    jakeDestination = 322;
    jakeNextMoveTime = gameSeconds - 1;
    // 60 * 1000 / 33 comes to 1818 frames. Jake stays in 329 all the while, and only one error
    // record exists at the end.
    game.RunFrames(60 * 1000 / 33);
    ASSERT_EQ(game.fatalErrors.size(), 1u);
    // The message is 33 characters, newline included, so finding it at size() - 33 shows it was
    // added as the last text of the one existing record.
    EXPECT_EQ(game.fatalErrors[0].text.find("ERROR: nextLikScene(329 --> 322)\n"),
              game.fatalErrors[0].text.size() - 33);
    EXPECT_EQ(jakeScene, 329);
    EXPECT_EQ(closingAfterError, 0);
}

// ---- The hooks.

TEST_F(ColonyGame, TalkingToACharacterWalksThePlayerToItsTalkSpot) {
    Enter(301);
    Stand(jessicaCharacter, 1301, 0);
    jessicaNextMoveTime = 100000;
    jessicaPoseDirection = 0;
    // Facing 0 turns Jessica toward target direction 1. Her state 1 is kept in savedState while
    // she switches to 5.
    StartConversation(jessicaConversationId);
    EXPECT_EQ(talkSpotX, 268);
    EXPECT_EQ(talkSpotY, 329);
    EXPECT_EQ(talkFacing, 3);
    EXPECT_EQ(jessicaTargetDirection, 1);
    EXPECT_EQ(jessicaFacing, 9);
    EXPECT_EQ(jessicaSavedState, 1);
    EXPECT_EQ(jessicaState, 5);
    EXPECT_EQ(jessicaAnimTimer, gameClock + 6554);
    // Ends the conversation, so the global conversation id is not left set for later tests.
    StartConversation(0);
}

TEST_F(ColonyGame, HerLinesAreAnchoredOverHerFigure) {
    Enter(301);
    Stand(jessicaCharacter, 1301, 0);
    jessicaNextMoveTime = 100000;
    // Moves Jessica, speaks "AB" in one frame through the hook and returns where the line was
    // drawn.
    auto spokenAt = [this](int32_t x, int32_t y) {
        jessicaX = x;
        jessicaY = y;
        scriptHook = [] { SpeakAsColonyCharacter03("AB"); };
        game.ClearRecords();
        game.RunFrames(1);
        scriptHook = nullptr;
        for (const RecordedDisplay& d : game.displays)
            for (size_t k = 0; k < d.records.size(); k++)
                if (d.texts[k] == "AB") return std::make_pair(d.records[k].x1, d.records[k].y1);
        ADD_FAILURE() << "no line drawn";
        return std::make_pair(int16_t{0}, int16_t{0});
    };
    const auto first = spokenAt(265, 327);
    const auto second = spokenAt(400, 360);
    // Moving her by 135 in x moves the line by 135; in y the line moves by the change in the
    // figure rect's top, not by the 33 between the two y values.
    EXPECT_EQ(second.first - first.first, 135);
    EXPECT_EQ(second.second - first.second,
              GetFigureRect(400, 360).top - GetFigureRect(265, 327).top);
}

TEST_F(ColonyGame, TheRuntimeSeesTheRecordsByItsSpeakerNumbers) {
    const int32_t handles[] = {marshallHandle, sebastianHandle, jessicaHandle,   doctorHandle,
                               jakeHandle,     ritaHandle,      professorHandle, hackerHandle,
                               rosaHandle,     preacherHandle,  mikeHandle,      gamblerHandle,
                               slashHandle};
    // Speaker numbers 1 to 13 follow the order of handles above. The hooks hand out pointers into
    // each character's own record, not copies.
    for (int32_t n = 1; n <= 13; n++) {
        const ColonyCharacter& c = *FindColonyCharacter(handles[n - 1]);
        EXPECT_EQ(runtimeHooks.characterConversationId(n), c.conversationId) << n;
        const ColonyCharacterWords w = runtimeHooks.colonyCharacter(n);
        EXPECT_EQ(w.x, &c.x) << n;
        EXPECT_EQ(w.scene, &c.scene) << n;
        EXPECT_EQ(w.previousState, &c.savedState) << n;
        EXPECT_EQ(w.animationClock, &c.animTimer) << n;
        EXPECT_EQ(w.turnDirection, &c.targetDirection) << n;
    }
    EXPECT_EQ(runtimeHooks.preacherPhase, &preacherPhase);
    for (int32_t i = 0; i < colonyCharacterTotal; i++) {
        EXPECT_EQ(*runtimeHooks.partnerHotspots[i].conversationId,
                  colonyCharacters[i].conversationId);
        EXPECT_EQ(*runtimeHooks.partnerHotspots[i].hotspotId, colonyCharacters[i].handle);
    }
}

TEST_F(ColonyGame, TheMenusEntryEndsTheColonyStages) {
    Enter(301);
    ripperState = 31531;
    marshallHunt = 2;
    ripperScene = 315;
    Stand(jakeCharacter, 1301, 322);
    jakeNextMoveTime = 100000;
    // Entering scene 1 resets ripperState, marshallHunt, Jake and the slots, while ripperScene
    // keeps its 315.
    game.EnterScene(1, {}, 301);
    EXPECT_EQ(ripperState, 0);
    EXPECT_EQ(marshallHunt, 0);
    EXPECT_EQ(ripperScene, 315);
    EXPECT_EQ(jakeScene, 0) << "the colony was reset";
    EXPECT_EQ(occupants301[0], 0);
}

TEST_F(ColonyGame, ALoadRestoresRecordsAndSlotsAndEmptiesTheHistories) {
    Enter(350);
    // Slot 3 of 301, which the load must bring back into occupants301[2].
    Stand(jakeCharacter, 3301, 322);
    jakeNextMoveTime = 100000;
    jakeAcquaintanceLevel = 1;
    jakePhase = 4;
    Stand(ritaCharacter, 2315, 324);
    ritaNextMoveTime = 100000;
    ritaAnimTimer = 12345;
    roamingFootstep = 6;
    roamingPickHistory[1][0] = 22;
    roamingPickHistory[2][0] = 24;
    saveSlot = 3;
    saveLoadRequest = saveLoadSave;
    shellHooks.saveGame();
    saveLoadRequest = saveLoadNone;

    // After the save, everything is changed or cleared so that the load has to restore it; history
    // entry [1][0] is set to 22 again, yet must come back as 0.
    TakeCharacterOff(jakeCharacter);
    ritaScene = 0;
    occupants315[1] = 0;
    roamingFootstep = 0;
    roamingPickHistory[1][0] = 22;
    loadSlot = 3;
    saveLoadRequest = saveLoadLoad;
    shellHooks.saveGame();

    EXPECT_EQ(jakeScene, 301);
    EXPECT_EQ(jakeState, 1);
    EXPECT_EQ(jakeDestination, 322);
    EXPECT_EQ(jakeAcquaintanceLevel, 1);
    EXPECT_EQ(jakePhase, 4);
    // 264 is the spot Stand read for slot 3, so the position comes back as saved.
    EXPECT_EQ(jakeX, 264);
    EXPECT_EQ(occupants301[2], jakeHandle);
    EXPECT_EQ(ritaScene, 315);
    EXPECT_EQ(occupants315[1], ritaHandle);
    // The animation timer is not among what comes back, unlike the footstep counter.
    EXPECT_EQ(ritaAnimTimer, 0);
    EXPECT_EQ(roamingFootstep, 6);
    for (int32_t i = 0; i < colonyCharacterTotal; i++)
        for (int32_t k = 0; k < roamingPickHistorySize; k++)
            EXPECT_EQ(roamingPickHistory[i][k], 0) << i;
}

}  // namespace
