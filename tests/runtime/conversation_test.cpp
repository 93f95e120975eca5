// The conversation machinery: the step protocol, the waits, the pass around a
// block, the start and its end, and the named conditions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/runtime/conversation_test_env.h"
#include "tests/runtime/walk_test_env.h"

namespace {

// Id of the test's conversation tree, packed from 2 << 22, 45 << 16 and 900; the block table reads
// testIdWord through its pointer, so the word must hold this id for the registered block to match.
constexpr int32_t testId = (2 << 22) | (45 << 16) | 900;  // 2.45.900
int32_t testIdWord = testId;
int32_t topic;  // the test block's topic word

// The block under test: a function the test chooses, run by the registered block.
void (*blockBody)();
// Registered once per test, so each test swaps the body through blockBody instead of registering
// again; a null body makes the pass run an empty block.
void TestBlock() {
    if (blockBody != nullptr) blockBody();
}

// Fixture registering TestBlock for testId; the registration must return 1 or the test stops.
class Conversation : public ConversationTest {
protected:
    void SetUp() override {
        ConversationTest::SetUp();
        topic = 0;
        blockBody = nullptr;
        ASSERT_EQ(RegisterConversationBlock(&testIdWord, TestBlock), 1);
    }
    // One frame of the pass.
    static void Frame() {
        // Each frame begins with NewFrame, then runs one pass of RunConversations.
        NewFrame();
        RunConversations();
    }
    // A conversation under way, past its first second.
    static void Started() {
        // StartConversation sets the first-run mark and a one-second click guard; clearing both
        // lets a test act as if the conversation had been running a while.
        StartConversation(testId);
        conversationFirstRun = 0;
        conversationClickGuard = 0;
    }
};

// ---- The step protocol, run frame by frame as a block would.

struct StepResults {
    // Codes seen in these tests: 0 waiting, 1 started or taken in this frame, 2 running and shown.
    int32_t first, reply, second, gotoStep;
};
// Shared with StepSequence, a plain function the tests call; the fixture restores the texts and
// flags before each test.
StepResults results;
const char* partnerText = "What brings you here";
const char* replyText = "Only questions";
bool withReply, withGoto;

// Runs from the top on every call, as a block body does each frame: the step counter restarts at
// 20, lineSpeaker at -1 and the results are cleared, so each frame's codes stand alone.
void StepSequence() {
    dialogStepCounter = 20;
    lineSpeaker = -1;
    topicStepPtr = &topic;
    results = {};
    results.first = DialogLinePartner(partnerText);
    if (withReply) results.reply = PlayerDialogLine(replyText);
    if (withGoto) results.gotoStep = GotoTopicStep(1);
    results.second = DialogLinePartner("Then ask them");
}

class StepProtocol : public Conversation {
protected:
    void SetUp() override {
        Conversation::SetUp();
        partnerText = "What brings you here";
        replyText = "Only questions";
        withReply = withGoto = false;
        // Position 20 matches the counter's first value, so the first partner line is due;
        // shownLineStep -1 marks no reply on screen.
        dialoguePosition = 20;
        shownLineStep = -1;
    }
    static void Run() {
        NewFrame();
        StepSequence();
    }
};

TEST_F(StepProtocol, AFirstLineStartsThenRunsAndTheNextWaits) {
    // First frame: the line starts (1), the position moves to 120, which is step 20 plus 100, and
    // the topic word records step 21; nothing is drawn until the next frame.
    Run();
    EXPECT_EQ(results.first, 1);
    EXPECT_EQ(results.second, 0);
    EXPECT_EQ(dialoguePosition, 120);
    EXPECT_EQ(topic, 21);
    EXPECT_EQ(displayListCount, 0);
    for (int32_t frame = 0; frame < 2; frame++) {
        Run();
        EXPECT_EQ(results.first, 2);
        EXPECT_EQ(results.second, 0);
        EXPECT_EQ(Page(), partnerText);
        EXPECT_EQ(Texts(subtitleDepth)[0].colours, steelTextRamp);
        EXPECT_EQ(lineSpeaker, 21);
        leftClick = 1;  // without a reply a click does not move on
    }
    EXPECT_EQ(dialoguePosition, 120);
}

TEST_F(StepProtocol, TheReplyTakesTheFirstClickShowsAndTheNextClickMovesOn) {
    withReply = true;
    // The reply reports 0 while the partner line starts and shows, 1 in the frame a click is taken
    // and consumed, then 2 while its own text is on screen.
    Run();
    EXPECT_EQ(results.reply, 0);
    Run();
    EXPECT_EQ(results.first, 2);
    EXPECT_EQ(results.reply, 0);
    leftClick = 1;
    Run();
    EXPECT_EQ(results.reply, 1);
    EXPECT_EQ(shownLineStep, 21);
    EXPECT_EQ(leftClick, 0);

    Run();
    EXPECT_EQ(results.first, 0);
    EXPECT_EQ(results.reply, 2);
    EXPECT_EQ(results.second, 0);
    EXPECT_EQ(Page(), replyText);
    EXPECT_EQ(Texts(subtitleDepth)[0].colours, playerSpeechRamp);
    EXPECT_EQ(fullWidthSubtitle, 0);  // a reply keeps its own width

    parkedRightButton = 1;  // a parked click counts too
    // The second partner line starts in the frame the reply is clicked away: position 121, topic
    // 22, shownLineStep back to -1 and the parked click consumed.
    Run();
    EXPECT_EQ(results.reply, 2);
    EXPECT_EQ(results.second, 1);
    EXPECT_EQ(dialoguePosition, 122 - 1);
    EXPECT_EQ(topic, 22);
    EXPECT_EQ(shownLineStep, -1);
    EXPECT_EQ(parkedRightButton, 0);
}

TEST_F(StepProtocol, AnEmptyReplyMovesOnAtTheFirstClick) {
    withReply = true;
    // With empty text the reply has nothing to show, so the click that takes it also starts the
    // next line in the same frame.
    replyText = "";
    Run();
    Run();
    leftClick = 1;
    Run();
    EXPECT_EQ(results.reply, 1);
    EXPECT_EQ(results.second, 1);
    EXPECT_EQ(dialoguePosition, 121);
    EXPECT_EQ(Page(), partnerText);  // drawn before the click was taken; the reply never
}

TEST_F(StepProtocol, NoReplyWhileAWaitEndsTheConversation) {
    withReply = true;
    Run();
    // With a wait in force the reply is not taken, the choices are cleared and the click is left
    // unconsumed.
    dialogWaiting = 1;
    dialogChoiceCount = 3;
    leftClick = 1;
    Run();
    EXPECT_EQ(results.reply, 0);
    EXPECT_EQ(dialogChoiceCount, 0);
    EXPECT_EQ(leftClick, 1);
}

TEST_F(StepProtocol, GotoTopicStepActsOnceInAFrameThePartnersTextWasShown) {
    withGoto = true;
    Run();
    EXPECT_EQ(results.gotoStep, 0);  // started, not yet shown
    // Choices set between frames show that GotoTopicStep clears them in the frame it acts.
    dialogChoiceCount = 2;
    Run();
    EXPECT_EQ(results.gotoStep, 1);
    EXPECT_EQ(topic, 1);
    EXPECT_EQ(dialogChoiceCount, 0);
    EXPECT_EQ(Page(), partnerText);
    Run();
    EXPECT_EQ(results.gotoStep, 0);

    // A silent line still records its speaker, so the topic can end after it.
    partnerText = "";
    topic = 0;
    dialoguePosition = 20;
    // Two runs: the empty line starts, then reports 2 with nothing drawn, and the goto still acts
    // because the speaker was recorded.
    Run();
    Run();
    EXPECT_EQ(results.first, 2);
    EXPECT_EQ(displayListCount, 0);
    EXPECT_EQ(lineSpeaker, 21);
    EXPECT_EQ(results.gotoStep, 1);
}

TEST_F(StepProtocol, AClickOnAPagedLineTurnsThePageAndDoesNotAnswer) {
    // 200 characters need more than one subtitle page; the first click moves subtitlePageStart to
    // 100 instead of answering.
    const std::string longText(200, 'A');
    partnerText = longText.c_str();
    withReply = true;
    Run();
    Run();
    EXPECT_EQ(dialogStepCounter, subtitlePagesPending + 1);  // one line after the paged one
    AdvanceClock(1);
    leftClick = 1;
    Run();
    EXPECT_EQ(results.reply, 0);
    EXPECT_EQ(shownLineStep, -1);
    EXPECT_EQ(subtitlePageStart, 100);
    AdvanceClock(1);
    leftClick = 1;  // the last page: now the click answers
    Run();
    EXPECT_EQ(results.reply, 1);
}

TEST_F(StepProtocol, JumpsCyclesAndTopicsThatAreActive) {
    topicStepPtr = &topic;
    dialoguePosition = 55;
    dialogStepCounter = 54;
    // The jump acts only when dialogStepCounter equals dialoguePosition: 54 against 55 changes
    // nothing, 55 against 55 jumps to 300, sets the topic word to -1 and clears the choices.
    JumpDialogPosition(300);
    EXPECT_EQ(dialoguePosition, 55);  // the line just called has not been clicked on
    dialogStepCounter = 55;
    dialogChoiceCount = 4;
    JumpDialogPosition(300);
    EXPECT_EQ(dialoguePosition, 300);
    EXPECT_EQ(topic, -1);
    EXPECT_EQ(dialogChoiceCount, 0);

    // NextCycledLine goes 60, 61, 62 and wraps to 60, setting nextDialogueTime to 1 each time; a
    // new range keeps lineCycleNext when it lies inside, otherwise restarts at the range's start.
    SetLineCycle(60, 62);
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < 4; i++) {
        NextCycledLine();
        positions.push_back(dialoguePosition);
        EXPECT_EQ(nextDialogueTime, 1);
    }
    EXPECT_EQ(positions, (std::vector<int32_t>{60, 61, 62, 60}));
    SetLineCycle(61, 70);  // the next one lies in the new range: kept
    EXPECT_EQ(lineCycleNext, 61);
    SetLineCycle(80, 81);
    EXPECT_EQ(lineCycleNext, 80);

