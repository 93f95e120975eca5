// The table of every story word, the registry of saved words in master-list
// order, SyncStoryState, the owner table and the dump by name.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/fatal_error.h"
#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/saved_variable_index.h"
#include "state/story_state.h"

#define STORY_WORDS_FILE "state/story_words.list"
#include "state/declare_story_words.h"

const StoryWord storyWords[] = {
#define STORY_WORDS_FILE "state/story_words.list"
#include "state/story_word_rows.h"
};
const int32_t storyWordCount = static_cast<int32_t>(sizeof storyWords / sizeof storyWords[0]);

// Only saved and retired words make entries. Each array element gets its own entry with k3
// advanced by its index: a 3-element word at KEY(2, 10) gives k3 10, 11 and 12 under its owner's
// k1. Retired words have no variable, so their entries hold a null pointer and only keep the key's
// place in the order.
void BuildSavedVariables(const StoryWord* words, int32_t count,
                         std::vector<SavedVariable>& registry) {
    // Cleared first, so a reused vector ends up holding only this build.
    registry.clear();
    for (int32_t n = 0; n < count; n++) {
        const StoryWord& w = words[n];
        if (w.wordClass != swSaved && w.wordClass != swRetired) continue;
        const uint32_t k1 = storyOwnerKeys[static_cast<int>(w.owner)].key1;
        for (int32_t i = 0; i < w.count; i++) {
            SavedVariableKey key{k1, w.key.key2, w.key.key3 + static_cast<uint32_t>(i)};
            registry.push_back({key, w.variable ? w.variable + i : nullptr, &w, i});
        }
    }
}

// Built once on first use as a function-local static; the index below and SyncStoryState share it.
static const std::vector<SavedVariable>& Registry() {
    static const std::vector<SavedVariable> registry = [] {
        std::vector<SavedVariable> built;
        BuildSavedVariables(storyWords, storyWordCount, built);
        return built;
    }();
    return registry;
}

const SavedVariable* SavedVariableRegistry(int32_t* count) {
    const std::vector<SavedVariable>& registry = Registry();
    *count = static_cast<int32_t>(registry.size());
    return registry.data();
}

// The lookup index is built from the registry only the first time a load asks for it.
static const SavedVariableIndex& RegistryIndex() {
    static const SavedVariableIndex index = [] {
        SavedVariableIndex built;
        BuildSavedVariableIndex(Registry().data(), static_cast<int32_t>(Registry().size()), built);
        return built;
    }();
    return index;
}

void SyncStoryState() {
    // After a fatal error nothing is synced in either direction.
    if (closingAfterError) return;
    // A save hands each live word's current value to SyncSavedVariable with its three key parts;
    // retired entries have no variable and are skipped.
    if (saveLoadRequest == saveLoadSave) {
        for (const SavedVariable& entry : Registry())
            if (entry.variable)
                SyncSavedVariable(entry.key.key, entry.key.key2, entry.key.key3, *entry.variable);
        return;
    }
    // Any other request loads. The gameblock count is clamped into 0..gameBlockCapacity first, so
    // a negative count reads no blocks and a larger one reads at most the capacity.
    LoadSavedVariables(RegistryIndex(), saveBuffer.gameBlocks,
                       std::clamp(gameBlockCount, 0, gameBlockCapacity));
}

// Rows are made in table order, so row i matches StoryOwner value i. Each word then adds its count
// to its class's field, picked by wordClass in enum order: saved, transient, constant, retired.
const StoryOwnerRow* StoryOwnerTable() {
    static const std::vector<StoryOwnerRow> table = [] {
        std::vector<StoryOwnerRow> rows;
        for (const StoryOwnerKey& owner : storyOwnerKeys)
            rows.push_back({owner.name, owner.key1, 0, 0, 0, 0});
        for (const StoryWord& w : storyWords) {
            StoryOwnerRow& row = rows[static_cast<int>(w.owner)];
            int32_t* counts[] = {&row.saved, &row.transient, &row.constants, &row.retired};
            *counts[w.wordClass] += w.count;
        }
        return rows;
    }();
    return table.data();
}

// A null or empty name finds nothing; otherwise a linear search returns the first exact match.
// Retired words have empty names, so they are never found.
const StoryWord* FindStoryWord(const char* name) {
    if (!name || !*name) return nullptr;
    for (const StoryWord& w : storyWords)
        if (std::strcmp(w.name, name) == 0) return &w;
    return nullptr;
}

void DumpStoryWords(void (*print)(const char* line, void* context), void* context) {
    static const char* const classNames[] = {"saved", "transient", "constant", "retired"};
    char line[160];
    for (const StoryWord& w : storyWords) {
        const char* owner = storyOwnerKeys[static_cast<int>(w.owner)].name;
        const uint32_t k1 = storyOwnerKeys[static_cast<int>(w.owner)].key1;
        for (int32_t i = 0; i < w.count; i++) {
            char name[80];
            if (w.count > 1)
                std::snprintf(name, sizeof name, "%s[%d]", w.name, i);
            else
                std::snprintf(name, sizeof name, "%s", w.name);
            // Variables show the current element, constants their fixed value.
            const int32_t value = w.variable ? w.variable[i] : w.value;
            // Only keyed words print a key; each element's k3 is the first k3 plus its index, the
            // same as in the registry.
            if (w.wordClass == swSaved || w.wordClass == swRetired)
                std::snprintf(line, sizeof line,
                              "%-14s %-30s %-9s %11" PRId32 "  key %08" PRIX32 " %" PRIu32
                              " %" PRIu32,
                              owner, name, classNames[w.wordClass], value, k1, w.key.key2,
                              w.key.key3 + static_cast<uint32_t>(i));
            else
                std::snprintf(line, sizeof line, "%-14s %-30s %-9s %11" PRId32, owner, name,
                              classNames[w.wordClass], value);
            print(line, context);
        }
    }
}
