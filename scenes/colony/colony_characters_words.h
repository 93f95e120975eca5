// Story words of the colony characters.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/colony_characters.words"
#include "state/declare_story_words.h"