    // Of the values tried, 2, 3 and 49 are active and 0, 1, 50, 101 and -17 are not.
    for (int32_t v : {1, 50, 0, -17, 101}) EXPECT_EQ(IsTopicActive(v), 0) << v;
    for (int32_t v : {2, 3, 49}) EXPECT_EQ(IsTopicActive(v), 1) << v;
}

// ---- Waits through the pass.

const char* waitText = "Twenty-seven characters ok.";  // 27

// Step 40 with a 27-character line, so the reading time can be checked against the scheduled wait.
void WaitSequence() {
    dialogStepCounter = 40;
    lineSpeaker = -1;
    topicStepPtr = &topic;
    DialogLinePartner(waitText);
}

TEST_F(Conversation, AReadingTimeWaitBecomesADeadlineOnceATextIsShown) {
    Started();
    blockBody = WaitSequence;
    // A wait of 5 is kept as it stands while the line starts and shows; the frame after, it
    // becomes a deadline 196608 units ahead, three seconds at 65536 units per second, for the 27
    // characters.
    ScheduleDialogStep(40, 5);
    EXPECT_EQ(dialogWaiting, 0);
    Frame();  // the line starts
    EXPECT_EQ(nextDialogueTime, 5);
    Frame();  // and is shown
    EXPECT_EQ(nextDialogueTime, 5);
    EXPECT_EQ(shownTextLength, 27);
    Frame();
    EXPECT_EQ(nextDialogueTime, gameClock + 196608);
    AdvanceClock(3000);  // 196608 units: the deadline is not yet past
    // At exactly the deadline the wait holds and the position stays 140, the step plus 100.
    Frame();
    EXPECT_EQ(dialoguePosition, 140);
    EXPECT_EQ(nextDialogueTime, gameClock);
    nextDialogueTime = gameClock - 1;  // one unit past
    Frame();
    EXPECT_EQ(dialoguePosition, 0);
    EXPECT_EQ(nextDialogueTime, 0);
    EXPECT_EQ(conversation, testId);  // a plain wait does not end the conversation

    // A value of 65536 becomes a deadline at once, without waiting for any text.
    ScheduleDialogStep(40, 65536);
    EXPECT_EQ(nextDialogueTime, gameClock + 65536);
}

