// The second colony character pass: the six roaming characters' idle rules, the pass's order
// (the implant-gun remark before the characters' clicks, the film's frame), the story phases of
// JAKE, RITA, HACKER, ROSA and JEFFREY MORGAN, the gathering in RITA's room and the main
// menu's clearing; the phases called directly, the gathering and the menu through frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "state/story_state.h"
#include "tests/scenes/colony_direct.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_narration.h"

namespace {

// A gameSeconds value (1 << 28 = 268435456) that no test reaches, so a move, look or phase time
// set to it never falls due during a case.
constexpr int32_t farFuture = 1 << 28;

// Builds the resource number of sprite index with a first argument of 0, so that display records
// can be compared against a character set's range.
ResourceNumber Sprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}

// The figures of character set n (idle and turning sprites) in the display list as it stands.
int FiguresListed(int32_t n) {
    // Set n's figures are the nine sprite numbers from Sprite(25001 + 10 * n) to eight past it;
    // for n = 2 that is Sprite(25021) to Sprite(25021) + 8. Only opSpriteEx records are counted.
    // The count reads the live displayList, so callers set displayListCount to 0 before the pass
    // they measure.
    const ResourceNumber first = Sprite(25001 + 10 * n);
    int found = 0;
    for (int i = 0; i < displayListCount; i++)
        if (displayList[i].op == opSpriteEx && displayList[i].no >= first &&
            displayList[i].no <= first + 8)
            found++;
    return found;
}

struct PassB : ColonyGame {
    // The fixture is a ColonyGame built over eleven scene codes, from 301 to 328.
    PassB() : ColonyGame({301, 311, 313, 314, 315, 316, 321, 322, 323, 324, 328}) {}

    // Straight into a scene (or a slot of it), standing, not roaming or looking for a while.
    static void Stand(const ColonyCharacter& c, int32_t sceneCode, int32_t state = 1) {
        // Taking the character off first keeps it out of whatever scene's occupants it was in
        // before, so it is never listed twice.
        TakeCharacterOff(c);
        PutCharacterInScene(c, sceneCode, 0);
        // The state defaults to 1, the free state the phase tables expect; callers pass -1 to hold
        // a character where it stands.
        c.state = state;
        // Both times are pushed out so the idle rules neither walk the character away nor start a
        // look-around while a case runs.
        c.nextMoveTime = farFuture;
        c.nextLookTime = farFuture;
    }
    static void Place(const ColonyCharacter& c, int32_t scene) {
        TakeCharacterOff(c);
        // Scene 0 means only taking the character off, which lets a table column use 0 for "not
        // present".
        if (scene != 0) Stand(c, scene);
    }
    // Every slot of a scene taken, so that nobody may enter it.
    static void Fill(int32_t scene) {
        // The list points into the live occupant table, so the placeholders stay for the rest of
        // the game.
        int32_t* list = ColonyOccupants(scene);
        for (int32_t k = 0; k < ColonySlotCount(scene); k++)
            if (list[k] == 0) list[k] = colonyPlaceholderOccupant;
    }
    // The frame's state between cases: no talk, no lock, the characters off.
    static void Calm() {
        // Ends any talk, so a case's expectations on conversation start from 0.
        StartConversation(0);
        inputLocked = sequenceActive = scriptedWalk = 0;
        dialoguePosition = 0;
        for (const ColonyCharacter& c : colonyCharacters) {
            // RIPPER is left where he is, with his phase untouched; every other character is taken
            // off and set back to phase 0.
            if (&c == &ripperCharacter) continue;
            TakeCharacterOff(c);
            c.phase = 0;
        }
    }
    // The figures of character set n in the last recorded frame.
    size_t FiguresOf(int32_t n) const {
        // Reads the last frame the game recorded rather than the live display list, and gives 0
        // when no frame has been recorded yet.
        if (displays.empty()) return 0;
        const ResourceNumber first = Sprite(25001 + 10 * n);
        size_t found = 0;
        for (const DLREC& r : displays.back().records)
            if (r.op == opSpriteEx && r.no >= first && r.no <= first + 8) found++;
        return found;
    }
    void ExpectNoFatalError() const {
        // Each recorded fatal error becomes a non-fatal failure carrying its text, so one run
        // reports all of them.
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << e.text;
    }
};

// ---- Idle rules, called directly with forced draws.

class ColonyPassBIdle : public ColonyDirect {};

