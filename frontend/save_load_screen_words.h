// Story words of the load/save screen.
#pragma once
#define STORY_WORDS_FILE "frontend/save_load_screen.words"
#include "state/declare_story_words.h"