TEST_F(Conversation, WaitingForSpokenTextEndsTheConversationAfterItsReadingTimeOrAClick) {
    const std::string text45(45, 'A');
    for (int32_t byClick = 0; byClick < 2; byClick++) {
        SCOPED_TRACE(byClick);
        Started();
        // 45 characters give a reading time of 327680 units, five seconds; one millisecond past
        // it, or a right click, ends the conversation and clears scriptedWalk, its mark and the
        // wait.
        ShowSpeechSubtitles(10320, 20400, text45.c_str(), 200, steelTextRamp);
        WaitForSpokenText();
        EXPECT_EQ(dialogWaiting, 1);
        EXPECT_EQ(nextDialogueTime, gameClock + 327680);
        Frame();
        EXPECT_EQ(conversation, testId);
        if (byClick != 0) {
            rightClick = 1;
        } else {
            AdvanceClock(5000);
            Frame();
            EXPECT_EQ(conversation, testId);  // exactly at the deadline
            AdvanceClock(1);
        }
        Frame();
        EXPECT_EQ(conversation, 0);
        EXPECT_EQ(scriptedWalk, 0);
        EXPECT_EQ(conversationSetScriptedWalk, 0);
        EXPECT_EQ(dialogWaiting, 0);
        EXPECT_EQ(rightClick, 0);
    }
    // A wait of a fixed time ends it too.
    Started();
    // WaitDialogTime takes its span directly: 65536 units is one second.
    WaitDialogTime(65536);
    EXPECT_EQ(dialogWaiting, 1);
    EXPECT_EQ(nextDialogueTime, gameClock + 65536);
}

