// Story words of the orange plaza.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/orange_plaza.words"
#include "state/declare_story_words.h"
