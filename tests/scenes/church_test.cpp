// The colony church on the scene harness: the chapter tick's bell and grace time, the mass
// (310) with JESSICA's talk and a later mass, the entrance door (311), the altar's arrivals
// (313), the picture sequence (309) and the church area (314).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/jessica_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_altar_words.h"
#include "scenes/colony/church_area_words.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "state/save_request.h"
#include "tests/scenes/colony_env.h"

namespace {

// The bell sound that the tick starts. The tests look for it by resource number among the recorded
// sounds.
constexpr ResourceNumber bell = MakeResourceNumber(310, rtSound, 1);
// Line key of the hero's remark as the mass deadline nears. It is compared with currentLine, so it
// only counts while that line is the current one.
constexpr int32_t bellRemark = 0x100401;
// One second in game clock units, 65536. So 98,304 units are 1.5 s and 13107 is a fifth of a
// second. Many limits below add 2200 units, about one 33 ms frame (about 2163 units), to allow for
// frame steps.
constexpr int32_t second = 0x10000;

// Scenes loaded into each harness. Every scene these tests enter is in this list.
std::vector<int32_t> ChurchScenes() {
    return {309, 310, 311, 313, 314};
}

// Scans every recorded line, not only the current one, so a line that has already expired still
// counts as said.
bool Said(const SceneHarness& game, int32_t line) {
    for (const RecordedValue& l : game.lines)
        if (l.value == line) return true;
    return false;
}

// Looks only at the latest display's texts. With nothing displayed yet it returns false, and a
// text that has since been cleared no longer shows.
bool Shows(const SceneHarness& game, const std::string& part) {
    if (game.displays.empty()) return false;
    for (const std::string& text : game.displays.back().texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// ---- The tick.

// The bell's tests on the tick itself, in 311 as entered from 301.
struct BellCase {
    // Label given to SCOPED_TRACE, so a failing row names itself.
    const char* what;
    // Values written into the globals before a single tick. massTime is compared with gameSeconds,
    // which is fixed at 500: 100 is overdue and 500 is not yet.
    int32_t scene, massCount, sebastianStep, massTime, conversationId, sequence;
    // Whether the tick should ring. If it does, massTime drops to 0, the deadline is set to 510
    // and input locks.
    bool rings;
};

// Each row changes one condition from a ringing setup. The bell is held back by a SEBASTIAN topic
// step of 0 on the first mass, a running conversation or sequence, or a scene outside the colony.
// A later mass (massCount 1) rings even with step 0.
TEST(ColonyChapterTick, TheBellRingsOnlyWhenItIsDue) {
    const BellCase cases[] = {
        {"before SEBASTIAN's topic", 311, 0, 0, 100, 0, 0, false},
        {"after it", 311, 0, 2, 100, 0, 0, true},
        {"massTime equal to gameSeconds", 311, 0, 2, 500, 0, 0, false},
        {"during a conversation", 311, 0, 2, 100, jessicaConversationId, 0, false},
        {"during a sequence", 311, 0, 2, 100, 0, 1, false},
        {"a later mass needs no topic", 311, 1, 0, 100, 0, 0, true},
        {"outside the colony", 250, 0, 2, 100, 0, 0, false},
    };
    // One harness serves every row. Each row re-enters 311 and rewrites every global the tick
    // reads, so the result does not depend on the order of rows.
    ColonyGame game(ChurchScenes());
    for (const BellCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.EnterScene(311, {}, 301);
        game.ClearRecords();
        // Set after entering, so the tick sees scene 250 without that scene having to be loaded.
        currentScene = c.scene;
        massCount = c.massCount;
        sebastianTopicStep = c.sebastianStep;
        massTime = c.massTime;
        // Cleared so that a deadline left by the previous row cannot pass for this row's ring.
        massDeadline = 0;
        gameSeconds = 500;
        conversation = c.conversationId;
        sequenceActive = c.sequence;
        inputLocked = 0;
        ColonyChapterTick();
        EXPECT_EQ(massTime == 0, c.rings);
        // 510 is gameSeconds 500 plus ten seconds of grace.
        EXPECT_EQ(massDeadline, c.rings ? 510 : 0);
        EXPECT_EQ(inputLocked, c.rings ? 1 : 0);
        // Cleared at the end of each row, so the next row's EnterScene does not start inside this
        // row's conversation or sequence.
        conversation = 0;
        sequenceActive = 0;
    }
}

TEST(ColonyChapterTick, TheBellPlaysOnceAndReturnsTheHeldItem) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    // Twenty frames let the entrance settle before the bell is made due.
    game.RunFrames(20);
    FirstChapterGame::Hold(itemFuse);
    massCount = 0;
    sebastianTopicStep = 2;
    // One second overdue, so the next frame's tick rings. A massTime equal to gameSeconds would
    // not ring.
    massTime = gameSeconds - 1;
    game.ClearRecords();
    game.RunFrames(1);
    const std::vector<RecordedSound> bells = game.SoundsIn(bell, 1);
    // Exactly one bell shows the ring happened once in the frame, not on every tick.
    ASSERT_EQ(bells.size(), 1u);
    const RecordedSound& s = bells[0];
    EXPECT_EQ(s.volume, 0);
    EXPECT_EQ(s.frequency, -1);
    EXPECT_EQ(s.pan, 0);
    EXPECT_EQ(s.loop, soundOnce);
    EXPECT_EQ(massTime, 0);
    // The ten seconds of grace count from the gameSeconds of the frame that rang.
    EXPECT_EQ(massDeadline, gameSeconds + 10);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    // Ringing drops the fuse held above, so heldItem goes back to 0.
    EXPECT_EQ(heldItem, 0);
}

// In 323 with the hero in zone 10, a due bell is put off by five seconds on each tick and no
// deadline is set. At the altar 313 the grace is five seconds instead of ten.
TEST(ColonyChapterTick, ZoneTenOf323PutsTheFirstBellOffAndTheAltarShortensTheGrace) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    sebastianTopicStep = 2;
    massCount = 0;
    currentScene = 323;
    playerActor.zone = 10;
    // Three seconds in a row, each with the bell one second overdue. Each tick moves massTime five
    // seconds ahead of now, so 500 gives 505.
    for (int32_t seconds : {500, 501, 502}) {
        gameSeconds = seconds;
        massTime = seconds - 1;
        ColonyChapterTick();
        EXPECT_EQ(massTime, seconds + 5);
        EXPECT_EQ(massDeadline, 0);
    }
    currentScene = 313;
    // A running sequence blocks the bell, so it is cleared before the altar tick.
    sequenceActive = 0;
    // 100 is overdue against the current gameSeconds, so this tick rings.
    massTime = 100;
    ColonyChapterTick();
    EXPECT_EQ(massDeadline, gameSeconds + 5);
}

// The deadline is 510. Ticks at 505, 506 and 511 show three things: the remark waits until 506, it
// is said again once it expires, and the fade to the mass starts only after the deadline.
TEST(ColonyChapterTick, TheRemarkAndTheFadeTakeTheHeroToTheMass) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    game.RunFrames(5);
    massTime = 0;
    massDeadline = 510;
    gameSeconds = 505;
    game.ClearRecords();
    ColonyChapterTick();
    // At 505 the deadline is still five seconds away, and no remark is said.
    EXPECT_NE(currentLine, bellRemark);
    gameSeconds = 506;
    ColonyChapterTick();
    EXPECT_EQ(currentLine, bellRemark);
    // Clearing currentLine stands for the remark running out. Before the deadline, the next tick
    // says it again.
    currentLine = 0;  // expired
    ColonyChapterTick();
    EXPECT_EQ(currentLine, bellRemark) << "said again once expired";
    EXPECT_EQ(fadeOutStep, 0);
    gameSeconds = 511;
    ColonyChapterTick();
    EXPECT_NE(fadeOutStep, 0) << "the fade out and in starts";
    // 32768 clock units are half a second.
    EXPECT_EQ(fadeOutDuration, 32768);
    // The deadline stays set through the fade. Only entering 310 clears it and counts the mass.
    EXPECT_EQ(massDeadline, 510);
    game.RunUntil([] { return currentScene == 310; }, 120, "the mass");
    EXPECT_EQ(massDeadline, 0);
    EXPECT_EQ(massCount, 1);
}