TEST_F(ColonyPassBIdle, RulesPickFramesStepsAndHolds) {
    // S3 is 3 × 65536, the scale on which the gathering test reads 32768 as half a second; it
    // fills the last column of the rows that expect it.
    constexpr int32_t S3 = 196608;
    // Each row names the character's row and the situation in its text; the braces hold the random
    // values forced for that case, and an empty pair forces none.
    const IdleCase cases[] = {
        {"JAKE new game", &jakeRow, 0, 0, {}, 0, 1, 1, true, 0, S3},
        {"JAKE at 10 going up, draw 3", &jakeRow, 9, 1, {3}, 0, 10, -1, true, 0, S3},
        {"JAKE at 10 going down, draw 3", &jakeRow, 11, -1, {3}, 0, 10, 1, true, 0, S3},
        {"JAKE at 10, draw 4", &jakeRow, 9, 1, {4}, 0, 10, 1, true, 0, S3},
        {"JAKE past 21", &jakeRow, 21, 1, {}, 0, 21, -1, true, 0, S3},
        {"JAKE between", &jakeRow, 14, 1, {}, 0, 15, 1, false, 0, 0},
        {"RITA at 7 going up, draw 6", &ritaRow, 6, 1, {6}, 0, 7, -1, true, 0, S3},
        {"RITA at 7 going up, draw 7", &ritaRow, 6, 1, {7}, 0, 7, 1, true, 0, S3},
        {"RITA at 22 going up holds", &ritaRow, 21, 1, {}, 0, 22, 1, true, 0, S3},
        {"RITA past 28", &ritaRow, 28, 1, {}, 0, 28, -1, true, 0, S3},
        {"RITA at 22 going down, draw 6", &ritaRow, 23, -1, {6}, 0, 22, 1, true, 0, S3},
        {"RITA at 7 going down holds", &ritaRow, 8, -1, {}, 0, 7, -1, true, 0, S3},
        {"WEBBER at 21 going up, draw 6", &professorRow, 20, 1, {6}, 0, 21, -1, true, 0, S3},
        {"WEBBER at 21 going down", &professorRow, 22, -1, {}, 0, 21, -1, false, 0, 0},
        {"WEBBER past 41", &professorRow, 41, 1, {}, 0, 41, -1, true, 0, S3},
        {"WEBBER at 22 going down, draw 7", &professorRow, 23, -1, {7}, 0, 22, -1, true, 0, S3},
        {"HACKER at 10 going down, draw 6", &hackerRow, 11, -1, {6}, 0, 10, -1, true, 0, S3},
        {"HACKER at 10 going up, draw 6", &hackerRow, 9, 1, {6}, 0, 10, -1, true, 0, S3},
        {"HACKER at 17 going down, draw 6", &hackerRow, 18, -1, {6}, 0, 17, 1, true, 0, S3},
        {"HACKER past 29", &hackerRow, 29, 1, {}, 0, 29, -1, true, 0, S3},
        {"ROSA below 0", &rosaRow, 0, -1, {}, 0, 0, 1, true, 262144, 786432},
        {"ROSA past 20", &rosaRow, 20, 1, {}, 0, 20, -1, true, 262144, 786432},
        {"JEFFREY step 0 restarts at 17 going up", &doctorRow, 36, 0, {}, 0, 18, 1, false, 0, 0},
        {"JEFFREY below 1", &doctorRow, 1, -1, {}, 0, 28, -1, true, 0, 0},
        {"JEFFREY 17 down, draw 4", &doctorRow, 18, -1, {4}, 0, 36, 1, true, 0, S3},
        {"JEFFREY 17 down, draw 5", &doctorRow, 18, -1, {5}, 0, 36, -1, true, 0, S3},
        {"JEFFREY 28 down", &doctorRow, 29, -1, {}, 0, 29, 1, true, 0, S3},
        {"JEFFREY past 45", &doctorRow, 45, 1, {}, 0, 45, -1, true, 0, S3},
        {"JEFFREY at 36, draw 3", &doctorRow, 35, 1, {3}, 0, 36, 1, true, 0, S3},
        {"JEFFREY at 36, draw 4", &doctorRow, 35, 1, {4}, 0, 36, -1, true, 0, S3},
        {"JEFFREY at 36, draw 7", &doctorRow, 35, 1, {7}, 0, 36, -1, true, 0, S3},
        {"JEFFREY at 36, draw 8", &doctorRow, 35, 1, {8}, 0, 36, 0, true, 0, S3},
        {"JEFFREY 29 up", &doctorRow, 28, 1, {}, 0, 1, 1, true, 0, 0},
        {"JEFFREY 6 up, draw 4", &doctorRow, 5, 1, {4}, 0, 12, 1, true, 0, S3},
        {"JEFFREY 6 up, draw 5", &doctorRow, 5, 1, {5}, 0, 6, 1, true, 0, S3},
        {"JEFFREY 12 up", &doctorRow, 11, 1, {}, 0, 11, -1, true, 0, S3},
        {"JEFFREY 17 up", &doctorRow, 16, 1, {}, 0, 17, -1, true, 0, S3},
        {"JEFFREY 11 down, draw 3", &doctorRow, 12, -1, {3}, 0, 12, 1, true, 0, S3},
        {"JEFFREY 11 down, draw 4", &doctorRow, 12, -1, {4}, 0, 6, 1, true, 0, S3},
        {"JEFFREY 11 down, draw 8", &doctorRow, 12, -1, {8}, 0, 6, -1, true, 0, S3},
        {"JEFFREY 6 down, draw 3", &doctorRow, 7, -1, {3}, 0, 6, 1, true, 0, S3},
        {"JEFFREY 6 down, draw 7", &doctorRow, 7, -1, {7}, 0, 6, -1, true, 0, S3},
        {"JEFFREY 6 down, draw 8", &doctorRow, 7, -1, {8}, 0, 12, 1, true, 0, S3},
    };
    // The whole table goes to the ColonyDirect fixture's checker, which runs each row's idle step
    // with its forced draws.
    ExpectIdleCases(cases);
}

// Their look-arounds: JEFFREY never, ROSA at the bottom of her gesture, WEBBER and HACKER not
// in -6.
TEST_F(ColonyPassBIdle, LookAroundsFollowTheRulesAndNeverInMinusSix) {
    // A row sets a character's state, idle frame and idle step, then says whether one idle step
    // must begin a look-around.
    struct Case {
        const char* what;
        const ColonyCharacterRow* row;
        int32_t state, frame, step;
        bool looks;
    };
    const Case cases[] = {
        {"JAKE idle at 0", &jakeRow, 1, 1, -1, true},
        {"ROSA held below 0", &rosaRow, -1, 0, -1, true},
        {"ROSA past 20", &rosaRow, 1, 20, 1, false},
        {"WEBBER in -6 at 0", &professorRow, -6, 1, -1, false},
        {"HACKER in -6 at 0", &hackerRow, -6, 1, -1, false},
        {"HACKER idle at 0", &hackerRow, 1, 1, -1, true},
        {"JEFFREY at 36", &doctorRow, 1, 35, 1, false},
        {"JEFFREY below 1", &doctorRow, 1, 1, -1, false},
    };
    for (const Case& t : cases) {
        // The character is found through the handle on its row, so the test drives the same record
        // the idle step reads.
        const ColonyCharacter& c = *FindColonyCharacter(t.row->handle);
        c.state = t.state;
        c.idleFrame = t.frame;
        c.idleStep = t.step;
        // A look time one second in the past makes a look due, so only the character's own rule
        // decides whether it happens.
        c.nextLookTime = gameSeconds - 1;
        RunIdleStep(*t.row);
        // State 4 is what the test takes as a look-around having begun.
        EXPECT_EQ(c.state == 4, t.looks) << t.what;
        if (!t.looks) {
            // When no look is expected the step must leave the state alone; for example, WEBBER in
            // -6 stays in -6.
            EXPECT_EQ(c.state, t.state) << t.what;
        }
    }
}

