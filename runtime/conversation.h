// The conversation machinery: starting and ending a conversation, the step
// protocol that the conversation blocks are written against, the waits, the
// named topic conditions of the text lists, and the per-frame pass that runs
// the block of the conversation under way.
//
// A block runs a sequence by setting dialogStepCounter to the sequence's base b,
// lineSpeaker to -1 and topicStepPtr to its topic word, then calling its lines
// in order: they are lines b + 1, b + 2, ... dialoguePosition = n - 1 starts line
// n (the position becomes n + 99 while it runs).
#pragma once
#include <cstdint>

#include "runtime/conversation_words.h"

// Rebuilt by every run of a block.
extern int32_t dialogStepCounter;  // number of the line called last; -10101 while pages remain
extern int32_t* topicStepPtr;      // the topic word of the sequence being run
extern int32_t shownLineStep;      // line whose player reply is shown; -1 none
extern int32_t lineCycleFirst, lineCycleLast, lineCycleNext;  // a range of positions in turn

// The word topicStepPtr designates (a word of no block while it is null).
int32_t& TopicStepWord();

// Speaker tracking: code + 1 of a speaker whose subtitle appeared after another
// speaker's or after silence (for one frame), and of the last one reported.
extern int32_t speakerStarted, lastSpeakerStarted;

// Starts the conversation with this id (a conversation word's value): resets its
// words, swallows the clicks of the next second, sends the held item back, puts
// the player under scriptedWalk and, for a roaming colony character standing in
// nextScene, walks the player to the character's talk spot. 0 ends the running
// conversation instead (no item, walk or scriptedWalk).
void StartConversation(int32_t id);
// conversation := 0; scriptedWalk and conversationSetScriptedWalk := 0 when the
// latter was set; dialogWaiting := 0.
void EndConversation();

// One line of the step protocol, shown by `speaker`: 1 in the frame the line
// starts, 2 in each frame it runs (after the speaker), else 0.
int32_t RunDialogLine(void (*speaker)(const char*), const char* text);
// The player's reply to the line just called: it waits for a click while that
// line shows, then shows until the next click, which moves on to the next line.
// 1 in the frame of the first click, 2 while shown, else 0.
int32_t PlayerDialogLine(const char* text);
// Sets the topic word to `step` in the first frame in which the sequence's last
// line (spoken by a partner) shows; 1 then, else 0.
int32_t GotoTopicStep(int32_t step);
// GotoTopicStep (savedTopicStep); when it acts the show-item branch ends.
int32_t GotoTopicStepEndShow();
// Once the line just called has been clicked on: the position jumps, the topic
// word becomes -1.
void JumpDialogPosition(int32_t position);
void SetLineCycle(int32_t first, int32_t last);
// The cycle's next position, shown for the reading time of its text.
void NextCycledLine();
// Sets the position and a wait: a time below 10 waits for the reading time of
// the next text shown, else `time` clock units from now.
void ScheduleDialogStep(int32_t position, int32_t time);
// The same wait without the position; it ends the conversation.
void WaitDialogTime(int32_t time);
// Waits for the reading time of the page shown last (a ninth of a second a
// character, at least a second), then ends the conversation.
void WaitForSpokenText();
// gameClock + units as a deadline word: never below 10 (0-9 are no deadline).
int32_t DialogDeadline(int32_t units);
// Reading time of the page shown last: shownTextLength / 9 s, at least 1 s.
int32_t SpokenTextTime();
// 1 for a topic value from 2 to 49.
int32_t IsTopicActive(int32_t value);

// The twenty named conditions of the text lists ("DLG117_UVOD" ... "ALWAYSPLAYED").
// Registers the topic word of a name of the table; 0 for any other name.
int32_t RegisterDialogCondition(const char* name, const int32_t* word);
// IsTopicActive of the word registered under the name (exact, case-sensitive);
// -1 for a name outside the table or without a word.
int32_t IsDialogConditionSet(const char* name);
void ResetDialogConditions();

// The conversation pass. Blocks are registered once at start-up, one per tree,
// in the order they are tested: the word holding the tree's id and its block.
using ConversationBlock = void (*)();
constexpr int32_t maxConversationBlocks = 19;
// 0 when the table is full.
int32_t RegisterConversationBlock(const int32_t* idWord, ConversationBlock block);
void ResetConversationBlocks();
// The registered rows, in the order the pass tests them: their count, and the id word of
// row i (none outside the table).
int32_t ConversationBlockCount();
const int32_t* ConversationBlockIdWord(int32_t index);
// Once a frame, last in the game tick: speaker tracking; while a conversation
// runs, the held-item rules, the choice click, the click guard, the waits and
// the chosen question, then the first block whose id equals conversation, the
// first-frame end test and the menu. Returns 0.
int32_t RunConversations();

// The plain globals of the machinery, the subtitles and the choices back to
// their values at start (tests).
void ResetConversationMachinery();
