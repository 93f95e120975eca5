// Story words of the memorizer.
#pragma once
#define STORY_WORDS_FILE "items/memorizer.words"
#include "state/declare_story_words.h"