// ---- The pass's order.

TEST(ColonyPassB, TheFilmsFrameSkipsHackerRosaAndJeffreyOnce) {
    PassB game;
    // The game enters 323 with 315 as its other argument, as every test built on this fixture
    // does.
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    for (const ColonyCharacter* c :
         {&jakeCharacter, &professorCharacter, &hackerCharacter, &rosaCharacter, &doctorCharacter})
        PassB::Stand(*c, 323);
    // RITA is held in 328, the scene and state the frame is expected to leave her in.
    PassB::Stand(ritaCharacter, 328, -1);
    InitActor(followerActor, 300, 400, 2);
    // Phase 16 of WEBBER is the gathering's last step; the pass queues the film from it.
    professorCharacter.phase = 16;
    ASSERT_EQ(fadeOutStep, 0);
    ASSERT_EQ(fadeHoldTime, 0);
    // The display list is cleared so that FiguresListed counts only what this one pass draws.
    displayListCount = 0;
    UpdateColonyCharactersB();
    // The first pass queues film 9, draws JAKE's set 2 once and none of sets 4 to 7. It resets
    // WEBBER's phase and the follower, and puts JESSICA free in 323 and RITA held in 328.
    EXPECT_EQ(cutsceneToPlay, 9);
    EXPECT_EQ(FiguresListed(2), 1) << "JAKE before the gathering";
    for (int32_t n : {4, 5, 6, 7}) EXPECT_EQ(FiguresListed(n), 0) << n;
    EXPECT_EQ(professorCharacter.phase, 0);
    EXPECT_EQ(followerActor.state, 0);
    EXPECT_EQ(jessicaCharacter.scene, 323);
    EXPECT_EQ(jessicaCharacter.state, 1);
    EXPECT_EQ(ritaCharacter.scene, 328);
    EXPECT_EQ(ritaCharacter.state, -1);
    displayListCount = 0;
    UpdateColonyCharactersB();
    // On the second pass sets 4 to 7 are each drawn once, so the skip lasts exactly one frame.
    for (int32_t n : {4, 5, 6, 7}) EXPECT_EQ(FiguresListed(n), 1) << n;
    displayListCount = 0;
    // These are globals that outlive this game, so the queued film and any scene change are
    // cancelled before the next test.
    nextScene = currentScene;
    cutsceneToPlay = 0;
}

TEST(ColonyPassB, TheImplantGunRemarkCoversEveryCharactersHandle) {
    PassB game;
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    struct Case {
        const char* what;
        int32_t preacherPhase, held, hotspot;
        bool remark;
    };
    const Case cases[] = {
        {"RIPPER's handle", 11, itemImplantGun, ColonyHandle(1), true},
        {"the GAMBLER's", 11, itemImplantGun, ColonyHandle(14), true},
        {"the range's end", 11, itemImplantGun, ColonyHandle(100), true},
        {"past it", 11, itemImplantGun, ColonyHandle(101), false},
        {"below it", 11, itemImplantGun, ColonyHandle(0), false},
        {"before the countdown", 10, itemImplantGun, ColonyHandle(2), false},
        {"another item", 11, itemImplantGun + 1, ColonyHandle(2), false},
    };
    for (const Case& t : cases) {
        preacherCharacter.phase = t.preacherPhase;
        heldItem = t.held;
        cursorHotspot = t.hotspot;
        // A pending click is set up for each case so the test can see whether the remark consumes
        // it.
        leftClick = 1;
        currentLine = 0;
        RunImplantGunRemark();
        // When the remark fires, the click is consumed (leftClick 0) and currentLine holds the
        // remark's line; otherwise both are left as they were.
        EXPECT_EQ(leftClick, t.remark ? 0 : 1) << t.what;
        EXPECT_EQ(currentLine, t.remark ? 0x100503 : 0) << t.what;
    }
    // The inputs are cleared afterwards because they are globals the next test would see.
    leftClick = 0;
    cursorHotspot = 0;
    heldItem = 0;
    preacherCharacter.phase = 0;
}

