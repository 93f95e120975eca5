// Story words of scenes/late/crystal_network.words.
#pragma once
#define STORY_WORDS_FILE "scenes/late/crystal_network.words"
#include "state/declare_story_words.h"
