/*
 * Holds the shared machinery of the conversation trees. It registers every conversation block and
 * dialog condition, looks up lines and choices by number, and runs sections, alternating topics
 * and the brush-off. ShowItemAnswers plays the answers for a shown item. BeginSection sets
 * dialogStepCounter and resets lineSpeaker before any section's lines, and GotoTopicStep then
 * reports when a section ends.
 */
#include "items/conversation_trees.h"

#include <utility>

#include "engine/window_proc.h"
#include "items/aliens_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/random.h"
#include "runtime/scene_runner_words.h"
#include "runtime/show_item.h"
#include "runtime/speech_subtitles.h"

namespace {

// Returned for an unknown step: empty text and no reply.
constexpr TreeLine missingLine{0, "", nullptr};

// Default hooks: nobody is placed or removed, and random draws go to Random.
void PlaceNobody(int32_t, int32_t, int32_t) {}
void TakeNobodyOff(int32_t) {}
int32_t DrawRandom(uint32_t n) {
    return Random(n);
}

// The brush-off: to *endStep when given, else the word keeps its value.
void RunBrushOffTo(int32_t* topicWord, int32_t (*line)(const char*), const char* text,
                   const int32_t* endStep) {
    // The brush-off's own step counter starts at showObjectChoice, and topicStepPtr is pointed at
    // the caller's word.
    dialogStepCounter = showObjectChoice;
    lineSpeaker = -1;
    topicStepPtr = topicWord;
    if (dialoguePosition == showObjectChoice) inventoryPanelState = 1;
    // On a first run with no choices at the start, the position jumps to 7000 so the brush-off
    // plays at once.
    if (conversationFirstRun == 1 && dialogChoiceCount == 0 && dialoguePosition == 0)
        dialoguePosition = 7000;
    BeginSection(7000);
    line(text);
    // Kept, the word keeps its value, so GotoTopicStep acts in every frame the line shows: the
    // wait is set once, or it would move on each frame and the talk never end.
    if (GotoTopicStep(endStep != nullptr ? *endStep : *topicWord) && dialogWaiting == 0)
        WaitForSpokenText();
}

}  // namespace

// The current hooks. ResetConversationTreeHooks restores these same defaults.
ConversationTreeHooks conversationTreeHooks = {PlaceNobody, DrawRandom, TakeNobodyOff};

void ResetConversationTreeHooks() {
    conversationTreeHooks = {PlaceNobody, DrawRandom, TakeNobodyOff};
}

void RaiseToOffered(int32_t& flag) {
    if (flag < 1) flag = 1;
}

// Clears the blocks and conditions, then registers every conversation function with its id word.
// It also binds condition names to the story words they test.
void RegisterConversationTrees() {
    ResetConversationBlocks();
    ResetDialogConditions();
    RegisterConversationBlock(&aliensConversationId, AliensConversation);
    RegisterConversationBlock(&gowddelnConversationId, GowddelnConversation);
    RegisterConversationBlock(&shipCrewConversationId, ShipCrewConversation);
    RegisterConversationBlock(&shipPartnerConversationId, ShipPartnerConversation);
    RegisterConversationBlock(&shipComputerConversationId, ShipComputerConversation);
    RegisterConversationBlock(&ripperConversationId, RipperConversation);
    RegisterConversationBlock(&marshallConversationId, MarshallConversation);
    RegisterConversationBlock(&sebastianConversationId, SebastianConversation);
    RegisterConversationBlock(&jessicaConversationId, JessicaConversation);
    RegisterConversationBlock(&doctorConversationId, DoctorConversation);
    RegisterConversationBlock(&jakeConversationId, JakeConversation);
    RegisterConversationBlock(&ritaConversationId, RitaConversation);
    RegisterConversationBlock(&professorConversationId, ProfessorConversation);
    RegisterConversationBlock(&hackerConversationId, HackerConversation);
    RegisterConversationBlock(&rosaConversationId, RosaConversation);
    RegisterConversationBlock(&preacherConversationId, PreacherConversation);
    RegisterConversationBlock(&mikeConversationId, MikeConversation);
    RegisterConversationBlock(&slashConversationId, SlashConversation);
    RegisterConversationBlock(&gamblerConversationId, GamblerConversation);
    RegisterDialogCondition("DLG117_UVOD", &aliensTalkCount);
    RegisterDialogCondition("DLG117_NEXUS", &aliensTopicNexus);
    RegisterDialogCondition("DLG117_QUIL", &aliensTopicQuil);
    RegisterDialogCondition("DLG117_VESSEL", &aliensTopicVessel);
    RegisterDialogCondition("DLG117_BIOCONT", &aliensTopicBiocontainer);
    const std::pair<const char*, const int32_t*> brazilian[] = {
        {"BRAZILIAN_WHATSHAPPENING", &sebastianTopicWhatsHappening},
        {"BRAZILIAN_ABOUTMARSHALL", &sebastianTopicAboutMarshall},
        {"BRAZILIAN_MARSHALLRULES", &sebastianTopicMarshallRules},
        {"BRAZILIAN_ABOUTGREYS", &sebastianTopicAboutGreys},
        {"BRAZILIAN_EXPERIMENTS", &sebastianTopicExperiments},
        {"BRAZILIAN_EXPERIMENTSMORE", &sebastianTopicExperimentsMore},
        {"BRAZILIAN_EXPERIMENTSSAW", &sebastianTopicExperimentsSaw},
        {"BRAZILIAN_HOWMANYOFUS", &sebastianTopicHowManyOfUs},
        {"BRAZILIAN_ABOUTPEOPLE", &sebastianTopicAboutPeople},
        {"BRAZILIAN_ELSEHUMANS", &sebastianTopicElseHumans},
        {"BRAZILIAN_WHEREAREWE", &sebastianTopicWhereAreWe},
        {"BRAZILIAN_GREYSTECH", &sebastianTopicGreysTech},
        {"BRAZILIAN_ABOUTLOCATION", &sebastianTopicAboutLocation},
        {"BRAZILIAN_ABOUTALIENS", &sebastianTopicAboutAliens},
    };
    for (const auto& [name, word] : brazilian) RegisterDialogCondition(name, word);
    RegisterDialogCondition("ALWAYSPLAYED", &alwaysPlayed);
}

