// What the trees of JAKE, RITA, WEBBER and the HACKER share: lines kept by step, each with the
// player's reply, an unlock test for their menus, and their show-item answers.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "items/conversation_trees.h"
#include "runtime/conversation.h"

using LineSpeaker = int32_t (*)(const char*);

// What the line of a step and its reply did in this frame (1: started, or the reply shown).
struct SaidLine {
    int32_t line;
    int32_t reply;
};
// The line of `step` by `speaker`, then its reply when the table gives one.
SaidLine SayStep(std::span<const TreeLine> table, int32_t step, LineSpeaker speaker);
// A topic's section: BeginSection (base), then the lines of steps base + 1 .. last.
void SayTopic(std::span<const TreeLine> table, int32_t base, int32_t last, LineSpeaker speaker);

// A line of a tree said by another voice than the tree's own.
struct OtherVoice {
    int32_t step;
    LineSpeaker speaker;
};
// SayStep and SayTopic with the steps of `others` said by their own voices.
SaidLine SayStep(std::span<const TreeLine> table, int32_t step, LineSpeaker speaker,
                 std::span<const OtherVoice> others);
void SayTopic(std::span<const TreeLine> table, int32_t base, int32_t last, LineSpeaker speaker,
              std::span<const OtherVoice> others);

// GotoTopicStep (step) and, when it acts, WaitForSpokenText: the talk ends. True then.
bool EndTalkAt(int32_t step);
// The close of a menu topic: GotoTopicStep (step); when it acts, the topic's flag + 1 and the
// others raised. True then.
bool ToldAt(int32_t step, int32_t& flag, std::initializer_list<int32_t*> unlocks = {});

// A topic word asked and not withdrawn (2 to 49).
inline bool Asked(int32_t word) {
    return IsTopicActive(word) != 0;
}

// The flag raised to 1 when `source` holds and it is below 1; true while it is 1 (offered).
bool Unlocked(int32_t& flag, bool source);
