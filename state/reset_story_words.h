// Expands STORY_WORDS_FILE into statements that give every variable its
// new-game value (arrays 0). Include inside a function body.
#ifndef STORY_WORDS_FILE
#error "define STORY_WORDS_FILE before including state/reset_story_words.h"
#endif
#define KEY(k2, k3) k2, k3
#define RES(group, type, index) StoryResourceNumber(group, type, index)
#define STORY_SAVED(name, value, key) name = value;
#define STORY_TRANSIENT(name) name = 0;
#define STORY_SAVED_ARRAY(name, count, key) std::fill_n(name, count, 0);
#define STORY_TRANSIENT_ARRAY(name, count) std::fill_n(name, count, 0);
#define STORY_CONST(name, value)
#define STORY_RETIRED(key)
#define STORY_RETIRED_ARRAY(count, key)
#include STORY_WORDS_FILE
#include "state/story_words_end.h"
#undef STORY_WORDS_FILE