// A linear search in which the first matching step wins.
const TreeLine& FindTreeLine(std::span<const TreeLine> table, int32_t step) {
    for (const TreeLine& entry : table)
        if (entry.step == step) return entry;
    return missingLine;
}

const char* FindTreeChoice(std::span<const TreeChoice> table, int32_t id) {
    for (const TreeChoice& entry : table)
        if (entry.id == id) return entry.text;
    // An unknown id gives an empty choice text.
    return "";
}

void BeginSection(int32_t base) {
    dialogStepCounter = base;
    lineSpeaker = -1;
}

// Matching texts alternate between the character and the player, starting with the character. When
// the last match was the player's, or nothing matched, a final empty character line is said.
void RunTopic(std::span<const TopicText> table, int32_t topic, int32_t (*line)(const char*)) {
    BeginSection(topic);
    bool characterNext = true;
    for (const TopicText& t : table) {
        if (t.topic != topic) continue;
        if (characterNext)
            line(t.text);
        else
            PlayerDialogLine(t.text);
        characterNext = !characterNext;
    }
    if (characterNext) line("");
}

int32_t ReplyTo(const TreeLine& entry) {
    // Returns 0 when the entry has no reply.
    return entry.reply != nullptr ? PlayerDialogLine(entry.reply) : 0;
}

void RunBrushOff(int32_t* topicWord, int32_t (*line)(const char*), const char* text) {
    RunBrushOffTo(topicWord, line, text, nullptr);
}

void RunBrushOff(int32_t* topicWord, int32_t (*line)(const char*), const char* text,
                 int32_t endStep) {
    RunBrushOffTo(topicWord, line, text, &endStep);
}

// For each item, AskAboutItem is followed by its alternating lines, and then the general answer
// for the held item. It returns the item whose answer ended in this frame, with later entries
// overriding earlier ones, generalAnswerItem for the general answer, or 0.
int32_t ShowItemAnswers(std::span<const ItemTopic> items, std::span<const TopicText> lines,
                        int32_t (*line)(const char*), const char* general) {
    int32_t ended = 0;
    for (const ItemTopic& it : items) {
        AskAboutItem(it.item);
        bool characterNext = true;
        for (const TopicText& t : lines) {
            if (t.topic != it.topic) continue;
            (characterNext ? line : PlayerDialogLine)(t.text);
            characterNext = !characterNext;
        }
        if (GotoTopicStepEndShow()) ended = it.item;
    }
    AskAboutHeldItem();
    line(general);
    if (GotoTopicStepEndShow()) ended = generalAnswerItem;
    return ended;
}

int32_t TalkWalkPlayerTo(int32_t x, int32_t y, int32_t facing) {
    // The click is hidden while walking starts and then restored, so WalkPlayerTo does not treat
    // it as a new one.
    const int32_t click = rawLeftClick;
    rawLeftClick = 0;
    const int32_t started = WalkPlayerTo(x, y, facing);
    rawLeftClick = click;
    return started;
}
