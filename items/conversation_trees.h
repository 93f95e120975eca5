// The conversation trees: one block per tree, run by the conversation pass while
// `conversation` holds the tree's id, and the shapes the trees share.
#pragma once
#include <cstdint>
#include <span>

// Empties the pass's block table and the named conditions, then registers every
// built tree in the pass's order and the text lists' named conditions.
void RegisterConversationTrees();

// The blocks (each runs its tree top to bottom, once a frame).
void AliensConversation();
void GowddelnConversation();
void ShipCrewConversation();
void ShipPartnerConversation();
void ShipComputerConversation();
void RipperConversation();
void MarshallConversation();
void SebastianConversation();
void JessicaConversation();
void DoctorConversation();
void JakeConversation();
void RitaConversation();
void ProfessorConversation();
void HackerConversation();
void RosaConversation();
void PreacherConversation();
void MikeConversation();
void SlashConversation();
void GamblerConversation();

// The colony characters as the hooks name them: their handles' numbers (2.46.n).
enum TreeCharacter : int32_t {
    treeRipper = 1,
    treeJake,
    treeRita,
    treeWebber,
    treeHacker,
    treeRosa,
    treeJeffrey,
    treeSebastian,
    treePreacher,
    treeJessica,
    treeMarshall,
    treeMike,
    treeSlash,
    treeGambler,
};

// What the colony trees reach of the colony's machinery. app/ fills it; the defaults place
// nobody and draw with Random.
struct ConversationTreeHooks {
    // Straight into a scene (or slot code), standing, with fresh timers; held: state -1.
    void (*putCharacterInScene)(int32_t character, int32_t sceneCode, int32_t held);
    // A value in 0 .. n-1.
    int32_t (*random)(uint32_t n);
    // Out of the colony: no slot anywhere, no scene, no state, its roaming history cleared.
    void (*takeCharacterOff)(int32_t character);
    // GAMBLER's card game (unset: nothing is dealt, hands total 0, settling gives a push): a
    // card for the hero (0) or the dealer (1), steered; the settlement (2); a hand's hard and
    // soft totals; a card appended to a hand; the two hands.
    int32_t (*dealCard)(int32_t who, int32_t steer) = nullptr;
    void (*getHandValue)(const uint8_t* hand, int32_t* hard, int32_t* soft) = nullptr;
    int32_t (*appendCard)(uint8_t* hand, int32_t card) = nullptr;
    uint8_t* playerHand = nullptr;
    uint8_t* dealerHand = nullptr;
};
extern ConversationTreeHooks conversationTreeHooks;
void ResetConversationTreeHooks();

// The text of a step of a tree: the character's line and the player's reply to it
// (nullptr: the line has no reply; "": a reply that only waits for a click).
struct TreeLine {
    int32_t step;
    const char* line;
    const char* reply;
};
// A menu choice's text.
struct TreeChoice {
    int32_t id;
    const char* text;
};

// A line of a topic: the topics' lines in order, the character's and the player's in turn,
// the character's first (step topic + 1, topic + 2, ... for the character's).
struct TopicText {
    int32_t topic;
    const char* text;
};

// A tree's tables of texts (its lines with their replies, its choices, its topics' lines with
// the show-item answers', and the single texts: remarks, brush-offs, general answers).
struct TreeTexts {
    std::span<const TreeLine> lines;
    std::span<const TreeChoice> choices;
    std::span<const TopicText> topics = {};
    std::span<const TopicText> answers = {};
    std::span<const char* const> singles = {};
};
TreeTexts AliensTexts();
TreeTexts GowddelnTexts();
TreeTexts ShipCrewTexts();
TreeTexts ShipPartnerTexts();
TreeTexts ShipComputerTexts();
TreeTexts RipperTexts();
TreeTexts MarshallTexts();
TreeTexts SebastianTexts();
TreeTexts JessicaTexts();
TreeTexts DoctorTexts();
TreeTexts JakeTexts();
TreeTexts RitaTexts();
TreeTexts ProfessorTexts();
TreeTexts HackerTexts();
TreeTexts RosaTexts();
TreeTexts PreacherTexts();
TreeTexts MikeTexts();
TreeTexts SlashTexts();
TreeTexts GamblerTexts();

// The entry of a step ("" texts and no reply for a step the table lacks).
const TreeLine& FindTreeLine(std::span<const TreeLine> table, int32_t step);
// The text of a choice ("" for one the table lacks).
const char* FindTreeChoice(std::span<const TreeChoice> table, int32_t id);

// flag := 1 when below 1 (a topic unlocked).
void RaiseToOffered(int32_t& flag);

// Runs a topic's section: its lines by `line`, the player's as replies. A topic whose last
// line is the player's gets a silent line of the character's after it, so that it ends only
// once the player's line has been shown.
void RunTopic(std::span<const TopicText> table, int32_t topic, int32_t (*line)(const char*));

// A topic section starts: dialogStepCounter := base, lineSpeaker := -1.
void BeginSection(int32_t base);
// The player's reply of a table entry, when it has one (PlayerDialogLine), else 0.
int32_t ReplyTo(const TreeLine& entry);
// Menu, step 3 and the brush-off of a tree's common shape: dialogStepCounter := 7010,
// lineSpeaker := -1, topicStepPtr := the tree's word (inventory panel opened at 7010);
// in the first pass with nothing offered or started, position 7000; then the section at
// 7000: `line` (step 7001) and GotoTopicStep to the word's value, WaitForSpokenText when
// it acts. With `endStep` the word goes there instead (a tree whose brush-off must leave it
// at a menu state).
void RunBrushOff(int32_t* topicWord, int32_t (*line)(const char*), const char* text);
void RunBrushOff(int32_t* topicWord, int32_t (*line)(const char*), const char* text,
                 int32_t endStep);

// An item a character answers when it is shown, and the topic of its answer's lines.
struct ItemTopic {
    int32_t item;
    int32_t topic;
};
// The show-item answers: for each item in turn its question and its topic's lines in `lines`
// (the character's by `line` and the player's in turn, the character's first), then for any
// other item in hand `general`. Returns the item whose answer ended in this pass
// (generalAnswerItem for the general answer), else 0.
int32_t ShowItemAnswers(std::span<const ItemTopic> items, std::span<const TopicText> lines,
                        int32_t (*line)(const char*), const char* general);

// WalkPlayerTo for a tree's own walks of the hero. A click in the frame (the one that chose
// the line or cut the one before short) is the talk's, not a walk of the player's, so it
// does not refuse the walk as it refuses the player's own under a scripted walk.
int32_t TalkWalkPlayerTo(int32_t x, int32_t y, int32_t facing);

inline constexpr const char* showObjectText = "Show object...";
inline constexpr int32_t showObjectChoice = 7010;