TEST_F(Conversation, AParkedClickEndsADeadlineWaitAndStaysSet) {
    Started();
    dialoguePosition = 140;
    ScheduleDialogStep(140, 65536);
    // A parked left click ends the deadline wait early and, unlike a plain click, is left set.
    parkedLeftClick = 1;
    Frame();
    EXPECT_EQ(nextDialogueTime, 0);
    EXPECT_EQ(dialoguePosition, 0);
    EXPECT_EQ(parkedLeftClick, 1);
}

// ---- The pass around the block.

const char* question = "Who are you";

// Offers one choice for step 20 only while no position is set, then the partner line at step 20,
// so choosing the question sets position 20 and leads into that line.
void MenuBlock() {
    topicStepPtr = &topic;
    if (dialoguePosition == 0) AddDialogChoice(20, question);
    dialogStepCounter = 20;
    lineSpeaker = -1;
    DialogLinePartner("A friend");
}

TEST_F(Conversation, ClicksOfTheFirstSecondAreSwallowedUnlessOnAChoice) {
    blockBody = MenuBlock;
    StartConversation(testId);
    // The guard lies one second (65536 units) ahead; until then clicks are swallowed unless they
    // land on a choice.
    EXPECT_EQ(conversationClickGuard, gameClock + 65536);
    Frame();  // the first pass offers the menu: the conversation goes on
    EXPECT_EQ(conversation, testId);
    EXPECT_EQ(conversationFirstRun, 0);
    EXPECT_EQ(dialogChoiceCount, 1);
    EXPECT_EQ(Texts(dialogChoiceDepth).size(), 1u);
    leftClick = rightClick = 1;
    Frame();
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(rightClick, 0);

    leftClick = 1;
    // Hotspot 1020 with the question's text chosen picks the choice: the id is negated while the
    // question shows, the position becomes 20 and the guard is cleared.
    cursorHotspot = 1020;
    chosenChoiceText = question;
    Frame();
    EXPECT_EQ(conversation, -testId);
    EXPECT_EQ(dialoguePosition, 20);
    EXPECT_EQ(conversationClickGuard, 0);
    EXPECT_EQ(leftClick, 0);

    // Past the second the guard goes.
    StartConversation(testId);
    // 1001 ms is just past the second, so the guard goes and the click is left for others.
    AdvanceClock(1001);
    leftClick = 1;
    cursorHotspot = 0;
    Frame();
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(conversationClickGuard, 0);
}

TEST_F(Conversation, AChosenQuestionShowsOverThePlayerUntilAClickThenItsTopicStarts) {
    blockBody = MenuBlock;
    Started();
    Frame();
    cursorHotspot = 1020;
    leftClick = 1;
    chosenChoiceText = question;
    // Three frames with 2000 ms between them still show the question in the player's colours and
    // no choices: it stays until a click.
    for (int32_t frame = 0; frame < 3; frame++) {
        Frame();
        EXPECT_EQ(conversation, -testId);
        EXPECT_EQ(Page(), question);
        EXPECT_EQ(Texts(subtitleDepth)[0].colours, playerSpeechRamp);
        EXPECT_EQ(Texts(dialogChoiceDepth).size(), 0u);
        AdvanceClock(2000);  // no time limit
        cursorHotspot = 0;
    }
    // The right click ends the question: the id turns positive and the line at step 20 starts in
    // the same frame, giving position 120 and topic 21.
    rightClick = 1;
    Frame();
    EXPECT_EQ(conversation, testId);
    EXPECT_EQ(questionEndTime, 0);
    EXPECT_EQ(dialoguePosition, 120);  // the first line started in the same frame
    EXPECT_EQ(topic, 21);
    EXPECT_EQ(rightClick, 0);
    EXPECT_EQ(displayListCount, 0);
}

