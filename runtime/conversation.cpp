/*
 * Runs the step protocol that conversation blocks are written against, and starts and ends
 * conversations. Each frame a block calls RunDialogLine once per line. That call numbers the line
 * by raising dialogStepCounter, and dialoguePosition decides whether the line starts, runs or is
 * only counted. PlayerDialogLine, GotoTopicStep and JumpDialogPosition then act only on the line
 * just numbered, and they use the topic word and shownLineStep to tell which line is current. The
 * wait functions only set nextDialogueTime and dialogWaiting; the per-frame pass watches them and
 * moves on or ends the conversation.
 */
#include "runtime/conversation.h"

#include <algorithm>
#include <cstring>

#include "engine/game_clock.h"
#include "runtime/actors.h"
#include "runtime/dialog_choices.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "runtime/speech_subtitles.h"

int32_t dialogStepCounter;
int32_t* topicStepPtr;
int32_t shownLineStep;
int32_t lineCycleFirst, lineCycleLast, lineCycleNext;
int32_t speakerStarted, lastSpeakerStarted;

namespace {

// 65536 clock units are one second (talkTurnTime's 6554 is 0.1 s), so a new conversation swallows
// clicks for a second.
constexpr int32_t clickGuardTime = 65536;
// Deadline words 0 to 9 are not times: Waits reads 1 to 9 as "wait for the next text", so real
// deadlines are kept at 10 or more.
constexpr int32_t firstDeadline = 10;

int32_t noTopic;  // the topic word of a sequence whose block set none

bool ClickPending() {
    // Parked clicks count too, so a click held over from an earlier frame also moves a line on.
    return leftClick != 0 || rightClick != 0 || parkedLeftClick != 0 || parkedRightButton != 0;
}

void ClearAllClicks() {
    leftClick = rightClick = parkedLeftClick = parkedRightButton = 0;
}

// The words a start clears.
void ClearConversationWords() {
    currentLine = 0;
    dialoguePosition = 0;
    questionEndTime = nextDialogueTime = dialogWaiting = 0;
    conversationSetScriptedWalk = conversationMenuUp = showItemBlocked = 0;
    savedTopicStep = showItemTimer = itemHandChanged = showItemState = 0;
    leftClick = rightClick = 0;
    ForgetSubtitleText();
    shownLineStep = 0;
}

struct DialogCondition {
    const char* name;
    const int32_t* word;
};

DialogCondition dialogConditions[] = {
    {"DLG117_UVOD", nullptr},
    {"DLG117_NEXUS", nullptr},
    {"DLG117_QUIL", nullptr},
    {"DLG117_VESSEL", nullptr},
    {"DLG117_BIOCONT", nullptr},
    {"BRAZILIAN_WHATSHAPPENING", nullptr},
    {"BRAZILIAN_ABOUTMARSHALL", nullptr},
    {"BRAZILIAN_MARSHALLRULES", nullptr},
    {"BRAZILIAN_ABOUTGREYS", nullptr},
    {"BRAZILIAN_EXPERIMENTS", nullptr},
    {"BRAZILIAN_EXPERIMENTSMORE", nullptr},
    {"BRAZILIAN_EXPERIMENTSSAW", nullptr},
    {"BRAZILIAN_HOWMANYOFUS", nullptr},
    {"BRAZILIAN_ABOUTPEOPLE", nullptr},
    {"BRAZILIAN_ELSEHUMANS", nullptr},
    {"BRAZILIAN_WHEREAREWE", nullptr},
    {"BRAZILIAN_GREYSTECH", nullptr},
    {"BRAZILIAN_ABOUTLOCATION", nullptr},
    {"BRAZILIAN_ABOUTALIENS", nullptr},
    {"ALWAYSPLAYED", nullptr},
};

DialogCondition* FindCondition(const char* name) {
    if (name == nullptr) return nullptr;
    for (DialogCondition& c : dialogConditions)
        if (std::strcmp(c.name, name) == 0) return &c;
    return nullptr;
}

// A time below 10 waits for the reading time of the next text shown.
void SetDialogWait(int32_t time) {
    if (time < firstDeadline) {
        nextDialogueTime = time;
        // Zeroing the length makes Waits hold the small value until new text appears, so the
        // reading time measured is that of the text shown after this call.
        shownTextLength = 0;
    } else {
        nextDialogueTime = DialogDeadline(time);
    }
}

// The roaming colony characters in the order their conversations are looked
// for: JAKE, RITA, WEBBER, HACKER, ROSA, JEFFREY MORGAN, SEBASTIAN, PREACHER,
// JESSICA, MARSHALL, MIKE SHIFFER, SLASH, GAMBLER.
constexpr int32_t roamingCharacters[colonyCharacterCount] = {5,  6, 7, 8,  9,  4, 2,
                                                             10, 3, 1, 11, 13, 12};
constexpr int32_t talkTurnTime = 6554;  // 0.1 s
constexpr int32_t talkingState = 5;

// The conversation's character, when it is idle in the scene being entered:
// the player walks to its talk spot and it turns to talk.
void WalkToColonyCharacter(int32_t id) {
    // Only the first character whose conversation id matches is examined, because every path out
    // of the loop body returns.
    for (int32_t character : roamingCharacters) {
        if (runtimeHooks.characterConversationId(character) != id) continue;
        const ColonyCharacterWords c = runtimeHooks.colonyCharacter(character);
        // A character in another scene, or in a state above 1, is left alone, and the player does
        // not walk.
        if (*c.scene != nextScene || *c.state > 1) return;
        int32_t x = 0;
        int32_t y = 0;
        if (runtimeHooks.getCharacterTalkSpot(character, nextScene, &x, &y) == 0) return;
        const int32_t pose = runtimeHooks.getCharacterPose(character, nextScene);
        if (pose == 0) return;
        talkSpotX = playerActor.queuedX = x;
        talkSpotY = playerActor.queuedY = y;
        // The pose packs two facings: bits 0-3 are the player's facing and bits 4-7 minus 1 are
        // the character's turn; pose 0x23 gives player facing 3 and character turn 1.
        talkFacing = playerActor.queuedFacing = pose & 15;
        WalkActorTo(playerActor, x, y, pose & 15);
        *c.turnDirection = ((pose >> 4) & 15) - 1;
        *c.facing = runtimeHooks.poseDirectionToFacing(*c.poseDirection);
        *c.previousState = *c.state;
        *c.state = talkingState;
        *c.animationClock = GameTimeAdd(gameClock, talkTurnTime);
        return;
    }
}

}  // namespace

