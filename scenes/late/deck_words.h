// Story words of the deck (scene 503).
#pragma once
#define STORY_WORDS_FILE "scenes/late/deck.words"
#include "state/declare_story_words.h"
