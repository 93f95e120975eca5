// Story words of the items' states, descriptions and combinations.
#pragma once
#define STORY_WORDS_FILE "items/item_uses.words"
#include "state/declare_story_words.h"
