// RIPPER's block called in the running game on generated data: every step of his guided walks
// with its wait met and both walkers on their points (what it writes), and not yet ready (the
// flags it holds); the steps that do more; the chain back from MARSHALL's summons; a click on
// him during a walk.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/office_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

using Words = std::vector<std::pair<std::string, int32_t>>;

// A walker's point and facing for one step; Place skips a spot whose x is 0 and places a negative
// facing (the -1 of the night walk) as facing 0.
struct Spot {
    int32_t x = 0, y = 0, facing = 0;  // x 0: the walker is not needed there
};

// One step: where RIPPER and the player stand for it, what makes it ready (`ready`) and
// what keeps it from being ready (`notReady`: the wait unmet; none: the walker it waits
// for is placed away), its flags (N none, W only once the wait holds, L inputLocked, B
// playerBusy cleared, U inputLocked cleared, - the two walk flags alone), the step after,
// the scene it requests and the story words its Then writes.
struct Case {
    // The ripperState value set just before RunRipperBlock is called.
    int32_t step;
    Spot ripper, player;
    const char* flags;
    // The ripperState expected after a ready run; 0 where the step ends his walk.
    int32_t next;
    // The nextScene a ready run must request; 0 means nextScene must still equal currentScene, as
    // Fresh left it.
    int32_t scene;
    Words then;
    // Applied before the block in both big tests, so a ready condition such as a door frame of 15
    // is in place before the run.
    Words ready = {};
    // Applied after `ready` in the not-ready test, so the same name is overwritten: step 32102
    // gets tunnelRoomDoorFrame 15 and then 14. When empty, the awaited walker is put on the way
    // instead.
    Words notReady = {};
    bool playerAway = false;  // not ready: the player, not RIPPER, stands away
};

// Short names for the two conversation ids the table writes; 31331 expects -preacherTalk in its
// not-ready column.
const int32_t ripperTalk = ripperConversationId;
const int32_t preacherTalk = preacherConversationId;

// A running talk the step ends: conversation 0, the walk flag it set cleared, no wait.
const Words talkRunning = {
    {"conversation", ripperTalk}, {"conversationSetScriptedWalk", 1}, {"dialogWaiting", 1}};
// The `then` of every step whose `ready` is talkRunning: those steps end the talk, so all four
// words return to 0.
const Words talkEnded = {{"conversation", 0},
                         {"conversationSetScriptedWalk", 0},
                         {"scriptedWalk", 0},
                         {"dialogWaiting", 0}};