// The remark runs before the characters' blocks: a click on JAKE with the gun talks to nobody.
TEST(ColonyPassB, WithTheCountdownOnAClickWithTheGunOnJakeIsOnlyARemark) {
    for (int32_t phase : {11, 10}) {
        SCOPED_TRACE(phase);
        PassB game;
        game.EnterScene(323, {}, 315);
        game.RunUntilIdle();
        const ColonyCharacter& j = jakeCharacter;
        // 1323 is passed as a slot of 323, the player's scene, so JAKE is drawn and clickable.
        PassB::Stand(j, 1323);
        // One frame is run so JAKE is drawn and GetFigureRect has a figure to measure.
        game.RunFrames(1);
        preacherCharacter.phase = phase;
        // The countdown's next step is put far off so that phase 11 holds for the whole click.
        preacherCharacter.phaseTime = farFuture;
        SceneHarness::Hold(itemImplantGun);
        const FigureRect r = GetFigureRect(j.x, j.y);
        // The click lands on the centre of JAKE's figure rectangle.
        game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
        // With phase 11 the remark takes the click and no talk starts. With phase 10 the same
        // click opens JAKE's conversation, which shows the click did reach him.
        if (phase == 11) {
            EXPECT_TRUE(game.Said(0x100503));
            EXPECT_EQ(conversation, 0);
        } else {
            EXPECT_FALSE(game.Said(0x100503));
            EXPECT_EQ(conversation, jakeConversationId);
        }
        StartConversation(0);
        preacherCharacter.phase = 0;
        game.ExpectNoFatalError();
    }
}

// ---- Story phases, each step called directly.

struct PhaseCase {
    // A row sets up one call of a phase step and says what must hold after it. wantState is
    // checked only when no talk is expected.
    const char* what;
    int32_t phase;
    int32_t player;  // currentScene
    int32_t own;     // the character's scene (0 off)
    int32_t wait;    // phaseTime - gameSeconds
    int32_t locked;  // inputLocked
    int32_t other;   // another character's scene, or a word, by table
    int32_t wantPhase, wantScene, wantState;
    int32_t wantPosition;  // the conversation's start, 0 none
};

// Sets a case up on one game: the player's scene, the character standing, its phase.
void SetUpPhase(const ColonyCharacter& c, const PhaseCase& t) {
    // Calm comes first so that nothing from the previous row carries into this one.
    PassB::Calm();
    currentScene = t.player;
    PassB::Place(c, t.own);
    c.phase = t.phase;
    // A wait of 0 makes the phase due now; a wait of 1 makes it one second early.
    c.phaseTime = gameSeconds + t.wait;
    inputLocked = t.locked;
}

void ExpectPhase(const ColonyCharacter& c, const PhaseCase& t, int32_t conversationId,
                 int32_t topicStepWord) {
    EXPECT_EQ(c.phase, t.wantPhase) << t.what;
    EXPECT_EQ(c.scene, t.wantScene) << t.what;
    // When a talk opens, the character's state is left unchecked, because the talk governs it.
    if (t.wantPosition != 0) {  // its state is the talk's (it attends where it can)
        EXPECT_EQ(conversation, conversationId) << t.what;
        EXPECT_EQ(dialoguePosition, t.wantPosition) << t.what;
        // The step must turn the character's topic word from 0 to -1 when it opens the talk. A
        // table without a topic word passes -1 here, so this check holds trivially for it.
        EXPECT_EQ(topicStepWord, -1) << t.what;
    } else {
        EXPECT_EQ(c.state, t.wantState) << t.what;
        EXPECT_EQ(conversation, 0) << t.what;
    }
}

// Plays a table of one character's phase step on one game: `before` sets a case's other words
// up, `after` checks what the table's columns do not.
void PlayPhaseTable(std::span<const PhaseCase> cases, const ColonyCharacter& c, void (*step)(),
                    int32_t conversationId, int32_t* topicWord,
                    const std::function<void(const PhaseCase&)>& before,
                    const std::function<void(const PhaseCase&)>& after) {
    // One game serves a whole table; SetUpPhase's Calm separates the rows.
    PassB game;
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    for (const PhaseCase& t : cases) {
        SetUpPhase(c, t);
        // before runs after SetUpPhase, so it can override what SetUpPhase set, such as a held
        // state.
        before(t);
        // The topic word is zeroed so that a -1 afterwards can only come from this step.
        if (topicWord != nullptr) *topicWord = 0;
        step();
        ExpectPhase(c, t, conversationId, topicWord != nullptr ? *topicWord : -1);
        after(t);
    }
    // Afterwards the characters are cleared and the player put back in 315.
    PassB::Calm();
    currentScene = 315;
}

TEST(ColonyPassB, JakesPhases) {
    // other: ROSA's scene.
    const PhaseCase cases[] = {
        {"1, ROSA in 322 -> waits", 1, 315, 316, 0, 0, 322, 1, 316, -1, 0},
        {"1, ROSA elsewhere -> sets off", 1, 315, 316, 0, 0, 313, 2, 316, 1, 0},
        {"2, before the player -> waits", 2, 316, 316, 0, 0, 0, 2, 316, 1, 0},
        {"2, gone -> off", 2, 315, 316, 0, 0, 0, 0, 0, 0, 0},
        {"3, time met -> held in 315", 3, 323, 0, 0, 0, 0, 4, 315, -1, 0},
        {"3, too early -> waits", 3, 323, 0, 1, 0, 0, 3, 0, 0, 0},
        {"3, the player in 315 -> waits", 3, 315, 0, 0, 0, 0, 3, 0, 0, 0},
        {"5, the player in 322 -> waits", 5, 322, 0, 0, 0, 0, 5, 0, 0, 0},
        {"5, time met -> held in 315", 5, 323, 0, 0, 0, 0, 6, 315, -1, 0},
        {"4, present and free -> 1010", 4, 315, 315, 0, 0, 0, 0, 315, 1, 1010},
        {"6, present and free -> 1020", 6, 315, 315, 0, 0, 0, 0, 315, 1, 1020},
        {"7, present and free -> 1030", 7, 315, 315, 0, 0, 0, 0, 315, 1, 1030},
        {"4, input locked -> waits", 4, 315, 315, 0, 1, 0, 4, 315, 1, 0},
        {"7, elsewhere -> waits", 7, 315, 316, 0, 0, 0, 7, 316, 1, 0},
    };
    const ColonyCharacter& j = jakeCharacter;
    PlayPhaseTable(
        cases, j, RunJakePhase, jakeConversationId, &jakeTopicStep,
        [&](const PhaseCase& t) {
            PassB::Place(rosaCharacter, t.other);
            // JAKE starts held in phase 1 so that the row expecting state 1 shows that setting off
            // frees him.
            if (t.phase == 1) j.state = -1;  // held until he sets off
        },
        [&](const PhaseCase& t) {
            // Setting off sends him towards 316 with nextMoveTime -1.
            if (t.phase == 1 && t.wantPhase == 2) {
                EXPECT_EQ(j.nextMoveTime, -1);
                EXPECT_EQ(j.destination, 316);
            }
            // Each of JAKE's talks opens with scriptedWalk and conversationSetScriptedWalk set to
            // 1.
            if (t.wantPosition != 0) {
                EXPECT_EQ(scriptedWalk, 1) << t.what;
                EXPECT_EQ(conversationSetScriptedWalk, 1) << t.what;
            }
        });
}

