// Story words of the inventory lists and the held item.
#pragma once
#define STORY_WORDS_FILE "runtime/inventory.words"
#include "state/declare_story_words.h"