// Takes `a` by value and appends `b`. In a `then` column a later entry for a name wins, because
// the check loop keeps overwriting its expected value.
Words Plus(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Steps in the order the walks reach them. Example: 35012 expects massTime 1240, which is Fresh's
// gameSeconds of 1000 plus the 240 the bedtime test checks. 31410 expects only dialoguePosition
// 192 and ripperTopicOrWhat 1, so every other watched word must stay as it was.
const std::vector<Case> cases = {
    // The first tour.
    {30101,
     {372, 306, 1},
     {},
     "N",
     0,
     0,
     {{"conversation", ripperTalk},
      {"dialoguePosition", 5000},
      {"scriptedWalk", 1},
      {"conversationSetScriptedWalk", 1}}},
    {30102, {196, 311, 4}, {199, 313, 4}, "-", 32101, 321, {}},
    {32101, {295, 302, 3}, {284, 318, 2}, "-", 32102, 0, {}},
    {32102,
     {289, 292, 3},
     {289, 292, 3},
     "-",
     31501,
     315,
     {},
     {{"tunnelRoomDoorFrame", 15}},
     {{"tunnelRoomDoorFrame", 14}}},
    {31501, {626, 300, 11}, {597, 301, 11}, "-", 31601, 316, {}},
    {31601, {231, 287, 0}, {235, 295, 0}, "-", 31701, 317, {}},
    {31701,
     {253, 372, 8},
     {225, 336, 9},
     "-",
     0,
     0,
     {{"conversation", ripperTalk}, {"conversationSetScriptedWalk", 1}, {"ripperTopicStep", 90}}},
    {31702, {460, 329, 11}, {398, 331, 11}, "-", 31801, 318, talkEnded, talkRunning},
    {31801, {283, 355, 9}, {}, "-", 0, 0, {{"sequenceActive", 0}}},
    // The night walk.
    {31810, {154, 362, -1}, {181, 379, 4}, "-", 31811, 0, talkEnded, talkRunning},
    {31811,
     {130, 359, -1},
     {154, 362, 5},
     "-",
     31710,
     317,
     {{"conversation", ripperTalk},
      {"conversationSetScriptedWalk", 1},
      {"ripperTopicStep", 1},
      {"ripperTopicBaseSize", 1}},
     {{"officeDoorFrame", 15}},
     {{"officeDoorFrame", 14}}},
    {31710, {121, 329, -1}, {172, 329, -1}, "B", 31610, 316, {}},
    {31610, {593, 385, -1}, {491, 408, -1}, "B", 31410, 314, {}},
    {31410,
     {605, 354, -1},
     {522, 347, -1},
     "B",
     31310,
     313,
     {{"dialoguePosition", 192}, {"ripperTopicOrWhat", 1}}},
    {31310, {549, 452, -1}, {485, 425, -1}, "B", 31110, 311, {}},
    {31110, {118, 387, -1}, {174, 391, -1}, "B", 30110, 301, {}},
    {30110,
     {125, 324, -1},
     {107, 329, -1},
     "B",
     35010,
     350,
     {{"jakeState", 0}, {"jakeScene", 0}},
     {{"jakeState", 1}, {"jakeScene", 301}}},
    {35010,
     {360, 472, 5},
     {322, 470, 11},
     "B",
     35011,
     0,
     {{"ripperTopicStopped", 1}, {"sequenceActive", 0}}},
    {35012,
     {15, 466, 5},
     {},
     "-",
     0,
     0,
     Plus(talkEnded, {{"sequenceActive", 0}, {"massTime", 1240}}),
     talkRunning},
    {35013, {1, 466, 5}, {45, 467, 6}, "-", 30111, 301, {}},
    {30111, {196, 311, 4}, {199, 313, 4}, "-", 32111, 321, {}},
    {32111, {295, 302, 3}, {284, 318, 2}, "-", 32112, 0, {}},
    {32112,
     {289, 292, 3},
     {289, 292, 3},
     "-",
     31511,
     315,
     {},
     {{"tunnelRoomDoorFrame", 15}},
     {{"tunnelRoomDoorFrame", 14}}},
    {31511, {260, 300, 9}, {274, 315, 5}, "-", 31512, 0, {{"dialoguePosition", 187}}},
    {31512,
     {},
     {236, 300, 5},
     "-",
     32311,
     323,
     {},
     {{"plazaToiletDoorFrame", 15}},
     {{"plazaToiletDoorFrame", 14}}},
    {32311, {554, 349, 6}, {}, "-", 32312, 0, {{"dialoguePosition", 186}, {"dialogWaiting", 1}}},
    {32312,
     {630, 343, 2},
     {},
     "-",
     0,
     0,
     {{"sequenceActive", 0}, {"scriptedWalk", 0}},
     {{"dialoguePosition", 0}},
     {{"dialoguePosition", 186}}},
    // The church walk.
    {31320,
     {325, 386, 4},
     {},
     "-",
     31321,
     0,
     {{"conversation", ripperTalk},
      {"conversationSetScriptedWalk", 1},
      {"dialoguePosition", 70},
      {"ripperTopicStep", -1},
      {"sequenceActive", 0}},
     {{"ripperWaitTime", 1000}},
     {{"ripperWaitTime", 1001}}},
    {31321,
     {332, 329, 0},
     {368, 324, 0},
     "W",
     31420,
     314,
     {},
     {{"conversation", 0}},
     {{"conversation", ripperTalk}}},
    {31420,
     {492, 346, 5},
     {324, 327, 5},
     "-",
     31421,
     0,
     {{"sequenceActive", 1}, {"inputLocked", 1}},
     {},
     {},
     true},
    {31421, {}, {}, "-", 0, 309, {}, {}, {}},
    // The night and the new day.
    {31422,
     {18, 298, 5},
     {},
     "-",
     31423,
     0,
     {{"churchAreaHeld", 0}, {"ripperChambersFlag", 0}},
     {{"conversation", 0}, {"churchAreaHeld", 1}, {"ripperChambersFlag", 1}},
     {{"conversation", ripperTalk}}},
    {31423,
     {},
     {},
     "N",
     0,
     0,
     {{"scriptedWalk", 1},
      {"sequenceActive", 0},
      {"inputLocked", 0},
      {"conversation", doctorConversationId},
      {"dialoguePosition", 10},
      {"doctorTopicStep", -1},
      {"conversationSetScriptedWalk", 1},
      {"doctorPhase", 1},
      {"jessicaPhase", 1},
      {"sebastianRudeChoicesOff", 1},
      {"jakeState", -1},
      {"doctorState", 1}}},
    // The short walks.
    {31330, {333, 329, 7}, {}, "L", 31331, 0, {}},
    {31331,
     {},
     {},
     "U",
     0,
     0,
     {{"conversation", ripperTalk},
      {"dialoguePosition", 1010},
      {"scriptedWalk", 1},
      {"conversationSetScriptedWalk", 1},
      {"ripperTopicStep", -1}},
     {{"conversation", 0}},
     {{"conversation", -preacherTalk}}},
    {31332, {368, 324, 0}, {332, 329, 0}, "-", 31430, 314, {}},
    {31430,
     {321, 328, 11},
     {435, 337, 5},
     "L",
     0,
     0,
     {{"conversation", ripperTalk},
      {"dialoguePosition", 1020},
      {"scriptedWalk", 1},
      {"conversationSetScriptedWalk", 1},
      {"ripperTopicStep", -1},
      {"inputLocked", 0}}},
    {31431, {18, 298, 5}, {101, 307, 5}, "L", 31630, 316, {}},
    {31630, {233, 287, 0}, {233, 287, 2}, "L", 31730, 317, {}},
    {31730,
     {253, 372, 8},
     {},
     "L",
     31732,
     0,
     {{"conversation", ripperTalk},
      {"conversationSetScriptedWalk", 1},
      {"dialoguePosition", 193},
      {"ripperTopicStep", -1},
      {"dialogWaiting", 1},
      {"lampRoomDoorMotion", 1}}},
    {31732,
     {475, 329, 0},
     {379, 329, 0},
     "L",
     31830,
     318,
     {{"dialoguePosition", 0}},
     {{"lampRoomDoorFrame", 5}, {"dialoguePosition", 193}},
     {{"lampRoomDoorFrame", 4}}},
    {31830, {283, 355, 9}, {}, "-", 0, 0, {}},
    {31831,
     {},
     {154, 362, -1},
     "L",
     31832,
     0,
     {},
     {{"conversation", 0}},
     {{"conversation", ripperTalk}}},
    {31832,
     {},
     {130, 359, -1},
     "-",
     31731,
     317,
     {},
     {{"officeDoorFrame", 15}},
     {{"officeDoorFrame", 14}}},
    {31731,
     {},
     {121, 329, -1},
     "-",
     0,
     316,
     {{"inputLocked", 0},
      {"sequenceActive", 0},
      {"scriptedWalk", 0},
      {"preacherState", 0},
      {"doctorState", 0},
      {"doctorPhase", 5}},
     {{"preacherState", 1}, {"preacherScene", 311}, {"doctorState", 1}, {"doctorScene", 301}},
     {},
     true},
    {31531, {467, 343, 6}, {}, "-", 0, 0, {}},
    {31532, {522, 273, -1}, {}, "-", 31533, 0, {}},
    {31533, {522, 273, -1}, {}, "-", 0, 353, {}, {}, {}},
    {32230, {564, 268, 0}, {}, "-", 32231, 0, talkEnded, talkRunning},
    {32231,
     {633, 268, 0},
     {},
     "-",
     0,
     0,
     {{"sequenceActive", 0}, {"scriptedWalk", 0}},
     {{"plazaDoorFrame", 15}},
     {{"plazaDoorFrame", 14}}},
};

// Words every step is checked against: those its Then may write, the rest unchanged.
const char* const watched[] = {
    "conversation",
    "dialoguePosition",
    "scriptedWalk",
    "sequenceActive",
    "inputLocked",
    "dialogWaiting",
    "ripperTopicStep",
    "ripperChambersFlag",
    "ripperTopicBaseSize",
    "ripperTopicOrWhat",
    "ripperTopicStopped",
    "churchAreaHeld",
    "lampRoomDoorMotion",
    "conversationSetScriptedWalk",
    "doctorTopicStep",
    "jakeState",
    "preacherState",
    "doctorState",
    "doctorPhase",
    "jessicaPhase",
    "sebastianRudeChoicesOff",
    "massTime",
};

// Each test builds a game with scenes 316 and 322 and enters 316. That fixes currentScene, which
// the scene expectations compare against.
struct Walks : ColonyGame {
    Walks() : ColonyGame({316, 322}) { EnterScene(316); }

    // Both walkers standing (RIPPER in the scene), the effects idle, the colony empty.
    void Fresh() {
        // Fresh is called before each case, so the effects and the colony characters left by the
        // previous step are reset first.
        ResetScreenEffects();
        ResetColonyCharacters();
        InitActor(colonyActor1, 320, 400, 0);
        InitActor(playerActor, 320, 420, 0);
        // RIPPER must be in the current scene, which the steps' arrival checks see through
        // colonyActor1; the player is put there with him.
        colonyActor1.scene = playerActor.scene = currentScene;
        // A step that requests no scene must leave nextScene as it is, so it starts equal to
        // currentScene.
        nextScene = currentScene;
        // A fixed clock second, so words derived from it have known values: 1000 + 240 gives
        // massTime 1240.
        gameSeconds = 1000;
        // Every watched word starts at 0, so its before value is known and anything a step writes
        // stands out.
        for (const char* w : watched) Ref(w) = 0;
        // No click and no hotspot, so the hover and click part of the block does nothing unless a
        // test sets them.
        leftClick = 0;
        cursorHotspot = 0;
    }
    // A story word by name, or one of the runtime's plain flags.
    int32_t& Ref(const std::string& name) {
        // The three plain flags are runtime globals rather than story words, so they are returned
        // directly; any other name goes through Word.
        if (name == "scriptedWalk") return scriptedWalk;
        if (name == "sequenceActive") return sequenceActive;
        if (name == "inputLocked") return inputLocked;
        return Word(name);
    }
    // Writes the pairs in order, so a later pair overrides an earlier pair with the same name.
    void Apply(const Words& words) {
        for (const auto& [name, value] : words) Ref(name) = value;
    }
};

// Still turning on the way: WalkActorUntilArrived reports no arrival, whatever the walk map.
void OnTheWay(ActorRecord& actor) {
    // Only targetFacing changes; position and facing stay as Place set them.
    actor.targetFacing = 1;
}

// A spot with x 0 leaves the actor where Fresh put it. For example, {130, 359, -1} becomes
// InitActor(actor, 130, 359, 0).
void Place(ActorRecord& actor, const Spot& s) {
    if (s.x != 0) InitActor(actor, s.x, s.y, s.facing >= 0 ? s.facing : 0);
}

// Each case is run with both walkers on their points and its `ready` words applied. The test then
// checks the next step, the requested scene and every watched word against the step's `then`
// column.
TEST(RipperWalks, EveryStepReadyWritesItsNextStepItsSceneAndItsThenColumn) {
    Walks game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        game.Fresh();
        Place(colonyActor1, c.ripper);
        Place(playerActor, c.player);
        const std::string flags = c.flags;
        // The two walk flags start at 1, so a step that clears them, such as 31801 setting
        // sequenceActive to 0, shows the change.
        game.Ref("scriptedWalk") = 1;
        game.Ref("sequenceActive") = 1;
        // inputLocked starts at 1 only for L steps; steps that clear it, such as 31430, list it in
        // `then`.
        game.Ref("inputLocked") = flags == "L" ? 1 : 0;
        playerBusy = 0;
        // Both spots of these two steps are empty, so they have no walker to wait for; here
        // fadeInStep 3 readies them.
        if (c.step == 31421 || c.step == 31423) fadeInStep = 3;
        game.Apply(c.ready);
        // The snapshot is taken after `ready` is applied, so words that `ready` set count as
        // unchanged unless `then` names them.
        std::vector<int32_t> before;
        for (const char* w : watched) before.push_back(game.Ref(w));
        ripperState = c.step;
        RunRipperBlock();
        EXPECT_EQ(ripperState, c.next);
        EXPECT_EQ(nextScene, c.scene != 0 ? c.scene : currentScene);
        // Each watched word must equal the last `then` value for its name, or else its before
        // value.
        for (size_t i = 0; i < std::size(watched); i++) {
            int32_t want = before[i];
            for (const auto& [name, value] : c.then)
                if (name == watched[i]) want = value;
            EXPECT_EQ(game.Ref(watched[i]), want) << watched[i];
        }
        // Names in `then` that are not watched, such as jakeScene for 30110 (301 in ready, 0
        // expected), are checked on their own.
        for (const auto& [name, value] : c.then) {
            bool known = false;
            for (const char* w : watched) known = known || name == w;
            if (!known) {
                EXPECT_EQ(game.Ref(name), value) << name;
            }
        }
    }
    // Errors the game recorded during any case fail the test, reported once after all cases.
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

// Each case is run without its wait met. The step must stay, and its flag letters decide which of
// the four runtime flags end up set.
TEST(RipperWalks, EveryStepNotYetReadyHoldsItsFlagsAndStays) {
    Walks game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        game.Fresh();
        Place(colonyActor1, c.ripper);
        Place(playerActor, c.player);
        // The `ready` words first, then `notReady` over them, so only the one unmet condition
        // differs from the ready run.
        game.Apply(c.ready);
        game.Apply(c.notReady);
        // With no `notReady` words, the awaited walker is put on the way instead. That is the
        // player when the case says so or when RIPPER has no point; otherwise it is RIPPER. 31421
        // and 31423 are not given fadeInStep 3 here, unlike in the ready test.
        if (c.notReady.empty() && c.step != 31421 && c.step != 31423) {
            // The walker the step waits for has not arrived.
            OnTheWay(c.playerAway || c.ripper.x == 0 ? playerActor : colonyActor1);
        }
        // Moves RIPPER off his point at (522, 273).
        if (c.step == 31532) colonyActor1.y = 300;
        if (c.step == 31533) fadeOutStep = 2;
        const std::string flags = c.flags;
        // The flags start opposite to what a holding step must leave. The walk flags start at 0,
        // so a held step has to set them. inputLocked starts at 1 only for U, which must clear it.
        // playerBusy starts at 1, which only B clears.
        scriptedWalk = sequenceActive = 0;
        inputLocked = flags == "U" ? 1 : 0;
        playerBusy = 1;
        ripperState = c.step;
        RunRipperBlock();
        EXPECT_EQ(ripperState, c.step);
        // N and W steps leave both walk flags at 0 while waiting; every other letter sets them.
        // For example, 31321 (W) with RIPPER's talk still running leaves both at 0.
        const bool held = flags != "N" && flags != "W";
        EXPECT_EQ(scriptedWalk, held ? 1 : 0);
        EXPECT_EQ(sequenceActive, held ? 1 : 0);
        EXPECT_EQ(inputLocked, flags == "L" ? 1 : 0);
        EXPECT_EQ(playerBusy, flags == "B" ? 0 : 1);
    }
}