// ---- 310.

TEST(Mass, TheFirstMassHoldsBlackNarratesAndStartsJessicasTalk) {
    // Both values of ripperChambersFlag run the whole first mass. Only the talk's opening may
    // differ between them.
    for (int32_t lyingInWait : {0, 1}) {
        SCOPED_TRACE(lyingInWait);
        ColonyGame game(ChurchScenes());
        ripperChambersFlag = lyingInWait;
        // Entering with massCount 0 from 315 makes this the first mass. The count goes to 1, and
        // massArrived stays set until the talk starts.
        game.EnterScene(310, {{"massCount", 0}}, 315);
        EXPECT_EQ(massCount, 1);
        EXPECT_EQ(massArrived, 1);
        EXPECT_EQ(massNeighbourStep, 0);
        const int32_t start = gameClock;
        // For about three seconds (less one frame of slack) the fade-in stays either unstarted
        // (-1) or at its darkest step (5). This keeps the screen black.
        while (GameTimeDiff(gameClock, start) < 3 * second - 2200) {
            EXPECT_TRUE(fadeInStep == -1 || fadeInStep == 5) << fadeInStep;  // held at black
            game.RunFrames(1);
        }
        // Ten frames are allowed to reach the hold's end. One more frame then draws the first
        // text.
        game.RunUntil([] { return GameTimeDiff(gameClock, massHoldEnd) > 0; }, 10, "the hold");
        game.RunFrames(1);
        EXPECT_TRUE(Shows(game, "mass begins"));
        // The text lasts until massTextEnd. One frame after that, the "mass begins" text is gone
        // while input stays locked.
        game.RunUntil([] { return GameTimeDiff(gameClock, massTextEnd) >= 0; }, 400, "9 s");
        game.RunFrames(1);
        EXPECT_FALSE(Shows(game, "mass begins"));
        EXPECT_EQ(inputLocked, 1);
        game.RunUntil([] { return conversation != 0; }, 200, "JESSICA's talk");
        // The black hold plus the text (3 s and 9 s) put JESSICA's talk at least 12 seconds after
        // entering.
        EXPECT_GE(GameTimeDiff(gameClock, start), 12 * second);
        EXPECT_EQ(conversation, jessicaConversationId);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(massArrived, 0);
        EXPECT_EQ(jessicaCharacter.acquaintanceLevel, 1);
        EXPECT_EQ(massNeighbourStep, 1);
        // The tens digit of the position's last two digits marks the opening. For example, a
        // position ending in 25 gives 2, which is expected when ripperChambersFlag is 1; otherwise
        // 3 is expected.
        const int32_t opening = dialoguePosition % 100;
        EXPECT_EQ(opening / 10, lyingInWait ? 2 : 3) << dialoguePosition;
    }
}

