// Story words of the flights 406 to 408.
#pragma once
#define STORY_WORDS_FILE "scenes/late/flights.words"
#include "state/declare_story_words.h"
