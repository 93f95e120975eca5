// Story words of BLOOM's conversation.
#pragma once
#define STORY_WORDS_FILE "items/bloom_conversation.words"
#include "state/declare_story_words.h"
