// Expands STORY_WORDS_FILE into the storage of its words: each variable defined
// once with its new-game value. Constants are defined as compile-time values
// too, so that a name declared twice anywhere in the list fails to compile.
#ifndef STORY_WORDS_FILE
#error "define STORY_WORDS_FILE before including state/define_story_words.h"
#endif
#include <cstdint>
#include "state/story_word_helpers.h"

#define KEY(k2, k3) k2, k3
#define RES(group, type, index) StoryResourceNumber(group, type, index)
#define STORY_SAVED(name, value, key) int32_t name = value;
#define STORY_TRANSIENT(name) int32_t name = 0;
#define STORY_SAVED_ARRAY(name, count, key) int32_t name[count] = {};
#define STORY_TRANSIENT_ARRAY(name, count) int32_t name[count] = {};
#define STORY_CONST(name, value) inline constexpr int32_t name = value;
#define STORY_RETIRED(key)
#define STORY_RETIRED_ARRAY(count, key)
#include STORY_WORDS_FILE
#include "state/story_words_end.h"
#undef STORY_WORDS_FILE