// A shown question's id is the tree's negated; the most negative id (a damaged save) has no
// tree to return to, so the conversation ends.
TEST_F(Conversation, AShownQuestionOfTheMostNegativeIdEndsTheConversation) {
    blockBody = MenuBlock;
    conversation = INT32_MIN;
    questionEndTime = 0;
    Frame();
    EXPECT_EQ(conversation, 0);
}

TEST_F(Conversation, ShowObjectOpensThePanelWithoutAQuestion) {
    blockBody = MenuBlock;
    Started();
    heldItem = ItemId(5);
    // Hotspot 1000 + 7010 is the show-object choice: it opens the inventory panel and keeps the
    // held item, with no question shown and the menu still offered.
    cursorHotspot = 1000 + 7010;
    leftClick = 1;
    Frame();
    EXPECT_EQ(dialoguePosition, 0);
    EXPECT_EQ(inventoryPanelState, 1);
    EXPECT_EQ(conversation, testId);
    EXPECT_EQ(questionEndTime, 0);
    EXPECT_EQ(heldItem, ItemId(5));                  // kept for showing
    EXPECT_EQ(Texts(dialogChoiceDepth).size(), 1u);  // the block ran and offered its menu

    // Any other choice sends the held item back; a show-item position keeps it.
    cursorHotspot = 1020;
    leftClick = 1;
    Frame();
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, ItemId(5));
    EXPECT_EQ(itemReturning, 1);
}

TEST_F(Conversation, AnIdWithoutABlockEndsAtTheEndOfItsFirstPass) {
    // testId + 1 has no registered block: the start still sets scriptedWalk and its mark, and the
    // first pass ends the conversation and clears both.
    StartConversation(testId + 1);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    Frame();
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(conversationSetScriptedWalk, 0);

    // After its first pass such an id stays until a script clears it.
    conversation = testId + 1;
    Frame();
    EXPECT_EQ(conversation, testId + 1);

    // A script that ran its own walk keeps scriptedWalk.
    StartConversation(testId + 1);
    conversationSetScriptedWalk = 0;
    Frame();
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 1);
}

TEST_F(Conversation, SpeakerCodesStartASpeakerOnce) {
    struct Case {
        int32_t code, started, last;
    } cases[] = {{2, 3, 3}, {2, 0, 3}, {0, 1, 1}, {-1, 0, 0}, {0, 1, 1}, {101, 102, 102}};
    for (const Case& c : cases) {
        subtitleSpeaker = c.code;
        RunConversations();  // also without a conversation
        EXPECT_EQ(speakerStarted, c.started) << c.code;
        EXPECT_EQ(lastSpeakerStarted, c.last) << c.code;
        EXPECT_EQ(subtitleSpeaker, -1);
    }
}

TEST_F(Conversation, TheFirstPassClearsItsMarkAndTheMenuWordFollowsTheBlock) {
    blockBody = MenuBlock;
    StartConversation(testId);
    // After the first pass the menu word is up because the block offered a choice, inputActivity
    // is set and the first-run mark is cleared.
    showItemBlocked = 1;
    inputActivity = 0;
    Frame();
    EXPECT_EQ(conversationMenuUp, 1);
    EXPECT_EQ(inputActivity, 1);
    EXPECT_EQ(conversationFirstRun, 0);
}

TEST_F(Conversation, StartResetsTheWordsAndSendsTheHeldItemBack) {
    // Every word is set first so the start is seen to clear each one, drop the kept subtitle and
    // send the held item to movingItem.
    conversation = 77;
    dialoguePosition = 150;
    questionEndTime = nextDialogueTime = dialogWaiting = 9;
    conversationMenuUp = showItemBlocked = savedTopicStep = showItemTimer = 3;
    itemHandChanged = showItemState = 1;
    currentLine = 0x1234;
    leftClick = rightClick = 1;
    shownLineStep = 44;
    heldItem = cursorShape = ItemId(7);
    walkAction = 0x105;
    ShowSpeechSubtitles(0, 0, "Kept", 200, steelTextRamp);
    StartConversation(testId);
    EXPECT_EQ(conversation, testId);
    for (int32_t word : {dialoguePosition, questionEndTime, nextDialogueTime, dialogWaiting,
                         conversationMenuUp, showItemBlocked, savedTopicStep, showItemTimer,
                         showItemState, currentLine, leftClick, rightClick, shownLineStep})
        EXPECT_EQ(word, 0);
    EXPECT_EQ(conversationFirstRun, 1);
    EXPECT_EQ(subtitleTextKept, false);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, ItemId(7));
    EXPECT_EQ(itemHandChanged, 1);  // set again by the return
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
}

