// Story words of conversation trees.
#pragma once
#define STORY_WORDS_FILE "items/conversation_trees.words"
#include "state/declare_story_words.h"
