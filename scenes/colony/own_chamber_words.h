// Story words of the hero's own chamber.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/own_chamber.words"
#include "state/declare_story_words.h"