TEST_F(Conversation, StartingConversationZeroEndsTheRunningOneAndLetsThePlayerWalk) {
    blockBody = MenuBlock;
    Started();
    dialoguePosition = 120;
    dialogWaiting = 1;
    heldItem = ItemId(7);
    // Conversation 0 ends the running one without returning the held item, clears the wait,
    // position, first-run mark and guard, and clears scriptedWalk only because the conversation
    // had set it.
    StartConversation(0);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(conversationSetScriptedWalk, 0);
    EXPECT_EQ(dialogWaiting, 0);
    EXPECT_EQ(dialoguePosition, 0);
    EXPECT_EQ(conversationFirstRun, 0);
    EXPECT_EQ(conversationClickGuard, 0);
    EXPECT_EQ(heldItem, ItemId(7));  // no item returned
    Frame();
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);

    // With nothing running it leaves a script's own walk alone.
    scriptedWalk = 1;
    StartConversation(0);
    EXPECT_EQ(scriptedWalk, 1);
}

// ---- Walking up to a colony character.

constexpr int32_t jake = 5;
// Nine words per character, indexed from 1; the enum names the words 2 to 8 that the talk walk
// reads or writes.
int32_t characterWords[colonyCharacterCount + 1][9];
std::vector<int32_t> askedCharacters;

// Pointers into the character's row, in the order the struct lists them.
ColonyCharacterWords FakeCharacter(int32_t character) {
    int32_t* w = characterWords[character];
    return {w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8};
}
enum { wordScene = 2, wordState, wordPreviousState, wordClock, wordTurn, wordPose, wordFacing };

class TalkWalk : public Conversation {
protected:
    void SetUp() override {
        Conversation::SetUp();
        for (auto& words : characterWords)
            for (int32_t& w : words) w = 0;
        askedCharacters.clear();
        // Only JAKE has a conversation id; the list records the order in which characters are
        // asked.
        runtimeHooks.characterConversationId = [](int32_t character) {
            askedCharacters.push_back(character);
            return character == jake ? testId : 0;
        };
        runtimeHooks.colonyCharacter = FakeCharacter;
        // Only JAKE in scene 322 has a talk spot, (483, 357), and a pose, 0x341.
        runtimeHooks.getCharacterTalkSpot = [](int32_t character, int32_t scene, int32_t* x,
                                               int32_t* y) {
            if (character != jake || scene != 322) return 0;
            *x = 483;
            *y = 357;
            return 1;
        };
        runtimeHooks.getCharacterPose = [](int32_t character, int32_t scene) {
            return character == jake && scene == 322 ? 0x341 : 0;
        };
        floor = std::make_unique<InstalledWalkMap>(FloorMap({{0, 250, 640, 480}}));
        SetFirstWalkArea();
        // The player stands at (100, 400) on a floor covering rows 250 to 479, away from the talk
        // spot, so a walk is needed.
        PlaceStanding(playerActor, 100, 400);
        nextScene = 322;
        characterWords[jake][wordScene] = 322;
        characterWords[jake][wordState] = 1;
        characterWords[jake][wordPose] = 2;
    }
    void TearDown() override {
        floor.reset();
        Conversation::TearDown();
    }
    std::unique_ptr<InstalledWalkMap> floor;
};