TEST(Mass, ThePreachersGesturesTurnAndPauseAtTheirEnds) {
    struct Case {
        int32_t frame, dir, pick;
        PreacherPose expected;
    };
    // Rows read {frame, dir, pick, {frame, dir, pause}}. Going back from frame 0, the pick chooses
    // a gesture's start (2 gives 18, 7 gives 37, 11 gives 1), now going forward with a pause.
    // Going forward at a gesture's last frame (17, 36, and 61 held to 60) turns back with a pause.
    // Going back at 18 or 37 picks again; 37 with pick 12 gives 37 going forward. The last two
    // rows, in mid-gesture, come back unchanged with no pause.
    const Case cases[] = {
        {0, -1, 2, {18, 1, true}},   {0, -1, 7, {37, 1, true}},  {0, -1, 11, {1, 1, true}},
        {17, 1, 0, {17, -1, true}},  {36, 1, 0, {36, -1, true}}, {61, 1, 0, {60, -1, true}},
        {18, -1, 7, {37, 1, true}},  {37, -1, 2, {1, 1, true}},  {18, -1, 2, {1, 1, true}},
        {37, -1, 12, {37, 1, true}}, {18, 1, 0, {18, 1, false}}, {30, -1, 0, {30, -1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.dir << " " << c.pick);
        const PreacherPose p = NextPreacherPose(c.frame, c.dir, c.pick);
        EXPECT_EQ(p.frame, c.expected.frame);
        EXPECT_EQ(p.dir, c.expected.dir);
        EXPECT_EQ(p.pause, c.expected.pause);
    }
}

TEST(Mass, APauseLastsOneToThreeSeconds) {
    ColonyGame game(ChurchScenes());
    // Installed before entering, so every pick in 310 returns 0, the lowest choice. The pause at
    // frame 17 must still last between one and three seconds, with a frame of slack each way.
    colonyRandom = [](uint32_t) { return 0; };
    game.EnterScene(310, {}, 0);
    game.RunUntil([] { return preacherFrame == 17; }, 200, "the first gesture's end");
    const int32_t paused = gameClock;
    game.RunUntil([] { return preacherFrame != 17; }, 200, "the next step");
    const int32_t hold = GameTimeDiff(gameClock, paused);
    EXPECT_GE(hold, second - 2200);
    EXPECT_LE(hold, 3 * second + 2200);
}

TEST(Mass, TheHerosFigureRisesHoldsAndReturns) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(310, {}, 0);
    game.RunFrames(2);
    // Setting the step by hand starts the rise without any spoken line.
    massPlayerStep = 1;  // as the hero starts a line
    const int32_t start = gameClock;
    game.RunUntil([] { return massPlayerFrame == 5; }, 100, "frame 5");
    const int32_t rise = GameTimeDiff(gameClock, start);
    // Frames 1 to 5 at a fifth of a second each make the rise take four to six steps of 13107
    // units, plus a frame of slack.
    EXPECT_GE(rise, 4 * 13107);
    EXPECT_LE(rise, 6 * 13107 + 2200);
    const int32_t top = gameClock;
    game.RunUntil([] { return massPlayerFrame == 4; }, 100, "the way back");
    const int32_t hold = GameTimeDiff(gameClock, top);
    // At the top, frame 5 holds from half a second up to one second plus a step, then goes back to
    // 4.
    EXPECT_GE(hold, second / 2);
    EXPECT_LE(hold, second + 13107 + 2200);
    game.RunUntil([] { return massPlayerStep == 0; }, 100, "the rest");
    EXPECT_EQ(massPlayerFrame, 0);
}

TEST(Mass, TheNeighboursFigureHoldsOneToThreeSeconds) {
    int32_t longest = 0;
    // Eight seeds give different holds. Each must lie between one and three seconds plus a step,
    // and at least one must exceed two seconds.
    for (uint16_t seed : {1, 77, 301, 4242, 9001, 20000, 31337, 65000}) {
        SCOPED_TRACE(seed);
        ColonyGame game(ChurchScenes());
        game.EnterScene(310, {}, 0);
        game.RunFrames(2);
        // Seeded after the two settling frames, so the hold is drawn from this seed.
        randomState = seed;
        massNeighbourStep = 1;  // as another speaker starts a line
        game.RunUntil([] { return massNeighbourFrame == 5; }, 100, "frame 5");
        // Only the neighbour's figure moves. The hero's stays at step 0 the whole time.
        EXPECT_EQ(massPlayerStep, 0) << "the hero's figure rests";
        const int32_t top = gameClock;
        game.RunUntil([] { return massNeighbourFrame == 4; }, 200, "the way back");
        const int32_t hold = GameTimeDiff(gameClock, top);
        EXPECT_GE(hold, second);
        EXPECT_LE(hold, 3 * second + 13107 + 2200);
        longest = std::max(longest, hold);
        game.RunUntil([] { return massNeighbourStep == 0; }, 100, "the rest");
        EXPECT_EQ(massNeighbourFrame, 0);
        EXPECT_EQ(game.SpritesDrawn(MakeResourceNumber(310, rtSprite, 4)).size(), 1u);
    }
    EXPECT_GT(longest, 2 * second) << "longer than the hero's hold of at most 1 s";
}

