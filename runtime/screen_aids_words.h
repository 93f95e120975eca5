// Story words of the tick's screen aids.
#pragma once
#define STORY_WORDS_FILE "runtime/screen_aids.words"
#include "state/declare_story_words.h"