TEST(ColonyPassB, RitasLeavePromptAndPhases) {
    PassB game;
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    const ColonyCharacter& r = ritaCharacter;
    struct Prompt {
        const char* what;
        int32_t stage, heroStory, quil, rita, player, moveIn;
        int32_t wantMoveIn;
    };
    // Only the first row shortens RITA's next move, from 1000 to 3 seconds. Each other row changes
    // one condition: the chambers' stage, her story's topic, the Quil at 50, RITA away from the
    // player, both in 324, or a wait already shorter (1 stays 1). A Quil of 49 still counts, as
    // does 2.
    const Prompt prompts[] = {
        {"both topics active", 0, 2, 49, 315, 315, 1000, 3},
        {"the chambers' stage 1", 1, 2, 2, 315, 315, 1000, 1000},
        {"her story not active", 0, 1, 2, 315, 315, 1000, 1000},
        {"the Quil told out", 0, 2, 50, 315, 315, 1000, 1000},
        {"not before the player", 0, 2, 2, 316, 315, 1000, 1000},
        {"in her own room", 0, 2, 2, 324, 324, 1000, 1000},
        {"already sooner", 0, 2, 2, 315, 315, 1, 1},
    };
    for (const Prompt& t : prompts) {
        PassB::Calm();
        currentScene = t.player;
        PassB::Place(r, t.rita);
        r.nextMoveTime = gameSeconds + t.moveIn;
        secretChambersStage = t.stage;
        ritaTopicHeroStory = t.heroStory;
        ritaTopicQuil = t.quil;
        RunRitaPhase();
        EXPECT_EQ(r.nextMoveTime, gameSeconds + t.wantMoveIn) << t.what;
    }
    // The topic and stage globals are reset so the later loops and tests start from 0.
    secretChambersStage = ritaTopicHeroStory = ritaTopicQuil = 0;
    // Phase 1: off once out of sight.
    for (int32_t where : {315, 316}) {
        PassB::Calm();
        currentScene = 315;
        PassB::Place(r, where);
        r.phase = 1;
        RunRitaPhase();
        // In phase 1 she stays while she is in the player's scene, 315; once she is in 316, out of
        // sight, she is taken off and her phase goes to 0.
        EXPECT_EQ(r.phase, where == 315 ? 1 : 0);
        EXPECT_EQ(r.scene, where == 315 ? 315 : 0);
    }
    // Phase 11: with her talk running the others leave and RIPPER leads on.
    for (int32_t talk : {0, ritaConversationId, -ritaConversationId}) {
        PassB::Calm();
        currentScene = 315;
        PassB::Place(r, 315);
        // JESSICA, the preacher and the marshall stand in 316 so the test can see them leave.
        for (const ColonyCharacter* c : {&jessicaCharacter, &preacherCharacter, &marshallCharacter})
            PassB::Stand(*c, 316);
        ripperCharacter.state = 0;
        r.phase = 11;
        conversation = talk;
        RunRitaPhase();
        // Any running talk counts, whichever its sign. With talk 0 nothing changes; otherwise
        // RITA's phase goes to 0, RIPPER's state becomes 31530, and the three are taken off.
        const bool acts = talk != 0;
        EXPECT_EQ(r.phase, acts ? 0 : 11) << talk;
        EXPECT_EQ(ripperCharacter.state, acts ? 31530 : 0) << talk;
        for (const ColonyCharacter* c : {&jessicaCharacter, &preacherCharacter, &marshallCharacter})
            EXPECT_EQ(c->scene, acts ? 0 : 316) << talk;
    }
    // RIPPER's state is put back, since Calm leaves RIPPER alone.
    ripperCharacter.state = 0;
    PassB::Calm();
    currentScene = 315;
}

TEST(ColonyPassB, HackersPhases) {
    const PhaseCase cases[] = {
        {"1, before the player -> waits", 1, 315, 315, 0, 0, 0, 1, 315, 1, 0},
        {"1, out of sight -> off, then 2", 1, 315, 316, 0, 0, 0, 2, 0, 0, 0},
        {"2, time met -> free in 301", 2, 315, 0, 0, 0, 0, 0, 301, 1, 0},
        {"2, the player in 301 -> waits", 2, 301, 0, 0, 0, 0, 2, 0, 0, 0},
        {"2, too early -> waits", 2, 315, 0, 1, 0, 0, 2, 0, 0, 0},
        {"3, out of sight -> off", 3, 315, 316, 0, 0, 0, 0, 0, 0, 0},
        {"4, present and free -> 290", 4, 315, 315, 0, 0, 0, 0, 315, 1, 290},
        {"4, locked -> waits", 4, 315, 315, 0, 1, 0, 4, 315, 1, 0},
        {"5 does nothing", 5, 315, 316, 0, 0, 0, 5, 316, 1, 0},
        {"11, before the player -> waits", 11, 315, 315, 0, 0, 0, 11, 315, 1, 0},
        {"11, out of sight -> gone for good", 11, 315, 316, 0, 0, 0, 0, 0, 0, 0},
    };
    PlayPhaseTable(
        cases, hackerCharacter, RunHackerPhase, hackerConversationId, &hackerTopicStep,
        [](const PhaseCase&) { hackerFigureMotion = 0; },
        [](const PhaseCase& t) {
            // Only phase 11 ending out of sight sets hackerFigureMotion to 1.
            EXPECT_EQ(hackerFigureMotion, t.phase == 11 && t.wantPhase == 0 ? 1 : 0) << t.what;
        });
    hackerFigureMotion = 0;
}

