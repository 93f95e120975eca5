// Story words of the notebook table.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/notebook_table.words"
#include "state/declare_story_words.h"
