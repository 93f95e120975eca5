// Story words of scenes/late/shaft_corridor.words.
#pragma once
#define STORY_WORDS_FILE "scenes/late/shaft_corridor.words"
#include "state/declare_story_words.h"