int32_t& TopicStepWord() {
    // With no sequence topic, reads and writes go to the scratch word noTopic, so blocks never
    // dereference null.
    return topicStepPtr != nullptr ? *topicStepPtr : noTopic;
}

void EndConversation() {
    conversation = 0;
    // scriptedWalk is cleared only when this conversation set it, so a walk set by other code
    // survives the end.
    if (conversationSetScriptedWalk != 0) scriptedWalk = conversationSetScriptedWalk = 0;
    dialogWaiting = 0;
}

void StartConversation(int32_t id) {
    if (id == 0) {
        EndConversation();
        ClearConversationWords();
        conversationFirstRun = conversationClickGuard = 0;
        return;
    }
    conversation = id;
    ClearConversationWords();
    conversationFirstRun = 1;
    conversationClickGuard = DialogDeadline(clickGuardTime);
    ReturnHeldItem();
    walkAction = 0;
    scriptedWalk = conversationSetScriptedWalk = 1;
    // The walk to the character happens only when the player's state is at least 1 or its idle
    // state is at least 2.
    if (playerActor.state < 1 && playerActor.idleState < 2) return;
    WalkToColonyCharacter(id);
}

int32_t RunDialogLine(void (*speaker)(const char*), const char* text) {
    const int32_t k = ++dialogStepCounter;
    // While the player's reply to this line is shown, the partner's line itself is not run again.
    if (k == shownLineStep) return 0;
    if (k - 1 == dialoguePosition) {
        dialoguePosition += 100;
        TopicStepWord() = k;
        dialogChoiceCount = 0;
        currentLine = 0;
        return 1;
    }
    // Any other position means another line is running or this one has not been reached, so the
    // call only counts.
    if (k + 99 != dialoguePosition) return 0;
    speaker(text != nullptr ? text : "");
    return 2;
}

int32_t PlayerDialogLine(const char* text) {
    const int32_t k = dialogStepCounter;
    // Acts only when the topic word names the line just called, that is, when that line was
    // started in this sequence.
    if (TopicStepWord() != k) return 0;
    if (dialogWaiting != 0) {
        dialogChoiceCount = 0;
        return 0;
    }
    // In the first phase the partner's line shows until a click, and the click marks this line's
    // reply as shown; an empty reply skips straight on, since position k starts line k + 1 in the
    // next frame.
    if (k != shownLineStep) {
        if (!ClickPending()) return 0;
        ClearAllClicks();
        shownLineStep = k;
        if (text == nullptr || *text == 0) {
            dialoguePosition = k;
            shownLineStep = -1;
        }
        return 1;
    }
    inDialogLine = 1;
    SpeakAsPlayer(text);
    inDialogLine = 0;
    // When the counter equals subtitlePagesPending after speaking, the clicks are left alone so
    // they reach the remaining pages instead of ending the reply.
    if (dialogStepCounter == subtitlePagesPending) return 2;
    if (ClickPending()) {
        ClearAllClicks();
        // Position k makes line k + 1 start in the next frame.
        dialoguePosition = k;
        shownLineStep = -1;
    }
    return 2;
}

