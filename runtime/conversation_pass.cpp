// The conversation pass: the shared steps around the block of the running
// conversation, once a frame.
#include <cstdint>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner_words.h"
#include "runtime/speakers.h"
#include "runtime/speech_subtitles.h"

namespace {

// Choice position 7010 (hotspot 8010) opens the inventory panel instead of asking a question.
constexpr int32_t showObjectChoice = 7010;
// Two seconds and five seconds, at 65536 clock units a second.
constexpr int32_t questionTime = 131072;
constexpr int32_t heldItemTime = 327680;

// The id word is read each frame, so a tree is matched by the value its word holds at that moment.
struct BlockEntry {
    const int32_t* idWord;
    ConversationBlock run;
};
BlockEntry conversationBlocks[maxConversationBlocks];
int32_t conversationBlockCount;

bool InShowItemRange(int32_t position) {
    // Positions 15000-19998 belong to the show-item branch.
    return position >= 15000 && position <= 19998;
}

// A code of 0 or more that differs from the last one reported starts a speaker.
void TrackSpeakers() {
    if (subtitleSpeaker >= 0) {
        // Example: code 2 gives 3; its first frame reports 3, later frames with the same code
        // report 0, and a frame with no subtitle clears both, so the same speaker starts again
        // afterwards.
        const int32_t s = subtitleSpeaker + 1;
        if (s == lastSpeakerStarted)
            speakerStarted = 0;
        else
            speakerStarted = lastSpeakerStarted = s;
    } else {
        lastSpeakerStarted = speakerStarted = 0;
    }
    // Reset each frame, so a speaker counts only in frames whose subtitle set the code anew.
    subtitleSpeaker = -1;
}

void HeldItemRules() {
    if (heldItem != 0 || movingItem != 0) {
        // A left click at a show-item position before the show has begun takes the item back.
        if (leftClick != 0 && InShowItemRange(dialoguePosition) && showItemState == 0) {
            showItemTimer = 0;
            ReturnHeldItem();
        }
        noUseCountdown = 0;
        // Holding an item starts a five-second timer; when it runs out the item goes back, unless
        // a show-item position remains without a hand change.
        if (showItemTimer == 0) showItemTimer = DialogDeadline(heldItemTime);
        if (GameTimeDiff(gameClock, showItemTimer) > 0) {
            if (InShowItemRange(dialoguePosition) && itemHandChanged == 1) dialoguePosition = 0;
            if (!InShowItemRange(dialoguePosition)) {
                showItemTimer = 0;
                ReturnHeldItem();
            }
        }
        return;
    }
    itemHandChanged = showItemTimer = 0;
    // Without an item nothing can be shown, so a show-item position whose show has not started is
    // dropped.
    if (InShowItemRange(dialoguePosition) && showItemState == 0) dialoguePosition = 0;
}

void ChoiceClick() {
    if (cursorHotspot < 1001 || cursorHotspot > 19998 || leftClick == 0 || conversation <= 0)
        return;
    leftClick = 0;
    // Hotspots 1001-19998 are choice ids plus 1000, so hotspot 1305 sets position 305.
    dialoguePosition = cursorHotspot - 1000;
    conversationClickGuard = 0;
    if (dialoguePosition == showObjectChoice) {
        dialoguePosition = 0;
        inventoryPanelState = 1;
        return;
    }
    nextDialogueTime = 0;
    questionEndTime = DialogDeadline(questionTime);
    // A negative conversation marks the chosen question being spoken; ShownQuestion flips it back.
    conversation = -conversation;
    if (!InShowItemRange(dialoguePosition)) ReturnHeldItem();
}

// Clicks in the guard's time are swallowed; a guard that has passed is dropped.
void ClickGuard() {
    if (conversationClickGuard == 0) return;
    if (GameTimeDiff(gameClock, conversationClickGuard) < 0)
        leftClick = rightClick = 0;
    else
        conversationClickGuard = 0;
}

void Waits() {
    if (conversation <= 0 || nextDialogueTime <= 0) return;
    // A value of 1-9 waits for the next text; once shownTextLength is non-zero, it becomes that
    // text's reading time.
    if (nextDialogueTime < 10) {
        if (shownTextLength > 0) nextDialogueTime = DialogDeadline(SpokenTextTime());
        return;
    }
    if (leftClick == 0 && rightClick == 0 && parkedLeftClick == 0 && parkedRightButton == 0 &&
        GameTimeDiff(gameClock, nextDialogueTime) <= 0)
        return;
    // Any click, or the deadline passing, ends the wait: the position drops to 0, and a
    // dialogWaiting wait also ends the conversation.
    leftClick = rightClick = 0;
    nextDialogueTime = dialoguePosition = 0;
    if (dialogWaiting != 0) EndConversation();
}

void ShownQuestion() {
    if (conversation >= 0) return;
    // A click cuts the question short; the conversation then turns positive in this same frame, so
    // the block runs at the chosen position at once.
    if (leftClick != 0 || rightClick != 0) leftClick = rightClick = questionEndTime = 0;
    if (questionEndTime > 0)
        SpeakAsPlayer(chosenChoiceText);
    else if (conversation == INT32_MIN)
        EndConversation();  // from a damaged save: no tree has an id that cannot be negated
    else
        conversation = -conversation;
}

void RunBlock() {
    for (int32_t i = 0; i < conversationBlockCount; i++) {
        // Only the first row whose word equals the conversation runs.
        if (*conversationBlocks[i].idWord == conversation) {
            conversationBlocks[i].run();
            return;
        }
    }
}

}  // namespace

int32_t RegisterConversationBlock(const int32_t* idWord, ConversationBlock block) {
    if (idWord == nullptr || block == nullptr || conversationBlockCount >= maxConversationBlocks)
        return 0;
    conversationBlocks[conversationBlockCount++] = {idWord, block};
    return 1;
}

void ResetConversationBlocks() {
    conversationBlockCount = 0;
}

int32_t ConversationBlockCount() {
    return conversationBlockCount;
}

const int32_t* ConversationBlockIdWord(int32_t index) {
    if (index < 0 || index >= conversationBlockCount) return nullptr;
    return conversationBlocks[index].idWord;
}

int32_t RunConversations() {
    TrackSpeakers();
    if (conversation == 0) return 0;
    // Choices are rebuilt every frame: the block adds them after this point, and DrawDialogChoices
    // lays them out at the end.
    dialogChoiceCount = 0;
    conversationMenuUp = showItemBlocked;
    inputActivity = 1;
    HeldItemRules();
    ChoiceClick();
    ClickGuard();
    Waits();
    ShownQuestion();
    if (conversation != 0) RunBlock();
    // A conversation whose first frame offered no choice and set no position ends at once.
    if (conversationFirstRun == 1 && dialogChoiceCount == 0 && dialoguePosition == 0)
        EndConversation();
    conversationFirstRun = 0;
    DrawDialogChoices();
    return 0;
}