TEST(ColonyPassB, RosasPhases) {
    // other: hackerTopicFixCard for phase 2, HACKER's scene for 3 and 4.
    const PhaseCase cases[] = {
        {"1, before the player -> waits", 1, 315, 315, 0, 0, 0, 1, 315, 1, 0},
        {"1, out of sight -> off", 1, 315, 316, 0, 0, 0, 0, 0, 0, 0},
        {"2, the card not asked -> waits", 2, 315, 316, 0, 0, 1, 2, 316, 1, 0},
        {"2, the card asked -> JAKE in a minute", 2, 315, 316, 0, 0, 2, 0, 316, 1, 0},
        {"3, HACKER at the altar -> she waits there", 3, 315, 0, 0, 0, 313, 4, 313, -1, 0},
        {"3, the player at the altar -> waits", 3, 313, 0, 0, 0, 313, 3, 0, 0, 0},
        {"4, present and free -> 1010", 4, 313, 313, 0, 0, 313, 0, 313, 1, 1010},
        {"4, present, locked -> waits", 4, 313, 313, 0, 1, 313, 4, 313, 1, 0},
        {"4, elsewhere -> waits", 4, 315, 313, 0, 0, 313, 4, 313, 1, 0},
    };
    PlayPhaseTable(
        cases, rosaCharacter, RunRosaPhase, rosaConversationId, &rosaTopicStep,
        [](const PhaseCase& t) {
            // hackerTopicFixCard is set only for phase 2; HACKER is placed in the other column's
            // scene for phases 3 and 4 and taken off otherwise.
            hackerTopicFixCard = t.phase == 2 ? t.other : 0;
            PassB::Place(hackerCharacter, t.phase >= 3 ? t.other : 0);
        },
        [](const PhaseCase& t) {
            if (t.phase == 2) {
                // In phase 2 a card value of 2 lets ROSA finish. It puts JAKE in phase 3 with his
                // phase time 60 seconds on; a value of 1 changes nothing.
                const bool acts = t.wantPhase == 0;
                EXPECT_EQ(jakeCharacter.phase, acts ? 3 : 0) << t.what;
                if (acts) {
                    EXPECT_EQ(jakeCharacter.phaseTime, gameSeconds + 60) << t.what;
                }
            }
            if (t.phase >= 3) {
                // HACKER is sent to 301 unless ROSA's step waits for her presence.
                const bool sent = t.phase == 3 || t.own == t.player;
                EXPECT_EQ(hackerCharacter.destination, sent ? 301 : 0) << t.what;
                EXPECT_EQ(hackerCharacter.nextMoveTime, sent ? 0 : farFuture) << t.what;
            }
        });
    hackerTopicFixCard = 0;
}

TEST(ColonyPassB, JeffreysPlacementsTakeTheFirstSceneThatAdmitsHim) {
    struct Case {
        const char* what;
        int32_t phase, player;
        std::vector<int32_t> full;
        int32_t wantScene, wantPhase;
    };
    // The rows show the order 301, 321, 311, each skipped when it is the player's scene or full.
    // The fourth row fills 315 as well, so with 311 the player's he is not placed anywhere and
    // phase 2 waits. Phase 2 ends at 0; phase 5 moves on to 6.
    const Case cases[] = {
        {"2: 301 first", 2, 315, {}, 301, 0},
        {"2: the player's 301 skipped", 2, 301, {}, 321, 0},
        {"2: full 301 and 321 skipped", 2, 315, {301, 321}, 311, 0},
        {"2: none takes him -> waits", 2, 311, {301, 321, 315}, 0, 2},
        {"5: 301 first, then his talk", 5, 315, {}, 301, 6},
        {"5: the player's 301 and a full 321", 5, 301, {321}, 311, 6},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Each row gets a fresh game, so one row's filled scenes do not affect the next.
        PassB game;
        game.EnterScene(315);
        currentScene = t.player;
        for (int32_t scene : t.full) PassB::Fill(scene);
        const ColonyCharacter& d = doctorCharacter;
        TakeCharacterOff(d);
        d.phase = t.phase;
        // The first call comes one second early and must not place him; the second comes exactly
        // on time.
        d.phaseTime = gameSeconds + 1;
        RunDoctorPhase();
        EXPECT_EQ(d.scene, 0) << "not before his time";
        d.phaseTime = gameSeconds;
        RunDoctorPhase();
        EXPECT_EQ(d.scene, t.wantScene);
        EXPECT_EQ(d.phase, t.wantPhase);
        if (t.wantScene != 0) {
            EXPECT_EQ(d.state, 1) << "free to roam";
        }
        currentScene = 315;
    }
}

