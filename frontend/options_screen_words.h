// Story words of the options screen.
#pragma once
#define STORY_WORDS_FILE "frontend/options_screen.words"
#include "state/declare_story_words.h"
