// Story words of the inventory objects: the item ids.
#pragma once
#define STORY_WORDS_FILE "items/inventory_objects.words"
#include "state/declare_story_words.h"