// Out of the player's sight in phase 3, JEFFREY's next step falls 45 + Random(15) seconds on:
// every wait from 45 to 59 s comes up, none longer.
TEST(ColonyPassB, JeffreysWaitAfterPhaseThreeIsFortyFiveToFiftyNineSeconds) {
    PassB game;
    game.EnterScene(315);
    const ColonyCharacter& d = doctorCharacter;
    int32_t shortest = 1000, longest = 0;
    // The phase is reset to 3 and he is put out of sight each round, so all 400 rounds take the
    // same branch; ASSERT_EQ stops at the first round that does not reach phase 4.
    for (int k = 0; k < 400; k++) {
        d.phase = 3;
        d.scene = 316;
        RunDoctorPhase();
        ASSERT_EQ(d.phase, 4);
        shortest = std::min(shortest, d.phaseTime - gameSeconds);
        longest = std::max(longest, d.phaseTime - gameSeconds);
    }
    // Shortest and longest must hit exactly 45 and 59, so every round's wait lies within that
    // range.
    EXPECT_EQ(shortest, 45);
    EXPECT_EQ(longest, 59);
    d.phase = d.scene = 0;
}

TEST(ColonyPassB, JeffreysOtherPhases) {
    // other: jessicaTrust before phase 4; in phase 6, 1 holds him.
    const PhaseCase cases[] = {
        {"1, in the church area -> stays", 1, 315, 314, 0, 0, 0, 1, 314, 1, 0},
        {"1, elsewhere -> off", 1, 315, 316, 0, 0, 0, 0, 0, 0, 0},
        {"3, before the player -> waits", 3, 315, 315, 0, 0, 0, 3, 315, 1, 0},
        {"3, out of sight -> 4", 3, 315, 316, 0, 0, 0, 4, 316, 1, 0},
        {"4, too early -> waits", 4, 315, 0, 1, 0, 0, 4, 0, 0, 0},
        {"4, JESSICA cool -> friendly", 4, 315, 0, 0, 0, 0, 2, 0, 0, 0},
        {"4, JESSICA's trust kept", 4, 315, 0, 0, 0, 2, 2, 0, 0, 0},
        {"6, present and free -> 1010", 6, 315, 315, 0, 0, 0, 0, 315, 1, 1010},
        {"6, locked -> waits", 6, 315, 315, 0, 1, 0, 6, 315, 1, 0},
        {"6, held -> waits", 6, 315, 315, 0, 0, 1, 6, 315, -1, 0},
    };
    const ColonyCharacter& d = doctorCharacter;
    PlayPhaseTable(
        cases, d, RunDoctorPhase, doctorConversationId, nullptr,
        [&](const PhaseCase& t) {
            // jessicaTrust comes from the other column only in phase 4, and topic steps are zeroed
            // so the checks afterwards see this step's writes.
            jessicaTrust = t.phase == 4 ? t.other : 0;
            // In phase 6, other = 1 holds him with state -1, and the row expects his talk not to
            // open.
            if (t.phase == 6 && t.other == 1) d.state = -1;
            jessicaTopicStep = 0;
            doctorTopicStep = 0;
        },
        [&](const PhaseCase& t) {
            if (t.phase == 3 && t.wantPhase == 4) {
                EXPECT_GE(d.phaseTime, gameSeconds + 45) << t.what;
                EXPECT_LE(d.phaseTime, gameSeconds + 59) << t.what;
            }
            // Going from phase 4 to 2 raises JESSICA's trust to at least 1: 0 becomes 1 and 2
            // stays 2. It also puts her in phase 5 with topic step 4.
            if (t.phase == 4 && t.wantPhase == 2) {
                EXPECT_EQ(jessicaTrust, t.other > 1 ? t.other : 1) << t.what;
                EXPECT_EQ(jessicaCharacter.phase, 5) << t.what;
                EXPECT_EQ(jessicaTopicStep, 4) << t.what;
            }
            if (t.wantPosition != 0) {
                // His talk opens at its position without setting doctorTopicStep, so the shared
                // checker gets -1 instead of a topic word.
                EXPECT_EQ(doctorTopicStep, 0) << "his talk has no opening";
            }
        });
    jessicaTrust = 0;
}

// ---- The gathering, through frames.