// ---- The steps that do more.

TEST(RipperWalks, TheFirstMeetingSetsThePlayersPaceBackToItsStartUpValues) {
    // Step 30101 resets the player's frameStep and walkSpeed from the odd values set here to 2184
    // and 110.681. Its N flags leave sequenceActive at 0.
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 372, 306, 1);
    playerActor.frameStep = 999;
    playerActor.walkSpeed = 50.0f;
    scriptedWalk = sequenceActive = 0;
    ripperState = 30101;
    RunRipperBlock();
    EXPECT_EQ(playerActor.frameStep, 2184);
    EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f);
    EXPECT_EQ(sequenceActive, 0);
}

// Out of the church with the player at (324, 327): a fade out and in of 19661 units (0.3 s).
TEST(RipperWalks, TheWayOutOfTheChurchFadesInAThirdOfASecond) {
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 492, 346, 5);
    InitActor(playerActor, 324, 327, 5);
    // A nonzero fadeHoldTime, so the step's reset of it to 0 is visible.
    fadeOutStep = fadeInStep = 0;
    fadeHoldTime = 777;
    ripperState = 31420;
    RunRipperBlock();
    EXPECT_EQ(ripperState, 31421);
    EXPECT_EQ(fadeOutStep, -1);
    EXPECT_EQ(fadeOutDuration, 19661);
    EXPECT_EQ(fadeHoldTime, 0);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(inputLocked, 1);
    // The runtime state is global, so the fade, lock and walk flags this step set are cleared
    // again at the end.
    fadeOutStep = 0;
    inputLocked = sequenceActive = scriptedWalk = 0;
}