TEST(Mass, TheEndOfTheMassFadesOverToTheAltar) {
    ColonyGame game(ChurchScenes());
    // A massCount of 1 on entering stands for a loaded save, so input is not locked.
    game.EnterScene(310, {{"massCount", 1}}, 0);
    game.RunFrames(2);
    EXPECT_EQ(inputLocked, 0) << "after a load the mass has no hold";
    EndConversation();
    // The talk is ended and massEnd set one second ahead. Once gameSeconds passes it, the next
    // frame locks input and starts a half-second fade-out. Reaching 313 clears massEnd.
    massEnd = gameSeconds + 1;
    game.RunUntil([] { return massEnd < gameSeconds; }, 100, "the end");
    game.RunFrames(1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(fadeOutDuration, 32768);
    game.RunUntil([] { return currentScene == 313; }, 100, "the altar");
    EXPECT_EQ(massEnd, 0);
}

TEST(Mass, ALaterMassEndsByItselfAndLeavesTheHeroAtTheAltar) {
    ColonyGame game(ChurchScenes());
    // Entering from 315 with one mass done makes this the second mass. The count goes to 2, and
    // the neighbour step starts at 101 instead of 0.
    game.EnterScene(310, {{"massCount", 1}}, 315);
    EXPECT_EQ(massCount, 2);
    EXPECT_EQ(massNeighbourStep, 101);
    // Same black hold and text as the first mass, but input unlocks with no conversation started.
    game.RunUntil([] { return inputLocked == 0; }, 500, "the 12 s");
    EXPECT_EQ(conversation, 0);
    // Instead of a talk, the mass ends ten seconds after input is freed, and the neighbour's
    // sprite is not drawn.
    EXPECT_EQ(massEnd, gameSeconds + 10);
    EXPECT_TRUE(game.Sprites(MakeResourceNumber(310, rtSprite, 4)).empty());
    game.ClearRecords();
    // 600 frames cover those ten seconds (about 300 frames at 33 ms) plus the fade.
    game.RunUntil([] { return currentScene == 313; }, 600, "the altar");
    game.RunFrames(2);
    EXPECT_EQ(playerActor.x, 289);
    EXPECT_EQ(playerActor.y, 378);
    EXPECT_EQ(playerActor.facing, 3);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(colonyActor1.state, 0);
    EXPECT_FALSE(Said(game, 0x100402));
    EXPECT_EQ(inventoryEnabled, 1) << "the inventory is back";
}

TEST(Mass, ALoadInTheMassStartsTheTalkAtOnce) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(310, {{"massCount", 1}}, 0);
    massArrived = 1;  // as the save holds it; the transient timers are 0 after the load
    massHoldEnd = massTextEnd = 0;
    // With both timers at 0 the hold and the text count as long over. So the fade-in is not held
    // back, and the talk is already running after two frames.
    game.RunFrames(2);
    EXPECT_NE(fadeInStep, -1);
    EXPECT_EQ(conversation, jessicaConversationId);
}

// ---- 313.

TEST(Altar, TheFirstMassEndsWithRipperAndTheNarration) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(313, {{"massCount", 1}}, 310);
    EXPECT_EQ(colonyActor1.x, 413);
    EXPECT_EQ(colonyActor1.y, 416);
    EXPECT_EQ(colonyActor1.facing, 4);
    EXPECT_EQ(ripperState, 31320);
    EXPECT_EQ(ripperWaitTime, gameSeconds + 6);
    EXPECT_EQ(currentLine, 0x100402);
    EXPECT_EQ(scriptedWalk, 1);
}

TEST(Altar, TheEscapeHidesTheHeroBeforeThePreacherAndHacker) {
    ColonyGame game(ChurchScenes());
    // preacherTrap 2 with the hero coming from 312 hides his actor (state 0) and locks input. It
    // places PREACHER at (201, 425) and HACKER at (271, 413), each with nextLookTime twenty
    // seconds ahead.
    game.EnterScene(313, {{"preacherTrap", 2}}, 312);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(preacherCharacter.scene, 313);
    EXPECT_EQ(preacherCharacter.x, 201);
    EXPECT_EQ(preacherCharacter.y, 425);
    EXPECT_EQ(preacherCharacter.poseDirection, 1);
    EXPECT_EQ(hackerCharacter.x, 271);
    EXPECT_EQ(hackerCharacter.y, 413);
    EXPECT_EQ(hackerCharacter.poseDirection, 3);
    EXPECT_EQ(preacherCharacter.nextLookTime, gameSeconds + 20);
    EXPECT_EQ(hackerCharacter.nextLookTime, gameSeconds + 20);
    // Started at 8050, his tree takes the altar talk's first step in the same frame.
    EXPECT_EQ(conversation, preacherConversationId);
    EXPECT_EQ(preacherTopicStep, 8051);
    EXPECT_EQ(dialoguePosition, 8150);
}

TEST(Altar, RipperWaitsAtTheAltarWhenTheHeroComesFromTheArea) {
    ColonyGame game(ChurchScenes());
    // Stage 31310 with the hero coming from 314 places RIPPER at (391, 321).
    game.EnterScene(313, {{"ripperState", 31310}}, 314);
    EXPECT_EQ(colonyActor1.x, 391);
    EXPECT_EQ(colonyActor1.y, 321);
}

