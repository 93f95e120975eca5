/*
 * Speaks tree lines by step in the given voice, each followed by the player's reply, with per-step
 * voice overrides. The closing helpers act only when GotoTopicStep acts, and then they wait, count
 * a topic as told or raise the topics it unlocks.
 */
#include "items/colony_tree_lines.h"

#include "runtime/conversation.h"
#include "runtime/show_item.h"

SaidLine SayStep(std::span<const TreeLine> table, int32_t step, LineSpeaker speaker) {
    const TreeLine& entry = FindTreeLine(table, step);
    const int32_t line = speaker(entry.line);
    return {line, ReplyTo(entry)};
}

void SayTopic(std::span<const TreeLine> table, int32_t base, int32_t last, LineSpeaker speaker) {
    BeginSection(base);
    for (int32_t step = base + 1; step <= last; step++) SayStep(table, step, speaker);
}

SaidLine SayStep(std::span<const TreeLine> table, int32_t step, LineSpeaker speaker,
                 std::span<const OtherVoice> others) {
    // The first override whose step matches supplies the voice. Any other step keeps the tree's
    // own voice.
    for (const OtherVoice& o : others)
        if (o.step == step) return SayStep(table, step, o.speaker);
    return SayStep(table, step, speaker);
}

void SayTopic(std::span<const TreeLine> table, int32_t base, int32_t last, LineSpeaker speaker,
              std::span<const OtherVoice> others) {
    BeginSection(base);
    for (int32_t step = base + 1; step <= last; step++) SayStep(table, step, speaker, others);
}

bool EndTalkAt(int32_t step) {
    if (!GotoTopicStep(step)) return false;
    WaitForSpokenText();
    return true;
}

bool ToldAt(int32_t step, int32_t& flag, std::initializer_list<int32_t*> unlocks) {
    if (!GotoTopicStep(step)) return false;
    // The told flag is raised first, then every unlock is lifted to at least 1.
    flag++;
    for (int32_t* u : unlocks) RaiseToOffered(*u);
    return true;
}

bool Unlocked(int32_t& flag, bool source) {
    if (source) RaiseToOffered(flag);
    return flag == 1;
}
