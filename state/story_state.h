// The story state: every named story word of the game, declared once by its
// owner in a .words file (see state/WORDS.md), with its class, new-game value
// and save key. This is the whole-block view: reset, transient clear, the
// registry of saved words, the owner table and a dump by name.
#pragma once
#include <cstdint>
#include "state/story_owners.h"
#include "state/story_word_helpers.h"

enum StoryWordClass : uint8_t {
    swSaved,      // kept in saves under its key
    swTransient,  // 0 at a new game and after every load
    swConstant,   // fixed value, never saved or changed
    swRetired,    // a saved word that is gone: its key stays reserved
};

struct SavedVariableKey {
    uint32_t key;
    uint32_t key2;
    uint32_t key3;
};

// One declaration of a .words file.
struct StoryWord {
    const char* name;  // empty for a retired key
    StoryOwner owner;
    StoryWordClass wordClass;
    int32_t count;      // 1, or the length of an array
    int32_t* variable;  // first word of a variable; nullptr for constants and retired keys
    int32_t value;      // new-game value of a variable; a constant's value
    StoryWordKey key;   // saved and retired words: k2 and k3 of the first element
    bool resource;      // the value (a constant's, a saved word's new-game value) is RES(...)
};
extern const StoryWord storyWords[];
extern const int32_t storyWordCount;

// Every word to its new-game value.
void ResetStoryState();
// Every transient word to 0.
void ClearTransientState();

// The registry: one entry per saved word (array elements one each) in the fixed
// order of the master list, with the reserved keys of retired words in their
// places (variable nullptr; never synced).
struct SavedVariable {
    SavedVariableKey key;
    int32_t* variable;
    const StoryWord* word;
    int32_t element;  // index within an array, else 0
};
const SavedVariable* SavedVariableRegistry(int32_t* count);

// Syncs every saved word under its key: saves or loads by saveLoadRequest.
void SyncStoryState();

// Owner table: one row per owner, words counted per class (an array counts its length).
struct StoryOwnerRow {
    const char* name;
    uint32_t key1;
    int32_t saved;
    int32_t transient;
    int32_t constants;
    int32_t retired;
};
const StoryOwnerRow* StoryOwnerTable();  // storyOwnerCount rows

// The declaration of a word by name (array words by the array's name), or nullptr.
const StoryWord* FindStoryWord(const char* name);

// Debug dump: one line per word (per element of an array) with owner, class,
// current value and key, handed to `print`.
void DumpStoryWords(void (*print)(const char* line, void* context), void* context);