// Each door step is tried at frames 1, open - 1, open and 16. It advances exactly when the frame
// is at least its open frame: for the lamp room door (5), frames 1 and 4 hold and frames 5 and 16
// advance.
TEST(RipperWalks, DoorsAreWaitedForAtTheirFrame) {
    struct Door {
        int32_t step;
        const char* frame;
        int32_t open;
        Spot ripper, player;
    };
    const Door doors[] = {
        {32102, "tunnelRoomDoorFrame", 15, {289, 292, 3}, {289, 292, 3}},
        {31811, "officeDoorFrame", 15, {130, 359, -1}, {154, 362, 5}},
        {31732, "lampRoomDoorFrame", 5, {475, 329, 0}, {379, 329, 0}},
    };
    Walks game;
    for (const Door& d : doors) {
        for (int32_t frame : {1, d.open - 1, d.open, 16}) {
            SCOPED_TRACE(std::to_string(d.step) + " at frame " + std::to_string(frame));
            game.Fresh();
            Place(colonyActor1, d.ripper);
            Place(playerActor, d.player);
            game.Ref(d.frame) = frame;
            ripperState = d.step;
            RunRipperBlock();
            EXPECT_EQ(ripperState != d.step, frame >= d.open);
        }
    }
}

// Step 31730 starts the lamp room door motion and sets lampRoomDoorTime 65536 clock units after
// gameClock, which the test name gives as one second. It then moves on to 31732.
TEST(RipperWalks, TheLampRoomDoorStartsOpeningASecondAfterTheRemark) {
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 253, 372, 8);
    ripperState = 31730;
    RunRipperBlock();
    EXPECT_EQ(lampRoomDoorMotion, 1);
    EXPECT_EQ(GameTimeDiff(lampRoomDoorTime, gameClock), 65536);
    EXPECT_EQ(ripperState, 31732);
}

