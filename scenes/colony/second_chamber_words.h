// Story words of the second chamber.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/second_chamber.words"
#include "state/declare_story_words.h"
