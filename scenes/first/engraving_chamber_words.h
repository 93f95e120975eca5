// Story words of the engraving chamber (scene 116).
#pragma once
#define STORY_WORDS_FILE "scenes/first/engraving_chamber.words"
#include "state/declare_story_words.h"