// During step 31410, with RIPPER on the way, a left click is cleared for hotspots 1001 through
// 19998 when RIPPER's x is above 250. It is kept for hotspots 1000 and 19999, and for any hotspot
// once his x is 250 or less. The step never changes.
TEST(RipperWalks, ChoiceClicksAreSwallowedWhileRipperIsRightOf250) {
    struct Click {
        int32_t ripperX;
        int32_t hotspot;
        int32_t left;  // leftClick after the block
    };
    const Click clicks[] = {
        {400, 1001, 0},  {400, 5010, 0}, {251, 19998, 0}, {400, 1000, 1},
        {400, 19999, 1}, {250, 1042, 1}, {180, 1042, 1},
    };
    Walks game;
    for (const Click& k : clicks) {
        SCOPED_TRACE(std::to_string(k.ripperX) + " " + std::to_string(k.hotspot));
        game.Fresh();
        InitActor(colonyActor1, k.ripperX, 354, 0);
        OnTheWay(colonyActor1);
        InitActor(playerActor, 522, 347, 0);
        cursorHotspot = k.hotspot;
        leftClick = 1;
        ripperState = 31410;
        RunRipperBlock();
        EXPECT_EQ(leftClick, k.left);
        EXPECT_EQ(ripperState, 31410);
    }
}

