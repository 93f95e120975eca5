// Show-item questions: the steps of items, the question and the answers.
#include "runtime/show_item.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/runtime/conversation_test_env.h"

namespace {

// The conversation's id; testIdWord holds the same value so its address can be registered with the
// block, and showTopic is the block's topic step.
constexpr int32_t testId = (2 << 22) | (45 << 16) | 901;
int32_t testIdWord = testId;
int32_t showTopic;

const int32_t itemA = ItemId(101);  // step 17010
const int32_t itemB = ItemId(5);    // step 15050
const int32_t itemC = ItemId(172);  // step 18420, no answer of its own

struct Answers {
    int32_t a, b, general, endB, endGeneral;
};
// Filled by ShowBlock on each run: each field is the latest return of the line or end routine it
// follows, and stays 0 when that branch isn't reached in the run.
Answers answers;

// Runs as the conversation block. The show choice is offered only at position 0 while showTopic is
// 1, and the step counter restarts at 7010 so every run numbers its steps alike. Item A's and item
// B's answers come before the general one, so an item with no answer of its own falls through to
// the general answer.
void ShowBlock() {
    topicStepPtr = &showTopic;
    lineSpeaker = -1;
    if (dialoguePosition == 0 && showTopic == 1) AddDialogChoice(7010, "Show object...");
    dialogStepCounter = 7010;
    answers = {};
    AskAboutItem(itemA);
    answers.a = DialogLinePartner("A lens from the lab");
    GotoTopicStepEndShow();
    AskAboutItem(itemB);
    answers.b = DialogLinePartner("That one is mine");
    answers.endB = GotoTopicStepEndShow();
    AskAboutHeldItem();
    answers.general = DialogLinePartner("Never seen it");
    answers.endGeneral = GotoTopicStepEndShow();
}

class ShowItem : public ConversationTest {
protected:
    // showTopic starts at 1 so the show choice exists; both inventory words start at 1 so a test
    // can see the question clear them.
    void SetUp() override {
        ConversationTest::SetUp();
        ASSERT_EQ(RegisterConversationBlock(&testIdWord, ShowBlock), 1);
        StartConversation(testId);
        conversationFirstRun = conversationClickGuard = 0;
        showTopic = 1;
        inventoryPanelState = inventoryFrozen = 1;
    }
    static void Frame() {
        NewFrame();
        RunConversations();
    }
    // Holding the item: the question, then the click that ends it.
    static void AskWith(int32_t item) {
        heldItem = item;
        Frame();
        // The question must be up before the click frame, so a held item that never asks stops the
        // test here.
        ASSERT_EQ(showItemState, 1);
        Frame();
        leftClick = 1;
        Frame();
    }
};

// Each item maps to a fixed dialogue step; ItemId(101) is expected to give the same step as 10101.
TEST(ItemDialogSteps, ByTheItemsIndex) {
    struct Case {
        int32_t item, step;
    } cases[] = {{10001, 15010}, {10009, 15090},       {10101, 17010}, {10172, 18420},
                 {10199, 18890}, {ItemId(101), 17010}, {10010, 15200}};
    for (const Case& c : cases) EXPECT_EQ(ItemDialogStep(c.item), c.step) << c.item;
}

TEST_F(ShowItem, AKnownItemAsksOnceThenItsAnswerStartsAfterTheClick) {
    heldItem = itemB;
    Frame();
    // While the question shows, the topic is parked at -17 with the old step 1 kept in
    // savedTopicStep, and the conversation id is negated so the block doesn't run.
    EXPECT_EQ(showTopic, -17);
    EXPECT_EQ(savedTopicStep, 1);
    EXPECT_EQ(showItemState, 1);
    EXPECT_EQ(conversation, -testId);
    EXPECT_EQ(dialoguePosition, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryFrozen, 0);
    EXPECT_EQ(questionEndTime, GameTimeAdd(gameClock, 131072));  // two seconds
    ASSERT_EQ(chosenChoiceText, questionText);
    const std::string asked = questionText;
    EXPECT_TRUE(asked == "Can you tell me something about this?" ||
                asked == "What do you make of this?" || asked == "What do you know about this?" ||
                asked == "What do you think about that?")
        << asked;

    Frame();  // the question shows over the player; no block runs
    EXPECT_EQ(Page(), asked);
    EXPECT_EQ(showItemState, 1);

    leftClick = 1;
    Frame();
    EXPECT_EQ(conversation, testId);
    EXPECT_EQ(showItemState, 2);
    EXPECT_EQ(answers.b, 1);
    // The answer's position is item B's step 15050 plus 100, and showTopic moves to the step just
    // after it, 15051.
    EXPECT_EQ(dialoguePosition, 15050 + 100);
    EXPECT_EQ(showTopic, 15051);
    EXPECT_EQ(answers.a, 0);
    EXPECT_EQ(answers.general, 0);

    // The second run speaks the answer (return 2); the end routine then returns 1, putting the
    // topic back at 1 and clearing the show state.
    Frame();
    EXPECT_EQ(answers.b, 2);
    EXPECT_EQ(Page(), "That one is mine");
    EXPECT_EQ(answers.endB, 1);
    EXPECT_EQ(showTopic, 1);
    EXPECT_EQ(showItemState, 0);

    // Still holding it while its answer runs: no second question.
    Frame();
    EXPECT_EQ(conversation, testId);
    EXPECT_EQ(showItemState, 0);
    EXPECT_EQ(Page(), "That one is mine");

    // A click sends it back; once back the answer goes and the menu returns.
    leftClick = 1;
    Frame();
    EXPECT_EQ(heldItem, 0);
    // Clearing movingItem lets the item finish going back, after which the position returns to 0.
    movingItem = 0;
    Frame();
    EXPECT_EQ(dialoguePosition, 0);
}

TEST_F(ShowItem, AnItemWithoutAnAnswerGetsTheGeneralOneNumberedFromItsOwnStep) {
    AskWith(itemC);
    EXPECT_EQ(showItemState, 2);
    EXPECT_EQ(answers.general, 1);
    // Item C has no AskAboutItem of its own, so the general answer takes item C's step 18420 plus
    // 100.
    EXPECT_EQ(dialoguePosition, 18420 + 100);
    EXPECT_EQ(answers.b, 0);
    Frame();
    EXPECT_EQ(Page(), "Never seen it");
    EXPECT_EQ(answers.endGeneral, 1);
    EXPECT_EQ(showItemState, 0);
    EXPECT_EQ(shownItemCount, 0);
}

TEST_F(ShowItem, NoQuestionWithoutAnItemOrWhileBlockedOrForAnItemTheStoryPutInHand) {
    struct Case {
        const char* name;
        int32_t held, blocked, handChanged, position, waiting;
    } cases[] = {
        {"nothing held", 0, 0, 0, 0, 0},       {"blocked", itemB, 1, 0, 0, 0},
        {"put in hand", itemB, 0, 1, 0, 0},    {"its answer runs", itemB, 0, 0, 15050 + 104, 0},
        {"waiting to end", itemB, 0, 0, 0, 1},
    };
    // Every case resets the conversation and show state first, so no case's frame can leave a
    // question or topic change for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showTopic = 1;
        conversation = testId;
        showItemState = 0;
        heldItem = c.held;
        showItemBlocked = c.blocked;
        itemHandChanged = c.handChanged;
        dialoguePosition = c.position;
        dialogWaiting = c.waiting;
        Frame();
        EXPECT_EQ(showItemState, 0);
        EXPECT_EQ(conversation, testId);
        EXPECT_EQ(showTopic, 1);
        // questionEndTime staying 0 shows no question timer was set.
        EXPECT_EQ(questionEndTime, 0);
    }
}

TEST_F(ShowItem, AHundredItemsAreRecordedAndTheListEmptiesInEachRun) {
    heldItem = itemB;
    itemHandChanged = 1;
    // Asking more often than maxShownItems stops the count at maxShownItems.
    for (int32_t i = 0; i < maxShownItems + 5; i++) AskAboutItem(itemB);
    EXPECT_EQ(shownItemCount, maxShownItems);
    AskAboutHeldItem();
    // AskAboutHeldItem empties the list and numbers its step from the general-answer item.
    EXPECT_EQ(shownItemCount, 0);
    EXPECT_EQ(dialogStepCounter, ItemDialogStep(generalAnswerItem));
}

}  // namespace
