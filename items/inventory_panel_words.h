// Story words of the inventory icon and panel.
#pragma once
#define STORY_WORDS_FILE "items/inventory_panel.words"
#include "state/declare_story_words.h"