int32_t GotoTopicStep(int32_t step) {
    // Acts only while the line just called is current and running (position k + 99) and a partner
    // (lineSpeaker 1 or more) speaks it.
    if (TopicStepWord() != dialogStepCounter || lineSpeaker < 1 ||
        dialogStepCounter + 99 != dialoguePosition)
        return 0;
    TopicStepWord() = step;
    dialogChoiceCount = 0;
    return 1;
}

int32_t GotoTopicStepEndShow() {
    if (GotoTopicStep(savedTopicStep) == 0) return 0;
    showItemState = 0;
    return 1;
}

void JumpDialogPosition(int32_t position) {
    // Acts only after the line just called has been clicked through, which left the position equal
    // to its number; -1 in the topic word keeps later lines from matching.
    if (dialogStepCounter != dialoguePosition) return;
    dialoguePosition = position;
    TopicStepWord() = -1;
    dialogChoiceCount = 0;
}

void SetLineCycle(int32_t first, int32_t last) {
    lineCycleLast = last;
    lineCycleFirst = first;
    // The next position is kept while it stays in range, so a block that sets the same cycle every
    // frame does not restart it; with range 10-12 a next of 11 is kept, but a next of 20 becomes
    // 10.
    if (lineCycleNext < first || lineCycleNext > last) lineCycleNext = first;
}

void NextCycledLine() {
    dialoguePosition = lineCycleNext;
    // With range 10-12, showing 12 wraps the next position back to 10.
    if (++lineCycleNext > lineCycleLast) lineCycleNext = lineCycleFirst;
    // 1 is below 10, so Waits turns it into the reading time of the text this position shows.
    nextDialogueTime = 1;
}

int32_t DialogDeadline(int32_t units) {
    return std::max(GameTimeAdd(gameClock, units), firstDeadline);
}

int32_t SpokenTextTime() {
    // At 65536 units a second, 27 characters give 27 * 65536 / 9 = 196608, which is three seconds;
    // the 64-bit product keeps long texts from overflowing before the clamp, whose minimum is one
    // second.
    const int64_t units = static_cast<int64_t>(shownTextLength) * 65536 / 9;
    return static_cast<int32_t>(std::clamp<int64_t>(units, 65536, 0x3FFFFFFF));
}

void ScheduleDialogStep(int32_t position, int32_t time) {
    dialoguePosition = position;
    SetDialogWait(time);
}

void WaitDialogTime(int32_t time) {
    SetDialogWait(time);
    // With dialogWaiting set, the end of the wait ends the conversation, and the choice list stays
    // empty meanwhile.
    dialogWaiting = 1;
}

void WaitForSpokenText() {
    nextDialogueTime = DialogDeadline(SpokenTextTime());
    dialogWaiting = 1;
}

int32_t IsTopicActive(int32_t value) {
    return value > 1 && value < 50 ? 1 : 0;
}

int32_t RegisterDialogCondition(const char* name, const int32_t* word) {
    DialogCondition* c = FindCondition(name);
    if (c == nullptr) return 0;
    // Registering a name again replaces its earlier word; a name outside the table changes nothing
    // and returns 0.
    c->word = word;
    return 1;
}

int32_t IsDialogConditionSet(const char* name) {
    const DialogCondition* c = FindCondition(name);
    // -1 keeps "not known" apart from the 0 of an inactive topic.
    if (c == nullptr || c->word == nullptr) return -1;
    return IsTopicActive(*c->word);
}

void ResetDialogConditions() {
    for (DialogCondition& c : dialogConditions) c.word = nullptr;
}

void ResetConversationMachinery() {
    dialogStepCounter = 0;
    topicStepPtr = nullptr;
    noTopic = 0;
    shownLineStep = 0;
    lineCycleFirst = lineCycleLast = lineCycleNext = 0;
    speakerStarted = lastSpeakerStarted = 0;
    partnerPlace = inDialogLine = 0;
    dialogChoiceCount = 0;
    chosenChoiceText = nullptr;
    shownItemCount = 0;
    questionText[0] = 0;
    ResetSpeechSubtitles();
}