// ---- 309 and 314.

// Coming in, the crowd loop starts at once: volume 0, centred, looping.
TEST(PictureSequence, TheCrowdLoopStartsLooping) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(309, {}, 320);
    const auto crowd = game.SoundsIn(MakeResourceNumber(309, rtSound, 1), 1);
    ASSERT_FALSE(crowd.empty());
    EXPECT_EQ(crowd[0].volume, 0);
    EXPECT_EQ(crowd[0].pan, 0);
    EXPECT_EQ(crowd[0].loop, 1);  // looped
}

TEST(PictureSequence, FivePicturesThenBlackThenTheChurchArea) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(309, {}, 320);
    // Least show time of each picture in clock units: 1.6 s, 1.6 s, 2.6 s, 2.6 s and 1.2 s. For
    // example, 104858 is 1.6 × 65536 rounded.
    const int32_t expected[] = {104858, 104858, 170394, 170394, 78643};
    int32_t shownAt[5] = {};
    int32_t endedAt[5] = {};
    // Before each frame the loop notes the picture index and step. A step change from 1 to 2 marks
    // the picture shown, and from 2 to 3 its end, each stamped with the clock after the frame. The
    // 1000-frame cap stops the loop if 314 never comes.
    for (int n = 0; n < 1000 && currentScene == 309; n++) {
        EXPECT_EQ(cursorMode, -1);
        const int32_t index = backgroundIndex;
        const int32_t step = pictureStep;
        game.RunFrames(1);
        // A frame that changes scene ends the loop, so the new scene's state is not read as a
        // picture's.
        if (currentScene != 309) break;
        if (step == 1 && pictureStep == 2) shownAt[index] = gameClock;
        if (step == 2 && pictureStep == 3) endedAt[index] = gameClock;
    }
    ASSERT_EQ(currentScene, 314);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        const int32_t shown = GameTimeDiff(endedAt[i], shownAt[i]);
        EXPECT_GE(shown, expected[i]);
        // 4400 units allow about two frames of slack.
        EXPECT_LE(shown, expected[i] + 4400);
    }
    // The crowd loop must have been run out: a non-looping entry for 309's sound 1 with a volume
    // target of -3000.
    bool ranOut = false;
    for (const RecordedSound& s : game.sounds)
        ranOut = ranOut || (s.sound == MakeResourceNumber(309, rtSound, 1) && s.loop == 0 &&
                            s.volumeTarget == -3000);
    EXPECT_TRUE(ranOut);
}

// After the last picture 1.5 s of black (98,304 clock units): the fade-in that follows the
// fade-out is held back (requested anew each frame, the screen at its darkest) until 314.
TEST(PictureSequence, TheClosingBlackHoldsTheFadeInBack) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(309, {}, 320);
    // A negative pictureDuration marks the closing black.
    game.RunUntil([] { return pictureDuration < 0; }, 1000, "the closing black");
    const int32_t start = gameClock;
    int frames = 0;
    while (currentScene == 309 && frames++ < 100) {
        EXPECT_TRUE(fadeInStep == -1 || fadeInStep == 5)
            << "fade-in step " << fadeInStep << " at " << GameTimeDiff(gameClock, start);
        game.RunFrames(1);
    }
    ASSERT_EQ(currentScene, 314);
    // 98304 units are 1.5 s.
    EXPECT_GE(GameTimeDiff(gameClock, start), 98304);
}

TEST(ChurchArea, TheHeroLiesHeldWhileRipperTalks) {
    ColonyGame game(ChurchScenes());
    // Entering 314 from 309 holds the hero and places RIPPER at (342, 329). It sets
    // marshallOpinion to -3 and the stage to 31422, and starts RIPPER's talk at once.
    game.EnterScene(314, {}, 309);
    EXPECT_EQ(churchAreaHeld, 1);
    EXPECT_EQ(colonyActor1.x, 342);
    EXPECT_EQ(colonyActor1.y, 329);
    EXPECT_NE(ripperTopicStep, 0) << "the talk moved on from -1";
    EXPECT_EQ(marshallOpinion, -3);
    EXPECT_EQ(ripperState, 31422);
    EXPECT_EQ(conversation, ripperConversationId);
    game.RunFrames(1);
    EXPECT_FALSE(game.Sprites(MakeResourceNumber(314, rtSprite, 1)).empty());
    // Over 200 frames at least one of 309's sound 51 plays, each at volume -1585 and pan 1000.
    game.RunFrames(200);
    int noises = 0;
    for (const RecordedSound& s : game.SoundsIn(MakeResourceNumber(309, rtSound, 51), 3)) {
        EXPECT_EQ(s.volume, -1585);
        EXPECT_EQ(s.pan, 1000);
        ++noises;
    }
    EXPECT_GE(noises, 1);
}

