// Story words of the mass.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/mass.words"
#include "state/declare_story_words.h"