TEST_F(TalkWalk, ThePlayerWalksToTheTalkSpotAndTheCharacterTurnsToTalk) {
    // The player is queued and sent walking (state 12) to the spot facing 1, while JAKE goes from
    // state 1 to 5 with the old state saved and his clock set 6554 units ahead, a tenth of 65536
    // rounded.
    StartConversation(testId);
    EXPECT_EQ(talkSpotX, 483);
    EXPECT_EQ(talkSpotY, 357);
    EXPECT_EQ(talkFacing, 1);
    EXPECT_EQ(playerActor.queuedX, 483);
    EXPECT_EQ(playerActor.queuedY, 357);
    EXPECT_EQ(playerActor.queuedFacing, 1);
    EXPECT_EQ(playerActor.state, 12);  // the walk starts
    EXPECT_EQ(playerActor.destX, 483);
    EXPECT_EQ(playerActor.destFacing, 1);
    const int32_t* jakeWords = characterWords[jake];
    EXPECT_EQ(jakeWords[wordTurn], 3);    // the pose's middle digit less one
    EXPECT_EQ(jakeWords[wordFacing], 3);  // pose direction 2
    EXPECT_EQ(jakeWords[wordPreviousState], 1);
    EXPECT_EQ(jakeWords[wordState], 5);
    EXPECT_EQ(jakeWords[wordClock], gameClock + 6554);
    EXPECT_EQ(askedCharacters, (std::vector<int32_t>{5}));
}

TEST_F(TalkWalk, NoWalkForABusyOrAbsentCharacterOrAnAbsentPlayerOrAnotherConversation) {
    // Each case breaks one condition; the conversation still starts and sets scriptedWalk, but no
    // talk spot is taken and JAKE's state stays as set.
    struct Case {
        const char* name;
        int32_t state, scene, playerState, id;
    } cases[] = {
        {"walking character", 2, 322, 1, testId},
        {"in another scene", 1, 323, 1, testId},
        {"player absent", 1, 322, 0, testId},
        {"another conversation", 1, 322, 1, testId + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceStanding(playerActor, 100, 400);
        playerActor.state = c.playerState;
        characterWords[jake][wordScene] = c.scene;
        characterWords[jake][wordState] = c.state;
        talkSpotX = 0;
        askedCharacters.clear();
        StartConversation(c.id);
        EXPECT_EQ(conversation, c.id);
        EXPECT_EQ(scriptedWalk, 1);
        EXPECT_EQ(talkSpotX, 0);
        EXPECT_EQ(playerActor.destX, 0);
        EXPECT_EQ(characterWords[jake][wordState], c.state);
    }
    // The characters were asked in their order: JAKE ... GAMBLER.
    EXPECT_EQ(askedCharacters, (std::vector<int32_t>{5, 6, 7, 8, 9, 4, 2, 10, 3, 1, 11, 13, 12}));

    // Without a talk spot or a pose in the scene the player stays too.
    characterWords[jake][wordScene] = 324;
    nextScene = 324;
    StartConversation(testId);
    EXPECT_EQ(talkSpotX, 0);
    EXPECT_EQ(characterWords[jake][wordState], 1);
}

// ---- The held item during a conversation.

TEST_F(Conversation, AnItemHeldOutsideAnAnswerGoesBackAfterFiveSeconds) {
    Started();
    dialoguePosition = 120;
    heldItem = ItemId(4);
    noUseCountdown = 3;  // no default reply while in a conversation
    Frame();
    EXPECT_EQ(noUseCountdown, 0);
    EXPECT_EQ(showItemTimer, gameClock + 327680);
    EXPECT_EQ(heldItem, ItemId(4));
    // At exactly five seconds the item is still held; it goes back only once the timer is one unit
    // past.
    AdvanceClock(5000);
    Frame();
    EXPECT_EQ(heldItem, ItemId(4));
    showItemTimer = gameClock - 1;
    Frame();
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, ItemId(4));
    EXPECT_EQ(showItemTimer, 0);
    Frame();  // flying back it is still in hand for the pass: a new five seconds
    EXPECT_EQ(showItemTimer, gameClock + 327680);
    // With nothing in hand or flying, the timer and itemHandChanged are cleared.
    movingItem = 0;
    Frame();
    EXPECT_EQ(showItemTimer, 0);
    EXPECT_EQ(itemHandChanged, 0);
}

TEST_F(Conversation, AnAnswerToAShownItemEndsWhenTheItemGoesBack) {
    Started();
    // Position 15111 is an answer to a shown item; the click returns the item, but the answer ends
    // only in the frame after movingItem has cleared.
    dialoguePosition = 15111;
    heldItem = ItemId(4);
    leftClick = 1;  // showItemState 0: the answer has ended, a click returns the item
    Frame();
    EXPECT_EQ(movingItem, ItemId(4));
    EXPECT_EQ(dialoguePosition, 15111);
    movingItem = 0;
    Frame();
    EXPECT_EQ(dialoguePosition, 0);

    // An item the story put in hand ends an answer after five seconds.
    dialoguePosition = 15111;
    // showItemState 2 with itemHandChanged stands for an item the story put in hand: the
    // five-second timer, not a click, ends the answer.
    showItemState = 2;
    heldItem = ItemId(4);
    itemHandChanged = 1;
    Frame();
    showItemTimer = gameClock - 1;
    Frame();
    EXPECT_EQ(dialoguePosition, 0);
}