TEST(PictureSequence, EachPictureHasItsSounds) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(309, {}, 320);
    game.RunUntil([] { return currentScene == 314; }, 1000, "the church area");
    // Picture one's sound pans from -2000 to 1000, and the later sound from 1000 to 3000.
    const auto first = game.SoundsIn(MakeResourceNumber(10, rtSound, 50), 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].pan, -2000);
    EXPECT_EQ(first[0].panTarget, 1000);
    const auto later = game.SoundsIn(MakeResourceNumber(309, rtSound, 55), 1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].pan, 1000);
    EXPECT_EQ(later[0].panTarget, 3000);
    // 0.6 s at 33 ms a frame is about 18 frames, so 17 to 20 allows a frame or two either way.
    const int frames = later[0].frame - first[0].frame;  // 0.6 s at 33 ms a frame
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 20);
    const auto ends = game.SoundsIn(MakeResourceNumber(309, rtSound, 51), 3);
    ASSERT_EQ(ends.size(), 1u) << "the end of picture 2";
    EXPECT_EQ(ends[0].pan, 2000);
    EXPECT_EQ(game.SoundsIn(MakeResourceNumber(309, rtSound, 54), 1).size(), 1u);
    // Pictures 2 and 3 (4.2 s): a crowd sound every 0.2-0.4 s, of the three kinds.
    const size_t crowd = game.SoundsIn(MakeResourceNumber(309, rtSound, 10), 5).size() +
                         game.SoundsIn(MakeResourceNumber(309, rtSound, 21), 2).size() +
                         game.SoundsIn(MakeResourceNumber(309, rtSound, 31), 2).size();
    // Over 4.2 s with a sound every 0.2 to 0.4 s, 4.2/0.4 gives about 10 sounds and 4.2/0.2 gives
    // 21. The upper limit of 22 allows one extra.
    EXPECT_GE(crowd, 10u);
    EXPECT_LE(crowd, 22u);
    // Each of the three kinds must occur at least once.
    for (uint32_t kind : {10u, 21u, 31u})
        EXPECT_FALSE(game.SoundsIn(MakeResourceNumber(309, rtSound, kind), 2).empty()) << kind;
}

// Zone of the 314 floor where the hero is put once he is freed.
constexpr int floorZoneOf314 = 20;

TEST(ChurchArea, WhileHeldTheExitsAreDead) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(314, {}, 309);
    // Entering while held sets the hook playerSpeechPlace314 to 1.
    EXPECT_EQ(*runtimeHooks.playerSpeechPlace314, 1);
    EndConversation();
    game.RunFrames(2);
    // While held, a click on hotspot 2 sets neither a cursor hotspot nor a walk.
    game.ClickHotspot(2);
    EXPECT_EQ(cursorHotspot, 0);
    EXPECT_EQ(walkAction, 0);
    // Clearing the hold, the scripted walk, the sequence and RIPPER's stage frees the hero.
    // Standing him on the floor and running until idle lets the same click give walk action 3.
    churchAreaHeld = 0;  // as RIPPER's steps free him
    scriptedWalk = sequenceActive = 0;
    ripperState = 0;
    game.StandInZone(floorZoneOf314);
    game.RunUntilIdle();
    game.ClickHotspot(2);
    EXPECT_EQ(walkAction, 3);
}

TEST(ChurchArea, RipperAndTheHeroStandWhereTheStoryLeftThem) {
    struct Case {
        int32_t stage, ripperX, ripperY, playerX, playerY;
    };
    // Stages 31420 and 31430, coming from 313, place both figures. At 31420 RIPPER stands right of
    // the hero; at 31430 the two roughly change places.
    for (const Case& c : {Case{31420, 622, 359, 521, 346}, Case{31430, 524, 349, 620, 358}}) {
        SCOPED_TRACE(c.stage);
        ColonyGame game(ChurchScenes());
        game.EnterScene(314, {{"ripperState", c.stage}}, 313);
        EXPECT_EQ(colonyActor1.x, c.ripperX);
        EXPECT_EQ(colonyActor1.y, c.ripperY);
        EXPECT_EQ(playerActor.x, c.playerX);
        EXPECT_EQ(playerActor.y, c.playerY);
    }
}

// ---- 311.

TEST(ChurchEntrance, TheDoorFrom312StandsOpenThenCloses) {
    ColonyGame game(ChurchScenes());
    // Entered from 312, the door is fully open at frame 16. With the hero in zone 1 it stays open
    // at least a second, then closes to frame 1.
    game.EnterScene(311, {}, 312);
    game.RunFrames(1);
    EXPECT_EQ(churchDoorFrame, 16);
    game.StandInZone(1);
    const int32_t open = gameClock;
    game.RunUntil([] { return churchDoorFrame < 16; }, 200, "the door to close");
    EXPECT_GE(GameTimeDiff(gameClock, open), second - 2200);
    game.RunUntil([] { return churchDoorFrame == 1; }, 200, "the door shut");
}

TEST(ChurchEntrance, TheInvitationHoldsTheDoorHalfOpenUntilTheHeroComes) {
    ColonyGame game(ChurchScenes());
    // With preacherInvitation 1 the door rests half open at frame 9. The hero in zone 5 opens it
    // to 16, and it stays there for 90 frames even with him in zone 1.
    game.EnterScene(311, {{"preacherInvitation", 1}}, 301);
    game.RunFrames(30);
    EXPECT_EQ(churchDoorFrame, 9);
    game.StandInZone(5);
    game.RunUntil([] { return churchDoorFrame == 16; }, 100, "the door open");
    game.StandInZone(1);
    game.RunFrames(90);
    EXPECT_EQ(churchDoorFrame, 16) << "open for good";
}

