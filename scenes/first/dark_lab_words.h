// Story words of the power failure and the dark laboratory.
#pragma once
#define STORY_WORDS_FILE "scenes/first/dark_lab.words"
#include "state/declare_story_words.h"