// Step 35010 raises ripperChambersFlag only for a negative first impression (-2 and -1 give 1; 0
// and 1 give 0). In every case it goes on to 35011.
TEST(RipperWalks, RipperLiesInWaitOnlyAfterTheHeroDefiedMarshall) {
    Walks game;
    for (int32_t impression : {-2, -1, 0, 1}) {
        SCOPED_TRACE(impression);
        game.Fresh();
        InitActor(colonyActor1, 360, 472, 5);
        InitActor(playerActor, 322, 470, 11);
        marshallFirstImpression = impression;
        ripperTopicStopped = 3;  // raised, never lowered
        ripperState = 35010;
        RunRipperBlock();
        EXPECT_EQ(ripperState, 35011);
        EXPECT_EQ(ripperChambersFlag, impression < 0 ? 1 : 0);
        EXPECT_EQ(ripperTopicStopped, 3);
    }
}

// Step 35012 sets massTime 240 seconds past the clock, starts theme 3152, takes RIPPER out of
// every scene (scene 0), ends his state and clears all six flags below.
TEST(RipperWalks, GoingToBedStartsTheBellsCountdownAndItsTheme) {
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 15, 466, 5);
    game.Apply(talkRunning);
    scriptedWalk = sequenceActive = inputLocked = 0;
    ripperState = 35012;
    RunRipperBlock();
    EXPECT_EQ(massTime, gameSeconds + 240);
    EXPECT_EQ(musicTheme, 3152);
    EXPECT_EQ(colonyActor1.scene, 0);
    EXPECT_EQ(ripperState, 0);
    // The values are copied into the list when the loop starts, after the block has run.
    for (int32_t word : {scriptedWalk, sequenceActive, inputLocked, conversation,
                         conversationSetScriptedWalk, dialogWaiting})
        EXPECT_EQ(word, 0);
}

// Step 31422 is run with RIPPER at several x positions and fade states. Left of 200 with no fade
// running, it starts a fade-out and sets fadeInDuration 45875. A fade-in already begun is set to
// -1. A running fade-out is left alone. On his point at x 18, the step moves to 31423.
TEST(RipperWalks, TheNightKeepsTheScreenDarkUntilRipperHasGone) {
    struct Frame {
        float ripperX;
        int32_t fadeIn, fadeOut;  // before
        int32_t wantIn, wantOut;  // after
        int32_t wantInDuration;   // 0: untouched
        int32_t next;
    };
    const Frame frames[] = {
        {300, 3, 0, -1, 0, 0, 31422},      // a fade-in begun: started again
        {150, 2, 0, -1, 0, 0, 31422},      // also left of 200
        {300, 0, 0, 0, 0, 0, 31422},       // right of 200: nothing yet
        {220, 0, 0, 0, 0, 0, 31422},       // also a little right of 200
        {150, 0, 0, 0, -1, 45875, 31422},  // left of 200: the fade to black
        {150, 0, 3, 0, 3, 0, 31422},       // a fade-out runs: left alone
        {18, 4, 0, 4, 0, 0, 31423},        // arrived: the fade-in goes on
    };
    Walks game;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.ripperX);
        game.Fresh();
        InitActor(colonyActor1, static_cast<int32_t>(f.ripperX), 298, 5);
        // Only the rows that must stay at 31422 put RIPPER on the way; the last row leaves him on
        // his point at (18, 298).
        if (f.next == 31422) OnTheWay(colonyActor1);
        fadeInStep = f.fadeIn;
        fadeOutStep = f.fadeOut;
        // Cleared before each row, so a wanted duration of 0 means the step did not write it.
        fadeInDuration = 0;
        ripperState = 31422;
        RunRipperBlock();
        EXPECT_EQ(fadeInStep, f.wantIn);
        EXPECT_EQ(fadeOutStep, f.wantOut);
        EXPECT_EQ(fadeInDuration, f.wantInDuration);
        EXPECT_EQ(ripperState, f.next);
    }
    // Once there he is off, and the player wakes in the church area.
    EXPECT_EQ(colonyActor1.scene, 0);
    EXPECT_EQ(colonyActor1.state, 0);
    EXPECT_EQ(playerActor.x, 425);
    EXPECT_EQ(playerActor.y, 341);
    EXPECT_EQ(playerActor.facing, 4);
}