TEST(ChurchEntrance, ShutWhileThePreacherIsAwayWithItsOverlay) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    game.RunFrames(2);
    // Entered from 301 without the invitation, the door is shut at frame 1 and 311's sprite 3 is
    // drawn over it.
    EXPECT_EQ(churchDoorFrame, 1);
    EXPECT_FALSE(game.Sprites(MakeResourceNumber(311, rtSprite, 3)).empty());
}

TEST(ChurchEntrance, TheCardLockTakesThreeCardsAndRefusesThree) {
    struct Case {
        int32_t card;
        int32_t action;
    };
    const Case cases[] = {
        {itemPagersCard, 261},   {itemMarshallsCard, 261}, {itemPreachersCard, 261},
        {itemPersonalCard, 773}, {itemGamblersCard, 773},  {itemTarotCard146, 773},
        {itemBlade, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // A fresh harness per row keeps a door opened by one card from affecting the next.
        ColonyGame game(ChurchScenes());
        game.EnterScene(311, {}, 301);
        game.RunFrames(2);
        FirstChapterGame::Hold(c.card);
        game.Arrive(5, 1);
        EXPECT_EQ(walkAction, c.action);
        if (c.action == 0) {
            EXPECT_EQ(currentLine, LineKeyOf(311, 5));
            continue;
        }
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        EXPECT_EQ(churchDoorMotion != 0 || churchDoorFrame > 1, c.action == 261);
        EXPECT_EQ(Said(game, LineKeyOf(311, 52)), c.action == 773);
        EXPECT_EQ(game.SoundsIn(MakeResourceNumber(10, rtSound, 22), 1).size(),
                  c.action == 261 ? 1u : 0u);
        game.RunFrames(20);
        // In every card row, the hero faces 1 twenty frames after the gesture.
        EXPECT_EQ(playerActor.facing, 1);
        FirstChapterGame::EmptyHands();
    }
}

// The door clicked with an item in hand: a card goes to the lock; anything else gets the
// default reply for a used item (0x100201-0x100207), not the "locked" line 5.
TEST(ChurchEntrance, AnItemThatIsNoCardGetsTheDefaultReplyAtTheLock) {
    for (const int32_t item : {itemPagersCard, itemBlade}) {
        SCOPED_TRACE(item);
        ColonyGame game(ChurchScenes());
        game.EnterScene(311, {}, 301);
        game.RunFrames(2);
        // The item is added to the inventory, and the harness is run until idle, before the item
        // is held.
        AddInventoryItem(item);
        game.RunUntilIdle();
        FirstChapterGame::Hold(item);
        // A click on hotspot 1 with an item in hand sends the hero to the lock as walk action 5.
        // The arrival replaces that action.
        game.ClickHotspot(1);
        ASSERT_EQ(walkAction, 5);
        game.RunUntil([] { return walkAction != 5; }, 300, "the arrival at the lock");
        game.RunFrames(3);
        EXPECT_FALSE(Said(game, LineKeyOf(311, 5)));
        bool defaultReply = false;
        for (const RecordedValue& l : game.lines)
            defaultReply = defaultReply || (l.value >= 0x100201 && l.value <= 0x100207);
        EXPECT_EQ(defaultReply, item == itemBlade);
        if (item == itemPagersCard) {
            game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
            EXPECT_TRUE(churchDoorMotion != 0 || churchDoorFrame > 1);
        }
        FirstChapterGame::EmptyHands();
    }
}

TEST(ChurchEntrance, ThePreachersDoorWalksTheHeroToTheEndOfTheDemo) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    // PREACHER is put in 312 with his next move three seconds away. Arriving at action 5 pushes
    // that move at least 29 seconds ahead, so he stays put while the hero walks through the
    // doorway.
    PutCharacterInScene(preacherCharacter, 312, 0);
    preacherCharacter.nextMoveTime = gameSeconds + 3;
    game.RunFrames(2);
    game.Arrive(5, 1);
    EXPECT_GE(preacherCharacter.nextMoveTime, gameSeconds + 29);
    // The walk ends with demoPartOver set, no walk action or scripted walk left, and the door at
    // frame 14 or more.
    game.RunUntil([] { return demoPartOver != 0; }, 400, "the doorway");
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_GE(churchDoorFrame, 14);
}

TEST(ChurchEntrance, TheAlarmKeepsTheHeroOutOfTheChurch) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {{"colonyAlarm", 1}}, 301);
    game.RunFrames(2);
    for (auto [action, line] : {std::pair{3, 33}, std::pair{4, 34}}) {
        game.Arrive(action, 1);
        EXPECT_EQ(currentLine, LineKeyOf(311, line));
        EXPECT_EQ(walkAction, 0);
    }
    game.RunUntilIdle();
    game.ClickHotspot(3);
    EXPECT_EQ(currentLine, LineKeyOf(311, 31));
    EXPECT_EQ(walkAction, 0);
}

