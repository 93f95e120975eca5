// Registry entries sorted by key, so that a load finds each saved gameblock's
// variable by binary search instead of scanning the store once per entry.
#pragma once
#include <cstdint>
#include <vector>

#include "state/save_buffer.h"
#include "state/story_state.h"

// Registry entries of `words` in their order: one per saved word or array
// element (element i under k3 + i), retired keys in place without a variable.
void BuildSavedVariables(const StoryWord* words, int32_t count,
                         std::vector<SavedVariable>& registry);

struct SavedVariableIndex {
    std::vector<const SavedVariable*> byKey;  // entries with a variable, sorted by key
};

void BuildSavedVariableIndex(const SavedVariable* entries, int32_t count,
                             SavedVariableIndex& index);

// Walks the gameblocks in order and copies each value whose key matches an
// entry into its variable: the last matching gameblock wins, as with one scan
// per entry; entries without a match keep their values.
void LoadSavedVariables(const SavedVariableIndex& index, const GameBlock* blocks, int32_t count);
