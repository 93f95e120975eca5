// Story words of the cryo booth (scene 516).
#pragma once
#define STORY_WORDS_FILE "scenes/late/cryo_booth.words"
#include "state/declare_story_words.h"