// A click on the CROSS turns the hero toward (490, 410), wherever he stands, and he remarks
// on it (line 2). Facings count 30-degree sectors anticlockwise from screen right.
TEST(ChurchEntrance, TheCrossTurnsTheHeroToIt) {
    struct Case {
        int32_t x, y, facing;
    };
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    game.RunUntilIdle();
    for (const Case& c : {Case{300, 420, 0}, Case{420, 300, 10}, Case{490, 300, 8},
                          Case{560, 300, 7}, Case{600, 430, 5}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Each row places the hero anew. The click alone sets targetFacing; facing reaches it once
        // the harness is idle.
        PlacePlayer(c.x, c.y, 2);
        currentLine = 0;
        game.RunFrames(1);
        game.ClickHotspot(2);
        EXPECT_EQ(playerActor.targetFacing, c.facing);
        EXPECT_EQ(currentLine, LineKeyOf(311, 2));
        game.RunUntilIdle();
        EXPECT_EQ(playerActor.facing, c.facing);
    }
}

TEST(ChurchEntrance, TheLightFlickersEveryOtherFrame) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    std::vector<int> frames;
    for (int i = 0; i < 8; i++) {
        game.RunFrames(1);
        const auto lit = game.Sprites(MakeResourceNumber(311, rtSprite, 2));
        frames.push_back(lit.empty() ? 0 : 1);
    }
    // Frame 0 is left out of the check. From then on the light's sprite alternates between drawn
    // and not drawn each frame.
    for (int i = 2; i < 8; i++) EXPECT_NE(frames[i], frames[i - 1]) << i;
}

// From the altar the hero steps in at (591, 387) facing 7; at stage 31110 the RIPPER's figure
// comes along to (521, 408) facing 7.
TEST(ChurchEntrance, FromTheAltarTheRipperComesAlong) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {{"ripperState", 31110}}, 313);
    EXPECT_EQ(playerActor.x, 591);
    EXPECT_EQ(playerActor.y, 387);
    EXPECT_EQ(colonyActor1.x, 521);
    EXPECT_EQ(colonyActor1.y, 408);
    EXPECT_EQ(colonyActor1.facing, 7);
}

// The foreground overlay 311.7.50: frame 1 at depth 428, frame 2 at 390, frame 3 at 360.
TEST(ChurchEntrance, TheForegroundLiesInThreeDepths) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(311, {}, 301);
    game.RunFrames(1);
    const auto drawn = game.Sprites(MakeResourceNumber(311, rtSprite, 50));
    const std::vector<std::pair<int, int>> expected = {{1, 428}, {2, 390}, {3, 360}};
    std::vector<std::pair<int, int>> seen;
    // Frame and depth pairs are sorted, so the order of drawing does not matter.
    for (const DLREC& r : drawn) seen.emplace_back(r.fr, r.Z);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
}

TEST(Altar, TheLightShowsFrameOneThenFrameTwoOnAlternateOddFrames) {
    ColonyGame game(ChurchScenes());
    game.EnterScene(313, {}, 311);
    // The counter runs 0-3, one step a frame: at 1 frame 1 of 313.7.1, at 3 frame 2, at 0
    // and 2 nothing; always at depth 0. The overlay 313.7.50 frame 1 lies at depth 340.
    const int32_t expected[] = {0, 1, 0, 2};
    std::vector<int32_t> seen;
    for (int i = 0; i < 8; i++) {
        game.RunFrames(1);
        // At most one light sprite is drawn per frame. The expected frame is looked up by the
        // counter's current value.
        const auto lit = game.Sprites(MakeResourceNumber(313, rtSprite, 1));
        ASSERT_LE(lit.size(), 1u);
        const int32_t frame = lit.empty() ? 0 : lit[0].fr;
        ASSERT_GE(altarLightFlicker, 0);
        ASSERT_LE(altarLightFlicker, 3);
        EXPECT_EQ(frame, expected[altarLightFlicker]) << i;
        if (!lit.empty()) {
            EXPECT_EQ(lit[0].Z, 0);
        }
        seen.push_back(frame);
        const auto overlay = game.Sprites(MakeResourceNumber(313, rtSprite, 50));
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ(overlay[0].fr, 1);
        EXPECT_EQ(overlay[0].Z, 340);
    }
    // Over eight frames the counter passes 3 at least once, so frame 2 must appear.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 2), seen.end());
}

// The altar's ways: hotspot 3 to (457, 311) facing 0 with action 1 (on to 314), hotspot 4 to
// (574, 457) facing 10 with action 3 (back to 311), the BOOK (7) to (178, 336) facing 4 with
// action 4 (line 7).
TEST(Altar, TheWaysAndTheBook) {
    struct Case {
        int hotspot;
        int32_t x, y, facing, action;
    };
    const Case cases[] = {Case{3, 457, 311, 0, 1}, Case{4, 574, 457, 10, 3},
                          Case{7, 178, 336, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        // A fresh harness per hotspot, so an earlier click's walk does not carry over.
        ColonyGame game(ChurchScenes());
        game.EnterScene(313, {}, 311);
        game.RunUntilIdle();
        game.ClickHotspot(c.hotspot);
        EXPECT_EQ(walkAction, c.action);
        EXPECT_EQ(playerActor.destX, c.x);
        EXPECT_EQ(playerActor.destY, c.y);
        EXPECT_EQ(playerActor.destFacing, c.facing);
    }
    // At the pedestal the BOOK's action says line 7.
    ColonyGame game(ChurchScenes());
    game.EnterScene(313, {}, 311);
    game.RunUntilIdle();
    currentLine = 0;
    // Arrive(4) stands for reaching the pedestal. The line is said and the walk action cleared.
    game.Arrive(4);
    EXPECT_EQ(currentLine, LineKeyOf(313, 7));
    EXPECT_EQ(walkAction, 0);
}

}  // namespace
