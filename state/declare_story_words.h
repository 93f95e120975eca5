// Expands one .words file into plain globals, for the header of the module that
// owns it:
//
//     #pragma once
//     #define STORY_WORDS_FILE "runtime/lines.words"
//     #include "state/declare_story_words.h"
//
// Variables become `extern int32_t` (defined once, in state/story_state.cpp);
// constants become `inline constexpr int32_t`. May be included any number of
// times, each time with its own STORY_WORDS_FILE.
#include <cstdint>
#include "state/story_word_helpers.h"

#ifndef STORY_WORDS_FILE
#error "define STORY_WORDS_FILE before including state/declare_story_words.h"
#endif

#define KEY(k2, k3) k2, k3
#define RES(group, type, index) StoryResourceNumber(group, type, index)
#define STORY_SAVED(name, value, key) extern int32_t name;
#define STORY_TRANSIENT(name) extern int32_t name;
#define STORY_SAVED_ARRAY(name, count, key) extern int32_t name[count];
#define STORY_TRANSIENT_ARRAY(name, count) extern int32_t name[count];
#define STORY_CONST(name, value) inline constexpr int32_t name = value;
#define STORY_RETIRED(key)
#define STORY_RETIRED_ARRAY(count, key)
#include STORY_WORDS_FILE
#include "state/story_words_end.h"
#undef STORY_WORDS_FILE