// Step 31423 is run with five starting values of sebastianTopicStep and sebastianTrust. At topic
// step 0 it sets sebastianRudeChoicesOff. At topic step 4 with trust 0 or below, it raises trust
// to 1 and the topic step to 50; with trust 2 it changes nothing. The character places are checked
// after the last run.
TEST(RipperWalks, TheNewDayPlacesTheColonyAndJeffreySpeaksFirst) {
    struct Place {
        const ColonyCharacter* who;
        int32_t scene, state;
    };
    const Place places[] = {
        {&sebastianCharacter, 323, -1}, {&doctorCharacter, 314, 1}, {&slashCharacter, 317, -1},
        {&marshallCharacter, 318, -1},  {&jakeCharacter, 322, -1},  {&hackerCharacter, 322, 1},
        {&gamblerCharacter, 352, 1},    {&ritaCharacter, 324, 1},   {&rosaCharacter, 316, 1},
        {&professorCharacter, 322, 1},  {&mikeCharacter, 319, 1},
    };
    struct Sebastian {
        int32_t topicStep, trust;
        int32_t wantRudeOff, wantTrust, wantTopicStep;
    };
    const Sebastian sebastians[] = {
        {0, 0, 1, 0, 0}, {0, -2, 1, -2, 0}, {4, 0, 0, 1, 50}, {4, -1, 0, 1, 50}, {4, 2, 0, 2, 4},
    };
    Walks game;
    for (const Sebastian& s : sebastians) {
        SCOPED_TRACE(std::to_string(s.topicStep) + " " + std::to_string(s.trust));
        game.Fresh();
        // The preacher is put in scene 313 first, so his removal to scene 0 by the step shows.
        PutCharacterInScene(preacherCharacter, 313, 0);  // gone at the new day
        scriptedWalk = sequenceActive = inputLocked = 1;
        fadeInStep = 5;
        sebastianTopicStep = s.topicStep;
        sebastianTrust = s.trust;
        sebastianRudeChoicesOff = 0;
        ripperState = 31423;
        RunRipperBlock();
        EXPECT_EQ(ripperState, 0);
        EXPECT_EQ(sequenceActive, 0);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(sebastianRudeChoicesOff, s.wantRudeOff);
        EXPECT_EQ(sebastianTrust, s.wantTrust);
        EXPECT_EQ(sebastianTopicStep, s.wantTopicStep);
    }
    for (const Place& p : places) {
        EXPECT_EQ(p.who->scene, p.scene) << std::hex << p.who->handle;
        EXPECT_EQ(p.who->state, p.state) << std::hex << p.who->handle;
    }
    // The doctor's handle must be at index 2 of scene 314's occupants.
    EXPECT_EQ(ColonyOccupants(314)[2], doctorHandle) << "slot 2 of the church area";
    EXPECT_EQ(preacherCharacter.scene, 0);
    EXPECT_EQ(conversation, doctorConversationId);
    EXPECT_EQ(dialoguePosition, 10);
    EXPECT_EQ(doctorTopicStep, -1);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // Besides the conversation words, the step sets the doctor's next move time to -1, his
    // destination to 311 and his phase to 1.
    EXPECT_EQ(doctorCharacter.nextMoveTime, -1);
    EXPECT_EQ(doctorCharacter.destination, 311);
    EXPECT_EQ(doctorCharacter.phase, 1);
    EXPECT_EQ(jessicaCharacter.phase, 1);
}

// Step 31731 is run 60 times, collecting each distinct delay between the doctor's phaseTime and
// the clock. The smallest delay must be at least 45 seconds and the largest at most 59.
TEST(RipperWalks, TheSummonsEndsWithJeffreyBackWithinAMinute) {
    Walks game;
    std::set<int32_t> seen;
    for (int32_t draw = 0; draw < 60; draw++) {
        game.Fresh();
        // The preacher and the doctor start in scenes, so the step's removal of both is visible;
        // the player stands on the step's point.
        PutCharacterInScene(preacherCharacter, 311, 0);
        PutCharacterInScene(doctorCharacter, 301, 0);
        InitActor(playerActor, 121, 329, 0);
        scriptedWalk = sequenceActive = inputLocked = 1;
        ripperState = 31731;
        RunRipperBlock();
        // ASSERT stops the loop as soon as a run fails to end the step.
        ASSERT_EQ(ripperState, 0);
        EXPECT_EQ(musicTheme, 3152);
        EXPECT_EQ(doctorCharacter.scene, 0);
        EXPECT_EQ(preacherCharacter.scene, 0);
        seen.insert(doctorCharacter.phaseTime - gameSeconds);
    }
    EXPECT_GE(*seen.begin(), 45);
    EXPECT_LE(*seen.rbegin(), 59);
}

// ---- Played in frames.

