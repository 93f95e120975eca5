// Expands STORY_WORDS_FILE into StoryWord rows, for the inside of an array
// initializer. The owner of each row is StoryOwner::STORY_OWNER, which the
// master list defines before each of its files. The words must be declared
// (state/declare_story_words.h) before.
#ifndef STORY_WORDS_FILE
#error "define STORY_WORDS_FILE before including state/story_word_rows.h"
#endif
#define STORY_HERE StoryOwner::STORY_OWNER
// clang-format off
#define STORY_NO_KEY StoryWordKey{0, 0}
#define KEY(k2, k3) StoryWordKey{k2, k3}  // braces: a negative or oversized key fails to compile
// clang-format on
#define RES(group, type, index)                 \
    StoryResourceTag {                          \
        StoryResourceNumber(group, type, index) \
    }
#define STORY_SAVED(name, value, key) \
    {#name,   STORY_HERE,             \
     swSaved, 1,                      \
     &name,   StoryWordValue(value),  \
     key,     StoryWrittenAsResource(value)},
#define STORY_TRANSIENT(name) {#name, STORY_HERE, swTransient, 1, &name, 0, STORY_NO_KEY},
#define STORY_SAVED_ARRAY(name, count, key) {#name, STORY_HERE, swSaved, count, name, 0, key},
#define STORY_TRANSIENT_ARRAY(name, count) \
    {#name, STORY_HERE, swTransient, count, name, 0, STORY_NO_KEY},
#define STORY_CONST(name, value) \
    {#name, STORY_HERE, swConstant, 1, nullptr, name, STORY_NO_KEY, StoryWrittenAsResource(value)},
#define STORY_RETIRED(key) {"", STORY_HERE, swRetired, 1, nullptr, 0, key},
#define STORY_RETIRED_ARRAY(count, key) {"", STORY_HERE, swRetired, count, nullptr, 0, key},
#include STORY_WORDS_FILE
#include "state/story_words_end.h"
#undef STORY_HERE
#undef STORY_NO_KEY
#undef STORY_WORDS_FILE
