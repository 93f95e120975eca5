// Story words of the toilet.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/toilet.words"
#include "state/declare_story_words.h"