TEST(ColonyPassB, TheGatheringInRitasRoom) {
    PassB game;
    // The player is in 322 with JESSICA and WEBBER, HACKER is in 316 and RITA in 324, so the
    // gathering has each of them to rearrange.
    game.EnterScene(322, {}, 315);
    game.RunUntilIdle();
    PassB::Stand(jessicaCharacter, 322);
    PassB::Stand(hackerCharacter, 316);
    PassB::Stand(professorCharacter, 322);
    PassB::Stand(ritaCharacter, 324);
    preacherCharacter.phase = 0;
    professorCharacter.phase = 11;
    conversation = professorConversationId;
    // RunGathering returns false on both calls; while WEBBER's talk is running it leaves phase 11
    // alone.
    EXPECT_FALSE(RunGathering());
    EXPECT_EQ(professorCharacter.phase, 11) << "waits for the talk's end";
    conversation = 0;
    // With the talk over it moves to phase 12 and starts the fade.
    EXPECT_FALSE(RunGathering());
    EXPECT_EQ(professorCharacter.phase, 12);
    EXPECT_EQ(fadeOutDuration, 32768) << "to black in 0.5 s";
    EXPECT_EQ(fadeHoldTime, 327680) << "5 s of black";
    // This waits until the fade-out has finished and the hold is running, then runs two frames so
    // the narration is drawn over black.
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black");
    EXPECT_EQ(professorCharacter.phase, 12);
    game.RunFrames(2);
    EXPECT_TRUE(game.Drew("RITA's room"));
    EXPECT_TRUE(NarrationCentred(game, "RITA's room"));
    // The click during the black ends the hold early, which lets the phase move past 12 without
    // the full hold.
    game.ClickAt(320, 240);  // ends the black early
    game.RunUntil([] { return professorCharacter.phase != 12; }, 100, "the gathering");
    // Read after the wait, placedAt can be up to one second past the placement; that is why the
    // preacher's time below is allowed a window of one.
    const int32_t placedAt = gameSeconds;
    // The colony rearranged: RITA held at home, HACKER and WEBBER at their points in no slot.
    EXPECT_EQ(ritaCharacter.scene, 324);
    EXPECT_EQ(ritaCharacter.state, -1);
    EXPECT_EQ(jessicaCharacter.scene, 0);
    struct Point {
        const ColonyCharacter* who;
        int32_t x, y, direction;
    };
    for (const Point& p :
         {Point{&hackerCharacter, 405, 400, 2}, Point{&professorCharacter, 290, 350, 1}}) {
        EXPECT_EQ(p.who->scene, 324);
        EXPECT_EQ(p.who->state, -6);
        EXPECT_EQ(p.who->x, p.x);
        EXPECT_EQ(p.who->y, p.y);
        EXPECT_EQ(p.who->poseDirection, p.direction);
        // Neither HACKER nor WEBBER may be in any of 324's slots, because they stand at fixed
        // points with state -6.
        const int32_t* occupants = ColonyOccupants(324);
        for (int32_t s = 0; occupants != nullptr && s < ColonySlotCount(324); s++)
            EXPECT_NE(occupants[s], p.who->handle);
    }
    // The gathering also starts the preacher's phase 11, timed 11180 seconds from the placement.
    EXPECT_EQ(preacherCharacter.phase, 11);
    EXPECT_GE(preacherCharacter.phaseTime, placedAt + 11180 - 1);
    EXPECT_LE(preacherCharacter.phaseTime, placedAt + 11180);
    // In 324 the hero sits and WEBBER's talk starts at 2200.
    game.RunUntil([] { return currentScene == 324; }, 30, "RITA's room");
    game.RunFrames(1);
    EXPECT_EQ(playerSeated, 1);
    EXPECT_EQ(professorCharacter.phase, 14);
    EXPECT_EQ(std::abs(conversation), professorConversationId);
    EXPECT_EQ(professorTopicStep, 2201) << "his tree runs from 2200";
    // RITA at home is the room's; WEBBER and HACKER idle where they stand, never looking round.
    hackerCharacter.nextLookTime = professorCharacter.nextLookTime = 0;
    game.RunFrames(3);
    EXPECT_EQ(game.FiguresOf(3), 0u);
    EXPECT_EQ(game.FiguresOf(4), 1u);
    EXPECT_EQ(game.FiguresOf(5), 1u);
    EXPECT_EQ(hackerCharacter.state, -6);
    EXPECT_EQ(professorCharacter.state, -6);
    // The talk over, the companion steps aside; two seconds on, the second black.
    StartConversation(0);
    game.RunFrames(1);
    EXPECT_EQ(professorCharacter.phase, 15);
    EXPECT_EQ(followerActor.destX, 121);
    EXPECT_EQ(followerActor.destY, 377);
    EXPECT_EQ(followerActor.destFacing, 5);
    const int32_t asideAt = gameSeconds;
    game.RunUntil([] { return professorCharacter.phase == 16; }, 200, "the second black");
    EXPECT_EQ(fadeOutDuration, 32768) << "to black in 0.5 s";
    EXPECT_EQ(fadeHoldTime, 327680) << "5 s of black";
    // The second black must begin exactly two seconds after the aside.
    EXPECT_EQ(gameSeconds, asideAt + 2)
        << "the black starts two seconds after the aside, not later";
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black");
    game.RunFrames(2);
    EXPECT_TRUE(game.Drew("darkness"));
    EXPECT_TRUE(NarrationCentred(game, "darkness"));
    // When the phase reaches 0, film 9 has been recorded, and JESSICA, RITA and the follower are
    // where the pass-order test expects them.
    game.RunUntil([] { return professorCharacter.phase == 0; }, 400, "the film");
    ASSERT_FALSE(game.cutscenes.empty());
    EXPECT_EQ(game.cutscenes.back().value, 9);
    EXPECT_EQ(jessicaCharacter.scene, 323);
    EXPECT_EQ(jessicaCharacter.state, 1);
    EXPECT_EQ(ritaCharacter.scene, 328);
    EXPECT_EQ(ritaCharacter.state, -1);
    EXPECT_EQ(followerActor.state, 0);
    // Film 9 returns the player to RITA's room, standing.
    game.RunUntil([] { return currentScene == 324; }, 3000, "the film's return");
    game.RunFrames(1);
    EXPECT_EQ(playerSeated, 0);
    EXPECT_NE(playerActor.state, 0);
    game.ExpectNoFatalError();
}

// ---- The main menu.

TEST(ColonyPassB, TheMenuClearsEveryStoryStageOfTheColony) {
    PassB game;
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    // RIPPER is given the state RITA's phase 11 sets, and every character gets a distinct non-zero
    // phase starting at 1, so each one has something to clear.
    ripperCharacter.state = 31530;
    int32_t phase = 1;
    for (const ColonyCharacter& c : colonyCharacters) c.phase = phase++;
    marshallHunt = 2;
    slashCallsPlayer = 1;
    gamblerGoesHome = 1;
    // Scene 1 is the main menu. Entering it must zero ripperState, every character's phase and the
    // three colony flags.
    game.EnterScene(1, {}, 315);
    EXPECT_EQ(ripperState, 0);
    for (const ColonyCharacter& c : colonyCharacters) EXPECT_EQ(c.phase, 0) << c.handle;
    EXPECT_EQ(marshallHunt, 0);
    EXPECT_EQ(slashCallsPlayer, 0);
    EXPECT_EQ(gamblerGoesHome, 0);
}

}  // namespace
