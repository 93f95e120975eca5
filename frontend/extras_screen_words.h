// Story words of the extras screen.
#pragma once
#define STORY_WORDS_FILE "frontend/extras_screen.words"
#include "state/declare_story_words.h"
