/*
 * Drives the show-item questions of a conversation. AskAboutItem points dialogStepCounter at the
 * item's answer block. When the item is in hand it first asks a random question, which negates
 * conversation and sets state 1. Once conversation is positive again it starts the answer, which
 * sets state 2. AskAboutHeldItem works from the items recorded in shownItemList during this block.
 */
#include "runtime/show_item.h"

#include <cstring>

#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory_words.h"
#include "runtime/random.h"
#include "runtime/scene_runner_words.h"

int32_t shownItemList[maxShownItems];
int32_t shownItemCount;
char questionText[64];

namespace {

constexpr int32_t questionTime = 131072;
constexpr int32_t askedTopicStep = -17;

const char* const itemQuestions[4] = {
    "Can you tell me something about this?",
    "What do you make of this?",
    "What do you know about this?",
    "What do you think about that?",
};

void AskTheQuestion() {
    // The question runs with its own deadline. The topic step is saved and replaced with
    // askedTopicStep, so the partner's topic resumes afterwards. chosenChoiceText points at the
    // buffer, so the copy after it still shows.
    questionEndTime = DialogDeadline(questionTime);
    nextDialogueTime = 0;
    conversation = -conversation;
    int32_t& topic = TopicStepWord();
    savedTopicStep = topic;
    chosenChoiceText = questionText;
    std::strcpy(questionText, itemQuestions[Random(4)]);
    inventoryPanelState = inventoryFrozen = 0;
    topic = askedTopicStep;
    showItemState = 1;
    dialoguePosition = 0;
}

}  // namespace

int32_t ItemDialogStep(int32_t item) {
    // k is the low half of the id minus 10000, and each item gets a 10-wide slot. Item 10001 gives
    // 15010, 10105 gives (5 + 200) × 10 + 15000 = 17050, and the general item 10199 gives 18890.
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(item) & 0xFFFF) - 10000;
    return ((k % 10) + 20 * (k / 10)) * 10 + 15000;
}

void AskAboutItem(int32_t item) {
    const int32_t step = ItemDialogStep(item);
    dialogStepCounter = step;
    if (heldItem == 0 || item != heldItem) return;
    // The list stops growing at maxShownItems, and further items are not recorded.
    if (shownItemCount < maxShownItems) shownItemList[shownItemCount++] = item;
    if (itemHandChanged != 0) return;
    if (showItemState == 1 && conversation > 0) {
        dialoguePosition = step;
        showItemState = 2;
        return;
    }
    // No new question while one is pending, while showing is blocked, while this item's answer is
    // running (step + 100 to step + 109), outside a positive conversation, or while the dialogue
    // waits.
    if (showItemState != 0 || showItemBlocked != 0 ||
        (dialoguePosition >= step + 100 && dialoguePosition <= step + 109) || conversation <= 0 ||
        dialogWaiting != 0)
        return;
    AskTheQuestion();
}

void AskAboutHeldItem() {
    const int32_t n = shownItemCount;
    shownItemCount = 0;
    int32_t item = heldItem;
    // A held item already recorded, or an empty hand, is replaced by the general answer item. The
    // count is cleared before and after, so the next run of a block starts with an empty list.
    for (int32_t i = 0; i < n && item != generalAnswerItem; i++)
        if (shownItemList[i] == item) item = generalAnswerItem;
    if (item == 0) item = generalAnswerItem;
    AskAboutItem(item);
    shownItemCount = 0;
}