// From MARSHALL's office after the RIPPER brought the hero back: the summons' talk, the walk
// out by the office door, through the lamp room to the orange plaza.
TEST(RipperWalks, FromTheSummonsBackToTheOrangePlaza) {
    // Scenes 316 to 318 are loaded, and the game enters MARSHALL's office (318) with RIPPER at
    // step 31830 and the office door at frame 1.
    ColonyGame game({316, 317, 318});
    game.EnterScene(318, {{"ripperState", 31830}, {"officeDoorFrame", 1}}, 317);
    PutCharacterInScene(preacherCharacter, 313, 0);
    PutCharacterInScene(doctorCharacter, 301, 0);
    // MARSHALL's talk must already be running on entry, or the click loop below has nothing to
    // answer.
    ASSERT_EQ(conversation, marshallConversationId);
    ConversationDriver talk(game);
    // The walks of the chain (his own walk to MARSHALL's side may end first or be cut short).
    std::vector<int32_t> steps;
    // At most 3000 iterations, ending once the orange plaza (316) is the current scene.
    for (int n = 0; n < 3000 && currentScene != 316; n++) {
        // Records a step only when it differs from the last one recorded, so a step that lasts
        // many frames appears once.
        if (ripperState != 0 && (steps.empty() || steps.back() != ripperState))
            steps.push_back(ripperState);
        // While any talk runs the driver clicks through it; otherwise one frame is played.
        if (conversation != 0)
            talk.Click();
        else
            game.RunFrames(1);
    }
    ASSERT_EQ(currentScene, 316);
    // The summons chain visits exactly these four steps, in this order.
    EXPECT_EQ(steps, (std::vector<int32_t>{31830, 31831, 31832, 31731}));
    EXPECT_EQ(ripperState, 0);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(preacherCharacter.scene, 0);
    EXPECT_EQ(doctorCharacter.scene, 0);
    EXPECT_EQ(doctorCharacter.phase, 5);
    EXPECT_GE(doctorCharacter.phaseTime - gameSeconds, 44);
    EXPECT_LE(doctorCharacter.phaseTime - gameSeconds, 59);
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

// ---- His hover and click.

TEST(RipperWalks, AClickOnRipperDuringAWalkStartsHisTalkWhenNoneRuns) {
    // During step 31501, with RIPPER on the way and no talk running, a click on his hotspot starts
    // his talk and names him on hover. The step stays, and sequenceActive is set to 1.
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 400, 300, 0);
    OnTheWay(colonyActor1);
    ripperState = 31501;
    scriptedWalk = sequenceActive = 0;
    cursorHotspot = ripperHandle;
    leftClick = 1;
    hoverCharacterName.clear();
    RunRipperBlock();
    EXPECT_EQ(conversation, ripperConversationId);
    EXPECT_EQ(hoverCharacterName, "RIPPER");
    EXPECT_EQ(ripperState, 31501);
    EXPECT_EQ(sequenceActive, 1);  // the walk goes on

    // While a talk runs a click starts nothing; his name stays through his own talk.
    for (int32_t running : {jakeConversationId, -ripperConversationId}) {
        game.Fresh();
        conversation = running;
        hoverCharacterName = "JAKE";
        cursorHotspot = ripperHandle;
        leftClick = 1;
        RunRipperBlock();
        EXPECT_EQ(conversation, running);
        EXPECT_EQ(hoverCharacterName, "RIPPER");
    }
    // With his negative id and no cursor or click on him, he is still named.
    game.Fresh();
    conversation = -ripperConversationId;
    hoverCharacterName = "JAKE";
    RunRipperBlock();
    EXPECT_EQ(hoverCharacterName, "RIPPER") << "named while his talk ends";
    // With no talk and no hotspot, the name left by another character stays.
    game.Fresh();
    hoverCharacterName = "JAKE";
    RunRipperBlock();
    EXPECT_EQ(hoverCharacterName, "JAKE") << "not under the cursor, not talking";
}

// The remarks two steps leave due: 31410 position 192 eight seconds on, 31511 position 187
// two seconds on (524288 and 131072 clock units).
TEST(RipperWalks, RemarksFallDueAfterTheirDelays) {
    struct Remark {
        int32_t step;
        Spot ripper, player;
        int32_t position, delay;
    };
    const Remark remarks[] = {
        {31410, {605, 354, -1}, {522, 347, -1}, 192, 524288},
        {31511, {260, 300, 9}, {274, 315, 5}, 187, 131072},
    };
    Walks game;
    for (const Remark& r : remarks) {
        SCOPED_TRACE(r.step);
        game.Fresh();
        Place(colonyActor1, r.ripper);
        Place(playerActor, r.player);
        ripperState = r.step;
        RunRipperBlock();
        // ASSERT so that the remark checks run only once the step has moved on.
        ASSERT_NE(ripperState, r.step);
        EXPECT_EQ(dialoguePosition, r.position);
        EXPECT_EQ(GameTimeDiff(nextDialogueTime, gameClock), r.delay);
    }
}

// Step 31531 (RIPPER placed in the plaza by its enter case) walks him to (467, 343), facing 6,
// and ends once he is there.
TEST(RipperWalks, InThePlazaHeOnlyWalksToHisPlace) {
    // Step 31531 is run twice. The first run, with RIPPER at (400, 343), gives him his destination
    // and keeps the step. After he is placed on (467, 343) facing 6, the second run ends it (state
    // 0).
    Walks game;
    game.Fresh();
    InitActor(colonyActor1, 400, 343, 0);
    ripperState = 31531;
    RunRipperBlock();
    EXPECT_EQ(colonyActor1.destX, 467);
    EXPECT_EQ(colonyActor1.destY, 343);
    EXPECT_EQ(colonyActor1.destFacing, 6);
    EXPECT_EQ(ripperState, 31531);
    InitActor(colonyActor1, 467, 343, 6);
    RunRipperBlock();
    EXPECT_EQ(ripperState, 0);
}

}  // namespace