// ---- Named conditions.

TEST(DialogConditions, ExactNamesOfTheTableWithTheirRegisteredWords) {
    ResetDialogConditions();
    // Only names the table knows register, matched exactly and case-sensitively; DLG117_ELSE is
    // refused with 0, and a name not registered, or null, looks up as -1.
    int32_t aliensTalkCount = 2;
    int32_t alwaysPlayed = 2;
    EXPECT_EQ(RegisterDialogCondition("DLG117_UVOD", &aliensTalkCount), 1);
    EXPECT_EQ(RegisterDialogCondition("ALWAYSPLAYED", &alwaysPlayed), 1);
    EXPECT_EQ(RegisterDialogCondition("DLG117_ELSE", &alwaysPlayed), 0);
    EXPECT_EQ(IsDialogConditionSet("DLG117_UVOD"), 1);
    EXPECT_EQ(IsDialogConditionSet("dlg117_uvod"), -1);
    EXPECT_EQ(IsDialogConditionSet("DLG117_UVOD "), -1);
    EXPECT_EQ(IsDialogConditionSet("DLG117_NEXUS"), -1);  // in the table, not registered
    EXPECT_EQ(IsDialogConditionSet("DLG117_ELSE"), -1);
    EXPECT_EQ(IsDialogConditionSet(nullptr), -1);
    // The result follows the registered word at lookup time: 2 gives 1, 50 gives 0.
    aliensTalkCount = 50;
    EXPECT_EQ(IsDialogConditionSet("DLG117_UVOD"), 0);
    EXPECT_EQ(IsDialogConditionSet("ALWAYSPLAYED"), 1);
    // Each of these names is known to the table and registers, all through the same word.
    for (const char* name :
         {"DLG117_NEXUS", "DLG117_QUIL", "DLG117_VESSEL", "DLG117_BIOCONT",
          "BRAZILIAN_WHATSHAPPENING", "BRAZILIAN_ABOUTMARSHALL", "BRAZILIAN_MARSHALLRULES",
          "BRAZILIAN_ABOUTGREYS", "BRAZILIAN_EXPERIMENTS", "BRAZILIAN_EXPERIMENTSMORE",
          "BRAZILIAN_EXPERIMENTSSAW", "BRAZILIAN_HOWMANYOFUS", "BRAZILIAN_ABOUTPEOPLE",
          "BRAZILIAN_ELSEHUMANS", "BRAZILIAN_WHEREAREWE", "BRAZILIAN_GREYSTECH",
          "BRAZILIAN_ABOUTLOCATION", "BRAZILIAN_ABOUTALIENS"})
        EXPECT_EQ(RegisterDialogCondition(name, &alwaysPlayed), 1) << name;
    ResetDialogConditions();
    EXPECT_EQ(IsDialogConditionSet("ALWAYSPLAYED"), -1);
}

TEST(ConversationBlocks, TheFirstMatchingBlockRunsAndTheTableHoldsNineteen) {
    ResetConversationBlocks();
    // Static, so the lambdas without captures can record which block ran.
    static std::vector<int32_t> ran;
    static int32_t idA = 5, idB = 5;
    ran.clear();
    EXPECT_EQ(RegisterConversationBlock(&idA, [] { ran.push_back(1); }), 1);
    EXPECT_EQ(RegisterConversationBlock(&idB, [] { ran.push_back(2); }), 1);
    // The two registrations above plus these fill maxConversationBlocks; one more is refused with
    // 0.
    for (int32_t i = 2; i < maxConversationBlocks; i++)
        EXPECT_EQ(RegisterConversationBlock(&idB, [] {}), 1);
    EXPECT_EQ(RegisterConversationBlock(&idB, [] {}), 0);
    // Both idA and idB hold 5, and only the block registered first runs.
    conversation = 5;
    conversationFirstRun = 0;
    dialoguePosition = 120;
    RunConversations();
    EXPECT_EQ(ran, std::vector<int32_t>{1});
    ResetConversationBlocks();
    // Blocks and story state are reset so the full table and the conversation words do not reach
    // later tests.
    ResetStoryState();
}

}  // namespace
