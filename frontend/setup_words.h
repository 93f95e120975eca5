// Story words of the set-up screen.
#pragma once
#define STORY_WORDS_FILE "frontend/setup.words"
#include "state/declare_story_words.h"
