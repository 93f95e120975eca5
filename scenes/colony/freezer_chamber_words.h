// Story words of the freezer chamber.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/freezer_chamber.words"
#include "state/declare_story_words.h"
