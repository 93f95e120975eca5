// Story words of the cutscene screen.
#pragma once
#define STORY_WORDS_FILE "frontend/cutscene_screen.words"
#include "state/declare_story_words.h"
