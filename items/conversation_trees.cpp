#include "items/conversation_trees.h"

#include "items/aliens_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/scene_runner_words.h"
#include "runtime/speech_subtitles.h"

namespace {

constexpr TreeLine missingLine{0, "", nullptr};

}  // namespace

void RegisterConversationTrees() {
    ResetConversationBlocks();
    ResetDialogConditions();
    RegisterConversationBlock(&aliensConversationId, AliensConversation);
    RegisterConversationBlock(&gowddelnConversationId, GowddelnConversation);
    RegisterConversationBlock(&shipCrewConversationId, ShipCrewConversation);
    RegisterConversationBlock(&shipPartnerConversationId, ShipPartnerConversation);
    RegisterConversationBlock(&shipComputerConversationId, ShipComputerConversation);
    RegisterDialogCondition("DLG117_UVOD", &aliensTalkCount);
    RegisterDialogCondition("DLG117_NEXUS", &aliensTopicNexus);
    RegisterDialogCondition("DLG117_QUIL", &aliensTopicQuil);
    RegisterDialogCondition("DLG117_VESSEL", &aliensTopicVessel);
    RegisterDialogCondition("DLG117_BIOCONT", &aliensTopicBiocontainer);
    RegisterDialogCondition("ALWAYSPLAYED", &alwaysPlayed);
}

const TreeLine& FindTreeLine(std::span<const TreeLine> table, int32_t step) {
    for (const TreeLine& entry : table)
        if (entry.step == step) return entry;
    return missingLine;
}

const char* FindTreeChoice(std::span<const TreeChoice> table, int32_t id) {
    for (const TreeChoice& entry : table)
        if (entry.id == id) return entry.text;
    return "";
}

void BeginSection(int32_t base) {
    dialogStepCounter = base;
    lineSpeaker = -1;
}

int32_t ReplyTo(const TreeLine& entry) {
    return entry.reply != nullptr ? PlayerDialogLine(entry.reply) : 0;
}

void RunBrushOff(int32_t* topicWord, int32_t (*line)(const char*), const char* text) {
    dialogStepCounter = showObjectChoice;
    lineSpeaker = -1;
    topicStepPtr = topicWord;
    if (dialoguePosition == showObjectChoice) inventoryPanelState = 1;
    if (conversationFirstRun == 1 && dialogChoiceCount == 0 && dialoguePosition == 0)
        dialoguePosition = 7000;
    BeginSection(7000);
    line(text);
    // The word keeps its value, so GotoTopicStep acts in every frame the line shows: the
    // wait is set once, or it would move on each frame and the talk never end.
    if (GotoTopicStep(*topicWord) && dialogWaiting == 0) WaitForSpokenText();
}
