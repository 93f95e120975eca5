// Story words of the sample laboratory (scene 105).
#pragma once
#define STORY_WORDS_FILE "scenes/first/sample_lab.words"
#include "state/declare_story_words.h"
