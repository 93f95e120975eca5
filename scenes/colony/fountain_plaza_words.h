// Story words of the fountain plaza.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/fountain_plaza.words"
#include "state/declare_story_words.h"
